// SPDX-License-Identifier: GPL-3.0-or-later
// The full date-time field of an observation line, YYYYMMDDhhmmss, as a calendar time.
//
// A real date is exactly 14 ASCII digits: a year 0000–9999, a month 01–12, a day that the month
// has (29 February only in leap years), an hour 00–23, a minute and a second 00–59. Anything
// else is not a real date, a 13-character field that File reads as a one-digit second included:
// it is more likely cut short than meant. The time is counted in seconds since
// 1970-01-01 00:00:00 in the proleptic Gregorian calendar, every day 86,400 seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Message.h"

namespace kurlo {

// The seconds of a calendar date and time, checked as above. Returns false and sets `why` (for
// example "month 13") when a part is out of its range; the year may be any in −9999 … 9999.
bool CalendarSeconds(int year, int month, int day, int hour, int minute, int second, std::int64_t& seconds,
                     TMessage& why);

// Decodes a date-time field. Returns false and sets `reason` (starting "not a real date: " and
// naming what is wrong and the field) when it is not a real date.
bool DecodeCalendarTime(std::u16string_view field, std::int64_t& seconds, TMessage& reason);
// The same check without the message, for a reader that keeps the field and makes the message
// with DecodeCalendarTime only when it is shown.
bool ReadCalendarTime(std::u16string_view field, std::int64_t& seconds);

}  // namespace kurlo
