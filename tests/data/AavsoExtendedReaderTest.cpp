// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AavsoExtendedReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/data/FormatReads.h"

namespace kurlo {
namespace {

using test::FaultTexts;
using test::ReadFixture;
using test::ReadLines;
using test::RecordTexts;
using Texts = std::vector<std::string>;

TEST(AavsoExtendedReader, CommaDelimitedFile) {
  const TFormatRead read = ReadFixture("aavso-extended-comma.txt");
  EXPECT_EQ(read.Format, TFileFormat::AavsoExtended);
  EXPECT_EQ(RecordTexts(read), (Texts{"L7 2461327.938935 JD 11.19 '11.19' ±0.012 V KTA [SS Aur]",
                                      "L8 2461327.940799 JD <13.5 '13.5' ±- CV KTA [SS Aur]"}));
  EXPECT_EQ(FaultTexts(read), Texts{});
}

// Parameter names and words in any case, the delimiter given as a word, HJD dates, a blank
// line, Windows line ends, a comma inside a tab-delimited note.
TEST(AavsoExtendedReader, TabDelimitedHjdFileWithWindowsLineEnds) {
  const TFormatRead read = ReadFixture("aavso-extended-tab-crlf.txt");
  EXPECT_EQ(read.Format, TFileFormat::AavsoExtended);
  EXPECT_EQ(RecordTexts(read), Texts{"L5 2461327.500000 HJD 6.18 '6.18' ±- TG MHS [RZ Cas]"});
  EXPECT_EQ(FaultTexts(read), Texts{});
}

struct TDelimiterCase {
  std::string Parameter;
  char Delimiter;
};

class AavsoExtendedDelimiters : public testing::TestWithParam<TDelimiterCase> {};

TEST_P(AavsoExtendedDelimiters, SplitTheRows) {
  std::string row = "SS Aur,2461327.5,11.2,0.01,B,NO,STD,na,na,na,na,na,na,na,na";
  for (char& c : row)
    if (c == ',') c = GetParam().Delimiter;
  const TFormatRead read = ReadLines({"#TYPE=EXTENDED", "#OBSCODE=KTA", GetParam().Parameter, row});
  EXPECT_EQ(RecordTexts(read), Texts{"L3 2461327.500000 JD 11.2 '11.2' ±0.01 B KTA [SS Aur]"});
}

INSTANTIATE_TEST_SUITE_P(Words, AavsoExtendedDelimiters,
                         testing::Values(TDelimiterCase{"#DELIM=,", ','}, TDelimiterCase{"#DELIM=comma", ','},
                                         TDelimiterCase{"#DELIM=COMMA", ','}, TDelimiterCase{"#DELIM=tab", '\t'},
                                         TDelimiterCase{"#DELIM=;", ';'}, TDelimiterCase{"#DELIM=semicolon", ';'},
                                         TDelimiterCase{"#DELIM=|", '|'}, TDelimiterCase{"#DELIM=pipe", '|'},
                                         TDelimiterCase{"#DELIM=!", '!'}, TDelimiterCase{"#DELIM=exclamation", '!'},
                                         TDelimiterCase{"# DELIM = ; ", ';'}, TDelimiterCase{"#comment", ','}));

struct TBadRowCase {
  std::vector<std::string> Lines;  // after #TYPE and #OBSCODE
  Texts Faults;
  std::size_t Records;
};

class AavsoExtendedBadRows : public testing::TestWithParam<TBadRowCase> {};

TEST_P(AavsoExtendedBadRows, AreFaultsAndTheRestIsRead) {
  std::vector<std::string> lines{"#TYPE=EXTENDED", "#OBSCODE=KTA"};
  lines.insert(lines.end(), GetParam().Lines.begin(), GetParam().Lines.end());
  lines.push_back("SS Aur,2461327.6,11.3,na,V,NO,STD,na,na,na,na,na,na,na,na");
  const TFormatRead read = ReadLines(lines);
  EXPECT_EQ(FaultTexts(read), GetParam().Faults);
  EXPECT_EQ(read.Records.size(), GetParam().Records);
}

const std::string Good = "SS Aur,2461327.5,11.2,na,V,NO,STD,na,na,na,na,na,na,na,na";

INSTANTIATE_TEST_SUITE_P(
    Reasons, AavsoExtendedBadRows,
    testing::Values(
        TBadRowCase{{"SS Aur,2461327.5,11.2,na,V,NO,STD,na,na,na,na,na,na,na"}, {"L2 TooFewFields 14"}, 1},
        TBadRowCase{{"SS Aur,na,11.2,na,V,NO,STD,na,na,na,na,na,na,na,na"}, {"L2 MissingField DATE"}, 1},
        TBadRowCase{{"SS Aur,24613x7.5,11.2,na,V,NO,STD,na,na,na,na,na,na,na,na"}, {"L2 BadTime 24613x7.5"}, 1},
        TBadRowCase{{"SS Aur,2461327.5,na,na,V,NO,STD,na,na,na,na,na,na,na,na"}, {"L2 MissingField MAGNITUDE"}, 1},
        TBadRowCase{{"SS Aur,2461327.5,>11.2,na,V,NO,STD,na,na,na,na,na,na,na,na"}, {"L2 BadMagnitude >11.2"}, 1},
        TBadRowCase{{"SS Aur,2461327.5,11.2,0.0x,V,NO,STD,na,na,na,na,na,na,na,na"}, {"L2 BadError 0.0x"}, 1},
        // A #DATE the reader cannot take faults its line and every row after it, until another
        // #DATE names JD or HJD.
        TBadRowCase{{"#DATE=EXCEL", Good}, {"L2 UnknownDateType EXCEL", "L3 UnknownDateType EXCEL", "L4 UnknownDateType EXCEL"}, 0},
        TBadRowCase{{"#DATE=EXCEL", "#DATE=JD", Good}, {"L2 UnknownDateType EXCEL"}, 2},
        // A delimiter the format does not allow is a fault of its line; the rows stay comma-split.
        TBadRowCase{{"#DELIM=##", Good}, {"L2 BadParameter #DELIM=##"}, 2},
        TBadRowCase{{"#DELIM=", Good}, {"L2 BadParameter #DELIM="}, 2}));

}  // namespace
}  // namespace kurlo
