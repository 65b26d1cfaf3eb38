// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/PhaseFold.h"

#include <cmath>

#include "analysis/FourierSeries.h"

namespace kurlo {

TPeriodSeries SeriesOf(const TExploreObservations& observations, const std::function<bool(const TExploreObservation&)>& shown) {
  TPeriodSeries series;
  for (const TExploreObservation& observation : observations) {
    if (observation.FainterThan || !shown(observation)) continue;
    series.Time.push_back(JulianDateOf(observation.UtSeconds));
    series.Magnitude.push_back(observation.Magnitude);
    series.Band.push_back(observation.Band);
    series.Error.push_back(observation.Error);  // NaN where the file gives none: then all weigh the same
  }
  return series;
}

void FoldObservations(const TExploreObservations& observations, double period, double epochJd, TExploreObservations& folded) {
  folded.clear();
  for (const TExploreObservation& observation : observations) {
    TExploreObservation copy = observation;
    const double phase = PhaseOf(JulianDateOf(observation.UtSeconds), epochJd, period);
    copy.UtSeconds = std::llround(phase * PhaseKeyScale);
    folded.push_back(copy);
    copy.UtSeconds = std::llround((phase + 1) * PhaseKeyScale);
    folded.push_back(copy);
  }
}

}  // namespace kurlo
