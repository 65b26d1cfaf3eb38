// SPDX-License-Identifier: GPL-3.0-or-later
// A period search written out as CSV (RFC 4180, LF line ends, a header line):
//   the peaks:        rank,period_d,frequency_per_d,power,fap,sigma_period_d
//                     (with "file," in front when several stars are searched at once);
//   the periodogram:  frequency_per_d,power, one row per grid frequency.
// Numbers have a decimal point whatever the locale; the periodogram's have 17 significant
// digits, so they read back as the same doubles. For phase dispersion `power` holds θ and `fap`
// is empty. No Qt.
#pragma once

#include <ostream>
#include <string>

#include "analysis/PeriodSearch.h"

namespace kurlo {

inline constexpr const char* PeakCsvHeader = "rank,period_d,frequency_per_d,power,fap,sigma_period_d";
inline constexpr const char* PeriodogramCsvHeader = "frequency_per_d,power";

// The rows of the peaks, rank 1 the first; each row begins with `prefix` (empty, or a quoted
// file name and a comma). No header.
void WritePeakRows(std::ostream& out, const TPeriodogram& periodogram, const std::string& prefix = {});

// The header and one row per frequency.
void WritePeriodogramCsv(std::ostream& out, const TPeriodogram& periodogram);

}  // namespace kurlo
