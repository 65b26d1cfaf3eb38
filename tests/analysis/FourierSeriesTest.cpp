// SPDX-License-Identifier: GPL-3.0-or-later
// The Fourier series of a folded curve on curves whose coefficients, extremes and scatter are
// known in closed form.
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/FourierSeries.h"
#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

constexpr double Period = 0.61, Epoch = 2460100.2;

struct TCurve {
  const char* Name;
  double Mean;
  std::vector<double> Cos, Sin;  // per harmonic
  int Harmonics;                 // fitted
  double MaximumPhase, MinimumPhase, Amplitude;  // of the true curve, worked out by hand
};

double Value(const TCurve& c, double phase) {
  double v = c.Mean;
  for (std::size_t h = 0; h < c.Cos.size(); ++h) {
    const double a = 2 * std::numbers::pi * static_cast<double>(h + 1) * phase;
    v += c.Cos[h] * std::cos(a) + c.Sin[h] * std::sin(a);
  }
  return v;
}

TEST(FourierSeries, CoefficientsExtremesAndScatterOfKnownCurves) {
  const TCurve curves[] = {
      // 12 + 0.3·sin 2πφ: brightest (least magnitude) at φ = 3/4, faintest at 1/4, range 0.6.
      {"sine", 12, {0}, {0.3}, 1, 0.75, 0.25, 0.6},
      // The same fitted with 4 harmonics: the higher ones come out zero.
      {"sine, 4 harmonics", 12, {0}, {0.3}, 4, 0.75, 0.25, 0.6},
      // 11 − 0.4·cos 2πφ + 0.05·cos 4πφ: m'(φ) ∝ sin 2πφ·(0.4 − 0.2·cos 2πφ), extremes at 0
      // and 1/2 only: m(0) = 10.65, m(1/2) = 11.45.
      {"two harmonics", 11, {-0.4, 0.05}, {0, 0}, 3, 0.0, 0.5, 0.8},
  };
  for (const TCurve& c : curves) {
    for (double noise : {0.0, 0.02}) {
      std::mt19937_64 random(5);
      std::uniform_real_distribution<double> day(0, 80);
      std::normal_distribution<double> gauss(0, noise > 0 ? noise : 1);
      TPeriodSeries series;
      for (int i = 0; i < 4000; ++i) {
        const double t = Epoch + day(random);
        series.Time.push_back(t);
        series.Magnitude.push_back(Value(c, PhaseOf(t, Epoch, Period)) + (noise > 0 ? gauss(random) : 0));
      }
      const TFourierFit fit = FitFourierSeries(series, Period, Epoch, c.Harmonics);
      const double tolerance = noise > 0 ? 5 * noise / std::sqrt(2000.0) : 1e-10;
      EXPECT_NEAR(fit.Mean, c.Mean, tolerance) << c.Name;
      ASSERT_EQ(fit.Cos.size(), static_cast<std::size_t>(c.Harmonics));
      for (std::size_t h = 0; h < fit.Cos.size(); ++h) {
        EXPECT_NEAR(fit.Cos[h], h < c.Cos.size() ? c.Cos[h] : 0, tolerance) << c.Name << " a" << h + 1;
        EXPECT_NEAR(fit.Sin[h], h < c.Sin.size() ? c.Sin[h] : 0, tolerance) << c.Name << " b" << h + 1;
      }
      // Phases on the circle.
      auto phaseGap = [](double a, double b) { return std::abs(std::remainder(a - b, 1.0)); };
      EXPECT_LT(phaseGap(fit.PhaseOfMaximum, c.MaximumPhase), noise > 0 ? 0.01 : 1e-6) << c.Name;
      EXPECT_LT(phaseGap(fit.PhaseOfMinimum, c.MinimumPhase), noise > 0 ? 0.01 : 1e-6) << c.Name;
      EXPECT_NEAR(fit.Amplitude, c.Amplitude, noise > 0 ? 0.01 : 1e-9) << c.Name;
      EXPECT_NEAR(fit.ResidualSigma, noise, noise > 0 ? 0.05 * noise : 1e-9) << c.Name;
    }
  }
}

TEST(FourierSeries, TooFewOrBunchedObservationsAreRefused) {
  TPeriodSeries few;
  for (int i = 0; i < 6; ++i) few.Time.push_back(Epoch + 0.1 * i), few.Magnitude.push_back(12 + 0.01 * i);
  TPeriodSeries bunched;  // every observation at one of two phases
  for (int i = 0; i < 100; ++i) bunched.Time.push_back(Epoch + Period * (i / 2) + 0.3 * (i % 2)), bunched.Magnitude.push_back(12);
  struct TCase {
    const TPeriodSeries* Series;
    double Period;
    int Harmonics;
    const char* Message;
  };
  const TCase cases[] = {
      {&few, Period, 3, "A Fourier series of 3 harmonics needs at least 8 observations; there are 6."},
      {&few, Period, 11, "The number of harmonics, 11, is not between 1 and 10."},
      {&few, 0, 1, "The period is not a positive number."},
      {&bunched, Period, 2, "The observations do not cover enough of the cycle for a Fourier series of 2 harmonics."},
  };
  for (const TCase& c : cases) {
    try {
      FitFourierSeries(*c.Series, c.Period, Epoch, c.Harmonics);
      ADD_FAILURE() << c.Message;
    } catch (const EInvalidOp& error) {
      EXPECT_EQ(error.Message(), c.Message);
    }
  }
}

}  // namespace
}  // namespace kurlo
