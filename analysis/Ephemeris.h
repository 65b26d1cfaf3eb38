// SPDX-License-Identifier: GPL-3.0-or-later
// A linear ephemeris of an eclipsing binary, Min = M0 + P·E, and a minimum's place in it.
#pragma once

namespace kurlo {

struct TEphemeris {
  double Epoch = 0;    // M0, a time of minimum (days, in the scale the times compared are in)
  double Period = 0;   // P, days
};

struct TCycle {
  double E = 0;               // the cycle number, to the nearest half (a secondary minimum has .5)
  double OMinusC = 0;         // observed less computed, days
};

// Throws EConvertError when the epoch or the time is not finite or the period is not positive.
TCycle CycleOf(const TEphemeris& ephemeris, double time);

// The cycle of a minimum known to be primary (a whole number, round((T − M0)/P)) or secondary
// (the nearest half of an odd count of halves), and its O − C. Throws as CycleOf.
TCycle CycleOf(const TEphemeris& ephemeris, double time, bool secondary);

}  // namespace kurlo
