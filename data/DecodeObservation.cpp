// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DecodeObservation.h"

#include <array>
#include <string>

#include "data/FieldScanner.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/Substring.h"
#include "platform/runtime/TextToFloat.h"

namespace kurlo {

namespace {

struct TFilterRow {
  char16_t Letter;
  std::array<std::size_t, 3> Positions;  // 1-based, tried in order; 0 ends the list
  TColor Color;
};

// Rows are tried before positions: a letter higher up wins even where it stands further left.
constexpr std::array<TFilterRow, 7> FilterRows{{
    {u'R', {7, 6, 5}, clRed},
    {u'B', {7, 6, 5}, clBlue},
    {u'V', {7, 6, 5}, clGreen},
    {u'C', {7, 6, 5}, clGray},
    {u'I', {7, 6, 5}, clMaroon},
    {u'U', {7, 6, 5}, clFuchsia},
    {u'c', {6, 5, 0}, clGray},
}};

constexpr std::size_t FieldsNeeded = 4;

}  // namespace

bool FilterColor(std::u16string_view field, std::size_t& position, TColor& color) {
  for (const TFilterRow& row : FilterRows) {
    for (std::size_t p : row.Positions) {
      if (p != 0 && p <= field.size() && field[p - 1] == row.Letter) {
        position = p;
        color = row.Color;
        return true;
      }
    }
  }
  return false;
}

namespace {

// The two steps, inline in DecodeObservation as well: File runs it on every line of the block.
[[gnu::always_inline]] inline void TakeFields(std::u16string_view line, TObservationFields& fields) {
  // All four fields are taken before anything is converted.
  TFieldScanner scanner(line);
  for (std::size_t i = 0; i < FieldsNeeded; ++i) {
    if (!scanner.Next(fields.Views[i], fields.Storage[i]))
      throw EListIndexError(TooFewFieldsMessage(i));
  }
}

[[gnu::always_inline]] inline TObservation DecodeFields(const TObservationFields& fields) {
  std::u16string_view dateTime = fields.DateTime();
  std::u16string_view magnitude = fields.Magnitude();

  TObservation observation;
  double minutes = TextToFloat(Substring(dateTime, 11, 2));
  double seconds = TextToFloat(Substring(dateTime, 13, 2));
  double hours = TextToFloat(Substring(dateTime, 9, 2));
  // Summed left to right in extended precision, then stored: the last bit depends on it.
  // Two-character texts stay below 100, so nothing here can overflow.
  long double sum = static_cast<long double>(hours) + static_cast<long double>(minutes) / 60.0L;
  sum = sum + static_cast<long double>(seconds) / 3600.0L;
  observation.Hours = static_cast<double>(sum);

  std::size_t position = 0;
  TColor color = clBlack;
  if (FilterColor(magnitude, position, color)) {
    observation.Magnitude = TextToFloat(Substring(magnitude, 1, position - 1));
    observation.Color = color;
  }
  return observation;
}

}  // namespace

TMessage TooFewFieldsMessage(std::size_t found) {
  return Translatable("DecodeObservation", "expected 4 fields, found %1 (list index %1 out of bounds)")
      .Arg(static_cast<std::int64_t>(found));
}

std::size_t TryTakeObservationFields(std::u16string_view line, TObservationFields& fields) {
  TFieldScanner scanner(line);
  for (std::size_t i = 0; i < FieldsNeeded; ++i)
    if (!scanner.Next(fields.Views[i], fields.Storage[i])) return i;
  return FieldsNeeded;
}

// DecodeFields's conversions in its order (minutes, seconds, hours, magnitude), stopping at the
// first text that fails.
TFloatFault TryDecodeObservationFields(const TObservationFields& fields, TObservation& observation,
                                       std::u16string_view& faultyText) {
  const std::u16string_view dateTime = fields.DateTime();
  const std::u16string_view magnitude = fields.Magnitude();
  const std::u16string_view parts[3] = {Substring(dateTime, 11, 2), Substring(dateTime, 13, 2), Substring(dateTime, 9, 2)};
  double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (const TFloatFault fault = TryTextToFloat(parts[i], values[i]); fault != TFloatFault::None) {
      faultyText = parts[i];
      return fault;
    }
  }
  long double sum = static_cast<long double>(values[2]) + static_cast<long double>(values[0]) / 60.0L;
  sum = sum + static_cast<long double>(values[1]) / 3600.0L;
  observation = TObservation{};
  observation.Hours = static_cast<double>(sum);
  std::size_t position = 0;
  TColor color = clBlack;
  if (FilterColor(magnitude, position, color)) {
    const std::u16string_view digits = Substring(magnitude, 1, position - 1);
    if (const TFloatFault fault = TryTextToFloat(digits, observation.Magnitude); fault != TFloatFault::None) {
      faultyText = digits;
      return fault;
    }
    observation.Color = color;
  }
  return TFloatFault::None;
}

void TakeObservationFields(std::u16string_view line, TObservationFields& fields) { TakeFields(line, fields); }

TObservation DecodeObservationFields(const TObservationFields& fields) { return DecodeFields(fields); }

TObservation DecodeObservation(std::u16string_view line) {
  TObservationFields fields;
  TakeFields(line, fields);
  return DecodeFields(fields);
}

}  // namespace kurlo
