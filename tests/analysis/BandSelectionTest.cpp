// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/BandSelection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

using Names = std::vector<std::u16string>;

TEST(BandSelection, NamesByCommasLettersWithout) {
  const struct {
    const char16_t* Text;
    Names Want;
    bool Letters;
  } cases[] = {
      {u"V,Vis.", {u"V", u"Vis."}, false},
      {u"VB", {u"V", u"B"}, true},
      {u" V , B ", {u"V", u"B"}, false},
      {u"Vis.", {u"Vis."}, false},
      {u"V", {u"V"}, false},
      {u" TG ", {u"T", u"G"}, true},
      {u"TG,", {u"TG"}, false},
      {u"SG,CV,V,V", {u"SG", u"CV", u"V"}, false},
      {u"VVB", {u"V", u"B"}, true},
      {u"c", {u"c"}, false},
      {u"H-alpha", {u"H-alpha"}, false},
  };
  for (const auto& c : cases) {
    const TBandSelection selection = ParseBandSelection(c.Text);
    EXPECT_EQ(selection.Names(), c.Want) << std::u16string(c.Text).size();
    EXPECT_EQ(selection.FromLetters(), c.Letters);
    EXPECT_FALSE(selection.Every());
  }
}

TEST(BandSelection, EmptyNamesAreRefused) {
  for (const char16_t* text : {u"", u"  ", u"V,,B", u",V", u",", u"V,,", u"V, ,B"}) {
    try {
      ParseBandSelection(text);
      ADD_FAILURE() << "accepted a text of " << std::u16string(text).size() << " characters";
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(std::u16string(text).find(u',') == std::u16string::npos ? "give the bands"
                                                                                                     : "holds an empty band name"),
                std::string::npos)
          << e.what();
    }
  }
}

// Names are compared exactly: V is not Vis., c is not C; no name named wants every band.
TEST(BandSelection, WantsExactlyTheNamesGiven) {
  const TBandSelection selection = ParseBandSelection(u"V,c");
  EXPECT_TRUE(selection.Wants(u"V"));
  EXPECT_TRUE(selection.Wants(u"c"));
  for (const char16_t* other : {u"Vis.", u"v", u"C", u"CV", u""}) EXPECT_FALSE(selection.Wants(other));
  const TBandSelection every;
  EXPECT_TRUE(every.Every());
  EXPECT_TRUE(every.Wants(u"Vis."));
}

}  // namespace
}  // namespace kurlo
