// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/AxisTime.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// JD of 1970-01-01 00:00 UT, so key 0 reads as JD 2440587.5.
constexpr double UnixEpochJulianDate = 2440587.5;
constexpr double Day = 86400;

// One table serves both directions; its names are lower case.
constexpr std::array<std::pair<TAxisScale, std::string_view>, 4> Names{
    {{TAxisScale::UtCalendar, "ut"}, {TAxisScale::Jd, "jd"}, {TAxisScale::Hjd, "hjd"}, {TAxisScale::Bjd, "bjd"}}};

}  // namespace

std::string_view AxisScaleName(TAxisScale scale) {
  for (const auto& [known, name] : Names)
    if (known == scale) return name;
  // Reached only for a value missing from the table.
  return "ut";
}

std::optional<TAxisScale> AxisScaleOfName(std::string_view name) {
  for (const auto& [scale, known] : Names) {
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(name[i])) == known[i];
    if (same) return scale;
  }
  return std::nullopt;
}

TAxisTime::TAxisTime(TAxisScale scale, std::optional<TSkyPosition> star) : Scale_(scale), Star_(star) {
  // Checked here so that DaysOfKey and KeyOfDays can dereference Star_ for HJD and BJD without
  // testing it.
  if (NeedsPosition(scale) && !star)
    throw EConvertError(Translatable("AxisTime", "HJD and BJD need the star's position"));
  // Dec is bounded by π/2, so both coordinates are in radians; Ra only has to be finite.
  if (star && (!std::isfinite(star->Ra) || !std::isfinite(star->Dec) || std::abs(star->Dec) > 3.14159265358979323846 / 2))
    throw EConvertError(Translatable("TimeScales", "The star's coordinates are not a position on the sky"));
}

double TAxisTime::DaysOfKey(double key) const {
  // Seconds become days from the epoch: key 86400 gives JD 2440588.5.
  const double jd = UnixEpochJulianDate + key / Day;
  switch (Scale_) {
    case TAxisScale::Hjd: return TimeScalesOf(jd, *Star_).HjdUtc;
    case TAxisScale::Bjd: return TimeScalesOf(jd, *Star_).BjdTdb;
    // The calendar and JD both read as JD(UTC).
    default: return jd;
  }
}

double TAxisTime::KeyOfDays(double days) const {
  double jd = days;
  // The inverse first turns an HJD or BJD back into JD(UTC), then into seconds.
  if (Scale_ == TAxisScale::Hjd) jd = JdUtcOfHjd(days, *Star_);
  else if (Scale_ == TAxisScale::Bjd) jd = JdUtcOfBjd(days, *Star_);
  return (jd - UnixEpochJulianDate) * Day;
}

}  // namespace kurlo
