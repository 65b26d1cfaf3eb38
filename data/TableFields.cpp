// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableFields.h"

namespace kurlo {

namespace {

bool IsBlank(char16_t c, char16_t delimiter) { return c == u' ' || c == u'\r' || (c == u'\t' && delimiter != u'\t'); }

}  // namespace

void TTableFields::Split(std::u16string_view line, char16_t delimiter) {
  Fields_.clear();
  Storage_.clear();
  const std::size_t n = line.size();
  if (delimiter == WhitespaceDelimiter) {
    std::size_t i = 0;
    while (true) {
      while (i < n && IsBlank(line[i], 0)) ++i;
      if (i == n) return;
      const std::size_t begin = i;
      while (i < n && !IsBlank(line[i], 0)) ++i;
      Fields_.push_back(line.substr(begin, i - begin));
    }
  }
  std::size_t i = 0;
  while (i < n && IsBlank(line[i], delimiter)) ++i;
  if (i == n) return;
  // Unescaped quoted text is never longer than the line, so the storage never moves while the
  // views into it are handed out.
  Storage_.reserve(n);
  i = 0;
  while (true) {
    while (i < n && IsBlank(line[i], delimiter)) ++i;
    std::u16string_view field;
    if (i < n && line[i] == u'"') {
      ++i;
      const std::size_t begin = i;
      bool doubled = false;
      while (i < n) {
        if (line[i] == u'"') {
          if (i + 1 < n && line[i + 1] == u'"') {
            doubled = true;
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      const std::size_t end = i;
      if (i < n) ++i;  // the closing quote
      std::size_t after = i;
      while (i < n && line[i] != delimiter) ++i;
      std::size_t afterEnd = i;
      while (afterEnd > after && IsBlank(line[afterEnd - 1], delimiter)) --afterEnd;
      if (!doubled && afterEnd == after) {
        field = line.substr(begin, end - begin);
      } else {
        const std::size_t start = Storage_.size();
        for (std::size_t k = begin; k < end; ++k) {
          Storage_.push_back(line[k]);
          if (line[k] == u'"') ++k;  // the second of a doubled quote
        }
        Storage_.append(line.substr(after, afterEnd - after));
        field = std::u16string_view(Storage_).substr(start);
      }
    } else {
      const std::size_t begin = i;
      while (i < n && line[i] != delimiter) ++i;
      std::size_t end = i;
      while (end > begin && IsBlank(line[end - 1], delimiter)) --end;
      field = line.substr(begin, end - begin);
    }
    Fields_.push_back(field);
    if (i >= n) return;
    ++i;  // the delimiter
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
