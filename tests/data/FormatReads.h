// SPDX-License-Identifier: GPL-3.0-or-later
// Reading observation files in the tests: a record or a fault as one short text to compare,
// and a fixture or lines written in the test read through the one entry point.
#pragma once

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/ColumnChoice.h"
#include "data/ReadObservationFile.h"
#include "platform/runtime/TextDecoding.h"

#include <gtest/gtest.h>

namespace kurlo::test {

// "L3 2461327.938935 JD 11.19 '11.19' ±0.012 V KTA [SS Aur]": line, time, scale, magnitude
// (with '<' for fainter-than), its text, error ("±-" for none), band, observer, [star].
inline std::string RecordText(const TObservationRecord& r) {
  const char* scale = r.Scale == TRecordTimeScale::JdUtc ? "JD" : r.Scale == TRecordTimeScale::HjdUtc ? "HJD" : "BJD";
  char text[160];
  std::snprintf(text, sizeof text, "L%u %.6f %s %s%.10g '%s' ", r.Line, r.Time, scale, r.FainterThan ? "<" : "",
                r.Magnitude, r.MagnitudeText.c_str());
  std::string out = text;
  if (std::isnan(r.Error)) {
    out += "±-";
  } else {
    std::snprintf(text, sizeof text, "±%.10g", r.Error);
    out += text;
  }
  return out + " " + r.Band + " " + r.Observer + " [" + r.Star + "]";
}

inline const char* ReasonName(TRowReason reason) {
  switch (reason) {
    case TRowReason::MissingField: return "MissingField";
    case TRowReason::BadTime: return "BadTime";
    case TRowReason::BadMagnitude: return "BadMagnitude";
    case TRowReason::BadError: return "BadError";
    case TRowReason::TooFewFields: return "TooFewFields";
    case TRowReason::Other: return "Other";
    case TRowReason::BadParameter: return "BadParameter";
    case TRowReason::UnknownDateType: return "UnknownDateType";
  }
  return "?";
}

// "L3 BadTime abc"
inline std::string FaultText(const TRowFault& f) {
  return "L" + std::to_string(f.Line) + " " + ReasonName(f.Reason) + " " + f.Argument;
}

inline std::vector<std::string> RecordTexts(const TFormatRead& read) {
  std::vector<std::string> out;
  for (const TObservationRecord& r : read.Records) out.push_back(RecordText(r));
  return out;
}

inline std::vector<std::string> FaultTexts(const TFormatRead& read) {
  std::vector<std::string> out;
  for (const TRowFault& f : read.Faults) out.push_back(FaultText(f));
  return out;
}

// The fixture read from its file; `choice` a column choice as --columns gives it, or empty.
inline TFormatRead ReadFixture(const std::string& name, const std::string& choice = "") {
  const std::optional<TColumnChoice> columns = choice.empty() ? std::nullopt : std::optional(ParseColumnChoice(choice));
  return ReadObservationFile(std::string(KURLO_FIXTURES) + "/" + name, columns ? &*columns : nullptr);
}

// Lines written in the test (UTF-8), read as a file's lines.
inline TFormatRead ReadLines(const std::vector<std::string>& lines, const std::string& choice = "") {
  std::vector<std::u16string> wide(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) DecodeLineBytes(lines[i], wide[i]);
  const std::vector<std::u16string_view> views(wide.begin(), wide.end());
  const std::optional<TColumnChoice> columns = choice.empty() ? std::nullopt : std::optional(ParseColumnChoice(choice));
  return ReadObservationFile(views, columns ? &*columns : nullptr);
}

using Texts = std::vector<std::string>;

// The read found `format` and gave these records, every row read (no fault).
inline void ExpectEveryRowRead(const TFormatRead& read, TFileFormat format, const Texts& records) {
  EXPECT_EQ(read.Format, format);
  EXPECT_EQ(RecordTexts(read), records);
  EXPECT_EQ(FaultTexts(read), Texts{});
}

// A fixture read with a column choice (empty: none) and the records it gives.
struct TFixtureCase {
  std::string File;
  std::string Columns;
  Texts Records;
};

inline void PrintTo(const TFixtureCase& c, std::ostream* os) { *os << c.File << " " << c.Columns; }

}  // namespace kurlo::test
