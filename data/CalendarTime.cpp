// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CalendarTime.h"

#include <chrono>

#include "data/QuoteField.h"

namespace kurlo {

namespace {

constexpr std::size_t FieldLength = 14;
// Reads `count` decimal digits from `from` with no check; callers check first that all are digits.
// "2024" gives 2024.
int Digits(std::u16string_view field, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (field[i] - u'0');
  return value;
}

// The last two digits with a leading zero, for the month in a message: 3 gives "03".
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

bool CalendarSeconds(int year, int month, int day, int hour, int minute, int second, std::int64_t& seconds,
                     TMessage& why) {
  using namespace std::chrono;
  // The year range is checked before it is given to std::chrono::year.
  if (year < -9999 || year > 9999) {
    why = Translatable("CalendarTime", "year %1").Arg(year);
    return false;
  }
  if (month < 1 || month > 12) {
    why = Translatable("CalendarTime", "month %1").Arg(month);
    return false;
  }
  // A negative day becomes 0 before the unsigned cast so it cannot wrap to a large day; the next
  // test still rejects it.
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day < 0 ? 0 : day)}};
  if (day < 1 || !date.ok()) {
    // Reached only with a valid month, so the month's last day is known: 29 for 2023-02 gives "day
    // 29 of month 02 (2023-02 has 28 days)".
    const unsigned last = static_cast<unsigned>(year_month_day_last{date.year(), month_day_last{date.month()}}.day());
    why = Translatable("CalendarTime", "day %1 of month %2 (%3-%2 has %4 days)")
              .Arg(day)
              .Arg(TwoDigits(month))
              .Arg(year)
              .Arg(static_cast<std::int64_t>(last));
    return false;
  }
  if (hour < 0 || hour > 23) {
    why = Translatable("CalendarTime", "hour %1").Arg(hour);
    return false;
  }
  if (minute < 0 || minute > 59) {
    why = Translatable("CalendarTime", "minute %1").Arg(minute);
    return false;
  }
  if (second < 0 || second > 59) {
    why = Translatable("CalendarTime", "second %1").Arg(second);
    return false;
  }
  // Days from 1970-01-01, negative before it.
  const std::int64_t days = sys_days{date}.time_since_epoch().count();
  // For example, 1970-01-02 01:00:00 gives 1 × 86400 + 3600 = 90000.
  seconds = days * 86400 + std::int64_t{hour} * 3600 + minute * 60 + second;
  return true;
}

// The fast path with the same ranges as CalendarSeconds; four digits keep the year in 0…9999, and
// unsigned digits need no lower bounds on hour, minute or second.
bool ReadCalendarTime(std::u16string_view field, std::int64_t& seconds) {
  using namespace std::chrono;
  if (field.size() != FieldLength) return false;
  for (const char16_t c : field)
    if (c < u'0' || c > u'9') return false;
  const int year = Digits(field, 0, 4), month = Digits(field, 4, 2), day = Digits(field, 6, 2);
  const int hour = Digits(field, 8, 2), minute = Digits(field, 10, 2), second = Digits(field, 12, 2);
  if (month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (day < 1 || !date.ok()) return false;
  // Multiplied in 64 bits, so dates far from 1970 do not overflow.
  seconds = sys_days{date}.time_since_epoch().count() * std::int64_t{86400} + std::int64_t{hour} * 3600 + minute * 60 +
            second;
  return true;
}

bool DecodeCalendarTime(std::u16string_view field, std::int64_t& seconds, TMessage& reason) {
  // The message is built only on failure, checking length, then the first non-digit, then each
  // range.
  if (ReadCalendarTime(field, seconds)) return true;
  // What is wrong, found again part by part.
  if (field.size() != FieldLength) {
    reason = Translatable("CalendarTime", "not a real date: %1 has %2 characters, not the 14 digits of YYYYMMDDhhmmss")
                 .Arg(QuoteField(field))
                 .Arg(static_cast<std::int64_t>(field.size()));
    return false;
  }
  // Reports the first non-digit, counted from 1: "2024013A000000" gives character 8.
  for (std::size_t i = 0; i < FieldLength; ++i) {
    if (field[i] < u'0' || field[i] > u'9') {
      reason = Translatable("CalendarTime", "not a real date: character %1 of %2 is not a digit")
                   .Arg(static_cast<std::int64_t>(i + 1))
                   .Arg(QuoteField(field));
      return false;
    }
  }
  TMessage why;
  // The part's own message is nested, as "month 13 in" followed by the quoted field.
  if (!CalendarSeconds(Digits(field, 0, 4), Digits(field, 4, 2), Digits(field, 6, 2), Digits(field, 8, 2),
                       Digits(field, 10, 2), Digits(field, 12, 2), seconds, why)) {
    reason = Translatable("CalendarTime", "not a real date: %1 in %2").Arg(std::move(why)).Arg(QuoteField(field));
    return false;
  }
  return true;
}

}  // namespace kurlo
