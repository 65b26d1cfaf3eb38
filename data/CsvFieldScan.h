// SPDX-License-Identifier: GPL-3.0-or-later
// One field of a delimited record (RFC 4180), in text of 8- or 16-bit characters: the field
// rules that a table's rows (TableFields.h) and a whole CSV text (CsvTable.h) share.
//
// The field lies between delimiters. Blanks around it are not part of it: spaces, tabs unless
// the tab is the delimiter, and CRs unless line ends end records. A field starting with '"' is
// quoted: it runs to the next quote not doubled, "" in it stands for one quote, a delimiter or
// a line end in it is text, and what follows the closing quote up to the field's end is kept
// after the text, blanks at its end dropped. An unclosed quote takes the rest of the text. Where
// line ends end records, a CR or LF outside quotes ends the field too.
#pragma once

#include <cstddef>

namespace kurlo {

template <class Char>
struct TCsvFieldParts {
  const Char* Text = nullptr;      // the field, or the text between its quotes as it stands
  const Char* TextEnd = nullptr;
  const Char* After = nullptr;     // what follows the closing quote, blanks at its end dropped
  const Char* AfterEnd = nullptr;
  const Char* Next = nullptr;      // where the field stops: a delimiter, a line end or the end
  bool Quoted = false;
  bool Doubled = false;            // the quoted text holds "" for a quote

  // The field is [Text, TextEnd) as it stands.
  bool Plain() const { return !Doubled && After == AfterEnd; }
  // Nothing but blanks, unquoted: alone on its line, a blank line.
  bool Empty() const { return !Quoted && Text == TextEnd; }
  // The field's text appended to out (a string of Char).
  template <class String>
  void AppendTo(String& out) const {
    for (const Char* k = Text; k < TextEnd; ++k) {
      out.push_back(*k);
      if (Doubled && *k == Char('"')) ++k;  // the second of a doubled quote
    }
    out.append(After, static_cast<std::size_t>(AfterEnd - After));
  }
};

template <bool LineEndsEndRecords, class Char>
inline bool IsCsvBlank(Char c, Char delimiter) {
  // Most characters are above the blank, and one comparison tells them.
  return c <= Char(' ') && (c == Char(' ') || (c == Char('\r') && !LineEndsEndRecords) ||
                            (c == Char('\t') && delimiter != Char('\t')));
}

// The field that begins at p (blanks before it skipped), in the text that ends at end. Inlined
// into the caller's loop: splitting a row so takes about a quarter fewer instructions.
template <bool LineEndsEndRecords, class Char>
[[gnu::always_inline]] inline TCsvFieldParts<Char> ScanCsvField(const Char* p, const Char* end, Char delimiter) {
  const auto blank = [delimiter](Char c) { return IsCsvBlank<LineEndsEndRecords>(c, delimiter); };
  const auto stop = [delimiter](Char c) {
    return c == delimiter || (LineEndsEndRecords && (c == Char('\n') || c == Char('\r')));
  };
  TCsvFieldParts<Char> f;
  while (p != end && blank(*p)) ++p;
  if (p == end || *p != Char('"')) {
    f.Text = p;
    while (p != end && !stop(*p)) ++p;
    const Char* last = p;
    while (last != f.Text && blank(last[-1])) --last;
    f.TextEnd = last;
    f.After = f.AfterEnd = last;
    f.Next = p;
    return f;
  }
  f.Quoted = true;
  f.Text = ++p;
  while (p != end) {
    if (*p == Char('"')) {
      if (p + 1 != end && p[1] == Char('"')) {
        f.Doubled = true;
        p += 2;
        continue;
      }
      break;
    }
    ++p;
  }
  f.TextEnd = p;
  if (p != end) ++p;  // the closing quote
  f.After = p;
  while (p != end && !stop(*p)) ++p;
  const Char* afterEnd = p;
  while (afterEnd != f.After && blank(afterEnd[-1])) --afterEnd;
  f.AfterEnd = afterEnd;
  f.Next = p;
  return f;
}

}  // namespace kurlo
