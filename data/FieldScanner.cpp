#include "data/FieldScanner.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kurlo {

namespace {

// Codes 1–32 separate fields. NUL ends the line; it is found as the scan reaches it (as a blank
// it ends a field too), so the part of a line after the fields wanted is never read.
constexpr bool IsBlank(char16_t c) { return c <= 32; }

// The first position from pos on that holds a blank or a comma, or size: the end of an unquoted
// field. Eight characters at a time where the line has them, never reading past its end.
std::size_t FieldEnd(const char16_t* line, std::size_t pos, std::size_t size) {
#if defined(__SSE2__)
  const __m128i blankLimit = _mm_set1_epi16(32);
  const __m128i comma = _mm_set1_epi16(u',');
  for (; pos + 8 <= size; pos += 8) {
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + pos));
    // c <= 32 exactly when c − 32, saturated at 0, is 0.
    const __m128i blank = _mm_cmpeq_epi16(_mm_subs_epu16(chars, blankLimit), _mm_setzero_si128());
    const int stops = _mm_movemask_epi8(_mm_or_si128(blank, _mm_cmpeq_epi16(chars, comma)));
    if (stops != 0)
      return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(stops)) / 2);
  }
#endif
  while (pos < size && !IsBlank(line[pos]) && line[pos] != u',')
    ++pos;
  return pos;
}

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
    const std::size_t start = Pos_;
    Pos_ = FieldEnd(Line_.data(), start, Line_.size());
    field = Line_.substr(start, Pos_ - start);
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
