// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AstroImageJReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/data/FormatReads.h"

namespace kurlo {
namespace {

using namespace test;

class AstroImageJFixtures : public testing::TestWithParam<TFixtureCase> {};

TEST_P(AstroImageJFixtures, ReadEveryRow) {
  const TFormatRead read = ReadFixture(GetParam().File, GetParam().Columns);
  ExpectEveryRowRead(read, TFileFormat::AstroImageJ, GetParam().Records);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, AstroImageJFixtures,
    testing::Values(
        // Tab-separated with JD_UTC, BJD_TDB and a FILTER column: JD_UTC and the filter.
        TFixtureCase{"aij-tab.xls", "",
                     {"L1 2461327.938935 JD 11.19 '11.190' ±0.012 V  []",
                      "L2 2461327.940799 JD 11.204 '11.204' ±0.013 V  []"}},
        // The column choice picks another magnitude, error and time; the filter column stays.
        TFixtureCase{"aij-tab.xls", "mag=rel_flux_T1,err=Source-Sky_T1,time=BJD_TDB,time-scale=bjd",
                     {"L1 2461327.943012 BJD 1.0012 '1.0012' ±123456.7 V  []",
                      "L2 2461327.944876 BJD 0.9977 '0.9977' ±123001.2 V  []"}},
        // A FILTER column wins over a band given by name.
        TFixtureCase{"aij-tab.xls", "band=B",
                     {"L1 2461327.938935 JD 11.19 '11.190' ±0.012 V  []",
                      "L2 2461327.940799 JD 11.204 '11.204' ±0.013 V  []"}},
        // Comma-separated, BJD_TDB the only time, Source_AMag_T1: the band unknown …
        TFixtureCase{"aij-bjd-only.csv", "", {"L1 2461327.943012 BJD 11.19 '11.190' ±0.012 ?  []"}},
        // … or given with band=.
        TFixtureCase{"aij-bjd-only.csv", "band=TG", {"L1 2461327.943012 BJD 11.19 '11.190' ±0.012 TG  []"}},
        // J.D.-2400000 is the JD less 2400000; no error column.
        TFixtureCase{"aij-reduced-jd.csv", "", {"L1 2461327.938935 JD 11.19 '11.190' ±- ?  []"}}));

TEST(AstroImageJReader, BadRowsAreFaultsAndTheRestIsRead) {
  const TFormatRead read = ReadLines({
      "\tLabel\tJD_UTC\tSource-Mag_T1\tSource-Mag_Err_T1",
      "1\ta.fits\t2461327.5\t11.2\t0.01",
      "2\tb.fits\tNaN\t11.2\t0.01",
      "3\tc.fits\t2461327.6\tInfinity\t0.01",
      "4\td.fits\t2461327.7",
      "5\te.fits\t2461327.8\t11.3\t-0.02",
      "6\tf.fits\t2461327.9\t11.4",
  });
  EXPECT_EQ(FaultTexts(read), (Texts{"L2 BadTime NaN", "L3 BadMagnitude Infinity", "L4 TooFewFields 3", "L5 BadError -0.02"}));
  EXPECT_EQ(RecordTexts(read), (Texts{"L1 2461327.500000 JD 11.2 '11.2' ±0.01 ?  []",
                                      "L6 2461327.900000 JD 11.4 '11.4' ±- ?  []"}));
}

TEST(AstroImageJReader, TableWithoutTheTargetsMagnitudeAsksForTheColumn) {
  try {
    ReadLines({"\tLabel\tJD_UTC\trel_flux_T1", "1\ta.fits\t2461327.5\t1.01"});
    FAIL() << "read without a magnitude column";
  } catch (const EColumnChoiceError& e) {
    EXPECT_STREQ(e.what(), "The file's header has no magnitude column (Source-Mag_T1 or Source_AMag_T1); choose one "
                           "with mag=COLUMN");
  }
  EXPECT_THROW(ReadLines({"\tLabel\tJD_UTC\tSource-Mag_T1", "1\ta.fits\t2461327.5\t11.2"}, "mag=Source-Mag_T2"),
               EColumnChoiceError);
}

}  // namespace
}  // namespace kurlo
