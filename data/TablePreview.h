// SPDX-License-Identifier: GPL-3.0-or-later
// The first rows of a table with a header row, cut into fields as the table readers cut them
// (TableFields.h), to show a table before its columns are chosen. Blank lines and '#' comment
// lines before the header are skipped, a byte order mark before the first line is dropped, and
// the header's delimiter (a tab, else a comma, else a semicolon) separates every row. Text is
// decoded as every file is (TextDecoding.h) and given as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kurlo {

struct TTablePreview {
  std::vector<std::string> Header;              // empty when the file has no line but blanks and comments
  std::vector<std::vector<std::string>> Rows;   // as the rows have them: a short row has fewer fields
};

// At most `rows` rows after the header; blank rows are skipped. Throws EInOutError for a file
// that cannot be read.
TTablePreview ReadTablePreview(const std::string& path, std::size_t rows);

}  // namespace kurlo
