// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --export: the Explore view of a list written as a picture with no window and no display.
#pragma once

namespace kurlo {

struct TCommandLine;

// Runs on Qt's offscreen platform. The lines not shown are named on stderr as warnings. Returns
// the exit code: 0 when the picture is written with at least one observation on it; 1 after
// printing what is wrong on stderr (nothing is written then). The command line was checked
// before (a wrong one exits with 2 and never gets here).
int ExportPicture(int& argc, char** argv, const TCommandLine& command);

}  // namespace kurlo
