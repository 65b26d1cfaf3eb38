// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AavsoDownloadReader.h"

namespace kurlo {

bool TAavsoDownloadReader::IsHeader(const TTableFields& header) {
  return Find(header, {u"JD"}).Found() && Find(header, {u"Magnitude"}).Found() && Find(header, {u"Band"}).Found();
}

TTableLayout TAavsoDownloadReader::Layout(const TTableFields& header) {
  const TColumnChoice none;
  const TColumnChoice& choice = Columns_ ? *Columns_ : none;
  TTableLayout layout;
  layout.Time = Choose(header, choice.Time, "time", {u"JD"});
  layout.Magnitude = Choose(header, choice.Magnitude, "mag", {u"Magnitude"});
  layout.Error = Choose(header, choice.Error, "err", {u"Uncertainty"});
  layout.Band = Choose(header, choice.Band, "band", {u"Band"});
  layout.Observer = Choose(header, choice.Observer, "observer", {u"Observer Code", u"Observer"});
  layout.Star = Choose(header, choice.Star, "star", {u"Star Name", u"Name"});
  ChooseTimeScale(layout);
  RequireTimeAndMagnitude(layout, "JD", "Magnitude");
  return layout;
}

}  // namespace kurlo
