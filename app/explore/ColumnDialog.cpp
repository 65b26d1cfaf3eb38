// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ColumnDialog.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace kurlo {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

std::optional<std::string> Guess(const std::vector<std::string>& header, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    for (const std::string& column : header)
      if (SameName(column, name)) return column;
  return std::nullopt;
}

}  // namespace

// Until the dialog is written: the columns under the usual names, without asking.
std::optional<TColumnChoice> AskColumns(QWidget*, const QString&, const std::vector<std::string>& header) {
  TColumnChoice choice;
  choice.Time = Guess(header, {"JD", "JD_UTC"});
  choice.Magnitude = Guess(header, {"Mag", "Magnitude"});
  if (!choice.Time || !choice.Magnitude) return std::nullopt;
  return choice;
}

}  // namespace kurlo
