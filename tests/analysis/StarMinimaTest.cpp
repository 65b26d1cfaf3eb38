// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/StarMinima.h"

#include <cmath>

#include <gtest/gtest.h>

#include "analysis/MinimaCsv.h"
#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TStarMinimum Own(double jd, std::string band, std::string method, std::string source) {
  TStarMinimum m;
  m.Band = std::move(band);
  m.Method = std::move(method);
  m.JdUtc = jd;
  m.Sigma = 0.00012;
  m.Source = std::move(source);
  return m;
}

// The table read back is the table written, and it is a file of minima as kurlo --oc reads it
// (RFC 4180 fields: a path with a comma and a quote stays one field).
TEST(StarMinima, TableReadsBackAndIsAFileOfMinima) {
  std::vector<TStarMinimum> table = {Own(2461328.3840123456, "V", "kvw", "~/observations/night, \"one\".txt"),
                                     Own(2461330.491, "V", "model", "~/observations/night2.txt")};
  table[1].HjdUtc = 2461330.4949876;
  table[1].BjdTdb = 2461330.4957912;
  TStarMinimum published;
  published.Published = true;
  published.HjdUtc = 2455000.12345;
  published.Type = 's';
  published.Source = "IBVS 6000";
  table.push_back(published);
  const std::string text = StarMinimaCsv(table);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "origin,band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,type,source");
  const std::vector<TStarMinimum> back = ReadStarMinima(text);
  ASSERT_EQ(back.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(back[i].Published, table[i].Published);
    EXPECT_EQ(back[i].Band, table[i].Band);
    EXPECT_EQ(back[i].Method, table[i].Method);
    EXPECT_EQ(back[i].Source, table[i].Source);
    EXPECT_EQ(back[i].Type, table[i].Type);
    for (const TTimeScale scale : {TTimeScale::JdUtc, TTimeScale::HjdUtc, TTimeScale::BjdTdb})
      EXPECT_TRUE(Same(back[i].Time(scale), table[i].Time(scale))) << i;
    EXPECT_TRUE(Same(back[i].Sigma, table[i].Sigma));
  }
  // Without the published row every row fills jd_utc, which kurlo --oc then takes.
  table.pop_back();
  const TMinimaRead read = ReadMinimaCsv(ReadCsvTable(StarMinimaCsv(table)));
  EXPECT_EQ(read.TimeColumn, "jd_utc");
  ASSERT_EQ(read.Minima.size(), 2u);
  EXPECT_EQ(read.Minima[0].Time, 2461328.3840123456);
  EXPECT_EQ(read.Minima[0].Sigma, 0.00012);

  EXPECT_THROW(ReadStarMinima("origin,band\nown,V\n"), EConvertError);
  EXPECT_THROW(ReadStarMinima(StarMinimaCsv({}) + "own,V,kvw,x,,,,,\r\n"), EConvertError);
  EXPECT_THROW(ReadStarMinima(StarMinimaCsv({}) + "mine,V,kvw,1,,,,,\r\n"), EConvertError);
}

TEST(StarMinima, AMeasurementReplacesTheSameEclipseOfTheSameList) {
  std::vector<TStarMinimum> table = {Own(10.50, "V", "kvw", "a.txt"), Own(10.50, "V", "model", "a.txt"),
                                     Own(10.50, "B", "kvw", "a.txt"), Own(10.51, "V", "kvw", "b.txt"),
                                     Own(12.50, "V", "kvw", "a.txt")};
  KeepMinima(table, {Own(10.502, "V", "kvw", "a.txt"), Own(10.503, "V", "model", "a.txt")}, 10.4, 10.6);
  // a.txt's V at 10.50 gave way; B (not measured again), b.txt's and the other night's stay.
  const double expected[][2] = {{10.50, 'B'}, {10.51, 'V'}, {12.50, 'V'}, {10.502, 'V'}, {10.503, 'V'}};
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].JdUtc, expected[i][0]) << i;
    EXPECT_EQ(table[i].Band[0], static_cast<char>(expected[i][1])) << i;
  }
}

TEST(StarMinima, PublishedMinimaAndTheirBadRows) {
  const TPublishedMinima read = ReadPublishedMinima(ReadCsvTable("time,sigma,type,source\n"
                                                                 "2455000.1,0.0002,p,IBVS 6000\n"
                                                                 "2455000.3,,s,\n"
                                                                 "soon,0.0002,p,x\n"
                                                                 "2455001.1,-1,p,x\n"
                                                                 "2455001.3,0.0001,q,x\n"),
                                                    TTimeScale::BjdTdb);
  ASSERT_EQ(read.Minima.size(), 2u);
  EXPECT_EQ(read.Minima[0].BjdTdb, 2455000.1);
  EXPECT_TRUE(std::isnan(read.Minima[0].HjdUtc));
  EXPECT_EQ(read.Minima[0].Type, 'p');
  EXPECT_EQ(read.Minima[0].Source, "IBVS 6000");
  EXPECT_TRUE(std::isnan(read.Minima[1].Sigma));
  EXPECT_EQ(read.Minima[1].Type, 's');
  ASSERT_EQ(read.Bad.size(), 3u);
  EXPECT_EQ(read.Bad[0].first, 4u);
  EXPECT_EQ(read.Bad[2].first, 6u);
  // A time column named by its scale.
  const TPublishedMinima hjd = ReadPublishedMinima(ReadCsvTable("hjd_utc\n2455000.1\n"), TTimeScale::BjdTdb);
  ASSERT_EQ(hjd.Minima.size(), 1u);
  EXPECT_EQ(hjd.Minima[0].HjdUtc, 2455000.1);
  EXPECT_THROW(ReadPublishedMinima(ReadCsvTable("date,sigma\n1,2\n"), TTimeScale::HjdUtc), EConvertError);
}

TEST(StarMinima, OMinusCOfTheMinimaInTheEphemerisScale) {
  const TEphemeris ephemeris{2455000.0, 0.4};
  std::vector<TStarMinimum> table = {Own(2455004.003, "V", "kvw", "a"), Own(2455004.004, "V", "model", "a"),
                                     Own(2455004.201, "V", "kvw", "a")};
  TStarMinimum published;
  published.Published = true;
  published.JdUtc = 2455000.0 + 20 * 0.4 - 0.001;
  published.Type = 's';   // given as secondary: a half cycle, whatever the nearest half says
  table.push_back(published);
  TStarMinimum elsewhere = published;
  elsewhere.JdUtc = NAN;
  elsewhere.HjdUtc = 2455010.0;
  table.push_back(elsewhere);
  const std::vector<TOMinusCPoint> points = OMinusCPoints(table, ephemeris, TTimeScale::JdUtc, "kvw");
  ASSERT_EQ(points.size(), 3u);
  const struct {
    std::size_t Row;
    double E, OMinusC;
    bool Secondary, Published;
  } expected[] = {{0, 10, 0.003, false, false}, {2, 10.5, 0.001, true, false}, {3, 19.5, 0.2 - 0.001, true, true}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].Row, expected[i].Row);
    EXPECT_EQ(points[i].Timing.E, expected[i].E);
    EXPECT_NEAR(points[i].OMinusC, expected[i].OMinusC, 1e-9);
    EXPECT_EQ(points[i].Secondary, expected[i].Secondary);
    EXPECT_EQ(points[i].Published, expected[i].Published);
  }

  // Kept with JD(UTC) alone, a minimum takes its HJD from the star's position once it is known:
  // for this star (RA 20:09:07.8, Dec +37:09:07) in mid-October the heliocentric correction lies
  // between 1 and 8.4 minutes. Without the position it is not drawn against an HJD ephemeris.
  const std::vector<TStarMinimum> night = {Own(2461328.384, "V", "model", "a")};
  const TEphemeris heliocentric{2461328.384, 0.4};
  EXPECT_TRUE(OMinusCPoints(night, heliocentric, TTimeScale::HjdUtc, "model").empty());
  const TSkyPosition star{(20 + 9 / 60.0 + 7.8 / 3600) * 15 * M_PI / 180, (37 + 9 / 60.0 + 7 / 3600.0) * M_PI / 180};
  const std::vector<TOMinusCPoint> placed = OMinusCPoints(night, heliocentric, TTimeScale::HjdUtc, "model", star);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].Timing.E, 0);
  EXPECT_GT(placed[0].OMinusC, 1 / 1440.0);
  EXPECT_LT(placed[0].OMinusC, 8.4 / 1440.0);
}

}  // namespace
}  // namespace kurlo
