// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AavsoDownloadReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/data/FormatReads.h"

namespace kurlo {
namespace {

using namespace test;

class AavsoDownloadFixtures : public testing::TestWithParam<TFixtureCase> {};

TEST_P(AavsoDownloadFixtures, ReadEveryRow) {
  const TFormatRead read = ReadFixture(GetParam().File, GetParam().Columns);
  ExpectEveryRowRead(read, TFileFormat::AavsoDownload, GetParam().Records);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, AavsoDownloadFixtures,
    testing::Values(
        // Comma-separated, a quoted comment holding a comma, a fainter-than visual estimate,
        // no uncertainty for visual estimates.
        TFixtureCase{"aavso-download-comma.csv", "",
                     {"L1 2461327.938940 JD 11.19 '11.19' ±0.012 V KTA [SS Aur]",
                      "L2 2461327.940800 JD <13.5 '13.5' ±- Vis. MHS [SS Aur]",
                      "L3 2461327.950000 JD 10.9 '10.90' ±- Vis. MHS [SS Aur]"}},
        // Tab-separated, every field quoted, Windows line ends, an observer holding a comma.
        TFixtureCase{"aavso-download-tab-crlf.txt", "",
                     {"L1 2461327.938940 JD 11.19 '11.19' ±0.012 TG KTA [V1234 Cyg]",
                      "L2 2461327.940800 JD <13.5 '13.5' ±- Vis. Tanaka, K [V1234 Cyg]"}},
        // Only the three columns a download cannot do without, in another order.
        TFixtureCase{"aavso-download-few-columns.csv", "", {"L1 2461327.938940 JD 12.04 '12.04' ±- CV  []"}}));

struct TBadRowCase {
  std::string Row;
  Texts Faults;
};

void PrintTo(const TBadRowCase& c, std::ostream* os) { *os << c.Row; }

class AavsoDownloadBadRows : public testing::TestWithParam<TBadRowCase> {};

// The bad row is a fault with its reason; the rows before and after it are read.
TEST_P(AavsoDownloadBadRows, AreFaultsAndTheRestIsRead) {
  const TFormatRead read = ReadLines({"JD,Magnitude,Uncertainty,Band,Observer Code",
                                      "2461327.5,11.0,0.01,V,KTA", GetParam().Row, "2461327.6,11.1,0.01,V,KTA"});
  EXPECT_EQ(FaultTexts(read), GetParam().Faults);
  ASSERT_EQ(read.Records.size(), 2u);
  EXPECT_EQ(read.Records[0].Line, 1u);
  EXPECT_EQ(read.Records[1].Line, 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, AavsoDownloadBadRows,
    testing::Values(TBadRowCase{"2461327.55", {"L2 TooFewFields 1"}},
                    TBadRowCase{",11.0,0.01,V,KTA", {"L2 MissingField JD"}},
                    TBadRowCase{"JD2461327.55,11.0,0.01,V,KTA", {"L2 BadTime JD2461327.55"}},
                    TBadRowCase{"2461327.55,,0.01,V,KTA", {"L2 MissingField Magnitude"}},
                    TBadRowCase{"2461327.55,11.0V,0.01,V,KTA", {"L2 BadMagnitude 11.0V"}},
                    TBadRowCase{"2461327.55,<,0.01,V,KTA", {"L2 BadMagnitude <"}},
                    TBadRowCase{"2461327.55,11.0,-0.01,V,KTA", {"L2 BadError -0.01"}},
                    TBadRowCase{"2461327.55,11.0,1e999,V,KTA", {"L2 BadError 1e999"}}));

TEST(AavsoDownloadReader, ZeroUncertaintyIsNoError) {
  const TFormatRead read = ReadLines({"JD,Magnitude,Uncertainty,Band", "2461327.5,11.0,0,V", "2461327.5,11.0,0.000,V"});
  EXPECT_EQ(RecordTexts(read), (Texts{"L1 2461327.500000 JD 11 '11.0' ±- V  []", "L2 2461327.500000 JD 11 '11.0' ±- V  []"}));
}

TEST(AavsoDownloadReader, ColumnChoiceOverridesAndNamesMissingColumns) {
  const TFormatRead read =
      ReadLines({"JD,Magnitude,Uncertainty,Band,HJD", "2461327.5,11.0,0.01,V,2461327.504"}, "time=HJD,time-scale=hjd");
  EXPECT_EQ(RecordTexts(read), Texts{"L1 2461327.504000 HJD 11 '11.0' ±0.01 V  []"});
  try {
    ReadLines({"JD,Magnitude,Band", "2461327.5,11.0,V"}, "err=Error");
    FAIL() << "a column not in the header was taken";
  } catch (const EColumnChoiceError& e) {
    EXPECT_STREQ(e.what(), "The column \"Error\" chosen for err is not in the file's header");
  }
}

}  // namespace
}  // namespace kurlo
