// SPDX-License-Identifier: GPL-3.0-or-later
// The part every table format shares: a header line of column names (after blank lines and, in
// a CSV, '#' comment lines), its delimiter (HeaderDelimiter), then one observation per row. Each
// format says from the header which columns hold what (Layout); a column choice (--columns)
// overrides the format's own names. A row too short for the time or the magnitude, or whose
// time, magnitude or error cannot be read, is a fault with its reason; blank rows are skipped.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "data/ColumnChoice.h"
#include "data/FormatReader.h"
#include "data/TableFields.h"

namespace kurlo {

// A column of the header: its index (-1 for none) and its name as written, UTF-8.
struct TTableColumn {
  int Index = -1;
  std::string Name;
  bool Found() const { return Index >= 0; }
};

struct TTableLayout {
  TTableColumn Time, Magnitude, Error, Band, Observer, Star;
  TRecordTimeScale Scale = TRecordTimeScale::JdUtc;
  bool IsoTime = false;         // the time is a UTC date and time, not a number
  double TimeOffset = 0;        // added to the time column's value ("J.D.-2400000": 2400000)
  std::string FixedBand = "?";  // the band of every row when there is no band column
};

class TTableReader : public TFormatReader {
public:
  void Take(std::u16string_view line, std::uint32_t index) override;

protected:
  TTableReader(TFileFormat format, const TColumnChoice* choice) : TFormatReader(format), Columns_(choice) {}
  // The columns to read, from the header's fields. Throws EColumnChoiceError when a column is
  // missing.
  virtual TTableLayout Layout(const TTableFields& header) = 0;
  // Whether a line after the header is a row (one of C-Munipack's is information).
  virtual bool IsRow(std::u16string_view line, std::uint32_t index) { return (void)line, (void)index, true; }
  // Whether '#' lines before the header are comments.
  virtual bool CommentsBeforeHeader() const { return false; }

  // The first of `names` that the header has (ASCII case aside).
  static TTableColumn Find(const TTableFields& header, std::initializer_list<std::u16string_view> names);
  // The column named in the choice (exactly, else ASCII case aside); throws EColumnChoiceError
  // naming `key` and the column when the header does not have it.
  static TTableColumn Named(const TTableFields& header, const std::string& name, const char* key);
  // The column the choice names for `key` if it names one, else the first of `names`.
  TTableColumn Choose(const TTableFields& header, const std::optional<std::string>& named, const char* key,
                      std::initializer_list<std::u16string_view> names) const;
  // The time scale from the column choice, else from the time column's name (HJD…, BJD…).
  void ChooseTimeScale(TTableLayout& layout) const;
  // Throws EColumnChoiceError when the layout has no time or no magnitude column, naming `what`
  // the format looks for.
  static void RequireTimeAndMagnitude(const TTableLayout& layout, const char* timeNames, const char* magnitudeNames);

  // The band of every row without a band column, once known after the header.
  void SetFixedBand(std::string band) { Layout_.FixedBand = std::move(band); }
  // UTF-8 as UTF-16.
  static std::u16string Wide(const std::string& text);

  const TColumnChoice* Columns_;

private:
  void TakeRow(std::u16string_view line, std::uint32_t index);

  bool HaveHeader_ = false;
  char16_t Delimiter_ = u',';
  std::size_t Needed_ = 0;  // fields a row must have: past the time and the magnitude columns
  std::size_t Limit_ = 0;   // fields a row is split into: past every column read
  TTableLayout Layout_;
  TTableFields Fields_;
};

}  // namespace kurlo
