// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's commands on the Explore view's observations, run without a window or display:
// kurlo --minimum prints the time of minimum of each band as CSV on standard output, and
// kurlo --export-observations writes the observations as CSV or in the AAVSO Extended File
// Format. Both read the list as the Explore view does (its lines are only read) and take the
// same options: --from, --to, --bands, --ra with --dec, --utc-offset.
#pragma once

#include <cstdint>

#include <QString>

#include "analysis/ObservationSet.h"
#include "app/CommandLine.h"

namespace kurlo {

// Exit codes: 0 when at least one row is printed, 1 after a message on stderr when the list
// cannot be read or gives no time of minimum, 2 when an option's value is wrong.
int PrintMinima(const TCommandLine& command);

// Exit codes: 0 when the file is written (whole: it goes to a temporary file that is renamed
// into place), 1 after a message on stderr when the list cannot be read, holds no observation to
// write or the file cannot be written (nothing is written then), 2 when an option's value is wrong.
int ExportObservations(const TCommandLine& command);

// The list read as the Explore view reads it, its times less the UTC offset; the lines it does
// not show are named on stderr. Shared by these commands and kurlo --export.
TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes);

// What WarnNotShown has told so far of a set, read again as its list grows.
struct TNotShownTold {
  std::size_t Seen = 0;   // lines not shown already counted (named or not)
  std::size_t Named = 0;  // lines named
};

// Warns on stderr of the lines of the set not shown since `told`: the first 20 of all are named
// with their reason, the others counted in one line "and N more lines not shown". Shared by
// these commands and kurlo --export, which reads its list again as it grows.
void WarnNotShown(const TObservationSet& set, TNotShownTold& told);

}  // namespace kurlo
