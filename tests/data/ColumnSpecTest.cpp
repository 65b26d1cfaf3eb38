// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ColumnSpec.h"

#include <string>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

TEST(ColumnSpec, EveryKeyOnce) {
  const TColumnSpec spec =
      ParseColumnSpec("time=JD, mag = Magnitude,err=Err,band=Filter,observer=Observer Code,star=Name,time-scale=hjd");
  EXPECT_EQ(spec.Time, "JD");
  EXPECT_EQ(spec.Magnitude, "Magnitude");
  EXPECT_EQ(spec.Error, "Err");
  EXPECT_EQ(spec.Band, "Filter");
  EXPECT_EQ(spec.Observer, "Observer Code");
  EXPECT_EQ(spec.Star, "Name");
  EXPECT_EQ(spec.TimeScale, TSpecTimeScale::Hjd);
  const TColumnSpec few = ParseColumnSpec("mag=V-C");
  EXPECT_FALSE(few.Time || few.Error || few.Band || few.Observer || few.Star || few.TimeScale);
  EXPECT_EQ(ParseColumnSpec("time-scale=iso").TimeScale, TSpecTimeScale::Iso);
  EXPECT_EQ(ParseColumnSpec("time-scale=bjd").TimeScale, TSpecTimeScale::Bjd);
  EXPECT_EQ(ParseColumnSpec("time-scale=jd").TimeScale, TSpecTimeScale::Jd);
}

TEST(ColumnSpec, MalformedSaysWhat) {
  const struct {
    const char* Text;
    const char* Says;
  } cases[] = {
      {"", "The column choice is empty; give it as time=JD,mag=Magnitude"},
      {"time", "'time' in the column choice is not of the form key=column"},
      {"time=JD,", "'' in the column choice is not of the form key=column"},
      {"time=JD,,mag=M", "'' in the column choice is not of the form key=column"},
      {"mag=", "'mag=' in the column choice names no column"},
      {"mag=A,mag=B", "'mag' is given twice in the column choice"},
      {"time-scale=hjd,time-scale=bjd", "'time-scale' is given twice in the column choice"},
      {"time-scale=tt", "time-scale must be jd, hjd, bjd or iso, not 'tt'"},
      {"time-scale=HJD", "time-scale must be jd, hjd, bjd or iso, not 'HJD'"},
      {"colour=B-V", "'colour' is not a column key; the keys are time, mag, err, band, observer, star and time-scale"},
      {"Mag=V", "'Mag' is not a column key; the keys are time, mag, err, band, observer, star and time-scale"},
  };
  for (const auto& c : cases) {
    try {
      ParseColumnSpec(c.Text);
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const EColumnSpecError& e) {
      EXPECT_STREQ(e.what(), c.Says) << c.Text;
    }
  }
}

}  // namespace
}  // namespace kurlo
