// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/IsoDateTime.h"

#include <cstdint>

#include "data/CalendarTime.h"

namespace kurlo {

namespace {

bool Digits(std::u16string_view text, std::size_t from, std::size_t count, int& value) {
  if (from + count > text.size()) return false;
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + (text[i] - u'0');
  }
  return true;
}

}  // namespace

bool IsoDateTimeToJd(std::u16string_view text, double& jd) {
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  if (!text.empty() && (text.back() == u'Z' || text.back() == u'z')) text.remove_suffix(1);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != u'-' || !Digits(text, 5, 2, month) ||
      text[7] != u'-' || !Digits(text, 8, 2, day))
    return false;
  std::size_t pos = 10;
  double fraction = 0;
  if (pos < text.size()) {
    if (text[pos] != u'T' && text[pos] != u't' && text[pos] != u' ') return false;
    if (!Digits(text, pos + 1, 2, hour) || pos + 3 >= text.size() || text[pos + 3] != u':' ||
        !Digits(text, pos + 4, 2, minute))
      return false;
    pos += 6;
    if (pos < text.size()) {
      if (text[pos] != u':' || !Digits(text, pos + 1, 2, second)) return false;
      pos += 3;
      if (pos < text.size()) {
        if (text[pos] != u'.' || pos + 1 == text.size()) return false;
        double scale = 0.1;
        for (++pos; pos < text.size(); ++pos) {
          if (text[pos] < u'0' || text[pos] > u'9') return false;
          fraction += (text[pos] - u'0') * scale;
          scale /= 10;
        }
      }
    }
  }
  std::int64_t seconds = 0;
  TMessage why;
  if (!CalendarSeconds(year, month, day, hour, minute, second, seconds, why)) return false;
  // Whole days and the day's fraction apart, so that the second's fraction keeps its digits.
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const double dayFraction = (static_cast<double>(seconds - days * 86400) + fraction) / 86400.0;
  jd = 2440587.5 + static_cast<double>(days) + dayFraction;
  return true;
}

}  // namespace kurlo
