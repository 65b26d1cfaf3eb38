// SPDX-License-Identifier: GPL-3.0-or-later
// Phase dispersion minimisation (Stellingwerf 1978, ApJ 224, 953), for eclipses and other curves
// far from a sinusoid. At each trial frequency the phases are sorted into 10 bins of a tenth of
// a cycle, in 2 covers (the second shifted by half a bin), so every observation falls into two
// of the 20 bins; θ = s²/σ², s² = Σ(n_j − 1)·s_j² / (Σ n_j − M) over the M bins holding at least
// two observations, s_j² the variance within bin j and σ² that of all magnitudes. θ is near 1 at
// a frequency that does not fold the curve and smallest at the period. The magnitudes weigh
// the same, as in the method's definition. No Qt.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/FrequencyGrid.h"
#include "analysis/PeriodSeries.h"

namespace kurlo {

class TPhaseDispersion {
public:
  // Throws EInvalidOp for fewer than 4 observations, or magnitudes that are all equal or not
  // numbers.
  explicit TPhaseDispersion(const TPeriodSeries& series);

  // θ at every frequency of the grid, on all cores; EOutOfMemory beyond the memory rule.
  std::vector<double> Theta(const TFrequencyGrid& grid) const;
  // θ at one frequency.
  double Theta(double frequency) const;

private:
  std::vector<double> Times_;      // less the reference time
  std::vector<double> Residuals_;  // less the mean
  double Variance_ = 0;            // σ²
};

}  // namespace kurlo
