// SPDX-License-Identifier: GPL-3.0-or-later
// The ticks of a time axis and their labels, in the axis's scale (AxisTime.h); keys are UT
// seconds since 1970-01-01 00:00:00.
//
// The UT calendar, over at most two days: round steps of the clock (1 s … 30 min, 1 … 12 h, a
// day), counted from 0h UT; a label reads hh:mm (hh:mm:ss for steps below a minute), and the date
// YYYY-MM-DD is added below it at the first tick shown and wherever the day changes.
// Over more than two days: dates at 0h UT, a day or two apart, on Mondays a week or two apart,
// on the first of every month, second, third or sixth month (January first), or on 1 January
// of every year, 2, 5, 10, 20, 50 or 100 years; a label reads YYYY-MM-DD, YYYY-MM for steps of
// months and YYYY for steps of years.
// JD, HJD, BJD: steps of 1, 2 or 5 × 10^n days in the scale, each tick at the key whose time in
// the scale is that round number; labels with as many decimals as the step has (no two alike).
// A number that would show three decimals or more is written less a whole thousand of days, the
// axis's offset: the thousand at or below the view's start (2461328.1234 reads 328.1234 on an
// axis titled "JD − 2461000").
//
// About `wanted` ticks; with the label room known, fewer, so that no two labels overlap or touch:
// adjacent labels keep at least the room's gap apart, each label centred on its tick.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/AxisTime.h"

namespace kurlo {

struct TTimeTick {
  double Key = 0;
  std::string Label;  // one line, or two separated by '\n'
};

struct TTimeAxisTicks {
  // In order; the first and the last may lie one step outside the range asked for, for the sub
  // ticks before the first tick and after the last (an axis draws neither of them).
  std::vector<TTimeTick> Ticks;
  int SubTicks = 0;   // between two ticks
  double Offset = 0;  // the days left out of every label (JD, HJD, BJD); 0: none
};

struct TLabelRoom {
  double Length = 0;                                   // the axis's length in pixels; 0: unknown
  std::function<double(std::string_view line)> Width;  // the width of a line of a label, pixels
  double Gap = 0;                                      // the least gap between two labels, pixels
};

// The ticks over [lower, upper] (keys); nothing for a range that is empty, not finite, or that
// would take more than 10000 ticks.
TTimeAxisTicks TimeAxisTicks(double lower, double upper, int wanted, const TAxisTime& time, const TLabelRoom& room = {});

// The round clock step, in seconds, that gives about `wanted` ticks (at least one) over `span`
// seconds: the step whose tick count lies nearer the wanted count by ratio; beyond two days, 1, 2
// or 5 × 10^n days. And the least clock step that is at least `minimum` seconds.
double ClockTickStep(double span, int wanted);
double ClockTickStepAtLeast(double minimum);
// A clock tick's label; `withDate` adds the date on a second line.
std::string ClockTickLabel(double seconds, bool stepBelowMinute, bool withDate);

}  // namespace kurlo
