// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RowFaultMessage.h"

#include <string>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

TEST(RowFaultMessage, SaysWhatIsWrongWithTheRow) {
  const struct {
    TRowReason Reason;
    const char* Argument;
    const char* Says;
  } cases[] = {
      {TRowReason::MissingField, "Magnitude", "no value in the column Magnitude"},
      {TRowReason::BadTime, "24613x7.5", "'24613x7.5' is not a valid time"},
      {TRowReason::BadMagnitude, ">11.2", "'>11.2' is not a valid magnitude"},
      {TRowReason::BadError, "-0.01", "'-0.01' is not a valid magnitude error"},
      {TRowReason::TooFewFields, "3", "the row has too few fields (3)"},
      {TRowReason::BadParameter, "#DELIM=##", "'#DELIM=##' is not a parameter this format allows"},
      {TRowReason::UnknownDateType, "EXCEL", "the date type 'EXCEL' is not JD or HJD"},
      {TRowReason::Other, "what the reader says", "what the reader says"},
  };
  for (const auto& c : cases) {
    const TMessage message = RowFaultMessage({7, c.Reason, c.Argument});
    EXPECT_EQ(message.Text(), c.Says);
    EXPECT_EQ(message.Translates(), c.Reason != TRowReason::Other) << c.Says;
  }
}

}  // namespace
}  // namespace kurlo
