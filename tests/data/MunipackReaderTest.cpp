// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/MunipackReader.h"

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

struct TFixtureCase {
  std::string File;
  std::string Columns;
  Texts Records;
};

void PrintTo(const TFixtureCase& c, std::ostream* os) { *os << c.File << " " << c.Columns; }

class MunipackFixtures : public testing::TestWithParam<TFixtureCase> {};

TEST_P(MunipackFixtures, ReadEveryRow) {
  const TFormatRead read = ReadFixture(GetParam().File, GetParam().Columns);
  EXPECT_EQ(read.Format, TFileFormat::Munipack);
  EXPECT_EQ(RecordTexts(read), GetParam().Records);
  EXPECT_EQ(FaultTexts(read), Texts{});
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

// A light curve written without its information line: the first row is read.
TEST(MunipackReader, NoInformationLine) {
  EXPECT_EQ(RecordTexts(ReadLines({"JD V-C s1", "2461327.5 -1.2 0.01"})),
            Texts{"L1 2461327.500000 JD -1.2 '-1.2' ±0.01 ?  []"});
}

// A line of tabs in a table whose fields blanks separate is no blank line: it is the information
// line, and every line after it is a row, read or named as a fault.
TEST(MunipackReader, TabsAreTextWhereBlanksSeparate) {
  const TFormatRead read = ReadLines({"JD V-C s1", "\t\t\t", "\t\th s2", "2461327.5 -1.2 0.01"});
  EXPECT_EQ(FaultTexts(read), Texts{"L2 BadTime h"});
  EXPECT_EQ(RecordTexts(read), Texts{"L3 2461327.500000 JD -1.2 '-1.2' ±0.01 ?  []"});
}

}  // namespace
}  // namespace kurlo
