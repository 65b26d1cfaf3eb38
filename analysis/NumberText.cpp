// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/NumberText.h"

#include <charconv>

namespace kurlo {

namespace {

template <class... TFormat>
std::string Convert(double value, TFormat... format) {
  char text[400];   // the longest %.6f of a double has 309 digits before the point
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, format...);
  // A conversion that does not fit the buffer gives an empty string instead of throwing.
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

std::string FixedText(double value, int decimals) { return Convert(value, std::chars_format::fixed, decimals); }

std::string SignificantText(double value, int digits) { return Convert(value, std::chars_format::general, digits); }

// With no format argument, to_chars writes the shortest text that reads back as the same double.
std::string ShortestText(double value) { return Convert(value); }

std::string ShortestText(float value) {
  char text[64];
  // The float overload keeps the float's own shortest text instead of the longer digits of the
  // value widened to double.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace kurlo
