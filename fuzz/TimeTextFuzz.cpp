// SPDX-License-Identifier: GPL-3.0-or-later
// The date-time field decoding and the parsers of the UTC offset and the time argument on
// arbitrary text. Only the conversion error may escape the parsers. A field taken as a real date
// is 14 digits and writes back as itself from its seconds; one refused says "not a real date".
// An offset lies within 18 hours and reads back from its formatted text; a time lies within the
// years 0000–9999.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/TimeText.h"
#include "data/CalendarTime.h"
#include "fuzz/FuzzCheck.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace {

// The field YYYYMMDDhhmmss of the seconds since 1970, written through std::chrono's calendar.
std::u16string FieldOf(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_seconds time{std::chrono::seconds{seconds}};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u%02lld%02lld%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(clock.hours().count()), static_cast<long long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()));
  return {text, text + std::char_traits<char>::length(text)};
}

void CheckCalendarTime(std::u16string_view field) {
  std::int64_t seconds = 0;
  kurlo::TMessage reason;
  if (kurlo::DecodeCalendarTime(field, seconds, reason)) {
    if (field.size() != 14) kurlo::fuzz::Fail("a real date that is not 14 characters");
    if (FieldOf(seconds) != field) kurlo::fuzz::Fail("a real date does not write back as itself");
  } else if (!reason.Text().starts_with("not a real date: ")) {
    kurlo::fuzz::Fail("a refused date-time without its reason");
  }
}

void CheckParsers(std::string_view text) {
  try {
    const std::int32_t minutes = kurlo::ParseUtcOffset(text);
    if (std::abs(minutes) > kurlo::MaxUtcOffsetMinutes) kurlo::fuzz::Fail("an offset beyond 18 hours");
    if (kurlo::ParseUtcOffset(kurlo::FormatUtcOffset(minutes)) != minutes)
      kurlo::fuzz::Fail("a formatted offset does not read back");
  } catch (const kurlo::EConvertError&) {
  }
  try {
    const double seconds = kurlo::ParseTimeArgument(text);
    if (!(seconds >= -62167219200.0 && seconds < 253402300800.0))
      kurlo::fuzz::Fail("a time outside the years 0000-9999");
  } catch (const kurlo::EConvertError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckParsers(bytes);
  std::u16string field;
  kurlo::DecodeLineBytes(bytes, field);
  CheckCalendarTime(field);
  return 0;
}
