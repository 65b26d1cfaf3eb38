// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's File ▸ Export observations…: observations written as CSV (.csv) or in the
// AAVSO Extended File Format (.txt), whole or not at all, never over the list they come from.
#pragma once

#include <optional>
#include <span>

#include <QString>

#include "analysis/ObservationSet.h"
#include "analysis/TimeScales.h"

namespace kurlo {

// Writes the observations to `path` as CSV when it ends in .csv, in the AAVSO Extended File
// Format otherwise, whole or not at all (platform/runtime/CheckedWrite.h). A file that cannot be written throws
// EInOutError ("Cannot save the observations to …; nothing was written."); observations the
// format cannot hold throw EConvertError, as WriteObservationsCsv and WriteObservationsAavso do.
// Shared by Export observations and kurlo --export-observations.
void WriteObservationsFile(const QString& path, const TObservationSet& set,
                           std::span<const TExploreObservation> observations, const std::optional<TSkyPosition>& star);

// Export observations: throws (with a message naming `path` and saying why) when nothing was written: a file there
// that is not an export of the same format or is the list, observations the format cannot hold,
// a failed write.
void SaveObservations(const QString& path, const QString& listPath, const TObservationSet& set,
                      std::span<const TExploreObservation> observations, const std::optional<TSkyPosition>& star);

}  // namespace kurlo
