// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/Ephemeris.h"

#include <cmath>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// (T − M0)/P, checked.
double Cycles(const TEphemeris& ephemeris, double time) {
  // Both the epoch and the time are tested before they are subtracted, because a NaN or an
  // infinity would otherwise pass through the division and come out as a meaningless cycle number.
  if (!std::isfinite(ephemeris.Epoch) || !std::isfinite(time))
    throw EConvertError(Translatable("Ephemeris", "The ephemeris's epoch and the time must be finite numbers"));
  if (!(ephemeris.Period > 0) || !std::isfinite(ephemeris.Period))
    throw EConvertError(Translatable("Ephemeris", "The ephemeris's period must be a positive number of days"));
  const double cycles = (time - ephemeris.Epoch) / ephemeris.Period;
  // The bound keeps twice the cycle count well below 2^53, so halves are still exact. The negated
  // test also rejects an infinite quotient from an overflowing difference.
  if (!(std::abs(cycles) < 1e12))
    throw EConvertError(Translatable("Ephemeris", "The time lies too many periods from the ephemeris's epoch"));
  return cycles;
}

TCycle At(const TEphemeris& ephemeris, double time, double e) {
  // For example, M0 = 100, P = 2, a time of 105.1 and E = 2.5 give 105.1 − 105 = 0.1 days.
  return TCycle{e, time - (ephemeris.Epoch + e * ephemeris.Period)};
}

}  // namespace

TCycle CycleOf(const TEphemeris& ephemeris, double time) {
  // Doubling, rounding and halving picks the nearest half: 2.3 cycles → 4.6 → 5 → E = 2.5, a
  // secondary.
  return At(ephemeris, time, std::round(Cycles(ephemeris, time) * 2) / 2);
}

TCycle CycleOf(const TEphemeris& ephemeris, double time, bool secondary) {
  const double cycles = Cycles(ephemeris, time);
  // A secondary always takes the half above the floor: 2.9 cycles gives 2.5, although 3 is nearer.
  return At(ephemeris, time, secondary ? std::floor(cycles) + 0.5 : std::round(cycles));
}

}  // namespace kurlo
