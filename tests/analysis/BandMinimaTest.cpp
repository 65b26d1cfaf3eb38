// SPDX-License-Identifier: GPL-3.0-or-later
// The time of minimum of each band of a list, on the example night of an eclipse whose minimum
// is known (examples/eclipse.txt, written by examples/make-eclipse.py).
#include "analysis/BandMinima.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/SkyCoordinates.h"
#include "platform/runtime/TextDecoding.h"
#include "tests/analysis/SetOfLines.h"

namespace kurlo {
namespace {

constexpr double KnownT0 = 2461328.38400;   // JD(UTC), as the example was made

TObservationSet ExampleNight() {
  std::ifstream in(KURLO_SOURCE "/examples/eclipse.txt");
  std::vector<std::u16string> lines;
  for (std::string line; std::getline(in, line);) {
    std::u16string text;
    DecodeLineBytes(line, text);
    lines.push_back(text);
  }
  EXPECT_GT(lines.size(), 200u);
  std::vector<std::u16string_view> views(lines.begin(), lines.end());
  TObservationSet set;
  set.Append(views);
  return set;
}

std::int64_t UtOf(double jd) { return std::llround((jd - 2440587.5) * 86400); }

const TSkyPosition Star{ParseRightAscension("20:09:07.8"), ParseDeclination("+37:09:07")};

TEST(BandMinima, EveryBandByBothMethodsFindsTheKnownMinimum) {
  const std::vector<TBandMinima> minima = FindMinima(ExampleNight(), {});
  ASSERT_EQ(minima.size(), 2u);
  EXPECT_EQ(minima[0].Letter, u'V');
  EXPECT_EQ(minima[1].Letter, u'B');
  for (const TBandMinima& band : minima) {
    EXPECT_EQ(band.Points, 130u);
    for (const TMethodMinimum* found : {&band.KweeVanWoerden, &band.Model}) {
      ASSERT_TRUE(found->Minimum) << found->Message;
      EXPECT_LT(std::abs(found->Minimum->T0 - KnownT0), 3 * found->Minimum->Sigma) << MethodName(found->Method);
      EXPECT_LT(found->Minimum->Sigma, 2e-4);
      EXPECT_FALSE(found->HasPosition);
    }
    EXPECT_TRUE(band.Model.Profile);
    EXPECT_FALSE(band.Disagree);
  }
}

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line + ',');
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

TEST(BandMinima, CsvOfTheCommandLine) {
  TMinimumRequest request;
  request.Bands = TBandSelection({u"V"});
  std::ostringstream plain;
  EXPECT_EQ(WriteMinimaCsv(plain, FindMinima(ExampleNight(), request)), 2u);
  EXPECT_EQ(plain.str().substr(0, plain.str().find('\n')), "band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n,from_jd_utc,to_jd_utc,e,o_c_d");
  const auto rows = CsvRows(plain.str());
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    ASSERT_EQ(rows[i].size(), 11u);
    EXPECT_EQ(rows[i][0], "V");
    EXPECT_EQ(rows[i][1], i == 1 ? "kvw" : "model");
    EXPECT_EQ(rows[i][2].size(), 14u) << rows[i][2];   // 6 decimals
    EXPECT_NEAR(std::stod(rows[i][2]), KnownT0, 5e-4);
    EXPECT_EQ(rows[i][3], "");                          // no HJD and BJD without the star's position
    EXPECT_EQ(rows[i][4], "");
    EXPECT_EQ(rows[i][6], "130");
    EXPECT_EQ(rows[i][9], "");                          // no E and O − C without an ephemeris
    EXPECT_EQ(rows[i][10], "");
  }
  // σ with 6 significant digits, as printf's %.6g writes them.
  EXPECT_EQ(rows[1][5].find_first_not_of("0123456789.e-"), std::string::npos);
  const std::string digits = rows[1][5].substr(0, rows[1][5].find('e'));
  EXPECT_EQ(digits.size(), 7u) << rows[1][5];

  request.Star = Star;
  std::ostringstream placed;
  WriteMinimaCsv(placed, FindMinima(ExampleNight(), request));
  const auto fields = CsvRows(placed.str())[1];
  ASSERT_EQ(fields.size(), 11u);
  // Mid-October, Cygnus stands east of the Sun: light reaches the Earth first, so HJD is later
  // than JD, by some minutes; BJD(TDB) adds TT − UTC (69.2 s).
  const double jd = std::stod(fields[2]), hjd = std::stod(fields[3]), bjd = std::stod(fields[4]);
  EXPECT_GT((hjd - jd) * 1440, 1);
  EXPECT_LT((hjd - jd) * 1440, 8.4);
  EXPECT_NEAR((bjd - hjd) * 86400, 69.2, 5);
  EXPECT_EQ(fields[3].size(), 14u);
}

// The range measured and the cycle in an ephemeris, as the CSV gives them: the first and last V
// point of the night as JD(UTC), and E and O − C computed here from the T0 of the row in the
// ephemeris's scale: E = round(2 (T0 − M0) / P) / 2, O − C = T0 − (M0 + E P).
TEST(BandMinima, CsvGivesTheRangeMeasuredAndTheCycle) {
  using namespace std::chrono;
  const auto jdOf = [](sys_seconds t) { return 2440587.5 + t.time_since_epoch().count() / 86400.0; };
  const double first = jdOf(sys_days{2026y / 10 / 14} + 18h + 2s), last = jdOf(sys_days{2026y / 10 / 14} + 23h + 22min + 27s);
  const TEphemeris ephemeris{2461000.123450, 0.8123456};
  struct TCase {
    const char* Name;
    TTimeScale Scale;
    bool Placed;
    int Column;   // the T0 the cycle is of: 2 JD(UTC), 3 HJD(UTC), 4 BJD(TDB); -1 none
  };
  for (const TCase& c : {TCase{"JD", TTimeScale::JdUtc, false, 2}, TCase{"HJD", TTimeScale::HjdUtc, true, 3},
                         TCase{"BJD", TTimeScale::BjdTdb, true, 4}, TCase{"HJD, no position", TTimeScale::HjdUtc, false, -1}}) {
    SCOPED_TRACE(c.Name);
    TMinimumRequest request;
    request.Bands = TBandSelection({u"V"});
    request.Ephemeris = ephemeris;
    request.EphemerisScale = c.Scale;
    if (c.Placed) request.Star = Star;
    std::ostringstream csv;
    ASSERT_EQ(WriteMinimaCsv(csv, FindMinima(ExampleNight(), request)), 2u);
    const auto rows = CsvRows(csv.str());
    for (std::size_t i = 1; i < 3; ++i) {
      ASSERT_EQ(rows[i].size(), 11u);
      EXPECT_NEAR(std::stod(rows[i][7]), first, 1e-6);
      EXPECT_NEAR(std::stod(rows[i][8]), last, 1e-6);
      if (c.Column < 0) {
        EXPECT_EQ(rows[i][9], "");
        EXPECT_EQ(rows[i][10], "");
        continue;
      }
      const double t0 = std::stod(rows[i][c.Column]);
      const double e = std::round(2 * (t0 - ephemeris.Epoch) / ephemeris.Period) / 2;
      EXPECT_EQ(std::stod(rows[i][9]), e);
      EXPECT_NEAR(std::stod(rows[i][10]), t0 - (ephemeris.Epoch + e * ephemeris.Period), 1.5e-6);
    }
  }
}

TEST(BandMinima, RangesAndBandsWithoutAResultSaySo) {
  TMinimumRequest empty;
  empty.FromUt = UtOf(2461329.0);
  const std::vector<TBandMinima> none = FindMinima(ExampleNight(), empty);
  std::ostringstream out;
  EXPECT_EQ(WriteMinimaCsv(out, none), 0u);
  EXPECT_EQ(out.str(), "band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n,from_jd_utc,to_jd_utc,e,o_c_d\n");
  const std::vector<TMessage> messages = MinimaMessages(none);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].Text(), "V kvw: No observations of the band lie in the range");

  TMinimumRequest ingress;   // only the ingress: no minimum in it
  ingress.ToUt = UtOf(KnownT0 - 0.01);
  for (const TBandMinima& band : FindMinima(ExampleNight(), ingress)) {
    EXPECT_FALSE(band.KweeVanWoerden.Minimum);
    EXPECT_FALSE(band.Model.Minimum);
    EXPECT_FALSE(band.Model.Message.Empty());
  }

  TMinimumRequest absent;
  absent.Bands = TBandSelection({u"R"});
  EXPECT_TRUE(FindMinima(ExampleNight(), absent).empty());
}

TEST(BandMinima, CycleAndOMinusCInTheEphemerisScale) {
  TMinimumRequest request;
  request.Star = Star;
  request.Ephemeris = TEphemeris{2461328.38400 - 1000 * 0.75 + 0.002, 0.75};
  request.EphemerisScale = TTimeScale::JdUtc;
  const TBandMinima v = FindMinima(ExampleNight(), request)[0];
  ASSERT_TRUE(v.Model.Cycle);
  EXPECT_EQ(v.Model.Cycle->E, 1000);
  EXPECT_NEAR(v.Model.Cycle->OMinusC, v.Model.Minimum->T0 - KnownT0 - 0.002, 1e-9);

  request.EphemerisScale = TTimeScale::BjdTdb;
  const TBandMinima inBjd = FindMinima(ExampleNight(), request)[0];
  ASSERT_TRUE(inBjd.Model.Cycle);
  EXPECT_NEAR(inBjd.Model.Cycle->OMinusC, v.Model.Cycle->OMinusC + (inBjd.Model.Scales.BjdTdb - inBjd.Model.Scales.JdUtc),
              1e-9);

  request.Star.reset();   // an epoch in BJD without the star's position: no cycle, the times stand
  const TBandMinima unplaced = FindMinima(ExampleNight(), request)[0];
  EXPECT_TRUE(unplaced.Model.Minimum);
  EXPECT_FALSE(unplaced.Model.Cycle);
}

}  // namespace
}  // namespace kurlo
