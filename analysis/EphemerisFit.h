// SPDX-License-Identifier: GPL-3.0-or-later
// An ephemeris fitted to times of minimum: weighted least squares of T = M0 + P·E, or of
// T = M0 + P·E + Q·E² (a period that changes), by GSL's gsl_multifit_wlinear. The weights are
// 1/σ² when every minimum has its σ, all equal otherwise. χ² = Σ w·(T − fit)², and each σ is the
// square root of its diagonal element of the covariance (XᵀWX)⁻¹ scaled by χ²/(n − k), k the
// number of terms fitted: the errors follow the scatter of the minima about the fit, whatever
// scale the σ given have.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/Ephemeris.h"

namespace kurlo {

struct TTiming {
  double E = 0;        // the cycle number (a secondary minimum has .5)
  double Time = 0;     // the time of minimum, days
  double Sigma = NAN;  // its standard error in days; NaN (or not positive) when not known
};

struct TEphemerisFit {
  TEphemeris Ephemeris;                 // M0 and P
  double SigmaM0 = 0, SigmaP = 0;
  std::optional<double> Q, SigmaQ;      // the quadratic term (days per cycle²), when fitted
  std::size_t N = 0;                    // minima fitted
  double Chi2 = 0;
  bool Weighted = false;                // the weights were 1/σ²
};

// Throws EConvertError when a time, cycle or σ is not finite, or when the minima are too few:
// the fit needs more minima than terms (n > k) at more distinct cycles than one less than the
// terms. `near` is an ephemeris close to the minima (the one their cycles were counted against):
// the fit solves for the corrections to it, so that times of 2.4 million days keep their digits.
TEphemerisFit FitEphemeris(const std::vector<TTiming>& minima, const TEphemeris& near, bool quadratic);

// The cycle and O − C of each time against a given ephemeris, E = round((T − M0)/P) (a secondary
// minimum: the nearest half cycle between two whole ones); the σ kept. Throws as CycleOf.
struct TTimingInput {
  double Time = 0;
  double Sigma = NAN;
  bool Secondary = false;
};
std::vector<TTiming> CountCycles(const std::vector<TTimingInput>& minima, const TEphemeris& given);

// The ephemeris the cycles are counted against: the epoch given, or else the earliest primary
// minimum's time (the earliest secondary's when all are secondary; NaN without minima).
TEphemeris GivenEphemeris(const std::vector<TTimingInput>& minima, double period, std::optional<double> epoch);

}  // namespace kurlo
