// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/TimeAxisTicks.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr double Day = 86400;
constexpr double CalendarFrom = 2 * Day;  // a range wider than this reads in dates
constexpr std::size_t MaxTicks = 10000;

// Steps of the clock: seconds, minutes and hours that divide the next unit evenly, and the sub
// ticks that divide each into round parts.
constexpr std::array<double, 19> ClockSteps{1,    2,    5,    10,   15,    30,    60,    120,   300,  600,
                                            900,  1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800};
constexpr std::array<int, 19> ClockSubTicks{0, 1, 4, 1, 2, 2, 1, 1, 4, 1, 2, 2, 1, 1, 2, 5, 1, 1, 1};

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct TCivil {
  int Year;
  unsigned Month, Day;
};

TCivil CivilOfDay(long long day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

long long DayOfCivil(int year, unsigned month, unsigned day) {
  return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}
      .time_since_epoch()
      .count();
}

std::string DateText(const TCivil& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date.Year, date.Month, date.Day);
  return text;
}

// The widest line of a label.
double WidthOf(const TLabelRoom& room, std::string_view label) {
  double widest = 0;
  for (std::size_t start = 0; start <= label.size();) {
    const std::size_t end = std::min(label.find('\n', start), label.size());
    widest = std::max(widest, room.Width(label.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

bool RoomKnown(const TLabelRoom& room) { return room.Length > 0 && room.Width != nullptr; }

// No two labels of the ticks inside the range overlap or come nearer than the gap.
bool LabelsFit(const std::vector<TTimeTick>& ticks, double lower, double upper, const TLabelRoom& room) {
  if (!RoomKnown(room)) return true;
  const double pixelsPerKey = room.Length / (upper - lower);
  const TTimeTick* before = nullptr;
  double beforeWidth = 0;
  for (const TTimeTick& tick : ticks) {
    if (tick.Key < lower || tick.Key > upper) continue;
    const double width = WidthOf(room, tick.Label);
    if (before && (tick.Key - before->Key) * pixelsPerKey < (width + beforeWidth) / 2 + room.Gap) return false;
    before = &tick;
    beforeWidth = width;
  }
  return true;
}

// Over at most two days: the clock. The room is that of the widest label the clock writes, so
// that every step of a range keeps the same ticks whatever the labels there.
TTimeAxisTicks ClockTicks(double lower, double upper, int wanted, const TLabelRoom& room) {
  TTimeAxisTicks result;
  const double span = upper - lower;
  double step = ClockTickStep(span, wanted);
  if (RoomKnown(room)) {
    const double widest = std::max(room.Width("00:00:00"), room.Width("0000-00-00")) + room.Gap;
    if (const double least = span * widest / room.Length; least > step) step = ClockTickStepAtLeast(least);
  }
  // From a whole multiple of the step after 0h UT of the range's first day (a step of days from
  // the epoch's day count), so that the ticks read as round times.
  const double origin = step < Day ? std::floor(lower / Day) * Day : 0;
  const double first = origin + std::floor((lower - origin) / step) * step;
  const double count = std::floor((upper - first) / step) + 1;
  if (!(count <= MaxTicks)) return result;
  // The date goes on the first tick inside the range and on every tick whose day differs from
  // the tick before.
  bool dated = false;
  long long lastDay = 0;
  for (double i = 0; i <= count; ++i) {
    const double tick = first + i * step;
    const long long day = static_cast<long long>(std::floor(tick / Day));
    const bool inside = tick >= lower;
    result.Ticks.push_back({tick, ClockTickLabel(tick, step < 60, inside && (!dated || day != lastDay))});
    if (inside) dated = true;
    lastDay = day;
  }
  const auto at = std::find(ClockSteps.begin(), ClockSteps.end(), step);
  result.SubTicks = at == ClockSteps.end() ? 1 : ClockSubTicks[at - ClockSteps.begin()];
  return result;
}

enum class TUnit { Days, Weeks, Months, Years };

struct TCalendarStep {
  TUnit Unit;
  int Count;
  double Days;  // about
  int SubTicks;
};

constexpr double Month = 30.436875, Year = 365.2425;
constexpr std::array<TCalendarStep, 15> CalendarSteps{{
    {TUnit::Days, 1, 1, 0},          {TUnit::Days, 2, 2, 1},          {TUnit::Weeks, 1, 7, 6},
    {TUnit::Weeks, 2, 14, 1},        {TUnit::Months, 1, Month, 0},    {TUnit::Months, 2, 2 * Month, 1},
    {TUnit::Months, 3, 3 * Month, 2}, {TUnit::Months, 6, 6 * Month, 5}, {TUnit::Years, 1, Year, 3},
    {TUnit::Years, 2, 2 * Year, 1},  {TUnit::Years, 5, 5 * Year, 4},  {TUnit::Years, 10, 10 * Year, 1},
    {TUnit::Years, 20, 20 * Year, 1}, {TUnit::Years, 50, 50 * Year, 4}, {TUnit::Years, 100, 100 * Year, 1},
}};

constexpr long long FirstMonday = 4;  // 1970-01-05, day 4 of the epoch

// The dates of a step from the last at or before `lower` to the first after `upper`.
std::vector<TTimeTick> CalendarTicks(double lower, double upper, const TCalendarStep& step) {
  std::vector<TTimeTick> ticks;
  const long long firstDay = static_cast<long long>(std::floor(lower / Day));
  const auto add = [&](long long day, std::string label) {
    ticks.push_back({static_cast<double>(day) * Day, std::move(label)});
    return static_cast<double>(day) * Day <= upper && ticks.size() <= MaxTicks;
  };
  switch (step.Unit) {
    case TUnit::Days:
    case TUnit::Weeks: {
      const long long period = step.Unit == TUnit::Weeks ? 7LL * step.Count : step.Count;
      const long long base = step.Unit == TUnit::Weeks ? FirstMonday : 0;
      for (long long day = base + FloorDiv(firstDay - base, period) * period;; day += period)
        if (!add(day, DateText(CivilOfDay(day)))) break;
      break;
    }
    case TUnit::Months: {
      const TCivil civil = CivilOfDay(firstDay);
      for (long long month = FloorDiv(civil.Year * 12LL + civil.Month - 1, step.Count) * step.Count;; month += step.Count) {
        const int year = static_cast<int>(FloorDiv(month, 12));
        const unsigned m = static_cast<unsigned>(month - year * 12LL) + 1;
        char label[16];
        std::snprintf(label, sizeof label, "%04d-%02u", year, m);
        if (!add(DayOfCivil(year, m, 1), label)) break;
      }
      break;
    }
    case TUnit::Years: {
      for (long long year = FloorDiv(CivilOfDay(firstDay).Year, step.Count) * step.Count;; year += step.Count) {
        char label[16];
        std::snprintf(label, sizeof label, "%04lld", year);
        if (!add(DayOfCivil(static_cast<int>(year), 1, 1), label)) break;
      }
      break;
    }
  }
  if (ticks.size() > MaxTicks) ticks.clear();
  return ticks;
}

// Of two neighbouring steps, the one whose tick count lies nearer the wanted count (by ratio).
template <class TSteps, class TLength>
std::size_t NearestStep(const TSteps& steps, double ideal, TLength length) {
  for (std::size_t i = 1; i < steps.size(); ++i)
    if (length(steps[i]) >= ideal) return ideal / length(steps[i - 1]) < length(steps[i]) / ideal ? i - 1 : i;
  return steps.size() - 1;
}

TTimeAxisTicks DateTicks(double lower, double upper, int wanted, const TLabelRoom& room) {
  TTimeAxisTicks result;
  const double ideal = (upper - lower) / Day / std::max(wanted, 1);
  for (std::size_t i = NearestStep(CalendarSteps, ideal, [](const TCalendarStep& s) { return s.Days; });
       i < CalendarSteps.size(); ++i) {
    result.Ticks = CalendarTicks(lower, upper, CalendarSteps[i]);
    result.SubTicks = CalendarSteps[i].SubTicks;
    if (!result.Ticks.empty() && LabelsFit(result.Ticks, lower, upper, room)) break;
  }
  return result;
}

// A step of the numbers: mantissa 1, 2 or 5 times 10^exponent.
struct TDecimalStep {
  int Mantissa;
  int Exponent;
  double Value() const { return Mantissa * std::pow(10.0, Exponent); }
  // k steps, rounded once from the exact product.
  double Times(double k) const {
    return Exponent >= 0 ? k * Mantissa * std::pow(10.0, Exponent) : k * Mantissa / std::pow(10.0, -Exponent);
  }
  TDecimalStep Next() const { return Mantissa == 1 ? TDecimalStep{2, Exponent} : Mantissa == 2 ? TDecimalStep{5, Exponent} : TDecimalStep{1, Exponent + 1}; }
  int Decimals() const { return std::max(0, -Exponent); }
};

std::string FixedLabel(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A day number of a key for choosing the steps; JD(UTC) where the scale has none (HJD and BJD
// differ from it by minutes, which the steps do not feel).
double DaysForSteps(const TAxisTime& time, double key) {
  try {
    return time.DaysOfKey(key);
  } catch (const EConvertError&) {
    return TAxisTime().DaysOfKey(key);
  }
}

TTimeAxisTicks NumberTicks(double lower, double upper, int wanted, const TAxisTime& time, const TLabelRoom& room) {
  TTimeAxisTicks result;
  const double from = DaysForSteps(time, lower), to = DaysForSteps(time, upper);
  const double span = to - from;
  if (!(span > 0)) return result;
  const double ideal = span / std::max(wanted, 1);
  const int exponent = static_cast<int>(std::floor(std::log10(ideal)));
  TDecimalStep step{1, exponent};
  for (TDecimalStep candidate : {TDecimalStep{2, exponent}, TDecimalStep{5, exponent}, TDecimalStep{1, exponent + 1}})
    if (std::abs(std::log(candidate.Value() / ideal)) < std::abs(std::log(step.Value() / ideal))) step = candidate;
  std::vector<double> values;
  for (int tries = 0; tries < 40; ++tries, step = step.Next()) {
    const double first = std::floor(from / step.Value()), last = std::ceil(to / step.Value());
    if (!(last - first < MaxTicks)) continue;
    const int decimals = step.Decimals();
    result.Offset = decimals >= 3 ? std::floor(from / 1000) * 1000 : 0;
    result.SubTicks = step.Mantissa == 2 ? 3 : 4;
    values.clear();
    result.Ticks.clear();
    double widest = 0;
    for (double k = first; k <= last; ++k) {
      const double value = step.Times(k);
      values.push_back(value);
      result.Ticks.push_back({0, FixedLabel(value - result.Offset, decimals)});
      if (value >= from && value <= to && RoomKnown(room)) widest = std::max(widest, room.Width(result.Ticks.back().Label));
    }
    // The scale runs at the rate of UT to within 1e-4: the ticks are as far apart everywhere.
    if (!RoomKnown(room) || step.Value() / span * room.Length >= widest + room.Gap) break;
  }
  // Each tick at its key; a number the scale cannot turn back into UT (HJD and BJD outside their
  // years) gets no tick.
  std::vector<TTimeTick> placed;
  for (std::size_t i = 0; i < values.size(); ++i) {
    try {
      placed.push_back({time.KeyOfDays(values[i]), std::move(result.Ticks[i].Label)});
    } catch (const EConvertError&) {
    }
  }
  result.Ticks = std::move(placed);
  return result;
}

}  // namespace

double ClockTickStep(double span, int wanted) {
  wanted = std::max(wanted, 1);
  const double ideal = span / wanted;
  if (!(ideal > ClockSteps.front())) return ClockSteps.front();
  for (std::size_t i = 1; i < ClockSteps.size(); ++i)
    if (ClockSteps[i] >= ideal) return ideal / ClockSteps[i - 1] < ClockSteps[i] / ideal ? ClockSteps[i - 1] : ClockSteps[i];
  // Beyond two days: 1, 2 or 5 × 10^n days.
  const double days = ideal / Day;
  const double power = std::pow(10.0, std::floor(std::log10(days)));
  for (double mantissa : {1.0, 2.0, 5.0, 10.0})
    if (mantissa * power >= days) return mantissa * power * Day;
  return 10 * power * Day;
}

double ClockTickStepAtLeast(double minimum) {
  for (double step : ClockSteps)
    if (step >= minimum) return step;
  const double days = minimum / Day;
  const double power = std::pow(10.0, std::floor(std::log10(days)));
  for (double mantissa : {1.0, 2.0, 5.0, 10.0})
    if (mantissa * power * Day >= minimum) return mantissa * power * Day;
  return 10 * power * Day;
}

std::string ClockTickLabel(double seconds, bool stepBelowMinute, bool withDate) {
  const long long whole = std::llround(seconds);
  const long long day = FloorDiv(whole, 86400);
  const long long inDay = whole - day * 86400;
  char text[64];
  if (stepBelowMinute)
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60, inDay % 60);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld", inDay / 3600, inDay / 60 % 60);
  std::string label = text;
  if (withDate) label += '\n' + DateText(CivilOfDay(day));
  return label;
}

TTimeAxisTicks TimeAxisTicks(double lower, double upper, int wanted, const TAxisTime& time, const TLabelRoom& room) {
  if (!std::isfinite(lower) || !std::isfinite(upper) || !(upper > lower)) return {};
  if (time.Scale() != TAxisScale::UtCalendar) return NumberTicks(lower, upper, wanted, time, room);
  return upper - lower > CalendarFrom ? DateTicks(lower, upper, wanted, room) : ClockTicks(lower, upper, wanted, room);
}

}  // namespace kurlo
