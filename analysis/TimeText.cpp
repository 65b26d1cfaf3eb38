// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/TimeText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/CalendarTime.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr std::string_view Minus = "\xE2\x88\x92";  // U+2212 MINUS SIGN
constexpr double UnixEpochJulianDate = 2440587.5;
// 0000-01-01 00:00 and 10000-01-01 00:00 UT as Julian dates.
constexpr double FirstJulianDate = 1721059.5;
constexpr double EndJulianDate = 5373484.5;
// A text is quoted in a message up to this many bytes.
constexpr std::size_t QuotedLength = 60;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text as a message quotes it: cut after QuotedLength bytes, before a character, not inside
// its UTF-8 bytes. The quotes are the message's own, so that a translation can use its own.
std::string Shortened(std::string_view text) {
  if (text.size() <= QuotedLength) return std::string(text);
  std::size_t cut = QuotedLength;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string shortened(text.substr(0, cut));
  shortened += "…";
  return shortened;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsDigit(text[pos + i])) return false;
    value = value * 10 + (text[pos + i] - '0');
  }
  pos += count;
  return true;
}

[[noreturn]] void OffsetError(std::string_view text, TMessage what) {
  throw EConvertError(Translatable("TimeText",
                                   "'%1' is not a UTC offset: %2; give a sign and hours, with minutes if "
                                   "needed, such as +09:00, -05:30 or +9")
                          .Arg(Shortened(text))
                          .Arg(std::move(what)));
}

[[noreturn]] void TimeError(std::string_view text, TMessage what) {
  throw EConvertError(Translatable("TimeText",
                                   "'%1' is not a time: %2; give an ISO 8601 UT time such as "
                                   "2026-10-14T13:30 or a Julian date such as 2461328.0625")
                          .Arg(Shortened(text))
                          .Arg(std::move(what)));
}

double ParseJulianDate(std::string_view original, std::string_view text) {
  // A plain decimal number: digits, optionally a point and digits; no sign, no exponent.
  std::size_t digits = 0;
  bool point = false;
  for (char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      TimeError(original, Translatable("TimeText", "'%1' where a digit was expected").Arg(std::string(1, c)));
    }
  }
  if (digits == 0) TimeError(original, Translatable("TimeText", "no digits"));
  double julianDate = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), julianDate);
  if (error != std::errc() || end != text.data() + text.size())
    TimeError(original, Translatable("TimeText", "not a number"));
  if (!(julianDate >= FirstJulianDate && julianDate < EndJulianDate))
    TimeError(
        original,
        Translatable("TimeText", "as a Julian date it lies outside the years 0000–9999 (JD 1721059.5 to 5373484.5)"));
  return UtSecondsOfJulianDate(julianDate);
}

double ParseIsoTime(std::string_view original, std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0;
  if (!ReadDigits(text, pos, 4, year) || pos >= text.size() || text[pos++] != '-' ||
      !ReadDigits(text, pos, 2, month) || pos >= text.size() || text[pos++] != '-' || !ReadDigits(text, pos, 2, day))
    TimeError(original, Translatable("TimeText", "the date is not YYYY-MM-DD"));
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':' ||
        !ReadDigits(text, pos, 2, minute))
      TimeError(original, Translatable("TimeText", "the time of day is not hh:mm or hh:mm:ss"));
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ReadDigits(text, pos, 2, second))
        TimeError(original, Translatable("TimeText", "the seconds are not two digits"));
      if (pos < text.size() && text[pos] == '.') {
        const std::size_t first = pos;
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        if (pos == first + 1)
          TimeError(original, Translatable("TimeText", "no digits after the decimal point of the seconds"));
        std::from_chars(text.data() + first, text.data() + pos, fraction);
      }
    }
  }
  if (pos < text.size() && text[pos] == 'Z') ++pos;
  if (pos != text.size())
    TimeError(original, Translatable("TimeText", "'%1' after the time").Arg(std::string(text.substr(pos, 1))));
  std::int64_t seconds = 0;
  TMessage why;
  if (!CalendarSeconds(year, month, day, hour, minute, second, seconds, why))
    TimeError(original, Translatable("TimeText", "not a real date, %1").Arg(std::move(why)));
  return static_cast<double>(seconds) + fraction;
}

}  // namespace

std::int32_t ParseUtcOffset(std::string_view original) {
  std::string_view text = Trimmed(original);
  if (text == "Z" || text == "0" || text == "00:00") return 0;
  int sign = 0;
  if (text.starts_with("+")) {
    sign = 1;
    text.remove_prefix(1);
  } else if (text.starts_with("-")) {
    sign = -1;
    text.remove_prefix(1);
  } else if (text.starts_with(Minus)) {
    sign = -1;
    text.remove_prefix(Minus.size());
  } else {
    OffsetError(original, text.empty() ? Translatable("TimeText", "it is empty")
                                       : Translatable("TimeText", "it does not start with + or -"));
  }
  std::size_t pos = 0;
  int hours = 0, minutes = 0;
  const std::size_t hourDigits = text.size() >= 2 && IsDigit(text[1]) ? 2 : 1;
  if (!ReadDigits(text, pos, hourDigits, hours))
    OffsetError(original, Translatable("TimeText", "no hours after the sign"));
  if (pos < text.size()) {
    // "hh:mm" and "h:mm"; "hhmm" without the colon only after two digits of hours.
    const bool colon = text[pos] == ':';
    if (colon) ++pos;
    if ((!colon && hourDigits == 1) || !ReadDigits(text, pos, 2, minutes) || pos != text.size())
      OffsetError(original, Translatable("TimeText", "the minutes are not two digits after the hours"));
  }
  if (minutes > 59) OffsetError(original, Translatable("CalendarTime", "minute %1").Arg(minutes));
  const std::int32_t offset = hours * 60 + minutes;
  if (offset > MaxUtcOffsetMinutes) OffsetError(original, Translatable("TimeText", "more than 18 hours"));
  return sign * offset;
}

std::string FormatUtcOffset(std::int32_t minutes) {
  const std::int64_t size = std::llabs(std::int64_t{minutes});
  const std::int64_t hours = size / 60, rest = size % 60;
  std::string text = minutes < 0 ? "-" : "+";
  if (hours < 10) text += '0';
  text += std::to_string(hours);
  text += ':';
  text += static_cast<char>('0' + rest / 10);
  text += static_cast<char>('0' + rest % 10);
  return text;
}

double ParseTimeArgument(std::string_view original) {
  const std::string_view text = Trimmed(original);
  if (text.empty()) TimeError(original, Translatable("TimeText", "it is empty"));
  // A date has its first hyphen after four digits; a Julian date has none.
  if (text.size() > 4 && text[4] == '-') return ParseIsoTime(original, text);
  return ParseJulianDate(original, text);
}

double UtSecondsOfJulianDate(double julianDate) {
  return static_cast<double>((static_cast<long double>(julianDate) - UnixEpochJulianDate) * 86400.0L);
}

}  // namespace kurlo
