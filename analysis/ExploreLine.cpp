// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/ExploreLine.h"

#include "data/CalendarTime.h"
#include "data/DecodeObservation.h"
#include "data/QuoteField.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr std::u16string_view HeadingMarker = u"---- V";
constexpr std::u16string_view EndMarker = u"------";

bool InLine(std::u16string_view field, std::u16string_view line) {
  return field.empty() || (field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size());
}

}  // namespace

void DecodeExploreLine(std::u16string_view line, TExploreLine& out) {
  const std::u16string_view head = line.substr(0, 6);
  out.EndMarker = head == EndMarker;
  out.NamesCopied = false;
  out.Star = {};
  out.Observer = {};
  out.Reason.Clear();
  if (head == HeadingMarker) {
    out.Kind = TExploreLine::TKind::HeadingMarker;
    return;
  }
  out.Kind = TExploreLine::TKind::NotShown;
  TObservationFields fields;
  TObservation decoded;
  try {
    TakeObservationFields(line, fields);
    decoded = DecodeObservationFields(fields);
  } catch (const Exception& error) {
    out.Reason = error.Text();
    return;
  }
  if (!DecodeCalendarTime(fields.DateTime(), out.ListSeconds, out.Reason)) return;
  std::size_t position = 0;
  if (!FilterColor(fields.Magnitude(), position, out.Color)) {
    out.Reason = Translatable("ExploreLine", "no filter letter in %1").Arg(QuoteField(fields.Magnitude()));
    return;
  }
  out.Kind = TExploreLine::TKind::Shown;
  out.Letter = fields.Magnitude()[position - 1];
  out.Magnitude = decoded.Magnitude;
  if (InLine(fields.Star(), line) && InLine(fields.Observer(), line)) {
    out.Star = fields.Star();
    out.Observer = fields.Observer();
  } else {
    out.NamesCopied = true;
  }
}

void ExploreLineNames(std::u16string_view line, std::u16string& star, std::u16string& observer) {
  TObservationFields fields;
  TakeObservationFields(line, fields);
  star = fields.Star();
  observer = fields.Observer();
}

}  // namespace kurlo
