// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's observations as a period search takes them, and folded on a period for the
// phase plot. No Qt.
#pragma once

#include <cstdint>
#include <functional>

#include "analysis/ObservationSet.h"
#include "analysis/PeriodSeries.h"

namespace kurlo {

// The observations for which `shown` is true, times in JD(UTC), bands by their index in the set;
// a fainter-than estimate is an upper limit, not a magnitude, and is never among them.
TPeriodSeries SeriesOf(const TExploreObservations& observations, const std::function<bool(const TExploreObservation&)>& shown);

// A phase plot's key per cycle: observation i of the set is drawn twice, at keys
// φ·PhaseKeyScale and (φ + 1)·PhaseKeyScale, φ = frac((t − T0)/P), so the plot's keys run from
// 0 to 2·PhaseKeyScale. The folded copy keeps every other field of the observation.
inline constexpr double PhaseKeyScale = 1e6;

// `folded` gets 2·N entries: 2i at φ of observation i, 2i + 1 at φ + 1.
void FoldObservations(const TExploreObservations& observations, double period, double epochJd, TExploreObservations& folded);

}  // namespace kurlo
