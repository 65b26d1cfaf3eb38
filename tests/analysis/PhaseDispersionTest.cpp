// SPDX-License-Identifier: GPL-3.0-or-later
// θ of phase dispersion minimisation against the statistic worked out in the test from its
// definition: the observations put into the ten bins of each of the two covers by their phase,
// each bin's sample variance, the pooled s² = Σ(n_j − 1)·s_j² / (Σn_j − M) over the M bins of two
// or more, and σ² the sample variance of every magnitude.
#include "analysis/PhaseDispersion.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace kurlo {
namespace {

double SampleVariance(const std::vector<double>& values) {
  double mean = 0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  return squares / static_cast<double>(values.size() - 1);
}

double ThetaByDefinition(const TPeriodSeries& series, double frequency) {
  std::vector<std::vector<double>> bins(20);
  for (std::size_t i = 0; i < series.Size(); ++i) {
    const double cycles = frequency * (series.Time[i] - series.Time[0]);
    const double phase = cycles - std::floor(cycles);
    bins[static_cast<std::size_t>(phase * 10)].push_back(series.Magnitude[i]);       // 0.0, 0.1, … 0.9
    const double late = phase < 0.05 ? phase + 1 : phase;                            // 0.05, 0.15, … 0.95
    bins[10 + static_cast<std::size_t>((late - 0.05) * 10)].push_back(series.Magnitude[i]);
  }
  double pooled = 0, freedom = 0;
  for (const std::vector<double>& bin : bins) {
    if (bin.size() < 2) continue;
    pooled += static_cast<double>(bin.size() - 1) * SampleVariance(bin);
    freedom += static_cast<double>(bin.size() - 1);
  }
  return pooled / freedom / SampleVariance(series.Magnitude);
}

TEST(PhaseDispersion, ThetaIsTheDefinitionsStatistic) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> day(0, 30), scatter(-0.05, 0.05);
  for (std::size_t n : {12u, 25u, 400u}) {
    TPeriodSeries series;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = 2461300.5 + day(random);
      series.Time.push_back(t);
      series.Magnitude.push_back(12 + 0.3 * std::sin(2 * M_PI * t / 0.6123) + scatter(random));
    }
    const TPhaseDispersion dispersion(series);
    for (double frequency : {1 / 0.6123, 0.37, 2.9, 7.77}) {
      const double expected = ThetaByDefinition(series, frequency);
      EXPECT_NEAR(dispersion.Theta(frequency), expected, 1e-12 * expected) << n << " observations at " << frequency;
    }
  }
}

}  // namespace
}  // namespace kurlo
