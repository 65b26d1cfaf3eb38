// SPDX-License-Identifier: GPL-3.0-or-later
// Time scales against values published apart from this code.
#include "analysis/TimeScales.h"

#include <cmath>

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include "analysis/SkyCoordinates.h"
#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

constexpr double Second = 1.0 / 86400;

// The JD of a UTC calendar date and time of day (ERFA's calendar routine, not under test).
double Jd(int year, int month, int day, double hours = 0) {
  double mjd0 = 0, mjd = 0;
  EXPECT_EQ(eraCal2jd(year, month, day, &mjd0, &mjd), 0);
  return mjd0 + mjd + hours / 24;
}

TEST(TimeScales, TerrestrialTimeFollowsTheLeapSeconds) {
  // TT − UTC = 32.184 s + TAI − UTC; TAI − UTC from the IERS's table of leap seconds (Bulletin C).
  const struct {
    double JdUtc;
    double TaiMinusUtc;
  } cases[] = {
      {Jd(1998, 12, 31, 12), 31}, {Jd(1999, 1, 1), 32},      {Jd(2005, 12, 31, 23.99), 32},
      {Jd(2006, 1, 1), 33},       {Jd(2012, 6, 30, 12), 34}, {Jd(2012, 6, 30, 23.9999), 34}, {Jd(2012, 7, 1), 35},
      {Jd(2016, 12, 31, 12), 36}, {Jd(2017, 1, 1), 37},      {Jd(2026, 10, 14, 14), 37},
  };
  for (const auto& c : cases) {
    const TTimeScales scales = TerrestrialTimes(c.JdUtc);
    EXPECT_NEAR((scales.JdTt - c.JdUtc) / Second, 32.184 + c.TaiMinusUtc, 1e-4) << c.JdUtc;
    // TDB − TT is a periodic term below 1.7 ms.
    EXPECT_LT(std::abs(scales.JdTdb - scales.JdTt) / Second, 0.0017) << c.JdUtc;
    EXPECT_EQ(scales.JdUtc, c.JdUtc);
  }
}

TEST(TimeScales, BarycentricDynamicalTimeLeadsTerrestrialTimeAsTheEarthsOrbitSays) {
  // TDB − TT = 0.001657 s sin g + 0.000014 s sin 2g, g = 357.53° + 0.98560028° (JD − 2451545.0)
  // the Earth's mean anomaly: the two-term series of the Astronomical Almanac (good to some 30 µs
  // at the geocentre). Dates near g = 90° and 270° give its largest values, of either sign.
  constexpr double Degree = 3.14159265358979323846 / 180;
  for (const double jd : {Jd(2026, 4, 3), Jd(2026, 10, 2, 12), Jd(2013, 1, 1), Jd(1985, 7, 6), Jd(2040, 4, 4, 6)}) {
    const TTimeScales scales = TerrestrialTimes(jd);
    const double g = (357.53 + 0.98560028 * (scales.JdTt - 2451545.0)) * Degree;
    EXPECT_NEAR((scales.JdTdb - scales.JdTt) / Second, 0.001657 * std::sin(g) + 0.000014 * std::sin(2 * g), 5e-5) << jd;
  }
}

TEST(TimeScales, BarycentricAndHeliocentricLightTimeAsAstropyPublishesThem) {
  // The worked example of astropy's documentation ("Barycentric and Heliocentric Light Travel
  // Time Corrections", astropy.time): IP Peg, RA 23:23:08.55, Dec +18:24:59.3 (ICRS), at MJD
  // 56325.95833333 and 56325.978254 UTC, observed at Greenwich: light-time to the barycentre
  // -0.0037715 and -0.00377286 d, to the heliocentre -0.00376576 and -0.00376712 d. Greenwich
  // instead of the geocentre changes these by at most 0.021 s (2.5e-7 d); along IP Peg's
  // direction at these times, by less than the 0.004 s claimed, the values' last digit.
  const TSkyPosition ipPeg{ParseRightAscension("23:23:08.55"), ParseDeclination("+18:24:59.3")};
  const struct {
    double Mjd, Barycentric, Heliocentric;
  } cases[] = {{56325.95833333, -0.0037715, -0.00376576}, {56325.978254, -0.00377286, -0.00376712}};
  for (const auto& c : cases) {
    const TTimeScales scales = TimeScalesOf(2400000.5 + c.Mjd, ipPeg);
    EXPECT_NEAR(scales.BjdTdb - scales.JdTdb, c.Barycentric, 0.004 * Second) << c.Mjd;
    EXPECT_NEAR(scales.HjdUtc - scales.JdUtc, c.Heliocentric, 0.004 * Second) << c.Mjd;
    // And in full: BJD(TDB) = JD(UTC) + TT − UTC (67.184 s in 2013) + TDB − TT + the light-time,
    // TDB − TT (below 1.7 ms) left to the tolerance.
    EXPECT_NEAR(scales.BjdTdb, 2400000.5 + c.Mjd + 67.184 * Second + c.Barycentric, (0.004 + 0.0017) * Second) << c.Mjd;
  }
}

// A time given as HJD(UTC) or BJD(TDB) turns back into the JD(UTC) of the same published case:
// astropy's IP Peg example gives the light-times, so JD(UTC) = HJD − heliocentric light-time and
// = BJD − (TT − UTC) − (TDB − TT, below 2 ms) − barycentric light-time.
TEST(TimeScales, HjdAndBjdTurnBackIntoUtc) {
  const TSkyPosition ipPeg{ParseRightAscension("23:23:08.55"), ParseDeclination("+18:24:59.3")};
  const struct {
    double Mjd, Barycentric, Heliocentric;
  } cases[] = {{56325.95833333, -0.0037715, -0.00376576}, {56325.978254, -0.00377286, -0.00376712}};
  for (const auto& c : cases) {
    const double jd = 2400000.5 + c.Mjd;
    EXPECT_NEAR(JdUtcOfHjd(jd + c.Heliocentric, ipPeg), jd, 1e-6) << c.Mjd;
    EXPECT_NEAR(JdUtcOfBjd(jd + 67.184 * Second + c.Barycentric, ipPeg), jd, 1e-6 + 0.002 * Second) << c.Mjd;
    // Exactly the inverse of the forward scales, to a microsecond's worth of days.
    const TTimeScales scales = TimeScalesOf(jd, ipPeg);
    EXPECT_NEAR(JdUtcOfHjd(scales.HjdUtc, ipPeg), jd, 1e-10) << c.Mjd;
    EXPECT_NEAR(JdUtcOfBjd(scales.BjdTdb, ipPeg), jd, 1e-10) << c.Mjd;
  }
}

TEST(TimeScales, LightTimeAtTheGeocentreAgainstAstropysTestCaseForTheWhtSite) {
  // astropy's own test of its light-time corrections (astropy/time/tests/test_corrs.py,
  // TestHelioBaryCentric): the William Herschel Telescope, longitude 342.12°, latitude
  // 28.758333333333333°, 2327 m (WGS84), at 2013-02-02T23:00 UTC, for a star at 08:08:08
  // +32:00:00 (ICRS): 460.58538779827836 s to the barycentre, 461.43037870502235 s to the
  // heliocentre (said there to agree with an independent SLALIB implementation to 20 µs).
  const TSkyPosition star{ParseRightAscension("08:08:08"), ParseDeclination("+32:00:00")};
  const double jdUtc = Jd(2013, 2, 2, 23);
  const TTimeScales scales = TimeScalesOf(jdUtc, star);
  const double barycentric = (scales.BjdTdb - scales.JdTdb) / Second, heliocentric = (scales.HjdUtc - scales.JdUtc) / Second;
  const double published[] = {460.58538779827836, 461.43037870502235};
  // At the geocentre: within the Earth's radius (and the site's height) over c.
  const double bound = (6378137.0 + 2327) / ERFA_CMPS;
  EXPECT_NEAR(barycentric, published[0], bound);
  EXPECT_NEAR(heliocentric, published[1], bound);
  // The site's own light-time along the star's direction, computed here: its geodetic position
  // turned into the celestial frame by the IAU 2006/2000A rotation at that time (UT1 taken as
  // UTC, polar motion left out: far below a microsecond here). With it added, the published
  // values within 0.1 ms, the Shapiro delay left out.
  double terrestrial[3], celestial[3], toTerrestrial[3][3], direction[3];
  ASSERT_EQ(eraGd2gc(ERFA_WGS84, 342.12 * ERFA_DD2R, 28.758333333333333 * ERFA_DD2R, 2327, terrestrial), 0);
  eraC2t06a(2400000.5, scales.JdTt - 2400000.5, 2400000.5, jdUtc - 2400000.5, 0, 0, toTerrestrial);
  eraTrxp(toTerrestrial, terrestrial, celestial);
  eraS2c(star.Ra, star.Dec, direction);
  const double site = eraPdp(celestial, direction) / ERFA_CMPS;
  EXPECT_GT(std::abs(site), 0.01);  // a case where the geocentre differs by much more than 0.1 ms
  EXPECT_NEAR(barycentric + site, published[0], 1e-4);
  EXPECT_NEAR(heliocentric + site, published[1], 1e-4);
}

TEST(TimeScales, HeliocentricCorrectionAsSlalibGivesIt) {
  // HJD − JD in seconds computed with the Starlink SLALIB routines, as tabled by W. Warren in the
  // notes of helio_jd of the IDL Astronomy User's Library (J2000 coordinates). The table gives
  // 0.1 s and does not say where its observer stood; within 0.11 s (the third case differs by
  // 0.102 s, the others by 0.05 s at most).
  const struct {
    double JdUtc;
    const char* Ra;
    const char* Dec;
    double Seconds;
  } cases[] = {
      {Jd(1999, 10, 29), "21 08 25", "-67 22 00", -59.0},
      {Jd(1999, 10, 29), "02 56 33.4", "+00 26 55", 474.1},
      {Jd(1992, 2, 29, 3 + 15 / 60.0 + 56.2 / 3600), "12 56 27.4", "+42 10 17", 350.8},
      {Jd(2000, 3, 1, 10 + 26 / 60.0 + 31.8 / 3600), "14 28 36.7", "-20 42 11", 243.7},
  };
  for (const auto& c : cases) {
    const TTimeScales scales = TimeScalesOf(c.JdUtc, {ParseRightAscension(c.Ra), ParseDeclination(c.Dec)});
    EXPECT_NEAR((scales.HjdUtc - c.JdUtc) / Second, c.Seconds, 0.11) << c.Ra << " " << c.Dec;
  }
}

TEST(TimeScales, TimesOutsideTheKnownScalesAreRefused) {
  const TSkyPosition star{1.0, 0.5};
  for (double jd : {double(NAN), double(INFINITY), -double(INFINITY), Jd(1950, 1, 1), 0.0, -1e300, 1e300})
    EXPECT_THROW(TerrestrialTimes(jd), EConvertError) << jd;
  EXPECT_THROW(TimeScalesOf(Jd(2150, 1, 1), star), EConvertError);
  EXPECT_THROW(TimeScalesOf(Jd(2026, 1, 1), {NAN, 0.5}), EConvertError);
  EXPECT_THROW(TimeScalesOf(Jd(2026, 1, 1), {1.0, 2.0}), EConvertError);
  EXPECT_NO_THROW(TimeScalesOf(Jd(2026, 1, 1), star));
}

}  // namespace
}  // namespace kurlo
