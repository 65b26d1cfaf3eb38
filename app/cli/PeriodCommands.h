// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's period searches, run without a window or display. The lists are read as the
// Explore view reads them (only read), and their observations taken as one star: times in
// JD(UTC), or BJD(TDB) with --ra and --dec; --from, --to, --bands and --utc-offset as for
// kurlo --minimum.
//   kurlo --period … FILE…        prints the strongest peaks as CSV on standard output
//                                 (analysis/PeriodTable.h); with --each every list is a star of
//                                 its own, the lists searched in parallel, each row led by its
//                                 file's name.
//   kurlo --periodogram OUT.csv … writes the whole periodogram, whole or not at all.
#pragma once

#include "app/cli/CommandLine.h"

namespace kurlo {

// Exit codes: 0 when at least one row is printed, 1 after a message on stderr when a list cannot
// be read or gives no period. With --each a star that fails is named on stderr and the others
// are still printed. (A wrong command line never gets here: main exits with 2.)
int PrintPeriods(const TCommandLine& command);

// Exit codes: 0 when the file is written, 1 after a message on stderr when the lists give no
// periodogram or the file cannot be written (nothing is written then).
int WritePeriodogram(const TCommandLine& command);

}  // namespace kurlo
