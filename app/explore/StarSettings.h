// SPDX-License-Identifier: GPL-3.0-or-later
// What the Explore view remembers of a star, by the name its list gives it: the UTC offset of
// the list's times, the J2000 position and the ephemeris as typed in the Star dialog, what an
// AAVSO report of it carries (the name to report under, the type of observation), and the scale
// of its time axis. Kept in the program's settings under explore/star/NAME/…, NAME
// percent-encoded.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "analysis/BandMinima.h"

namespace kurlo {

struct TStarSettings {
  QString Ra, Dec;           // empty: no position
  QString Epoch, Period;     // both empty: no ephemeris
  TTimeScale Scale = TTimeScale::HjdUtc;
  std::optional<std::int32_t> UtcOffsetMinutes;  // nothing: not set
  QString ReportName;        // empty: the name the list gives
  QString ObsType;           // empty: not chosen
  QString TimeAxis;          // View ▸ Time axis: "ut", "jd", "hjd" or "bjd"; empty: not chosen
};

// The settings of a star (an unnamed star has none: every field empty).
TStarSettings LoadStar(const QString& star);
// Remembers them; for an unnamed star, nothing.
void SaveStar(const QString& star, const TStarSettings& settings);

}  // namespace kurlo
