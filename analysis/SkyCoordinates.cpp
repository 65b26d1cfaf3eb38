// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/SkyCoordinates.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/NumberText.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number: digits, optionally '.' and digits, at least one digit. Nothing else.
std::optional<double> ParseDecimal(std::string_view text, bool whole) {
  std::size_t digits = 0, points = 0;
  for (char c : text) {
    if (IsDigit(c)) ++digits;
    else if (c == '.' && !whole) ++points;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1 || text.size() > 40) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The fields of a sexagesimal text: split at each ':' when it has one, else at runs of blanks.
std::vector<std::string_view> SplitSexagesimal(std::string_view text) {
  std::vector<std::string_view> fields;
  const bool colons = text.find(':') != std::string_view::npos;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = colons ? text.find(':', start) : text.find_first_of(" \t", start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = colons ? end + 1 : text.find_first_not_of(" \t", end);
  }
}

[[noreturn]] void Refuse(const TMessage& what, std::string_view text, TMessage why) {
  throw EConvertError(
      Translatable("SkyCoordinates", "%1 \"%2\": %3").Arg(what).Arg(std::string(text)).Arg(std::move(why)));
}

TMessage RightAscension() { return Translatable("SkyCoordinates", "Right ascension"); }
TMessage Declination() { return Translatable("SkyCoordinates", "Declination"); }

// Degrees (or hours) from "d", "d:m.m" or "d:m:s.s", unsigned; the first field at most `limit`.
double ParseUnsigned(const TMessage& what, std::string_view original, std::string_view text, double limit,
                     double degreeLimit, bool hours) {
  const std::vector<std::string_view> fields = SplitSexagesimal(text);
  if (fields.size() == 1) {
    const std::optional<double> value = ParseDecimal(fields[0], false);
    if (!value) Refuse(what, original, Translatable("SkyCoordinates", "not a number"));
    if (!(*value <= degreeLimit))
      Refuse(what, original, Translatable("SkyCoordinates", "must be at most %1 degrees").Arg(int(degreeLimit)));
    return *value;
  }
  if (fields.size() > 3) Refuse(what, original, Translatable("SkyCoordinates", "more than three fields"));
  double value = 0, scale = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const bool last = i + 1 == fields.size();
    const std::optional<double> field = ParseDecimal(fields[i], !last);
    if (!field)
      Refuse(what, original,
             Translatable("SkyCoordinates", "field %1 is not a number").Arg(static_cast<std::int64_t>(i + 1)));
    if (i == 0 && !(*field <= limit))
      Refuse(what, original,
             (hours ? Translatable("SkyCoordinates", "the hours must be at most %1")
                    : Translatable("SkyCoordinates", "the degrees must be at most %1"))
                 .Arg(int(limit)));
    if (i > 0 && !(*field < 60))
      Refuse(what, original,
             i == 1 ? Translatable("SkyCoordinates", "the minutes must be below 60")
                    : Translatable("SkyCoordinates", "the seconds must be below 60"));
    value += *field / scale;
    scale *= 60;
  }
  return value;
}

// "dd:mm:ss.s…" of a value in degrees or hours, rounded to the seconds' decimals; a value that
// rounds to `wrap` (24 hours) starts again at 0.
std::string Sexagesimal(double value, int secondDecimals, bool sign, long long wrap = 0) {
  const bool negative = value < 0;
  const double scale = std::pow(10.0, secondDecimals);
  long long units = std::llround(std::abs(value) * 3600 * scale);
  if (wrap > 0) units %= wrap * 3600 * static_cast<long long>(scale);
  const long long whole = units / (3600 * static_cast<long long>(scale));
  const long long minutes = units / (60 * static_cast<long long>(scale)) % 60;
  const double seconds = static_cast<double>(units % (60 * static_cast<long long>(scale))) / scale;
  auto twoDigits = [](long long n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  std::string secondsText = FixedText(seconds, secondDecimals);
  if (seconds < 10) secondsText.insert(0, "0");
  return std::string(sign ? (negative ? "-" : "+") : "") + twoDigits(whole) + ":" + twoDigits(minutes) + ":" + secondsText;
}

constexpr double RadiansPerDegree = std::numbers::pi / 180;

}  // namespace

double ParseRightAscension(std::string_view original) {
  const std::string_view text = Trim(original);
  if (text.empty()) Refuse(RightAscension(), original, Translatable("SkyCoordinates", "empty"));
  if (text.front() == '-' || text.starts_with("\xE2\x88\x92"))
    Refuse(RightAscension(), original, Translatable("SkyCoordinates", "must not be negative"));
  const bool sexagesimal = text.find_first_of(": \t") != std::string_view::npos;
  const double value = ParseUnsigned(RightAscension(), original, text, 23, 360, true);
  if (sexagesimal) {
    if (!(value < 24)) Refuse(RightAscension(), original, Translatable("SkyCoordinates", "must be below 24 hours"));
    return value * 15 * RadiansPerDegree;
  }
  if (!(value < 360)) Refuse(RightAscension(), original, Translatable("SkyCoordinates", "must be below 360 degrees"));
  return value * RadiansPerDegree;
}

double ParseDeclination(std::string_view original) {
  std::string_view text = Trim(original);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (text.starts_with("\xE2\x88\x92")) {   // U+2212 MINUS SIGN
    negative = true;
    text.remove_prefix(3);
  }
  if (text.empty()) Refuse(Declination(), original, Translatable("SkyCoordinates", "empty"));
  const double value = ParseUnsigned(Declination(), original, text, 90, 90, false);
  if (!(value <= 90))
    Refuse(Declination(), original, Translatable("SkyCoordinates", "must lie between -90 and +90 degrees"));
  return (negative ? -value : value) * RadiansPerDegree;
}

std::string FormatRightAscension(double radians) { return Sexagesimal(radians / RadiansPerDegree / 15, 2, false, 24); }

std::string FormatDeclination(double radians) { return Sexagesimal(radians / RadiansPerDegree, 1, true); }

}  // namespace kurlo
