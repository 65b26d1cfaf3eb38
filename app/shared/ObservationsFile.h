// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's File ▸ Export observations…: observations written as CSV (.csv) or in the
// AAVSO Extended File Format (.txt), whole or not at all, never over the list they come from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "analysis/ObservationExport.h"
#include "analysis/ObservationSet.h"
#include "analysis/TimeScales.h"

namespace kurlo {

// What an export writes beside the observations.
struct TObservationsExport {
  std::optional<TSkyPosition> Star;   // the star's position: the CSV's HJD and BJD
  TAavsoHeader Aavso;                 // the AAVSO file's parameters and star name; kurlo's #SOFTWARE when empty
  TListLineText Lines;                // the list's lines: the magnitudes keep the digits they have there
};

// Whether `path` names a CSV export (.csv); any other is written in the AAVSO Extended format.
bool IsCsvExport(const QString& path);

// "an AAVSO file holds one observer's observations, and these are by 3 observers: KTA, MHS, YOK",
// for the observers (indices into the set's Observers()) of observations to be exported.
QString SeveralObserversText(const TObservationSet& set, const std::vector<std::uint32_t>& observers);

// Writes the observations to `path` as CSV when it ends in .csv, in the AAVSO Extended File
// Format otherwise, whole or not at all (platform/runtime/CheckedWrite.h). A file that cannot be written throws
// EInOutError ("Cannot save the observations to …; nothing was written."); observations the
// format cannot hold throw EConvertError, as WriteObservationsCsv and WriteObservationsAavso do.
// Shared by Export observations and kurlo --export-observations.
void WriteObservationsFile(const QString& path, const TObservationSet& set,
                           std::span<const TExploreObservation> observations, const TObservationsExport& how);

// Export observations: throws (with a message naming `path` and saying why) when nothing was written: a file there
// that is not an export of the same format or is the list, observations the format cannot hold,
// a failed write.
void SaveObservations(const QString& path, const QString& listPath, const TObservationSet& set,
                      std::span<const TExploreObservation> observations, const TObservationsExport& how);

}  // namespace kurlo
