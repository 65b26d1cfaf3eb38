// SPDX-License-Identifier: GPL-3.0-or-later
// The time scales an axis of the Explore view reads in, and how a key of the axis (UT seconds
// since 1970-01-01 00:00:00, as TExploreObservation::UtSeconds) reads in each: the UT calendar
// (dates and clock times), JD(UTC), HJD(UTC) and BJD(TDB), the last two for a star's position
// (TimeScales.h). The axis keeps its keys whatever the scale: only the ticks and their labels
// follow the scale.
#pragma once

#include <optional>
#include <string_view>

#include "analysis/TimeScales.h"

namespace kurlo {

enum class TAxisScale { UtCalendar, Jd, Hjd, Bjd };

// "ut", "jd", "hjd", "bjd": the scale's name on the command line and in the settings; and back
// (nothing for any other text; case is ignored).
std::string_view AxisScaleName(TAxisScale scale);
std::optional<TAxisScale> AxisScaleOfName(std::string_view name);
// HJD and BJD need the star's position.
constexpr bool NeedsPosition(TAxisScale scale) { return scale == TAxisScale::Hjd || scale == TAxisScale::Bjd; }

class TAxisTime {
public:
  // Throws EConvertError for HJD or BJD without a position, or with one that is not on the sky.
  explicit TAxisTime(TAxisScale scale = TAxisScale::UtCalendar, std::optional<TSkyPosition> star = std::nullopt);

  TAxisScale Scale() const { return Scale_; }
  const std::optional<TSkyPosition>& Star() const { return Star_; }

  // The day number of a key in the scale (the calendar reads as JD(UTC)), and the key of a day
  // number. HJD and BJD throw EConvertError where TimeScalesOf does (outside 1960 to 2100).
  double DaysOfKey(double key) const;
  double KeyOfDays(double days) const;

private:
  TAxisScale Scale_;
  std::optional<TSkyPosition> Star_;
};

}  // namespace kurlo
