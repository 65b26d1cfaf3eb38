// SPDX-License-Identifier: GPL-3.0-or-later
// An ISO 8601 date and time in UTC as a Julian date: YYYY-MM-DD, then optionally 'T' or a space
// and hh:mm, optionally :ss with a decimal fraction, optionally 'Z'. A date alone is its
// midnight. Every part must be in its range (a real date, hours 00–23, minutes and seconds
// 00–59); an offset other than Z is refused, so that no time is shifted unseen.
#pragma once

#include <string_view>

namespace kurlo {

// False when the text is not such a date and time.
bool IsoDateTimeToJd(std::u16string_view text, double& jd);

}  // namespace kurlo
