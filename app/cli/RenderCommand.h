// SPDX-License-Identifier: GPL-3.0-or-later
// The headless render: File's steps on observation lists with no window and no display, writing
// for each list the picture the window saves. `out` is the PNG file for one list, or an
// existing folder that takes one picture per list (see ListOutputs.h).
#pragma once

#include <QString>
#include <QStringList>

namespace kurlo {

// Runs on Qt's offscreen platform. Returns the exit code: 0 when every picture is written, 1
// after printing each failure's message to stderr (nothing is written for that list).
int RenderToPng(int& argc, char** argv, const QString& out, const QStringList& lists);

}  // namespace kurlo
