// SPDX-License-Identifier: GPL-3.0-or-later
// The time axis's ticks and labels: where they fall and what they read, in the UT calendar
// against dates worked out by the C library's calendar (timegm), in JD against the definition
// JD = 2440587.5 + Unix seconds / 86400, and in HJD and BJD against the light-times astropy
// publishes for IP Peg (the cases of TimeScalesTest).
#include "analysis/TimeAxisTicks.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/SkyCoordinates.h"
#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

constexpr double Second = 1.0 / 86400;

// Unix seconds of "YYYY-MM-DDThh:mm" (UT), by the C library.
double Ut(const char* iso) {
  std::tm parts{};
  EXPECT_EQ(std::sscanf(iso, "%d-%d-%dT%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour, &parts.tm_min), 5) << iso;
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  return static_cast<double>(timegm(&parts));
}

double KeyOfJd(double jd) { return (jd - 2440587.5) * 86400; }

struct TInside {
  std::vector<double> Keys;
  std::vector<std::string> Labels;
};

TInside Inside(const TTimeAxisTicks& ticks, double lower, double upper) {
  TInside inside;
  for (const TTimeTick& tick : ticks.Ticks)
    if (tick.Key >= lower && tick.Key <= upper) {
      inside.Keys.push_back(tick.Key);
      inside.Labels.push_back(tick.Label);
    }
  return inside;
}

TEST(TimeAxisTicks, TheUtCalendarReadsClockTimesOverANightAndDatesOverMore) {
  const struct {
    const char* Name;
    const char* From;
    const char* To;
    std::vector<std::pair<const char*, const char*>> Ticks;  // the UT of each tick inside, its label
  } cases[] = {
      {"a night across 0h UT",
       "2026-10-14T18:00",
       "2026-10-15T04:30",
       {{"2026-10-14T18:00", "18:00\n2026-10-14"},
        {"2026-10-14T20:00", "20:00"},
        {"2026-10-14T22:00", "22:00"},
        {"2026-10-15T00:00", "00:00\n2026-10-15"},
        {"2026-10-15T02:00", "02:00"},
        {"2026-10-15T04:00", "04:00"}}},
      {"a zoom inside a night of the season",
       "2026-10-14T20:10",
       "2026-10-14T23:00",
       {{"2026-10-14T20:30", "20:30\n2026-10-14"},
        {"2026-10-14T21:00", "21:00"},
        {"2026-10-14T21:30", "21:30"},
        {"2026-10-14T22:00", "22:00"},
        {"2026-10-14T22:30", "22:30"},
        {"2026-10-14T23:00", "23:00"}}},
      {"two days: still the clock",
       "2026-10-14T00:00",
       "2026-10-16T00:00",
       {{"2026-10-14T00:00", "00:00\n2026-10-14"},
        {"2026-10-14T06:00", "06:00"},
        {"2026-10-14T12:00", "12:00"},
        {"2026-10-14T18:00", "18:00"},
        {"2026-10-15T00:00", "00:00\n2026-10-15"},
        {"2026-10-15T06:00", "06:00"},
        {"2026-10-15T12:00", "12:00"},
        {"2026-10-15T18:00", "18:00"},
        {"2026-10-16T00:00", "00:00\n2026-10-16"}}},
      {"3 days: a date at each 0h UT",
       "2026-10-13T20:00",
       "2026-10-16T20:00",
       {{"2026-10-14T00:00", "2026-10-14"}, {"2026-10-15T00:00", "2026-10-15"}, {"2026-10-16T00:00", "2026-10-16"}}},
      {"the date boundary in UT: a minute either side",
       "2026-10-13T23:59",
       "2026-10-16T00:01",
       {{"2026-10-14T00:00", "2026-10-14"}, {"2026-10-15T00:00", "2026-10-15"}, {"2026-10-16T00:00", "2026-10-16"}}},
      {"3 months: Mondays two weeks apart",
       "2026-08-20T00:00",
       "2026-11-20T00:00",
       {{"2026-08-31T00:00", "2026-08-31"},
        {"2026-09-14T00:00", "2026-09-14"},
        {"2026-09-28T00:00", "2026-09-28"},
        {"2026-10-12T00:00", "2026-10-12"},
        {"2026-10-26T00:00", "2026-10-26"},
        {"2026-11-09T00:00", "2026-11-09"}}},
      {"a season of 8 months: the first of each month",
       "2026-05-20T00:00",
       "2027-01-10T00:00",
       {{"2026-06-01T00:00", "2026-06"},
        {"2026-07-01T00:00", "2026-07"},
        {"2026-08-01T00:00", "2026-08"},
        {"2026-09-01T00:00", "2026-09"},
        {"2026-10-01T00:00", "2026-10"},
        {"2026-11-01T00:00", "2026-11"},
        {"2026-12-01T00:00", "2026-12"},
        {"2027-01-01T00:00", "2027-01"}}},
      {"a year and a half: quarters",
       "2026-01-10T00:00",
       "2027-07-10T00:00",
       {{"2026-04-01T00:00", "2026-04"},
        {"2026-07-01T00:00", "2026-07"},
        {"2026-10-01T00:00", "2026-10"},
        {"2027-01-01T00:00", "2027-01"},
        {"2027-04-01T00:00", "2027-04"},
        {"2027-07-01T00:00", "2027-07"}}},
      {"twenty years: every fifth year",
       "2003-06-01T00:00",
       "2026-06-01T00:00",
       {{"2005-01-01T00:00", "2005"}, {"2010-01-01T00:00", "2010"}, {"2015-01-01T00:00", "2015"}, {"2020-01-01T00:00", "2020"},
        {"2025-01-01T00:00", "2025"}}},
  };
  for (const auto& c : cases) {
    const double from = Ut(c.From), to = Ut(c.To);
    const TInside inside = Inside(TimeAxisTicks(from, to, 7, TAxisTime()), from, to);
    std::vector<double> keys;
    std::vector<std::string> labels;
    for (const auto& [at, label] : c.Ticks) {
      keys.push_back(Ut(at));
      labels.push_back(label);
    }
    EXPECT_EQ(inside.Labels, labels) << c.Name;
    EXPECT_EQ(inside.Keys, keys) << c.Name;
  }
}

TEST(TimeAxisTicks, NumericScalesLabelRoundDaysOfTheScaleWithTheirDecimals) {
  const TSkyPosition ipPeg{ParseRightAscension("23:23:08.55"), ParseDeclination("+18:24:59.3")};
  // astropy's light-times for IP Peg at MJD 56325.95833333 and 56325.978254 (UTC): heliocentric
  // -0.00376576 and -0.00376712 d, barycentric -0.0037715 and -0.00377286 d; between and near
  // them the light-time runs straight to 1e-8 d. TT − UTC was 67.184 s, TDB − TT is below 1.7 ms.
  const auto lightTime = [](double jd, double first, double second) {
    const double a = 2400000.5 + 56325.95833333, b = 2400000.5 + 56325.978254;
    return first + (second - first) * (jd - a) / (b - a);
  };
  const struct {
    const char* Name;
    TAxisScale Scale;
    double FromJd, ToJd;  // JD(UTC) of the view's ends
    double Offset;
    std::vector<double> Values;  // of the ticks inside, in the scale
    std::vector<std::string> Labels;
  } cases[] = {
      {"JD, a night", TAxisScale::Jd, 2461328.25, 2461328.70, 0,
       {2461328.25, 2461328.30, 2461328.35, 2461328.40, 2461328.45, 2461328.50, 2461328.55, 2461328.60, 2461328.65, 2461328.70},
       {"2461328.25", "2461328.30", "2461328.35", "2461328.40", "2461328.45", "2461328.50", "2461328.55", "2461328.60",
        "2461328.65", "2461328.70"}},
      {"JD, a zoom into minutes: less 2461000", TAxisScale::Jd, 2461328.4000, 2461328.4100, 2461000,
       {2461328.400, 2461328.402, 2461328.404, 2461328.406, 2461328.408, 2461328.410},
       {"328.400", "328.402", "328.404", "328.406", "328.408", "328.410"}},
      {"JD, a season", TAxisScale::Jd, 2461195.3, 2461404.7, 0,
       {2461200, 2461220, 2461240, 2461260, 2461280, 2461300, 2461320, 2461340, 2461360, 2461380, 2461400},
       {"2461200", "2461220", "2461240", "2461260", "2461280", "2461300", "2461320", "2461340", "2461360", "2461380", "2461400"}},
      {"HJD of IP Peg", TAxisScale::Hjd, 2456326.44, 2456326.48, 2456000,
       {2456326.440, 2456326.445, 2456326.450, 2456326.455, 2456326.460, 2456326.465, 2456326.470, 2456326.475},
       {"326.440", "326.445", "326.450", "326.455", "326.460", "326.465", "326.470", "326.475"}},
      {"BJD of IP Peg", TAxisScale::Bjd, 2456326.44, 2456326.48, 2456000,
       {2456326.440, 2456326.445, 2456326.450, 2456326.455, 2456326.460, 2456326.465, 2456326.470, 2456326.475},
       {"326.440", "326.445", "326.450", "326.455", "326.460", "326.465", "326.470", "326.475"}},
  };
  for (const auto& c : cases) {
    const TAxisTime time(c.Scale, ipPeg);
    const double from = KeyOfJd(c.FromJd), to = KeyOfJd(c.ToJd);
    const TTimeAxisTicks ticks = TimeAxisTicks(from, to, 7, time);
    EXPECT_EQ(ticks.Offset, c.Offset) << c.Name;
    const TInside inside = Inside(ticks, from, to);
    EXPECT_EQ(inside.Labels, c.Labels) << c.Name;
    ASSERT_EQ(inside.Keys.size(), c.Values.size()) << c.Name;
    for (std::size_t i = 0; i < c.Values.size(); ++i) {
      // The JD(UTC) at which the scale reads the tick's value.
      const double value = c.Values[i];
      double jd = value, tolerance = 1e-3 / 86400;
      // The light-time is that at the JD sought: a second step takes it there.
      for (int step = 0; step < 2; ++step) {
        if (c.Scale == TAxisScale::Hjd) {
          jd = value - lightTime(jd, -0.00376576, -0.00376712);
          tolerance = 0.005 * Second;
        } else if (c.Scale == TAxisScale::Bjd) {
          jd = value - 67.184 * Second - lightTime(jd, -0.0037715, -0.00377286);
          tolerance = (0.005 + 0.0017) * Second;
        }
      }
      EXPECT_NEAR(inside.Keys[i], KeyOfJd(jd), tolerance * 86400) << c.Name << " " << c.Labels[i];
    }
  }
}

// Labels of a fixed width per character on short axes: adjacent labels keep the gap, every
// view keeps at least two ticks, and no two labels read alike.
TEST(TimeAxisTicks, LabelsKeepApartOnShortAxesAndNeverRepeat) {
  const TSkyPosition ipPeg{ParseRightAscension("23:23:08.55"), ParseDeclination("+18:24:59.3")};
  const struct {
    double From, To;
  } views[] = {{Ut("2026-10-14T18:00"), Ut("2026-10-15T04:30")}, {Ut("2026-10-14T20:10"), Ut("2026-10-14T20:12")},
               {Ut("2026-10-13T20:00"), Ut("2026-10-16T20:00")}, {Ut("2026-08-20T00:00"), Ut("2026-11-20T00:00")},
               {Ut("2026-05-20T00:00"), Ut("2027-01-10T00:00")}, {Ut("1960-05-20T00:00"), Ut("2059-01-10T00:00")},
               {Ut("2026-10-14T20:10"), Ut("2026-10-14T20:10") + 1}};
  for (const TAxisScale scale : {TAxisScale::UtCalendar, TAxisScale::Jd, TAxisScale::Hjd, TAxisScale::Bjd})
    for (const double length : {180.0, 300.0, 1000.0})
      for (const auto& view : views) {
        const TLabelRoom room{length, [](std::string_view line) { return 7.0 * static_cast<double>(line.size()); }, 6};
        const TInside inside = Inside(TimeAxisTicks(view.From, view.To, 7, TAxisTime(scale, ipPeg), room), view.From, view.To);
        const std::string name = std::string(AxisScaleName(scale)) + " " + std::to_string(length) + " px from " +
                                 std::to_string(view.From) + " to " + std::to_string(view.To);
        EXPECT_GE(inside.Keys.size(), 2u) << name;
        for (std::size_t i = 1; i < inside.Keys.size(); ++i) {
          const auto width = [](const std::string& label) {
            std::size_t most = 0, start = 0;
            for (std::size_t end; (end = label.find('\n', start)) != std::string::npos; start = end + 1) most = std::max(most, end - start);
            return 7.0 * static_cast<double>(std::max(most, label.size() - start));
          };
          const double apart = (inside.Keys[i] - inside.Keys[i - 1]) / (view.To - view.From) * length;
          EXPECT_GE(apart, (width(inside.Labels[i]) + width(inside.Labels[i - 1])) / 2 + 6) << name << " " << inside.Labels[i];
        }
        EXPECT_EQ(std::set<std::string>(inside.Labels.begin(), inside.Labels.end()).size(), inside.Labels.size()) << name;
      }
}

TEST(TimeAxisTicks, ScaleNamesAndTheirPosition) {
  for (const TAxisScale scale : {TAxisScale::UtCalendar, TAxisScale::Jd, TAxisScale::Hjd, TAxisScale::Bjd})
    EXPECT_EQ(AxisScaleOfName(AxisScaleName(scale)), scale);
  EXPECT_EQ(AxisScaleOfName("BJD"), TAxisScale::Bjd);
  EXPECT_EQ(AxisScaleName(TAxisScale::Hjd), "hjd");
  for (const char* wrong : {"", "hj", "mjd", "bjd ", "utc"}) EXPECT_FALSE(AxisScaleOfName(wrong).has_value()) << wrong;
  EXPECT_THROW(TAxisTime(TAxisScale::Hjd), EConvertError);
  EXPECT_THROW(TAxisTime(TAxisScale::Bjd), EConvertError);
  EXPECT_NO_THROW(TAxisTime(TAxisScale::Jd));
}

}  // namespace
}  // namespace kurlo
