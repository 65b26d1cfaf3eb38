// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/AstroImageJReader.h"

namespace kurlo {

namespace {

// The column name whose values are Julian dates less 2400000; Layout sets a TimeOffset of 2400000
// when it picks this column.
constexpr std::u16string_view ReducedJd = u"J.D.-2400000";

}  // namespace

bool TAstroImageJReader::IsHeader(const TTableFields& header) {
  // True only with one of the three time columns and any name ending in _T1, compared with case:
  // JD_UTC with only _T2 columns fails.
  if (!Find(header, {u"JD_UTC", ReducedJd, u"BJD_TDB"}).Found()) return false;
  for (std::size_t i = 0; i < header.Count(); ++i)
    if (header[i].ends_with(u"_T1")) return true;
  return false;
}

TTableLayout TAstroImageJReader::Layout(const TTableFields& header) {
  const TColumnChoice none;
  // With no column choice, an empty one leaves every key unset, so the default names apply.
  const TColumnChoice& choice = Columns_ ? *Columns_ : none;
  TTableLayout layout;
  layout.Time = Choose(header, choice.Time, "time", {u"JD_UTC", ReducedJd, u"BJD_TDB"});
  if (SameName(Wide(layout.Time.Name), ReducedJd))
    layout.TimeOffset = 2400000;
  ChooseTimeScale(layout);
  if (choice.Magnitude) {
    layout.Magnitude = Named(header, *choice.Magnitude, "mag");
  } else {
    // The error is paired with the magnitude found: if Source-Mag_T1 is absent, Source_AMag_Err_T1
    // replaces Source-Mag_Err_T1 even when the header has the latter.
    layout.Magnitude = Find(header, {u"Source-Mag_T1"});
    layout.Error = Find(header, {u"Source-Mag_Err_T1"});
    if (!layout.Magnitude.Found()) {
      layout.Magnitude = Find(header, {u"Source_AMag_T1"});
      layout.Error = Find(header, {u"Source_AMag_Err_T1"});
    }
  }
  // Applied after either magnitude path, so err= overrides a default error column too.
  if (choice.Error) layout.Error = Named(header, *choice.Error, "err");
  if (choice.Band) {
    layout.Band = Find(header, {Wide(*choice.Band)});
    // A band= name that is not a column is taken as the band itself.
    if (!layout.Band.Found()) layout.FixedBand = *choice.Band;
  }
  if (!layout.Band.Found()) layout.Band = Find(header, {u"FILTER"});
  if (choice.Observer) layout.Observer = Named(header, *choice.Observer, "observer");
  if (choice.Star) layout.Star = Named(header, *choice.Star, "star");
  RequireTimeAndMagnitude(layout, "JD_UTC, J.D.-2400000 or BJD_TDB", "Source-Mag_T1 or Source_AMag_T1");
  return layout;
}

}  // namespace kurlo
