// SPDX-License-Identifier: GPL-3.0-or-later
// The observations a period search works on: times in days, magnitudes, their errors where
// every observation has one, and the band of each. No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kurlo {

struct TPeriodSeries {
  std::vector<double> Time;         // days: JD(UTC), or BJD(TDB)
  std::vector<double> Magnitude;
  // The 1σ error of each magnitude, or empty. The fits weight each observation by 1/σ² only when
  // every one has a positive, finite error; otherwise all weigh the same.
  std::vector<double> Error;
  // The band of each observation (any small numbers), or empty for one band. Only the
  // multiband search tells the bands apart.
  std::vector<std::uint16_t> Band;

  std::size_t Size() const { return Time.size(); }
};

// The weights of the fits: 1/σ² when every observation has a positive finite error, 1 otherwise.
std::vector<double> FitWeights(const TPeriodSeries& series);

}  // namespace kurlo
