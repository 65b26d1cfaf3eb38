// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FrequencyGrid.h"

#include <vector>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

// The grid runs from 1/P_max to 1/P_min both included: by steps of 1/(K·T), or as N frequencies.
// Spans and periods of powers of two keep every frequency exact.
TEST(FrequencyGrid, RunsFromTheGreatestPeriodToTheLeastBothIncluded) {
  const std::vector<double> times{100, 101.5, 104, 108};  // T = 8 d
  const struct {
    TGridRequest Request;
    double First, Step;
    std::size_t Count;
  } cases[] = {
      // f from 1/8 to 2 per day by 1/(4·8): (2 − 0.125)·32 + 1 frequencies.
      {{.MinPeriod = 0.5, .Oversample = 4}, 0.125, 1.0 / 32, 61},
      {{.MinPeriod = 0.5, .MaxPeriod = 4, .Oversample = 2}, 0.25, 1.0 / 16, 29},
      // N frequencies given: the step divides the range into N − 1.
      {{.MinPeriod = 0.5, .Frequencies = 16}, 0.125, 0.125, 16},
      {{.MinPeriod = 0.25, .MaxPeriod = 1, .Frequencies = 2}, 1, 3, 2},
  };
  for (const auto& c : cases) {
    const TFrequencyGrid grid = MakeFrequencyGrid(times, c.Request);
    EXPECT_EQ(grid.First, c.First) << c.Count;
    EXPECT_EQ(grid.Step, c.Step) << c.Count;
    EXPECT_EQ(grid.Count, c.Count);
    EXPECT_EQ(grid.Last(), 1 / c.Request.MinPeriod) << c.Count;
  }
}

}  // namespace
}  // namespace kurlo
