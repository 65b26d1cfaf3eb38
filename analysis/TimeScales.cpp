// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/TimeScales.h"

#include <cmath>
#include <string>

#include <erfa.h>
#include <erfam.h>

#include "analysis/NumberText.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

TTimeScales TerrestrialTimes(double jdUtc) {
  // UTC as ERFA knows it starts on 1960-01-01 (JD 2436934.5); times before are refused, not guessed.
  if (!std::isfinite(jdUtc) || jdUtc < 2436934.5 || jdUtc > 5373484.5)
    throw EConvertError(
        Translatable("TimeScales", "The time JD %1 lies outside the years 1960 to 9999, where UTC is defined")
            .Arg(FixedText(jdUtc, 5)));
  // A JD of the list counts 86400 s to every day. ERFA's UTC quasi-JD stretches the day that
  // ends in a leap second to 86401 s, so the date is handed over as calendar date and time.
  const double mjd = jdUtc - ERFA_DJM0;
  const double day = std::floor(mjd);
  const double seconds = std::min((mjd - day) * ERFA_DAYSEC, ERFA_DAYSEC - 1e-6);
  int year = 0, month = 0, dayOfMonth = 0;
  double fraction = 0, utc1 = 0, utc2 = 0, tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
  const int hours = static_cast<int>(seconds / 3600);
  const int minutes = static_cast<int>((seconds - hours * 3600) / 60);
  // Status +1 (a year beyond ERFA's leap-second table) keeps the last known TAI − UTC.
  if (eraJd2cal(ERFA_DJM0, day, &year, &month, &dayOfMonth, &fraction) != 0 ||
      eraDtf2d("UTC", year, month, dayOfMonth, hours, minutes, seconds - hours * 3600 - minutes * 60, &utc1, &utc2) < 0 ||
      eraUtctai(utc1, utc2, &tai1, &tai2) < 0 || eraTaitt(tai1, tai2, &tt1, &tt2) != 0)
    throw EConvertError(
        Translatable("TimeScales", "ERFA cannot convert the time JD %1 from UTC").Arg(FixedText(jdUtc, 5)));
  TTimeScales scales;
  scales.JdUtc = jdUtc;
  scales.JdTt = tt1 + tt2;
  // TDB − TT at the geocentre (the observer's place changes it by a few microseconds at most).
  const double tdbMinusTt = eraDtdb(tt1, tt2, seconds / ERFA_DAYSEC, 0, 0, 0);
  scales.JdTdb = tt1 + (tt2 + tdbMinusTt / ERFA_DAYSEC);
  return scales;
}

TTimeScales TimeScalesOf(double jdUtc, const TSkyPosition& star) {
  if (!std::isfinite(star.Ra) || !std::isfinite(star.Dec) || std::abs(star.Dec) > ERFA_DPI / 2)
    throw EConvertError(Translatable("TimeScales", "The star's coordinates are not a position on the sky"));
  TTimeScales scales = TerrestrialTimes(jdUtc);
  double heliocentric[2][3], barycentric[2][3];
  const double tdb2 = scales.JdTdb - ERFA_DJM0;
  if (eraEpv00(ERFA_DJM0, tdb2, heliocentric, barycentric) != 0)
    throw EConvertError(Translatable("TimeScales",
                                     "The time JD %1 lies outside the years 1900 to 2100, where ERFA "
                                     "gives the Earth's position")
                            .Arg(FixedText(jdUtc, 5)));
  double direction[3];
  eraS2c(star.Ra, star.Dec, direction);
  // The Earth's position in au along the star's direction, as light-time in days.
  const double auInDays = ERFA_AULT / ERFA_DAYSEC;
  scales.HjdUtc = jdUtc + eraPdp(heliocentric[0], direction) * auInDays;
  scales.BjdTdb = scales.JdTdb + eraPdp(barycentric[0], direction) * auInDays;
  return scales;
}

namespace {

template <class TScale>
double Inverse(double time, const TSkyPosition& star, TScale scale) {
  double jd = time;
  for (int step = 0; step < 8; ++step) {
    const double off = scale(TimeScalesOf(jd, star)) - time;
    jd -= off;
    if (std::abs(off) < 1e-10) break;
  }
  return jd;
}

}  // namespace

double JdUtcOfHjd(double hjdUtc, const TSkyPosition& star) {
  return Inverse(hjdUtc, star, [](const TTimeScales& s) { return s.HjdUtc; });
}

double JdUtcOfBjd(double bjdTdb, const TSkyPosition& star) {
  return Inverse(bjdTdb, star, [](const TTimeScales& s) { return s.BjdTdb; });
}

}  // namespace kurlo
