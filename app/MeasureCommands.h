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
#include "data/LineStore.h"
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
// The same, the list's lines left in `store`, which LoadLines fills.
TObservationSet ReadObservations(const QString& path, std::int32_t utcOffsetMinutes, TLineStore& store);

// Names on stderr, as warnings, the lines of the set not shown after the line `lastNamed`
// (0-based; -1 for all), and moves `lastNamed` to the last one named, so that a list read again
// as it grows names each line once. Shared by these commands and kurlo --export.
void WarnNotShown(const TObservationSet& set, std::int64_t& lastNamed);

}  // namespace kurlo
