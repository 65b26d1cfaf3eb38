// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TableFields.h"

#include "data/CsvFieldScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kurlo {

namespace {

inline bool IsBlank(char16_t c) { return IsCsvBlank<false>(c, WhitespaceDelimiter); }

// Cuts the row [from, end) at its delimiters into trimmed fields, appended to `fields`, until the
// limit; that is ScanCsvField's result for fields without a quote. The delimiters and quotes are
// found eight characters at a time. Returns false at the first block that holds a quote, `from`
// then being the start of the field that block is in: the fields before it are cut.
bool SplitUnquoted(const char16_t*& from, const char16_t* end, char16_t delimiter, std::size_t limit,
                   std::vector<std::u16string_view>& fields) {
  const auto blank = [delimiter](char16_t c) { return IsCsvBlank<false>(c, delimiter); };
  // The field [from, next), its blanks dropped.
  const auto cut = [&](const char16_t* next) {
    const char16_t* text = from;
    while (text != next && blank(*text)) ++text;
    while (next != text && blank(next[-1])) --next;
    fields.emplace_back(text, static_cast<std::size_t>(next - text));
  };
  const char16_t* block = from;
#if defined(__SSE2__)
  const __m128i delimiters = _mm_set1_epi16(static_cast<short>(delimiter));
  const __m128i quotes = _mm_set1_epi16(static_cast<short>(u'"'));
  for (; end - block >= 8; block += 8) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(chars, quotes)) != 0) return false;
    // Two bits a character: the lowest set bit is a delimiter's first.
    for (auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(chars, delimiters))); hits != 0;
         hits &= hits - 1, hits &= hits - 1) {
      const char16_t* const next = block + __builtin_ctz(hits) / 2;
      cut(next);
      if (fields.size() == limit) return true;
      from = next + 1;
    }
  }
#endif
  for (; block != end; ++block) {
    if (*block == u'"') return false;
    if (*block == delimiter) {
      cut(block);
      if (fields.size() == limit) return true;
      from = block + 1;
    }
  }
  const char16_t* text = from;
  while (text != end && blank(*text)) ++text;
  if (fields.empty() && text == end) return true;  // a blank line
  cut(end);
  return true;
}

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
  // Fields without quotes, the usual ones, are cut at the delimiters alone; from the first quote
  // on, the fields are scanned one by one. A delimiter that is itself a blank is left to the scan.
  const char16_t* from = p;
  if (!IsCsvBlank<false>(delimiter, delimiter) && SplitUnquoted(from, end, delimiter, limit, Fields_)) return;
  // Unescaped quoted text is never longer than the line, so the storage never moves while the
  // views into it are handed out.
  Storage_.reserve(n);
  TCsvFieldParts<char16_t> field = ScanCsvField<false>(from, end, delimiter);
  if (Fields_.empty() && field.Next == end && field.Empty()) return;  // a blank line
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
