// SPDX-License-Identifier: GPL-3.0-or-later
// Where a star's table of minima is kept: $XDG_DATA_HOME/kurlo/minima/STAR.csv (Qt's
// GenericDataLocation), the star's name made safe as a file name. The table is read whole and
// written whole (platform/runtime/CheckedWrite.h: a failed write leaves the table as it was).
#pragma once

#include <vector>

#include <QString>

#include "analysis/StarMinima.h"

namespace kurlo {

// The star's name as a file name: characters a file name cannot hold (/, \, control
// characters, and :*?"<>| that other systems refuse) become _, as does a leading dot; an empty
// name is "unnamed".
QString StarFileName(const QString& star);
QString StarMinimaPath(const QString& star);

// The star's table; empty when there is none yet. Throws when the file cannot be read.
std::vector<TStarMinimum> LoadStarMinima(const QString& star);
// Throws when the table cannot be written; the file is then as before.
void SaveStarMinima(const QString& star, const std::vector<TStarMinimum>& minima);

}  // namespace kurlo
