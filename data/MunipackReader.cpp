// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/MunipackReader.h"

#include <algorithm>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

bool IsErrorColumn(std::u16string_view name) {
  if (name.size() < 2 || name[0] != u's') return false;
  for (char16_t c : name.substr(1))
    if (c < u'0' || c > u'9') return false;
  return true;
}

// "Filter: V" in the information line, up to the next comma.
std::string InformationFilter(std::u16string_view line) {
  for (std::size_t at = 0; at + 7 <= line.size(); ++at) {
    if (!SameName(line.substr(at, 7), u"Filter:")) continue;
    std::u16string_view value = line.substr(at + 7);
    value = value.substr(0, value.find(u','));
    while (!value.empty() && value.front() == u' ') value.remove_prefix(1);
    while (!value.empty() && (value.back() == u' ' || value.back() == u'\r')) value.remove_suffix(1);
    if (!value.empty()) return ToUtf8(value);
  }
  return {};
}

}  // namespace

bool TMunipackReader::IsHeader(const TTableFields& header) {
  if (header.Count() < 2 || !(SameName(header[0], u"JD") || SameName(header[0], u"JDHEL"))) return false;
  for (std::size_t i = 1; i < header.Count(); ++i)
    if (header[i] == u"V-C" || IsErrorColumn(header[i])) return true;
  return false;
}

TTableLayout TMunipackReader::Layout(const TTableFields& header) {
  const TColumnChoice none;
  const TColumnChoice& choice = Columns_ ? *Columns_ : none;
  TTableLayout layout;
  layout.Time = Choose(header, choice.Time, "time", {u"JD", u"JDHEL"});
  ChooseTimeScale(layout);
  if (!(Columns_ && (Columns_->TimeScale || Columns_->Time)) && SameName(Wide(layout.Time.Name), u"JDHEL"))
    layout.Scale = TRecordTimeScale::HjdUtc;
  layout.Magnitude = Choose(header, choice.Magnitude, "mag", {u"V-C"});
  if (choice.Error) {
    layout.Error = Named(header, *choice.Error, "err");
  } else if (layout.Magnitude.Found()) {
    const std::size_t next = static_cast<std::size_t>(layout.Magnitude.Index) + 1;
    if (IsErrorColumn(header[next])) layout.Error = {static_cast<int>(next), ToUtf8(header[next])};
  }
  if (choice.Band) {
    layout.Band = Find(header, {Wide(*choice.Band)});
    if (!layout.Band.Found()) layout.FixedBand = *choice.Band;
  }
  if (choice.Observer) layout.Observer = Named(header, *choice.Observer, "observer");
  if (choice.Star) layout.Star = Named(header, *choice.Star, "star");
  RequireTimeAndMagnitude(layout, "JD or JDHEL", "V-C");
  return layout;
}

bool TMunipackReader::IsRow(std::u16string_view line, std::uint32_t index) {
  (void)index;
  if (InformationSeen_) return true;
  // The first line after the header that is not blank is the information line, unless it begins
  // with a number. Only spaces are blank here: a tab is a field's text where blanks separate the
  // fields, and where tabs do, a line of tabs is a row of empty fields, as it is after this line.
  if (std::all_of(line.begin(), line.end(), [](char16_t c) { return c == u' ' || c == u'\r'; })) return false;
  InformationSeen_ = true;
  const std::size_t first = line.find_first_not_of(u" \t");
  const char16_t c = first == std::u16string_view::npos ? u' ' : line[first];
  if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.') return true;
  if (!(Columns_ && Columns_->Band)) {
    const std::string filter = InformationFilter(line);
    if (!filter.empty()) SetFixedBand(filter);
  }
  return false;
}

}  // namespace kurlo
