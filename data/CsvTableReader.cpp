// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvTableReader.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/TextDecoding.h"

namespace kurlo {

namespace {

using TNames = std::initializer_list<std::u16string_view>;

// Default names for each key; FirstOf tries them in the list's order, so JD wins over BJD_TDB
// whatever their columns' order.
constexpr TNames TimeNames = {u"JD", u"JD_UTC", u"HJD", u"HJD_UTC", u"BJD", u"BJD_TDB"};
constexpr TNames MagnitudeNames = {u"Mag", u"Magnitude"};
constexpr TNames ErrorNames = {u"Err", u"Error", u"MagErr", u"Mag_Err", u"Sigma", u"Uncertainty"};
constexpr TNames BandNames = {u"Band", u"Filter"};
constexpr TNames ObserverNames = {u"Observer", u"Obs", u"ObsCode", u"Observer Code"};
constexpr TNames StarNames = {u"Star", u"Star Name", u"Name", u"Target", u"Object"};

// The header's name of the first of `names` it has, ASCII case aside.
std::optional<std::string> FirstOf(std::span<const std::u16string> header, TNames names) {
  // Names are the outer loop, so the list's order gives priority; the header's own spelling is
  // returned, such as "jd" for JD.
  for (std::u16string_view name : names)
    for (const std::u16string& column : header)
      if (SameName(column, name)) return ToUtf8(column);
  return std::nullopt;
}

// Decodes only as many bytes as the prefix has characters, enough for an ASCII prefix, then
// compares without ASCII case: "hjd_utc" begins with HJD.
bool BeginsWith(std::string_view name, std::u16string_view prefix) {
  std::u16string wide;
  DecodeLineBytes(name.substr(0, prefix.size()), wide);
  return SameName(wide, prefix);
}

}  // namespace

// Only the time and magnitude names are required; error, band, observer and star are optional.
bool TCsvTableReader::HasUsualColumns(const TTableFields& header) {
  return Find(header, TimeNames).Found() && Find(header, MagnitudeNames).Found();
}

// The header's UTF-8 names are decoded first so they can be matched against the wide default
// names.
TColumnChoice TCsvTableReader::UsualChoice(std::span<const std::string> header) {
  std::vector<std::u16string> wide(header.size());
  for (std::size_t i = 0; i < header.size(); ++i) DecodeLineBytes(header[i], wide[i]);
  TColumnChoice choice;
  choice.Time = FirstOf(wide, TimeNames);
  choice.Magnitude = FirstOf(wide, MagnitudeNames);
  choice.Error = FirstOf(wide, ErrorNames);
  choice.Band = FirstOf(wide, BandNames);
  choice.Observer = FirstOf(wide, ObserverNames);
  choice.Star = FirstOf(wide, StarNames);
  // The scale comes from the chosen time name: "BJD_TDB" gives Bjd, "HJD" Hjd, "JD_UTC" Jd; with
  // no time column it stays unset.
  if (choice.Time)
    choice.TimeScale = BeginsWith(*choice.Time, u"HJD")   ? TChoiceTimeScale::Hjd
                       : BeginsWith(*choice.Time, u"BJD") ? TChoiceTimeScale::Bjd
                                                          : TChoiceTimeScale::Jd;
  return choice;
}

TTableLayout TCsvTableReader::Layout(const TTableFields& header) {
  const TColumnChoice none;
  const TColumnChoice& choice = Columns_ ? *Columns_ : none;
  TTableLayout layout;
  // Choose gets the chosen name when there is one, its key and the default names.
  layout.Time = Choose(header, choice.Time, "time", TimeNames);
  ChooseTimeScale(layout);
  layout.Magnitude = Choose(header, choice.Magnitude, "mag", MagnitudeNames);
  layout.Error = Choose(header, choice.Error, "err", ErrorNames);
  if (choice.Band) {
    layout.Band = Find(header, {Wide(*choice.Band)});
    // A band= name that is no column becomes the band of every row, and the default band names are
    // then not searched.
    if (!layout.Band.Found()) layout.FixedBand = *choice.Band;
  } else {
    layout.Band = Find(header, BandNames);
  }
  layout.Observer = Choose(header, choice.Observer, "observer", ObserverNames);
  layout.Star = Choose(header, choice.Star, "star", StarNames);
  RequireTimeAndMagnitude(layout, "JD, HJD or BJD", "Mag or Magnitude");
  return layout;
}

}  // namespace kurlo
