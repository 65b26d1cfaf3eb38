// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableFields.h"

namespace kurlo {

namespace {

// Most characters are above the blank, and one comparison tells them.
inline bool IsBlank(char16_t c, char16_t delimiter) {
  return c <= u' ' && (c == u' ' || c == u'\r' || (c == u'\t' && delimiter != u'\t'));
}

}  // namespace

void TTableFields::Split(std::u16string_view line, char16_t delimiter, std::size_t limit) {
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
      if (Fields_.size() == limit) return;
    }
  }
  const char16_t* const data = line.data();
  const char16_t* const end = data + n;
  const char16_t* p = data;
  while (p != end && IsBlank(*p, delimiter)) ++p;
  if (p == end) return;
  // Unescaped quoted text is never longer than the line, so the storage never moves while the
  // views into it are handed out.
  Storage_.reserve(n);
  p = data;
  while (true) {
    while (p != end && IsBlank(*p, delimiter)) ++p;
    if (p != end && *p == u'"') {
      p = Quoted(p + 1, end, delimiter);
    } else {
      const char16_t* const begin = p;
      while (p != end && *p != delimiter) ++p;
      const char16_t* last = p;
      while (last != begin && IsBlank(last[-1], delimiter)) --last;
      Fields_.emplace_back(begin, static_cast<std::size_t>(last - begin));
    }
    if (p == end || Fields_.size() == limit) return;
    ++p;  // the delimiter
  }
}

const char16_t* TTableFields::Quoted(const char16_t* p, const char16_t* end, char16_t delimiter) {
  const char16_t* const begin = p;
  bool doubled = false;
  while (p != end) {
    if (*p == u'"') {
      if (p + 1 != end && p[1] == u'"') {
        doubled = true;
        p += 2;
        continue;
      }
      break;
    }
    ++p;
  }
  const char16_t* const close = p;
  if (p != end) ++p;  // the closing quote
  const char16_t* const after = p;
  while (p != end && *p != delimiter) ++p;
  const char16_t* afterEnd = p;
  while (afterEnd != after && IsBlank(afterEnd[-1], delimiter)) --afterEnd;
  if (!doubled && afterEnd == after) {
    Fields_.emplace_back(begin, static_cast<std::size_t>(close - begin));
  } else {
    const std::size_t start = Storage_.size();
    for (const char16_t* k = begin; k < close; ++k) {
      Storage_.push_back(*k);
      if (*k == u'"') ++k;  // the second of a doubled quote
    }
    Storage_.append(after, static_cast<std::size_t>(afterEnd - after));
    Fields_.push_back(std::u16string_view(Storage_).substr(start));
  }
  return p;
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
