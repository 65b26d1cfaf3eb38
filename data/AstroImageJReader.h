// SPDX-License-Identifier: GPL-3.0-or-later
// An AstroImageJ measurement table: tab- or comma-separated, a header row of column names (the
// first often empty, over the row numbers), one row per image.
//
// The time is the first of JD_UTC, J.D.-2400000 (plus 2400000) and BJD_TDB that the header has;
// the magnitude and its error are Source-Mag_T1 and Source-Mag_Err_T1, else Source_AMag_T1 and
// Source_AMag_Err_T1; a column choice (mag=, err=, time=) overrides them. The band is the
// column band= names, else a FILTER column, else the band band= gives, else "?".
#pragma once

#include "data/TableReader.h"

namespace kurlo {

class TAstroImageJReader final : public TTableReader {
public:
  explicit TAstroImageJReader(const TColumnChoice* choice = nullptr) : TTableReader(TFileFormat::AstroImageJ, choice) {}

  // Whether a header's fields are such a table's: a time column above and a column of the
  // first target (a name ending in _T1).
  static bool IsHeader(const TTableFields& header);

private:
  TTableLayout Layout(const TTableFields& header) override;
};

}  // namespace kurlo
