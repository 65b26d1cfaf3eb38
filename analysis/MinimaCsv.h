// SPDX-License-Identifier: GPL-3.0-or-later
// The times of minimum of a CSV with a header, and the O − C table `kurlo --oc` prints of them.
//
// The time column is the first of bjd_tdb, hjd_utc and jd_utc that the header has and every
// row fills (so the rows `kurlo --minimum` prints, and a star's table of minima, are such a
// file); sigma_d, when the header has it, gives each minimum's σ in days (an empty cell: none);
// type, when the header has it, marks a minimum p (primary) or s (secondary, a half cycle).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/EphemerisFit.h"
#include "data/CsvTable.h"

namespace kurlo {

struct TMinimaRead {
  std::string TimeColumn;              // its name as the header gives it
  std::vector<TTimingInput> Minima;    // in the rows' order
};

// Throws EConvertError when the table has no time column that every row fills, or a cell of
// the time, sigma_d or type column cannot be read (the message names the line and column).
TMinimaRead ReadMinimaCsv(const TCsvTable& table);

// A row with header m0,sigma_m0,p,sigma_p,q,sigma_q,n,chi2 (q and sigma_q empty for a linear
// fit), a blank line, then the header e,time,o_c_d,sigma_d and a row per minimum with its O − C
// against `given` (sigma_d empty when unknown). Every number with 17 significant digits.
void WriteOMinusCCsv(std::ostream& out, const TEphemerisFit& fit, const std::vector<TTiming>& minima,
                     const TEphemeris& given);

}  // namespace kurlo
