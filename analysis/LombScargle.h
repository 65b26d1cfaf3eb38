// SPDX-License-Identifier: GPL-3.0-or-later
// The generalised Lomb–Scargle periodogram (Zechmeister & Kürster 2009, A&A 496, 577): at each
// frequency f a sinusoid a·cos 2πft + b·sin 2πft plus a floating mean is fitted to the
// magnitudes by weighted least squares, and the power is 1 − χ²(f)/χ²₀, χ²₀ that of the
// weighted mean alone (the "standard" normalisation, 0 … 1). The multiband form fits one mean
// per band and one sinusoid shared by all (χ²₀ then of the bands' own means), so that a band's
// offset does not hide the period. No Qt.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/FrequencyGrid.h"
#include "analysis/PeriodSeries.h"

namespace kurlo {

// The least-squares sinusoid at one frequency.
struct TSinusoidFit {
  double Power = 0;          // 1 − χ²/χ²₀
  double Amplitude = 0;      // semi-amplitude sqrt(a² + b²), magnitudes
  double Chi2 = 0;           // Σ w·residual², with the weights of FitWeights
  // The σ of the frequency from the fit (Montgomery & O'Donoghue 1999, Delta Scuti Star
  // Newsletter 13, 28): σ_f = sqrt(6/N)·σ/(π·T·A) for N even samples over T, written for any
  // sampling as σ_ω² = 2·s²/(A²·Σ w(t − t̄)²), s² = χ²/(N − parameters), per day.
  double SigmaFrequency = 0;
};

class TLombScargle {
public:
  // Throws EInvalidOp for fewer than 4 observations, or magnitudes that are all equal or not
  // numbers.
  TLombScargle(const TPeriodSeries& series, bool multiband);

  // The power at every frequency of the grid, evaluated on all cores through FrequencySums.
  // Throws EOutOfMemory when the grid's work does not fit the memory rule (RequireMemory).
  std::vector<double> Power(const TFrequencyGrid& grid) const;
  // The fit at one frequency, by direct sums.
  TSinusoidFit Fit(double frequency) const;

  std::size_t Observations() const { return Times_.size(); }
  std::size_t Bands() const { return BandWeight_.size(); }
  // The weighted variance of the times, days².
  double TimeVariance() const { return TimeVariance_; }
  // The memory Power takes for `count` frequencies.
  double PowerBytes(std::size_t count) const;

private:
  double PowerOf(double yc, double ys, double c2, double s2, const double* bandCos, const double* bandSin,
                 double* a, double* b) const;

  std::vector<double> Times_;        // less the reference time
  std::vector<double> Weights_;      // normalised: Σ = 1
  std::vector<double> Residuals_;    // y less its band's weighted mean
  std::vector<std::size_t> BandOf_;  // 0 … Bands() − 1
  std::vector<double> BandWeight_;   // Σ w of each band
  double WeightSum_ = 0;             // Σ of FitWeights
  double YY_ = 0;                    // Σ w·residual², normalised weights
  double TimeVariance_ = 0;
};

}  // namespace kurlo
