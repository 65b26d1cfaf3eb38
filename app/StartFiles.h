// SPDX-License-Identifier: GPL-3.0-or-later
// The files named on the command line, opened once the main window is up: one list as if picked
// with File; with --explore, the Explore window over it, or over several files, a folder or
// another program's file, which the Explore window reads itself as one star.
#pragma once

#include <QStringList>

namespace kurlo {

class TForm3;

void OpenStartFiles(TForm3& form, const QStringList& files, bool explore);

}  // namespace kurlo
