// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding one observation line: star name, date-time (characters 9–10 hour, 11–12 minute,
// 13–14 second), magnitude with its filter letter, observer.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "Observation.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/TextToFloat.h"

namespace kurlo {

// Throws EListIndexError for fewer than four fields, EConvertError for a text that is not a
// number (converted in the order minutes, seconds, hours, magnitude), EOverflow for a magnitude
// beyond the double range.
TObservation DecodeObservation(std::u16string_view line);

// The four fields DecodeObservation reads: star, date-time, magnitude, observer. A view points
// into the line, or into Storage for a quoted field holding doubled quotes.
struct TObservationFields {
  std::array<std::u16string_view, 4> Views;
  std::array<std::u16string, 4> Storage;
  std::u16string_view Star() const { return Views[0]; }
  std::u16string_view DateTime() const { return Views[1]; }
  std::u16string_view Magnitude() const { return Views[2]; }
  std::u16string_view Observer() const { return Views[3]; }
};

// The two steps of DecodeObservation, for a caller that needs the fields as well: taking the
// four fields (EListIndexError for fewer), then converting them (EConvertError, EOverflow).
void TakeObservationFields(std::u16string_view line, TObservationFields& fields);
TObservation DecodeObservationFields(const TObservationFields& fields);

// The same two steps without exceptions, for a view that shows why a line is not decoded and reads
// on: the fields found (4 when all are there), and the fault of the conversion with the text that
// has it (as DecodeObservationFields would throw it). Both build no message.
std::size_t TryTakeObservationFields(std::u16string_view line, TObservationFields& fields);
TFloatFault TryDecodeObservationFields(const TObservationFields& fields, TObservation& observation,
                                       std::u16string_view& faultyText);
// The message of a line with only `found` fields, as TakeObservationFields throws it.
TMessage TooFewFieldsMessage(std::size_t found);

// The filter letter of a magnitude field: rows R, B, V, C, I, U at positions 7, 6, 5, then c at
// 6, 5 (1-based), rows before positions. On a match sets position and colour and returns true.
bool FilterColor(std::u16string_view field, std::size_t& position, TColor& color);

}  // namespace kurlo
