// SPDX-License-Identifier: GPL-3.0-or-later
// The frequencies a periodogram is evaluated at. With T = max(t) − min(t) in days:
// f_min = 1/max-period, f_max = 1/min-period, df = 1/(K·T) for the oversampling K, and
// f_k = f_min + k·df for k = 0 … N − 1, N = floor((f_max − f_min)/df) + 1; or, when the count N
// is given, df = (f_max − f_min)/(N − 1). Unless given, min-period is 0.05 d and max-period T.
// No Qt.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

namespace kurlo {

struct TGridRequest {
  double MinPeriod = 0.05;          // days
  double MaxPeriod = std::nan("");  // days; NaN: the time span T
  double Oversample = 10;           // K
  std::size_t Frequencies = 0;      // N; 0: from df = 1/(K·T)
};

struct TFrequencyGrid {
  double First = 0;       // f_min, per day
  double Step = 0;        // df, per day
  std::size_t Count = 0;  // N
  double Span = 0;        // T, days
  double At(std::size_t k) const { return First + static_cast<double>(k) * Step; }
  double Last() const { return At(Count - 1); }
};

// Throws EInvalidOp with a message that says what is wrong: fewer than 4 times, all times
// equal, a period or oversampling that is not a positive number, min-period not below
// max-period, a count below 2 or a grid of more than 2^31 frequencies.
TFrequencyGrid MakeFrequencyGrid(std::span<const double> times, const TGridRequest& request);

}  // namespace kurlo
