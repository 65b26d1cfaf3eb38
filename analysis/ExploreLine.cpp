// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ExploreLine.h"

#include "data/CalendarTime.h"
#include "data/DecodeObservation.h"
#include "data/QuoteField.h"
#include "data/RowFaultMessage.h"
#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

constexpr std::u16string_view HeadingMarker = u"---- V";
constexpr std::u16string_view EndMarker = u"------";

bool InLine(std::u16string_view field, std::u16string_view line) {
  // An empty field counts as inside the line. A field outside the line's storage cannot be handed
  // out as a view, because `fields` is destroyed when DecodeExploreLine returns.
  return field.empty() || (field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size());
}

}  // namespace

void DecodeExploreLine(std::u16string_view line, TExploreLine& out) {
  // A line shorter than six characters gives a shorter head, which matches neither marker.
  const std::u16string_view head = line.substr(0, 6);
  out.EndMarker = head == EndMarker;
  // These fields are reset because `out` may hold an earlier line. Letter, Text and Found are left
  // stale and are read only with the kind or fault that sets them.
  out.NamesCopied = false;
  out.Star = {};
  out.Observer = {};
  out.Fault = TLineFault::None;
  if (head == HeadingMarker) {
    out.Kind = TExploreLine::TKind::HeadingMarker;
    return;
  }
  out.Kind = TExploreLine::TKind::NotShown;
  TObservationFields fields;
  TObservation decoded;
  // Found fits in a byte because found < 4 here.
  if (const std::size_t found = TryTakeObservationFields(line, fields); found < 4) {
    out.Fault = TLineFault::TooFewFields;
    out.Found = static_cast<std::uint8_t>(found);
    return;
  }
  std::u16string_view faulty;
  if (const TFloatFault fault = TryDecodeObservationFields(fields, decoded, faulty); fault != TFloatFault::None) {
    out.Fault = fault == TFloatFault::NotANumber ? TLineFault::NotANumber : TLineFault::OutOfRange;
    out.Text.assign(faulty);
    return;
  }
  // Both the date and the filter checks store the field at fault in Text, so the message can be
  // built later without the line.
  if (!ReadCalendarTime(fields.DateTime(), out.ListSeconds)) {
    out.Fault = TLineFault::NotARealDate;
    out.Text.assign(fields.DateTime());
    return;
  }
  std::size_t position = 0;
  if (!FilterColor(fields.Magnitude(), position, out.Color)) {
    out.Fault = TLineFault::NoFilterLetter;
    out.Text.assign(fields.Magnitude());
    return;
  }
  out.Kind = TExploreLine::TKind::Shown;
  // The letter is read one place before `position`, where FilterColor leaves it after the letter.
  out.Letter = fields.Magnitude()[position - 1];
  out.Magnitude = decoded.Magnitude;
  if (InLine(fields.Star(), line) && InLine(fields.Observer(), line)) {
    out.Star = fields.Star();
    out.Observer = fields.Observer();
  } else {
    out.NamesCopied = true;
  }
}

// The message is built only here, from the stored code and text, so DecodeExploreLine builds none
// while it decodes.
TMessage LineFaultMessage(TLineFault fault, std::u16string_view text, std::size_t found) {
  switch (fault) {
    case TLineFault::None:
      break;
    case TLineFault::TooFewFields:
      return TooFewFieldsMessage(found);
    case TLineFault::NotANumber:
      return FloatFaultMessage(TFloatFault::NotANumber, text);
    case TLineFault::OutOfRange:
      return FloatFaultMessage(TFloatFault::OutOfRange, text);
    case TLineFault::NotARealDate: {
      std::int64_t seconds = 0;
      TMessage reason;
      // The date is decoded again only to obtain its reason. The seconds are discarded.
      DecodeCalendarTime(text, seconds, reason);
      return reason;
    }
    case TLineFault::NoFilterLetter:
      return Translatable("ExploreLine", "no filter letter in %1").Arg(QuoteField(text));
    case TLineFault::Row:
      // For Row, `found` carries the TRowReason code, and the text is converted to UTF-8 as its
      // argument.
      return RowFaultMessage({0, static_cast<TRowReason>(found), ToUtf8(text)});
  }
  // None, and any value outside the cases, gives an empty message.
  return {};
}

void ExploreLineNames(std::u16string_view line, std::u16string& star, std::u16string& observer) {
  TObservationFields fields;
  // The fields are taken again and copied into owned strings, which works for names the views
  // could not point at.
  TakeObservationFields(line, fields);
  star = fields.Star();
  observer = fields.Observer();
}

}  // namespace kurlo
