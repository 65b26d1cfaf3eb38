// SPDX-License-Identifier: GPL-3.0-or-later
// A period search: the periodogram over the frequency grid (FrequencyGrid.h) by the generalised
// Lomb–Scargle method, its multiband form or phase dispersion minimisation, and its strongest
// peaks, each refined off the grid (by parabolas through the power), with the false-alarm probability of its power and the σ of
// its period. No Qt.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/FrequencyGrid.h"
#include "analysis/PeriodSeries.h"

namespace kurlo {

enum class TPeriodMethod { LombScargle, PhaseDispersion };

struct TPeriodRequest {
  TGridRequest Grid;
  TPeriodMethod Method = TPeriodMethod::LombScargle;
  bool Multiband = false;  // Lomb–Scargle with one mean per band
  std::size_t Peaks = 10;
};

struct TPeriodPeak {
  double Frequency = 0;    // per day, refined off the grid
  double Period = 0;       // days, 1/Frequency
  double Power = 0;        // Lomb–Scargle: the power there; phase dispersion: θ
  double FalseAlarm = 0;   // Baluev's probability; NaN for phase dispersion
  double SigmaPeriod = 0;  // days, from the sinusoid fitted at the frequency
};

struct TPeriodogram {
  TFrequencyGrid Grid;
  std::vector<double> Power;       // at each grid frequency (θ for phase dispersion)
  std::vector<TPeriodPeak> Peaks;  // the strongest first: highest power, or least θ
};

// Throws EInvalidOp with a clear message for input that gives no periodogram (MakeFrequencyGrid,
// TLombScargle), and EOutOfMemory for a grid beyond the memory rule.
TPeriodogram SearchPeriods(const TPeriodSeries& series, const TPeriodRequest& request);

// The peaks of `power` on `grid` (minima when `lowest`): local extremes of the grid, the
// strongest first, each more than one peak width 1/T from every stronger one kept, at most
// `most` of them. Returns their grid indices.
std::vector<std::size_t> StrongestPeaks(const std::vector<double>& power, const TFrequencyGrid& grid, bool lowest,
                                        std::size_t most);

// The probability that noise alone gives a Lomb–Scargle power of at least `power` anywhere up to
// the frequency `highest` (Baluev 2008, MNRAS 385, 1279: the Davies bound with the single-
// frequency distribution, as the standard normalisation gives them), for `observations`
// observations whose times have the weighted variance `timeVariance` (days²), and `means` fitted
// means (1, or one per band). With N_H = N − means and N_K = N − means − 2:
//   FAP = 1 − (1 − (1 − Z)^(N_K/2)) · e^(−τ),  τ = γ(N_H) · f_max·sqrt(4π·Var t) · (1 − Z)^((N_K − 1)/2) · sqrt(N_H·Z/2),
//   γ(n) = sqrt(2/n) · Γ(n/2) / Γ((n − 1)/2).
double BaluevFalseAlarm(double power, std::size_t observations, std::size_t means, double highest, double timeVariance);

}  // namespace kurlo
