// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated text with a header row (RFC 4180): fields separated by commas, records by
// CR LF or LF; a field in double quotes may hold commas, line ends and "" for one quote. A UTF-8
// byte-order mark before the header is skipped, blank records are left out, and a field is
// taken as it stands (no blanks trimmed inside quotes; outside quotes blanks around it go).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurlo {

struct TCsvTable {
  std::vector<std::string> Header;
  std::vector<std::vector<std::string>> Rows;   // each as long as the header: short rows get empty cells
  std::vector<std::size_t> Lines;               // the 1-based line each row begins on
  std::vector<std::size_t> LongRows;            // indexes of the rows that had more cells than the header

  // The index of the first header cell equal to `name` (ASCII case ignored), if any.
  std::optional<std::size_t> Column(std::string_view name) const;
};

// An empty text gives a table with no header and no row.
TCsvTable ReadCsvTable(std::string_view text);

// A field as CSV writes it: in quotes (each quote doubled) when it holds a comma, a quote, a
// line end, blanks at either end or a leading byte-order mark; as it is otherwise.
std::string CsvField(std::string_view field);

}  // namespace kurlo
