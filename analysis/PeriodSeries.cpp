// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/PeriodSeries.h"

#include <algorithm>
#include <cmath>

namespace kurlo {

std::vector<double> FitWeights(const TPeriodSeries& series) {
  const auto& errors = series.Error;
  const bool weighted = !errors.empty() && errors.size() == series.Size() &&
                        std::all_of(errors.begin(), errors.end(), [](double e) { return std::isfinite(e) && e > 0; });
  std::vector<double> weights(series.Size(), 1.0);
  if (weighted)
    for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = 1 / (errors[i] * errors[i]);
  return weights;
}

}  // namespace kurlo
