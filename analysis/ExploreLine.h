// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a list as the Explore view takes it: a heading marker, or a line decoded as File
// decodes it together with its calendar time and names, or the reason it cannot be shown.
// Lines are independent of each other, so a long list decodes them on two threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Message.h"

namespace kurlo {

// Why a line is not shown, kept as a code beside the text it concerns (TExploreLine::Text, or
// the count of fields found); LineFaultMessage makes the message from them when it is shown.
enum class TLineFault : std::uint8_t {
  None,
  TooFewFields,    // fewer than four fields: Found
  NotANumber,      // a time or magnitude text that is not a number: Text
  OutOfRange,      // a magnitude beyond the double range: Text
  NotARealDate,    // the date-time field: Text
  NoFilterLetter,  // the magnitude field: Text
  Row,             // a row of another format (data/ObservationRecord.h): Found holds its TRowReason, Text its argument
};

// The message of a fault as DecodeObservation, DecodeCalendarTime and the filter rule word it:
// "expected 4 fields, found 3 (list index 3 out of bounds)", "'<13.5' is not a valid number",
// "not a real date: month 13 in '20261314103204'", "no filter letter in '9.8B'".
TMessage LineFaultMessage(TLineFault fault, std::u16string_view text, std::size_t found);

struct TExploreLine {
  enum class TKind : std::uint8_t { Shown, NotShown, HeadingMarker };
  TKind Kind = TKind::NotShown;
  bool EndMarker = false;    // begins with "------"; decoded like any other line all the same
  bool NamesCopied = false;  // a name is a quoted field with doubled quotes: Star and Observer
                             // are empty, the line's fields must be taken again for them
  char16_t Letter = 0;       // the filter letter
  TColor Color = clBlack;
  double Magnitude = 0;
  std::int64_t ListSeconds = 0;  // the date-time as written, seconds since 1970
  std::u16string_view Star;      // views into the line
  std::u16string_view Observer;
  TLineFault Fault = TLineFault::None;  // why a line is not shown
  std::uint8_t Found = 0;                // the fields found, for TooFewFields
  std::u16string Text;                   // the text at fault (its storage reused line after line)
};

// Decodes the line into `out`, which may hold an earlier line's result. Throws nothing but
// std::bad_alloc, and builds no message.
void DecodeExploreLine(std::u16string_view line, TExploreLine& out);

// The star and the observer of a line whose names DecodeExploreLine did not hand out as views
// (NamesCopied).
void ExploreLineNames(std::u16string_view line, std::u16string& star, std::u16string& observer);

}  // namespace kurlo
