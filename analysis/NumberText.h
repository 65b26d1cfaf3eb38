// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text for files and tables, always with a decimal point whatever the locale (a
// program that has set the user's locale would otherwise write 2461328,384102 under de_DE).
#pragma once

#include <string>

namespace kurlo {

// As printf's %.Nf: `decimals` digits after the point.
std::string FixedText(double value, int decimals);
// As printf's %.Ng: `digits` significant digits, in exponent form when small or large.
std::string SignificantText(double value, int digits);
// The shortest text that reads back as the same double.
std::string ShortestText(double value);
// The shortest text that reads back as the same float (an error kept as a float: 0.01, not
// 0.009999999776482582).
std::string ShortestText(float value);

}  // namespace kurlo
