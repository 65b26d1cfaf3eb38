// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a row of a table (CSV, TSV, an AAVSO file, a photometry program's output) into fields.
//
// With a delimiter character (',' ';' '\t' '|' …) the fields lie between delimiters, and a line
// with n delimiters has n + 1 fields ("a," is "a" and ""). Spaces, tabs (unless the tab is the
// delimiter) and CRs around a field are not part of it. A field starting with '"' is quoted
// (RFC 4180): it runs to the next quote not doubled, "" in it stands for one quote, a delimiter
// in it is text, and what follows the closing quote up to the delimiter is kept after the text.
// An unclosed quote takes the rest of the line.
// With WhitespaceDelimiter the fields are the runs of characters other than space, tab and CR;
// there are no quotes. An empty or blank line has no fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kurlo {

inline constexpr char16_t WhitespaceDelimiter = 0;

class TTableFields {
public:
  // Replaces the fields by those of `line`, which must outlive them: at most `limit`, the rest of
  // the line is not looked at. Storage is reused: a long table allocates nothing per row.
  void Split(std::u16string_view line, char16_t delimiter, std::size_t limit = SIZE_MAX);
  std::size_t Count() const { return Fields_.size(); }
  // The field, or an empty view beyond the last.
  std::u16string_view operator[](std::size_t index) const {
    return index < Fields_.size() ? Fields_[index] : std::u16string_view();
  }

private:
  // The quoted field whose text begins at p (past its opening quote), added to the fields; returns
  // where the field ends (at the delimiter or the end).
  const char16_t* Quoted(const char16_t* p, const char16_t* end, char16_t delimiter);

  std::vector<std::u16string_view> Fields_;
  std::u16string Storage_;  // quoted fields holding doubled quotes, built here
};

// The delimiter a header line uses: a tab if it holds one, else a comma, else a semicolon, else
// WhitespaceDelimiter.
char16_t HeaderDelimiter(std::u16string_view header);

// ASCII letters compared without case: "jd_utc" names the column "JD_UTC".
bool SameName(std::u16string_view a, std::u16string_view b);

}  // namespace kurlo
