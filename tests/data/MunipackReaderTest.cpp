// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/MunipackReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/data/FormatReads.h"

namespace kurlo {
namespace {

using namespace test;

class MunipackFixtures : public testing::TestWithParam<TFixtureCase> {};

TEST_P(MunipackFixtures, ReadEveryRow) {
  const TFormatRead read = ReadFixture(GetParam().File, GetParam().Columns);
  ExpectEveryRowRead(read, TFileFormat::Munipack, GetParam().Records);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MunipackFixtures,
    testing::Values(
        // JD, V-C with s1, the filter named in the information line.
        TFixtureCase{"munipack-jd.txt", "",
                     {"L2 2461327.938940 JD -1.2345 '-1.2345' ±0.0123 V  []",
                      "L3 2461327.940800 JD -1.2391 '-1.2391' ±0.0125 V  []"}},
        // Another difference chosen: its error is the s column after it.
        TFixtureCase{"munipack-jd.txt", "mag=C-K", {"L2 2461327.938940 JD 0.2474 '0.2474' ±0.0101 V  []",
                                                    "L3 2461327.940800 JD 0.2489 '0.2489' ±0.0102 V  []"}},
        // A band given by name wins over the information line's.
        TFixtureCase{"munipack-jd.txt", "band=R", {"L2 2461327.938940 JD -1.2345 '-1.2345' ±0.0123 R  []",
                                                   "L3 2461327.940800 JD -1.2391 '-1.2391' ±0.0125 R  []"}},
        // JDHEL is heliocentric; no filter named.
        TFixtureCase{"munipack-jdhel.txt", "", {"L2 2461327.943010 HJD -1.2345 '-1.2345' ±0.0123 ?  []"}}));

TEST(MunipackReader, BadRowsAreFaultsAndTheRestIsRead) {
  const TFormatRead read = ReadLines({"JD V-C s1", "Type: DIFFERENTIAL, Filter: B", "2461327.5 -1.2 0.01",
                                      "2461327.6", "2461327.7 -1.2x 0.01", "", "2461327.8 -1.3 0.01"});
  EXPECT_EQ(FaultTexts(read), (Texts{"L3 TooFewFields 1", "L4 BadMagnitude -1.2x"}));
  EXPECT_EQ(RecordTexts(read), (Texts{"L2 2461327.500000 JD -1.2 '-1.2' ±0.01 B  []",
                                      "L6 2461327.800000 JD -1.3 '-1.3' ±0.01 B  []"}));
}

// The band is the information line's "Filter:" up to the next comma, blanks around it dropped.
TEST(MunipackReader, FilterOfTheInformationLine) {
  const struct {
    const char* Information;
    const char* Band;
  } cases[] = {{"Type: DIFFERENTIAL, Filter: B, Aperture: 2", "B"},
               {"Filter:  Rc  ,JD: geocentric", "Rc"},
               {"Type: DIFFERENTIAL, filter: I", "I"},
               {"Type: DIFFERENTIAL, Filter: , Aperture: 2", "?"},
               {"Type: DIFFERENTIAL", "?"}};
  for (const auto& c : cases)
    EXPECT_EQ(RecordTexts(ReadLines({"JD V-C s1", c.Information, "2461327.5 -1.2 0.01"})),
              Texts{std::string("L2 2461327.500000 JD -1.2 '-1.2' ±0.01 ") + c.Band + "  []"})
        << c.Information;
}

// The s column after the difference chosen is its error, whatever digits follow the s.
TEST(MunipackReader, ErrorColumnsOfEveryNumber) {
  const std::vector<std::string> lines{"JD V-C s1 C-K9 s9 C-K10 s10 C-K19 s19", "2461327.5 -1.2 0.01 0.3 0.02 0.4 0.03 0.5 0.04"};
  const struct {
    const char* Columns;
    const char* Record;
  } cases[] = {{"mag=V-C", "L1 2461327.500000 JD -1.2 '-1.2' ±0.01 ?  []"},
               {"mag=C-K9", "L1 2461327.500000 JD 0.3 '0.3' ±0.02 ?  []"},
               {"mag=C-K10", "L1 2461327.500000 JD 0.4 '0.4' ±0.03 ?  []"},
               {"mag=C-K19", "L1 2461327.500000 JD 0.5 '0.5' ±0.04 ?  []"}};
  for (const auto& c : cases) EXPECT_EQ(RecordTexts(ReadLines(lines, c.Columns)), Texts{c.Record}) << c.Columns;
}

// A light curve written without its information line: the first row is read.
TEST(MunipackReader, NoInformationLine) {
  EXPECT_EQ(RecordTexts(ReadLines({"JD V-C s1", "2461327.5 -1.2 0.01"})),
            Texts{"L1 2461327.500000 JD -1.2 '-1.2' ±0.01 ?  []"});
}

// A line of tabs after the header is no blank line, whatever separates the fields: where blanks
// do, tabs are text; where tabs do, it is a row of empty fields. So it is the information line,
// and every line after it is a row, read or named as a fault.
TEST(MunipackReader, ALineOfTabsIsTheInformationLine) {
  const struct {
    std::vector<std::string> Lines;
    Texts Faults;
    Texts Records;
  } cases[] = {
      {{"JD V-C s1", "\t\t\t", "\t\th s2", "2461327.5 -1.2 0.01"},
       {"L2 BadTime h"},
       {"L3 2461327.500000 JD -1.2 '-1.2' ±0.01 ?  []"}},
      {{"JD\tV-C\ts1", "\t\t\t", "\t\th s2", "2461327.5\t-1.2\t0.01"},
       {"L2 MissingField JD"},
       {"L3 2461327.500000 JD -1.2 '-1.2' ±0.01 ?  []"}},
  };
  for (const auto& c : cases) {
    // Through the reader itself: detection takes a tab-separated table for a plain one.
    TMunipackReader reader;
    for (std::size_t i = 0; i < c.Lines.size(); ++i) {
      std::u16string line;
      DecodeLineBytes(c.Lines[i], line);
      reader.Take(line, static_cast<std::uint32_t>(i));
    }
    const TFormatRead read = reader.Read();
    EXPECT_EQ(FaultTexts(read), c.Faults) << c.Lines[0];
    EXPECT_EQ(RecordTexts(read), c.Records) << c.Lines[0];
  }
}

}  // namespace
}  // namespace kurlo
