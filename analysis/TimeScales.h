// SPDX-License-Identifier: GPL-3.0-or-later
// A time of the list (JD in UTC) in the scales a time of minimum is published in, computed with
// ERFA (the IAU SOFA routines): UTC → TAI by ERFA's leap-second table, TT = TAI + 32.184 s,
// TDB − TT by ERFA's series, and the Earth's heliocentric and barycentric position by eraEpv00.
// The light-time to the Sun or to the barycentre along the star's direction is added to the
// time at the geocentre; an observer elsewhere on the Earth differs by at most 0.021 s (the
// Earth's radius over c). The Shapiro delay (below 0.0001 s for stars away from the Sun) is left out.
#pragma once

namespace kurlo {

// A star's direction: J2000 (ICRS) right ascension and declination in radians.
struct TSkyPosition {
  double Ra = 0;
  double Dec = 0;
};

struct TTimeScales {
  double JdUtc = 0;    // as given
  double JdTt = 0;     // Terrestrial Time
  double JdTdb = 0;    // Barycentric Dynamical Time, at the geocentre
  double HjdUtc = 0;   // heliocentric JD, in UTC (the light-time to the Sun's centre added)
  double BjdTdb = 0;   // barycentric JD, in TDB (the light-time to the barycentre added)
};

// TT and TDB of a JD(UTC). Throws EConvertError for a time that is not finite or before 1960
// (UTC as ERFA knows it begins there).
TTimeScales TerrestrialTimes(double jdUtc);

// Every scale of a JD(UTC) for a star. Throws EConvertError as TerrestrialTimes does, and for a
// time outside the years 1900 to 2100, where the Earth's position of eraEpv00 holds.
TTimeScales TimeScalesOf(double jdUtc, const TSkyPosition& star);

// The JD(UTC) whose HJD(UTC), or BJD(TDB), for the star is `time`: TimeScalesOf turned back by
// iteration (each step moves by the light-time's change, a few microseconds a day), to within
// 1e-9 d. Throws as TimeScalesOf does.
double JdUtcOfHjd(double hjdUtc, const TSkyPosition& star);
double JdUtcOfBjd(double bjdTdb, const TSkyPosition& star);

}  // namespace kurlo
