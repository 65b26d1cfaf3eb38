// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvTable.h"

namespace kurlo {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Trimmed(const std::string& text) {
  std::size_t from = 0, to = text.size();
  while (from < to && Blank(text[from])) ++from;
  while (to > from && Blank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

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
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;        // inside a quoted part of the field
  bool wasQuoted = false;     // the field had a quoted part: kept as it stands
  bool any = false;           // the record holds something other than blanks
  std::size_t line = 1, recordLine = 1;

  auto endField = [&] {
    record.push_back(wasQuoted ? field : Trimmed(field));
    field.clear();
    wasQuoted = false;
  };
  auto endRecord = [&] {
    endField();
    if (any) {
      if (table.Header.empty() && table.Rows.empty() && table.Lines.empty()) {
        table.Header = std::move(record);
      } else {
        if (record.size() > table.Header.size()) table.LongRows.push_back(table.Rows.size());
        record.resize(table.Header.size());
        table.Rows.push_back(std::move(record));
        table.Lines.push_back(recordLine);
      }
    }
    record.clear();
    any = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == '"') {
      // A quote opens a quoted part where the field holds only blanks so far.
      if (Trimmed(field).empty()) {
        field.clear();
        quoted = wasQuoted = any = true;
      } else {
        field += c;
      }
    } else if (c == ',') {
      any = true;
      endField();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
      recordLine = ++line;
    } else {
      if (!Blank(c)) any = true;
      field += c;
    }
  }
  if (any || !field.empty()) endRecord();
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
