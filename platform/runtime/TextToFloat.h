// SPDX-License-Identifier: GPL-3.0-or-later
// Text-to-number conversion of observation fields.
//
// Grammar: optional blanks (code 32), optional sign, digits, optionally '.' and digits, optionally
// an exponent mark (E or e) with optional sign and digits, optional blanks. The part before the
// exponent mark must hold a digit or the point: "." alone is 0, "1E" is 1, "" and "-" fail.
// The decimal point is always '.', whatever the locale (a comma separates fields in these files).
//
// The value is correctly rounded to extended precision (x87 long double) and then rounded to a
// double. Throws EConvertError quoting the text when it does not match, EOverflow when the value
// lies beyond the double range; underflow passes silently. TryTextToFloat is the same conversion
// without an exception, for a line that is shown as not decoded rather than stopping the read.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/Message.h"

namespace kurlo {

// Why a text is not converted.
enum class TFloatFault : std::uint8_t { None, NotANumber, OutOfRange };

namespace text_to_float {

// TextToFloat for any text but the two-digit one.
double Convert(std::u16string_view text);
// The same, setting value only when it returns TFloatFault::None.
TFloatFault TryConvert(std::u16string_view text, double& value);

}  // namespace text_to_float

// The message TextToFloat's exception carries for the fault and the text.
TMessage FloatFaultMessage(TFloatFault fault, std::u16string_view text);

// Two digits, as the hour, minute and second of an observation, are an exact small integer;
// this path is inline because a decoded line takes it three times.
inline double TextToFloat(std::u16string_view text) {
  if (text.size() == 2 && text[0] >= u'0' && text[0] <= u'9' && text[1] >= u'0' && text[1] <= u'9')
    return static_cast<double>((text[0] - u'0') * 10 + (text[1] - u'0'));
  return text_to_float::Convert(text);
}

inline TFloatFault TryTextToFloat(std::u16string_view text, double& value) {
  if (text.size() == 2 && text[0] >= u'0' && text[0] <= u'9' && text[1] >= u'0' && text[1] <= u'9') {
    value = static_cast<double>((text[0] - u'0') * 10 + (text[1] - u'0'));
    return TFloatFault::None;
  }
  return text_to_float::TryConvert(text, value);
}

}  // namespace kurlo
