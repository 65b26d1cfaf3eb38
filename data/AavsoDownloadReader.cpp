// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AavsoDownloadReader.h"

namespace kurlo {

bool TAavsoDownloadReader::IsHeader(const TTableFields& header) {
  return Find(header, {u"JD"}).Found() && Find(header, {u"Magnitude"}).Found() && Find(header, {u"Band"}).Found();
}

TTableLayout TAavsoDownloadReader::Layout(const TTableFields& header) {
  const TColumnSpec none;
  const TColumnSpec& spec = Spec_ ? *Spec_ : none;
  TTableLayout layout;
  layout.Time = Choose(header, spec.Time, "time", {u"JD"});
  layout.Magnitude = Choose(header, spec.Magnitude, "mag", {u"Magnitude"});
  layout.Error = Choose(header, spec.Error, "err", {u"Uncertainty"});
  layout.Band = Choose(header, spec.Band, "band", {u"Band"});
  layout.Observer = Choose(header, spec.Observer, "observer", {u"Observer Code", u"Observer"});
  layout.Star = Choose(header, spec.Star, "star", {u"Star Name", u"Name"});
  ChooseTimeScale(layout);
  RequireTimeAndMagnitude(layout, "JD", "Magnitude");
  return layout;
}

}  // namespace kurlo
