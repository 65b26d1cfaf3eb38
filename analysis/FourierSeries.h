// SPDX-License-Identifier: GPL-3.0-or-later
// A light curve folded on a period and fitted by a Fourier series of n harmonics,
//   m(φ) = m₀ + Σ_{h=1…n} (a_h·cos 2πhφ + b_h·sin 2πhφ),   φ = frac((t − T0)/P),
// by weighted least squares (weights as FitWeights), for the phase plot and its table. No Qt.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/PeriodSeries.h"

namespace kurlo {

// The phase of a time on the ephemeris T0 + P·E: frac((t − T0)/P), in [0, 1).
double PhaseOf(double time, double epoch, double period);

struct TFourierFit {
  double Mean = 0;              // m₀, magnitudes
  std::vector<double> Cos, Sin;  // a_h, b_h for h = 1 … n
  double Amplitude = 0;         // the curve's full range, faintest less brightest, magnitudes
  double PhaseOfMaximum = 0;    // of maximum light: the least magnitude of the curve, 0 … 1
  double PhaseOfMinimum = 0;    // of minimum light: the greatest magnitude
  double ResidualSigma = 0;     // sqrt(Σ w·r² / Σ w · N/(N − 2n − 1)), magnitudes
  double At(double phase) const;  // the curve's magnitude at a phase
};

// The time of the faintest observation: the epoch a phase plot takes when the star has no
// ephemeris. Throws EInvalidOp for no observations.
double FaintestTime(const TPeriodSeries& series);

// Throws EInvalidOp for a period that is not positive, harmonics outside 1 … 10, or fewer than
// 2n + 2 observations, or phases that leave the series undetermined (all in a few places).
TFourierFit FitFourierSeries(const TPeriodSeries& series, double period, double epoch, int harmonics);

}  // namespace kurlo
