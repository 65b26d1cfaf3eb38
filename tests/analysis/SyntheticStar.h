// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic observations of variable stars for the period tests: seasons of nights sampled at
// random times, a light curve given as a function of time, and seeded Gaussian noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>

#include "analysis/PeriodSeries.h"

namespace kurlo::test {

struct TSampling {
  std::size_t Count = 1000;
  int Seasons = 1;             // each 120 nights long, a year apart: gaps of 245 days
  double NightHours = 6;       // the part of each night observed
  double Start = 2460000.6;    // JD
};

// `count` random times over the nights of the seasons.
inline std::vector<double> SeasonTimes(const TSampling& sampling, std::mt19937_64& random) {
  std::uniform_int_distribution<int> season(0, sampling.Seasons - 1), night(0, 119);
  std::uniform_real_distribution<double> hour(0, sampling.NightHours / 24);
  std::vector<double> times;
  for (std::size_t i = 0; i < sampling.Count; ++i)
    times.push_back(sampling.Start + 365.25 * season(random) + night(random) + hour(random));
  return times;
}

// The light curve at each time, plus noise of σ `noise` (the errors then given when `errors`,
// each σ drawn from 0.5 … 2 times `noise`), and bands 0 … bands−1 in turn, band b offset by
// 0.3·b magnitudes.
inline TPeriodSeries Observe(const std::vector<double>& times, const std::function<double(double)>& curve,
                             double noise, std::uint64_t seed, bool errors = false, int bands = 1) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> spread(0.5, 2.0);
  std::normal_distribution<double> gauss(0, 1);
  TPeriodSeries series;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double sigma = errors ? noise * spread(random) : noise;
    const auto band = static_cast<std::uint16_t>(i % static_cast<std::size_t>(bands));
    series.Time.push_back(times[i]);
    series.Magnitude.push_back(curve(times[i]) + 0.3 * band + sigma * gauss(random));
    if (errors) series.Error.push_back(sigma);
    series.Band.push_back(band);
  }
  return series;
}

inline double Sinusoid(double t, double period, double amplitude, double epoch = 2460000.0) {
  return 12 + amplitude * std::sin(2 * std::numbers::pi * (t - epoch) / period);
}

}  // namespace kurlo::test
