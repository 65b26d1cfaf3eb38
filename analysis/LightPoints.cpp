// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/LightPoints.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kurlo {

std::vector<TLightPoint> SortedByTime(std::span<const TLightPoint> points) {
  for (std::size_t i = 0; i < points.size(); ++i)
    if (!std::isfinite(points[i].Time) || !std::isfinite(points[i].Magnitude))
      throw EInvalidOp(Translatable("LightPoints", "Point %1 has a time or magnitude that is not a finite number")
                           .Arg(static_cast<std::int64_t>(i + 1)));
  std::vector<TLightPoint> sorted(points.begin(), points.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TLightPoint& a, const TLightPoint& b) { return a.Time < b.Time; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    double sum = 0;
    while (j < sorted.size() && sorted[j].Time == sorted[i].Time) sum += sorted[j++].Magnitude;
    sorted[kept++] = {sorted[i].Time, sum / static_cast<double>(j - i)};
    i = j;
  }
  sorted.resize(kept);
  return sorted;
}

}  // namespace kurlo
