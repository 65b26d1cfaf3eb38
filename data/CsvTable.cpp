// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvTable.h"

#include "data/CsvFieldScan.h"

namespace kurlo {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::size_t> TCsvTable::Column(std::string_view name) const {
  for (std::size_t i = 0; i < Header.size(); ++i) {
    const std::string& cell = Header[i];
    if (cell.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) same = Lower(cell[k]) == Lower(name[k]);
    if (same) return i;
  }
  return std::nullopt;
}

TCsvTable ReadCsvTable(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  TCsvTable table;
  bool header = false;
  std::vector<std::string> record;
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t line = 1;
  while (p != end) {
    const std::size_t recordLine = line;
    bool blank = false;
    while (true) {
      const TCsvFieldParts<char> field = ScanCsvField<true>(p, end, ',');
      if (record.empty()) blank = field.Empty();
      for (const char* k = field.Text; field.Quoted && k != field.TextEnd; ++k) line += *k == '\n';
      field.AppendTo(record.emplace_back());
      p = field.Next;
      if (p == end) break;
      if (*p++ == ',') continue;
      if (p[-1] == '\r' && p != end && *p == '\n') ++p;  // CR LF ends a record once
      ++line;
      break;
    }
    if (record.size() > 1 || !blank) {
      if (!header) {
        table.Header = std::move(record);
        header = true;
      } else {
        if (record.size() > table.Header.size()) table.LongRows.push_back(table.Rows.size());
        record.resize(table.Header.size());
        table.Rows.push_back(std::move(record));
        table.Lines.push_back(recordLine);
      }
    }
    record.clear();
  }
  return table;
}

std::string CsvField(std::string_view field) {
  // A field that begins with a byte-order mark is quoted too: first in a file, the mark would
  // be taken for the file's own.
  const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!field.empty() && (Blank(field.front()) || Blank(field.back()))) ||
                     field.substr(0, 3) == "\xEF\xBB\xBF";
  if (!quote) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace kurlo
