// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's commands on the Explore view's observations, run without a window or display:
// kurlo --minimum prints the time of minimum of each band as CSV on standard output, and
// kurlo --export-observations writes the observations as CSV or in the AAVSO Extended File
// Format (and kurlo --oc fits an ephemeris to a CSV of minima). Both read the list as the Explore view does (its lines are only read) and take the
// same range and bands: --from, --to (both ends included), --bands, --ra with --dec,
// --utc-offset. The command line is checked before they run (CommandLine.h).
#pragma once

#include "app/cli/CommandLine.h"

namespace kurlo {

// Exit codes: 0 when at least one row is printed, 1 after a message on stderr when the list
// cannot be read or gives no time of minimum.
int PrintMinima(const TCommandLine& command);

// Exit codes: 0 when the file is written (whole: it goes to a temporary file that is renamed
// into place), 1 after a message on stderr when the list cannot be read, holds no observation to
// write or the file cannot be written (nothing is written then).
int ExportObservations(const TCommandLine& command);

// kurlo --oc: the ephemeris fitted to the minima of a CSV and each minimum's O − C, as CSV on
// standard output. Exit codes: 0 when printed, 1 after a message on stderr when the file cannot
// be read, has no time column or too few minima to fit.
int PrintOMinusC(const TCommandLine& command);

}  // namespace kurlo
