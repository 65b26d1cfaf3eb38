// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvTableReader.h"

namespace kurlo {

namespace {

constexpr std::initializer_list<std::u16string_view> TimeNames = {u"JD", u"JD_UTC", u"HJD", u"HJD_UTC", u"BJD",
                                                                  u"BJD_TDB"};
constexpr std::initializer_list<std::u16string_view> MagnitudeNames = {u"Mag", u"Magnitude"};

}  // namespace

bool TCsvTableReader::HasUsualColumns(const TTableFields& header) {
  return Find(header, TimeNames).Found() && Find(header, MagnitudeNames).Found();
}

TTableLayout TCsvTableReader::Layout(const TTableFields& header) {
  const TColumnChoice none;
  const TColumnChoice& choice = Columns_ ? *Columns_ : none;
  TTableLayout layout;
  layout.Time = Choose(header, choice.Time, "time", TimeNames);
  ChooseTimeScale(layout);
  layout.Magnitude = Choose(header, choice.Magnitude, "mag", MagnitudeNames);
  layout.Error = Choose(header, choice.Error, "err", {u"Err", u"Error", u"MagErr", u"Mag_Err", u"Sigma", u"Uncertainty"});
  layout.Band = Choose(header, choice.Band, "band", {u"Band", u"Filter"});
  layout.Observer = Choose(header, choice.Observer, "observer", {u"Observer", u"Obs", u"ObsCode", u"Observer Code"});
  layout.Star = Choose(header, choice.Star, "star", {u"Star", u"Star Name", u"Name", u"Target", u"Object"});
  RequireTimeAndMagnitude(layout, "JD, HJD or BJD", "Mag or Magnitude");
  return layout;
}

}  // namespace kurlo
