// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableFields.h"

#include "data/CsvFieldScan.h"

namespace kurlo {

namespace {

inline bool IsBlank(char16_t c) { return IsCsvBlank<false>(c, WhitespaceDelimiter); }

}  // namespace

void TTableFields::Split(std::u16string_view line, char16_t delimiter, std::size_t limit) {
  Fields_.clear();
  Storage_.clear();
  const std::size_t n = line.size();
  if (delimiter == WhitespaceDelimiter) {
    std::size_t i = 0;
    while (true) {
      while (i < n && IsBlank(line[i])) ++i;
      if (i == n) return;
      const std::size_t begin = i;
      while (i < n && !IsBlank(line[i])) ++i;
      Fields_.push_back(line.substr(begin, i - begin));
      if (Fields_.size() == limit) return;
    }
  }
  const char16_t* const p = line.data();
  const char16_t* const end = p + n;
  // Unescaped quoted text is never longer than the line, so the storage never moves while the
  // views into it are handed out.
  Storage_.reserve(n);
  TCsvFieldParts<char16_t> field = ScanCsvField<false>(p, end, delimiter);
  if (field.Next == end && field.Empty()) return;  // a blank line
  while (true) {
    if (!field.Quoted || field.Plain()) {
      Fields_.emplace_back(field.Text, static_cast<std::size_t>(field.TextEnd - field.Text));
    } else {
      const std::size_t start = Storage_.size();
      field.AppendTo(Storage_);
      Fields_.push_back(std::u16string_view(Storage_).substr(start));
    }
    if (field.Next == end || Fields_.size() == limit) return;
    field = ScanCsvField<false>(field.Next + 1, end, delimiter);  // past the delimiter
  }
}

char16_t HeaderDelimiter(std::u16string_view header) {
  for (char16_t d : {u'\t', u',', u';'})
    if (header.find(d) != std::u16string_view::npos) return d;
  return WhitespaceDelimiter;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace kurlo
