// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/TextToFloat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/runtime/Errors.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A text that matched the grammar, reduced to sign × Digits × 10^Exponent, where Digits holds the
// significant digits without leading or trailing zeros (empty for the value zero).
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  std::int64_t Exponent = 0;
};

// Parses the grammar; false when the text does not match it.
bool ParseDecimal(std::u16string_view text, TDecimal& out) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == u' ') ++i;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    out.Negative = text[i] == u'-';
    ++i;
  }

  // Mantissa: digits, optionally a point and digits; at least one digit or the point.
  bool any = false;
  std::int64_t fractionDigits = 0;
  std::size_t trailingZeros = 0;  // zeros after the last non-zero digit, held back from Digits
  auto takeDigit = [&](char16_t c) {
    if (c == u'0') {
      if (!out.Digits.empty()) ++trailingZeros;
      return;
    }
    out.Digits.append(trailingZeros, '0');
    trailingZeros = 0;
    out.Digits.push_back(static_cast<char>(c));
  };
  for (; i < n && IsDigit(text[i]); ++i) {
    any = true;
    takeDigit(text[i]);
  }
  if (i < n && text[i] == u'.') {
    any = true;
    ++i;
    for (; i < n && IsDigit(text[i]); ++i) {
      ++fractionDigits;
      takeDigit(text[i]);
    }
  }
  if (!any) return false;

  // Exponent: a mark, an optional sign and digits (none means 0). Its value saturates at 10^15,
  // far beyond any finite result and any text length, so huge exponents cannot overflow.
  std::int64_t exponent = 0;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negative = text[i] == u'-';
      ++i;
    }
    constexpr std::int64_t kLimit = 1'000'000'000'000'000;
    for (; i < n && IsDigit(text[i]); ++i)
      if (exponent < kLimit) exponent = exponent * 10 + (text[i] - u'0');
    if (negative) exponent = -exponent;
  }
  while (i < n && text[i] == u' ') ++i;
  if (i != n) return false;

  out.Exponent = exponent - fractionDigits + static_cast<std::int64_t>(trailingZeros);
  return true;
}

// The value correctly rounded to long double. std::from_chars reads the digits without the
// grammar's blanks, '+' and lone marks; out of range it leaves the value alone, and the decimal
// magnitude, 10^(Exponent + digits) at the most, tells an overflow from an underflow.
long double ToExtended(const TDecimal& d) {
  if (d.Digits.empty()) return 0.0L;
  const std::string text = d.Digits + "e" + std::to_string(d.Exponent);
  long double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
    return d.Exponent + static_cast<std::int64_t>(d.Digits.size()) > 0 ? HUGE_VALL : 0.0L;
  return value;
}

// 10^0 … 10^27: exactly representable in long double (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
constexpr std::array<long double, kMaxExactPower + 1> kPowersOfTen = [] {
  std::array<long double, kMaxExactPower + 1> powers{};
  long double p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

// The texts of an observation line, such as "11.19" or "07": digits with at most one point, no
// sign, blank or exponent, at most 19 significant digits and at most 27 after the point. Both
// operands of the division are exact, so its one rounding is the correct one and the result is
// ToExtended's (trailing zeros kept or not, the quotient is the same number); false sends the
// text to the full grammar. Kept beside ToExtended because std::from_chars costs several times
// more per text, and a list has one such text per line.
bool ConvertShortDecimal(std::u16string_view text, long double& value) {
  std::uint64_t digits = 0;
  int significant = 0;
  int afterPoint = 0;
  bool point = false;
  bool any = false;
  for (const char16_t c : text) {
    if (IsDigit(c)) {
      any = true;
      afterPoint += point;
      if (digits == 0 && c == u'0') continue;  // a leading zero
      if (++significant > 19) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(c - u'0');
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!any || afterPoint > kMaxExactPower) return false;
  const long double integer = static_cast<long double>(digits);
  value = afterPoint == 0 ? integer : integer / kPowersOfTen[afterPoint];
  return true;
}

}  // namespace

TFloatFault text_to_float::TryConvert(std::u16string_view text, double& value) {
  long double extended;
  bool negative = false;
  if (!ConvertShortDecimal(text, extended)) {
    TDecimal decimal;
    if (!ParseDecimal(text, decimal)) return TFloatFault::NotANumber;
    extended = ToExtended(decimal);
    negative = decimal.Negative;
  }
  // Rounded twice, to long double and then to double: std::from_chars<double> rounds once, which
  // differs wherever the long double value lands on a tie between two doubles.
  const double rounded = static_cast<double>(negative ? -extended : extended);
  if (std::isinf(rounded)) return TFloatFault::OutOfRange;
  value = rounded;
  return TFloatFault::None;
}

double text_to_float::Convert(std::u16string_view text) {
  double value = 0;
  switch (TryConvert(text, value)) {
    case TFloatFault::None:
      return value;
    case TFloatFault::NotANumber:
      throw EConvertError(FloatFaultMessage(TFloatFault::NotANumber, text));
    case TFloatFault::OutOfRange:
      break;
  }
  throw EOverflow(FloatFaultMessage(TFloatFault::OutOfRange, text));
}

TMessage FloatFaultMessage(TFloatFault fault, std::u16string_view text) {
  switch (fault) {
    case TFloatFault::None:
      break;
    case TFloatFault::NotANumber:
      return Translatable("TextToFloat", "'%1' is not a valid number").Arg(ToUtf8(text));
    case TFloatFault::OutOfRange:
      return Translatable("TextToFloat", "'%1' is beyond the range of a floating-point number").Arg(ToUtf8(text));
  }
  return {};
}

}  // namespace kurlo
