// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the AAVSO Extended File Format (tests/support/AavsoExtendedRules.h) catch each
// breach on its own, and the files kurlo writes pass them.
#include "tests/support/AavsoExtendedRules.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/ObservationExport.h"
#include "data/AavsoExtendedReader.h"
#include "tests/analysis/SetOfLines.h"

namespace kurlo {
namespace {

using test::AavsoExtendedProblems;

const std::string Parameters = "#TYPE=EXTENDED\n#OBSCODE=TST01\n#SOFTWARE=a test\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n";
const std::string Row = "SS CYG,2454101.75631,9.123,0.012,V,NO,STD,105,10.221,110,10.953,1.234,na,070613,na\n";

std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

TEST(AavsoExtendedRules, AFileAsTheFormatDescribesItPasses) {
  const std::string files[] = {
      Parameters + "#a comment\n" + Row,
      Parameters + "#\n" + Row + "#OBSCODE=TST02\n" + Row,
      "#type=extended\n#obscode=TST01\n#software=x\n#delim=comma\n#date=HJD\n#obstype=PEP\n" + Row,
      "#TYPE=EXTENDED\r\n#OBSCODE=TST01\r\n#SOFTWARE=x\r\n#DELIM=;\r\n#DATE=JD\r\n#OBSTYPE=DSLR\r\n"
      "SS CYG;2454101.75631;<13.5;na;TG;YES;DIF;105;10.221;na;na;na;1;X12345AB;a note, with a comma\r\n",
  };
  for (const std::string& file : files) EXPECT_EQ(Joined(AavsoExtendedProblems(file)), "") << file;
}

TEST(AavsoExtendedRules, EachBreachIsNamed) {
  auto with = [](std::string from, const std::string& text, const std::string& by) {
    return from.replace(from.find(text), text.size(), by);
  };
  const std::string file = Parameters + Row;
  const struct {
    std::string File;
    const char* Says;
  } cases[] = {
      {with(file, "#OBSTYPE=CCD\n", ""), "line 6: the parameter #OBSTYPE is missing"},
      {with(file, "#TYPE=EXTENDED\n", ""), "the parameter #TYPE is missing"},
      {with(file, "#TYPE=EXTENDED", "#TYPE=VISUAL"), "#TYPE is not Extended"},
      {with(file, "#OBSCODE=TST01", "#OBSCODE="), "#OBSCODE is empty"},
      {with(file, "#DELIM=,", "#DELIM=#"), "#DELIM is not one character"},
      {with(file, "#DATE=JD", "#DATE=EXCEL"), "#DATE is neither JD nor HJD"},
      {with(file, "#OBSTYPE=CCD", "#OBSTYPE=Visual"), "#OBSTYPE is none of"},
      {file + "\n" + Row, "line 8: a blank line"},
      {Parameters + Row + "#DELIM=;\n", "line 8: #DELIM after the first observation"},
      {with(file, "SS CYG", "SS CYG, V"), "16 fields, not 15"},
      {with(file, ",na\n", ",\n"), "NOTES is empty"},
      {with(file, "SS CYG", "A NAME THAT IS LONGER THAN 30 C"), "STARID is over 30"},
      {with(file, "SS CYG", "na"), "STARID is required"},
      {with(file, "2454101.75631", "54101.75631"), "DATE is not a full Julian date"},
      {with(file, "2454101.75631", "2454101.756310000"), "DATE is over 16"},
      {with(file, "9.123", "9"), "MAGNITUDE is not a number with a decimal point"},
      {with(file, "9.123", "9,123"), "16 fields"},
      {with(file, "9.123", "19.12345"), ""},
      {with(file, "9.123", "19.123456"), "MAGNITUDE is over 8"},
      {with(file, "0.012", "0.0123456"), "MAGERR is over 6"},
      {with(file, "0.012", "small"), "MAGERR is neither a number nor na"},
      {with(file, ",V,", ",C,"), "FILTER is not an AAVSO filter code"},
      {with(file, ",NO,", ",N,"), "TRANS is neither YES nor NO"},
      {with(file, ",STD,", ",ABC,"), "MTYPE is neither STD nor DIF"},
      {with(with(file, ",STD,", ",DIF,"), ",105,10.221,", ",na,na,"), "MTYPE DIF without CNAME and CMAG"},
      {with(file, ",105,", ",000-BBP-713-AND-MORE1,"), "CNAME is over 20"},
      {with(file, ",110,", ",000-BBP-713-AND-MORE1,"), "KNAME is over 20"},
      {with(file, ",1.234,", ",1.23456,"), ""},
      {with(file, ",1.234,", ",1.234567,"), "AMASS is over 7"},
      {with(file, ",na,070613,", ",1.5,070613,"), "GROUP is neither a number nor na"},
      {with(file, "070613", "X123456789ABCDEFGHIJK"), "CHART is over 20"},
      {with(file, ",na\n", "," + std::string(101, 'n') + "\n"), "NOTES is over 100"},
      {with(file, "SS CYG", "SS CYG\xc3\xa9"), "outside printable ASCII"},
      {Parameters, "no observation"},
  };
  for (const auto& c : cases) {
    const std::string problems = Joined(AavsoExtendedProblems(c.File));
    if (*c.Says == '\0')
      EXPECT_EQ(problems, "") << c.File;
    else
      EXPECT_NE(problems.find(c.Says), std::string::npos) << c.Says << " in\n" << c.File << "\nsaid\n" << problems;
  }
}

TEST(AavsoExtendedRules, WhatKurloWritesPasses) {
  const std::vector<std::u16string_view> lines{
      u"---- V",
      u"V5678Cyg 20261014103204 11.200V KTA",
      u"V5678Cyg 20261014103304 11.5B KTA",
      u"V5678Cyg 20261014103404 9.00C KTA",
      u"V5678Cyg 20261014103504 9.50c KTA",
      u"\"RR Lyr\" 20261014103604 -1.20R KTA",
      u"RRLyr 20261014103704 0012I KTA",
      u"V5678Cyg 20261014103804 1.E1U KTA",
  };
  TObservationSet set;
  set.Append(lines);
  ASSERT_EQ(set.Observations().size(), lines.size() - 1);
  const TListLineText text = [&lines](std::uint32_t line) { return line < lines.size() ? lines[line] : std::u16string_view(); };
  const TAavsoHeader headers[] = {
      {"kurlo 0.1", "CCD"},
      {"kurlo 0.1", "DSLR", u"V5678Cyg", u"V5678 Cyg"},
      {"kurlo 0.1", "PEP", u"RRLyr", u"RR Lyr"},
  };
  for (const TAavsoHeader& header : headers) {
    std::ostringstream out;
    WriteObservationsAavso(out, set, set.Observations(), header, text);
    EXPECT_EQ(Joined(AavsoExtendedProblems(out.str())), "") << out.str();
  }
}

// Read back by kurlo's own reader of the format, each row gives the observation written: its
// time (JD(UTC) computed here from the list's date and time), the list's digits, the band, the
// observer of #OBSCODE and the star under its index name.
TEST(AavsoExtendedRules, ReadBackEachObservationAsWritten) {
  const std::vector<std::u16string_view> lines{u"---- V", u"V5678Cyg 20261014180002 11.202V KTA",
                                               u"V5678Cyg 20261014180115 11.750B KTA", u"V5678Cyg 20261014235959 9.00C KTA"};
  TObservationSet set;
  set.Append(lines);
  std::ostringstream out;
  WriteObservationsAavso(out, set, set.Observations(), {"kurlo 0.1"},
                         [&lines](std::uint32_t line) { return lines[line]; });
  TAavsoExtendedReader reader;
  std::istringstream file(out.str());
  std::uint32_t index = 0;
  for (std::string line; std::getline(file, line); ++index) reader.Take(std::u16string(line.begin(), line.end()), index);
  const TFormatRead& read = reader.Read();
  EXPECT_TRUE(read.Faults.empty());
  const struct {
    double Jd;   // 2026-10-14 is JD 2461327.5 at 0h UT
    const char* Magnitude;
    const char* Band;
  } expected[] = {
      {2461327.5 + (18 * 3600 + 2) / 86400.0, "11.202", "V"},
      {2461327.5 + (18 * 3600 + 75) / 86400.0, "11.750", "B"},
      {2461327.5 + (23 * 3600 + 59 * 60 + 59) / 86400.0, "9.00", "CV"},
  };
  ASSERT_EQ(read.Records.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TObservationRecord& record = read.Records[i];
    EXPECT_NEAR(record.Time, expected[i].Jd, 0.6e-6) << i;   // 6 decimals written
    EXPECT_EQ(record.MagnitudeText, expected[i].Magnitude) << i;
    EXPECT_EQ(record.Band, expected[i].Band) << i;
    EXPECT_EQ(record.Observer, "KTA") << i;
    EXPECT_EQ(record.Star, "V5678 Cyg") << i;
  }
}

}  // namespace
}  // namespace kurlo
