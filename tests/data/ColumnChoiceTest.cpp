// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ColumnChoice.h"

#include <string>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

TEST(ColumnChoice, EveryKeyOnce) {
  const TColumnChoice choice =
      ParseColumnChoice("time=JD, mag = Magnitude,err=Err,band=Filter,observer=Observer Code,star=Name,time-scale=hjd");
  EXPECT_EQ(choice.Time, "JD");
  EXPECT_EQ(choice.Magnitude, "Magnitude");
  EXPECT_EQ(choice.Error, "Err");
  EXPECT_EQ(choice.Band, "Filter");
  EXPECT_EQ(choice.Observer, "Observer Code");
  EXPECT_EQ(choice.Star, "Name");
  EXPECT_EQ(choice.TimeScale, TChoiceTimeScale::Hjd);
  const TColumnChoice few = ParseColumnChoice("mag=V-C");
  EXPECT_FALSE(few.Time || few.Error || few.Band || few.Observer || few.Star || few.TimeScale);
  EXPECT_EQ(ParseColumnChoice("time-scale=iso").TimeScale, TChoiceTimeScale::Iso);
  EXPECT_EQ(ParseColumnChoice("time-scale=bjd").TimeScale, TChoiceTimeScale::Bjd);
  EXPECT_EQ(ParseColumnChoice("time-scale=jd").TimeScale, TChoiceTimeScale::Jd);
}

TEST(ColumnChoice, MalformedSaysWhat) {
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
      ParseColumnChoice(c.Text);
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const EColumnChoiceError& e) {
      EXPECT_STREQ(e.what(), c.Says) << c.Text;
    }
  }
}

// The text of a choice is what --columns takes: read back, it is the same choice.
TEST(ColumnChoice, TextReadsBackAsTheSameChoice) {
  TColumnChoice every;
  every.Time = "BJD_TDB";
  every.Magnitude = "Source-Mag_T1";
  every.Error = "Mag Err";
  every.Band = "Vis.";
  every.Observer = "Observer Code";
  every.Star = "星名";
  every.TimeScale = TChoiceTimeScale::Bjd;
  TColumnChoice two;
  two.Magnitude = "V-C";
  two.TimeScale = TChoiceTimeScale::Iso;
  const struct {
    TColumnChoice Choice;
    const char* Text;
  } cases[] = {
      {every, "time=BJD_TDB,mag=Source-Mag_T1,err=Mag Err,band=Vis.,observer=Observer Code,star=星名,time-scale=bjd"},
      {two, "mag=V-C,time-scale=iso"},
      {TColumnChoice{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnChoiceText(c.Choice), c.Text);
    if (*c.Text) {
      EXPECT_EQ(ParseColumnChoice(c.Text), c.Choice) << c.Text;
    }
  }
  for (const char* scale : {"jd", "hjd"})
    EXPECT_EQ(ColumnChoiceText(ParseColumnChoice(std::string("time-scale=") + scale)), std::string("time-scale=") + scale);
}

}  // namespace
}  // namespace kurlo
