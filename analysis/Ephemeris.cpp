// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Ephemeris.h"

#include <cmath>

#include "platform/runtime/Errors.h"

namespace kurlo {

TCycle CycleOf(const TEphemeris& ephemeris, double time) {
  if (!std::isfinite(ephemeris.Epoch) || !std::isfinite(time))
    throw EConvertError(Translatable("Ephemeris", "The ephemeris's epoch and the time must be finite numbers"));
  if (!(ephemeris.Period > 0) || !std::isfinite(ephemeris.Period))
    throw EConvertError(Translatable("Ephemeris", "The ephemeris's period must be a positive number of days"));
  const double cycles = (time - ephemeris.Epoch) / ephemeris.Period;
  if (!(std::abs(cycles) < 1e12))
    throw EConvertError(Translatable("Ephemeris", "The time lies too many periods from the ephemeris's epoch"));
  TCycle cycle;
  cycle.E = std::round(cycles * 2) / 2;
  cycle.OMinusC = time - (ephemeris.Epoch + cycle.E * ephemeris.Period);
  return cycle;
}

}  // namespace kurlo
