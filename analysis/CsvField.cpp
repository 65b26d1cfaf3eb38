// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/CsvField.h"

namespace kurlo {

std::string CsvField(const std::string& text) {
  std::string field = text;
  // The ' is added before the quoting test, so "-1,5" becomes "'-1,5" and is then quoted.
  if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@' || field[0] == '\t'))
    field.insert(field.begin(), '\'');
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    // Each quote is doubled: a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace kurlo
