#include "data/FieldScanner.h"

namespace kurlo {

namespace {

// Codes 1–32 separate fields. NUL ends the line; it is found as the scan reaches it (as a blank
// it ends a field too), so the part of a line after the fields wanted is never read.
constexpr bool IsBlank(char16_t c) { return c <= 32; }

}  // namespace

TFieldScanner::TFieldScanner(std::u16string_view line) : Line_(line) { SkipBlanks(); }

void TFieldScanner::EndLineAt(std::size_t pos) { Line_ = Line_.substr(0, pos); }

void TFieldScanner::SkipBlanks() {
  const char16_t* const line = Line_.data();
  std::size_t pos = Pos_;
  const std::size_t size = Line_.size();
  while (pos < size && IsBlank(line[pos])) {
    if (line[pos] == u'\0') {
      EndLineAt(pos);
      break;
    }
    ++pos;
  }
  Pos_ = pos;
}

bool TFieldScanner::Next(std::u16string_view& field, std::u16string& storage) {
  if (TrailingEmpty_) {
    TrailingEmpty_ = false;
    field = {};
    return true;
  }
  if (Pos_ >= Line_.size())
    return false;

  if (Line_[Pos_] == u'"') {
    field = ReadQuoted(storage);
  } else {
    const char16_t* const line = Line_.data();
    const std::size_t start = Pos_, size = Line_.size();
    std::size_t pos = start;
    while (pos < size && !IsBlank(line[pos]) && line[pos] != u',')
      ++pos;
    Pos_ = pos;
    field = Line_.substr(start, pos - start);
  }

  SkipBlanks();
  if (Pos_ < Line_.size() && Line_[Pos_] == u',') {
    ++Pos_;
    if (Pos_ < Line_.size() && Line_[Pos_] == u'\0')
      EndLineAt(Pos_);
    if (Pos_ == Line_.size())
      TrailingEmpty_ = true;
    SkipBlanks();
  }
  return true;
}

// Pos_ stands on the opening quote. Two quotes in a row stand for one; the first quote not
// followed by another closes the field; without one the field runs to the end of the line.
std::u16string_view TFieldScanner::ReadQuoted(std::u16string& storage) {
  if (const std::size_t nul = Line_.find(u'\0', Pos_); nul != std::u16string_view::npos)
    EndLineAt(nul);
  std::size_t start = Pos_ + 1;
  std::size_t quote = Line_.find(u'"', start);
  if (quote == std::u16string_view::npos) {
    Pos_ = Line_.size();
    return Line_.substr(start);
  }
  if (quote + 1 >= Line_.size() || Line_[quote + 1] != u'"') {
    Pos_ = quote + 1;
    return Line_.substr(start, quote - start);
  }

  // Doubled quotes: the field differs from the line's text and is built in storage.
  storage.assign(Line_.substr(start, quote + 1 - start));
  std::size_t from = quote + 2;
  for (;;) {
    quote = Line_.find(u'"', from);
    if (quote == std::u16string_view::npos) {
      storage.append(Line_.substr(from));
      Pos_ = Line_.size();
      break;
    }
    if (quote + 1 < Line_.size() && Line_[quote + 1] == u'"') {
      storage.append(Line_.substr(from, quote + 1 - from));
      from = quote + 2;
      continue;
    }
    storage.append(Line_.substr(from, quote - from));
    Pos_ = quote + 1;
    break;
  }
  return storage;
}

}  // namespace kurlo
