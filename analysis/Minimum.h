// SPDX-License-Identifier: GPL-3.0-or-later
// A time of minimum of an eclipse as one method finds it, and the points it is found from.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/runtime/Errors.h"

namespace kurlo {

// One observation as the time-of-minimum methods see it: a time in days (a Julian date) and a
// magnitude (larger is fainter).
struct TLightPoint {
  double Time = 0;
  double Magnitude = 0;
};

// The points give no time of minimum with this method; the message says why.
class ENoMinimum : public Exception {
public:
  using Exception::Exception;
};

struct TMinimum {
  double T0 = 0;                 // the time of minimum, in the points' own time (days)
  double Sigma = 0;              // its standard error in days
  double ClassicSigma = NAN;     // Kwee-van Woerden only: the 1956 formula's error; NaN where not real
  std::size_t N = 0;             // points used
  std::size_t Z = 0;             // Kwee-van Woerden only: pairs folded
  TMessage Warning;              // empty, or what may bias the result
};

// Whether two times of minimum differ by more than three combined standard errors.
inline bool Disagree(const TMinimum& a, const TMinimum& b) {
  return std::abs(a.T0 - b.T0) > 3 * std::hypot(a.Sigma, b.Sigma);
}

}  // namespace kurlo
