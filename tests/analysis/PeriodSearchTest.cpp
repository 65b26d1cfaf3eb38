// SPDX-License-Identifier: GPL-3.0-or-later
// Period searches on synthetic stars whose periods are known, the honesty of the period's σ,
// the false-alarm probability against Baluev's formula evaluated here, and the messages for
// input that gives no periodogram.
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PeriodSearch.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"
#include "tests/analysis/SyntheticStar.h"

namespace kurlo {
namespace {

double Frac(double x) { return x - std::floor(x); }

// An RR Lyrae-like curve: a rise of 1 mag in 0.15 of the cycle, a slow decline in the rest.
double Sawtooth(double t, double period) {
  const double phase = Frac((t - 2460000.0) / period);
  return phase < 0.15 ? 12.5 - phase / 0.15 : 11.5 + (phase - 0.15) / 0.85;
}

// An eclipsing binary: a primary eclipse 0.8 mag deep and a secondary 0.2 mag deep half a
// cycle later, each a Gaussian 0.06 of the cycle wide.
double Eclipses(double t, double period) {
  const double phase = Frac((t - 2460000.0) / period);
  auto dip = [&](double centre) {
    double d = phase - centre;
    d -= std::round(d);
    return std::exp(-(d / 0.06) * (d / 0.06));
  };
  return 11 + 0.8 * dip(0) + 0.2 * dip(0.5);
}

struct TStar {
  const char* Name;
  std::function<double(double)> Curve;
  TPeriodMethod Method;
  std::vector<double> Periods;  // each must be among the peaks
  double FirstPeriod;           // the strongest peak
};

TEST(PeriodSearch, SyntheticStarsGiveTheirPeriodsTo1e4) {
  const TStar stars[] = {
      {"sinusoid", [](double t) { return test::Sinusoid(t, 0.3712, 0.2); }, TPeriodMethod::LombScargle, {0.3712}, 0.3712},
      {"RR Lyrae", [](double t) { return Sawtooth(t, 0.5668); }, TPeriodMethod::LombScargle, {0.5668}, 0.5668},
      {"RR Lyrae, dispersion", [](double t) { return Sawtooth(t, 0.5668); }, TPeriodMethod::PhaseDispersion, {0.5668}, 0.5668},
      // A sinusoid fits both eclipses of a cycle at once: its peak is at half the period.
      {"eclipsing binary", [](double t) { return Eclipses(t, 0.8123); }, TPeriodMethod::LombScargle, {0.8123 / 2},
       0.8123 / 2},
      {"eclipsing binary, dispersion", [](double t) { return Eclipses(t, 0.8123); }, TPeriodMethod::PhaseDispersion,
       {0.8123}, 0.8123},
      {"two-period delta Scuti",
       [](double t) { return test::Sinusoid(t, 0.0721, 0.05) + test::Sinusoid(t, 0.0937, 0.03, 2460000.013) - 12; },
       TPeriodMethod::LombScargle, {0.0721, 0.0937}, 0.0721},
  };
  for (const TStar& star : stars) {
    std::mt19937_64 random(11);
    const auto times = test::SeasonTimes({.Count = 1000}, random);
    const TPeriodSeries series = test::Observe(times, star.Curve, 0.01, 12);
    TPeriodRequest request;
    request.Method = star.Method;
    request.Grid.MinPeriod = 0.05;
    const TPeriodogram result = SearchPeriods(series, request);
    ASSERT_FALSE(result.Peaks.empty()) << star.Name;
    EXPECT_NEAR(result.Peaks[0].Period / star.FirstPeriod, 1, 1e-4) << star.Name << ": " << result.Peaks[0].Period;
    for (double period : star.Periods) {
      bool found = false;
      for (const TPeriodPeak& peak : result.Peaks) found = found || std::abs(peak.Period / period - 1) < 1e-4;
      EXPECT_TRUE(found) << star.Name << ": no peak at " << period;
    }
    EXPECT_LE(result.Peaks.size(), 10u);
    for (const TPeriodPeak& peak : result.Peaks) EXPECT_DOUBLE_EQ(peak.Period, 1 / peak.Frequency);
  }
}

TEST(PeriodSearch, SigmaOfThePeriodIsHonestOverSeededSimulations) {
  // About 68 % of the found periods should lie within 1 σ of the true one; with 400 trials the
  // share's own scatter is 2.3 %. Seasonal gaps, with and without errors.
  constexpr int Trials = 400;
  for (bool errors : {false, true}) {
    int within = 0;
    for (int seed = 1; seed <= Trials; ++seed) {
      std::mt19937_64 random(static_cast<std::uint64_t>(seed));
      const auto times = test::SeasonTimes({.Count = 150, .Seasons = 2}, random);
      const TPeriodSeries series =
          test::Observe(times, [](double t) { return test::Sinusoid(t, 0.41237, 0.1); }, 0.08, 1000 + seed, errors);
      TPeriodRequest request;
      request.Grid = {.MinPeriod = 0.39, .MaxPeriod = 0.43};
      request.Peaks = 1;
      const TPeriodPeak peak = SearchPeriods(series, request).Peaks.at(0);
      if (std::abs(peak.Period - 0.41237) <= peak.SigmaPeriod) ++within;
    }
    const double share = static_cast<double>(within) / Trials;
    std::printf("errors %d: %.1f %% within 1 sigma\n", errors, 100 * share);
    EXPECT_GE(share, 0.60) << "errors " << errors;
    EXPECT_LE(share, 0.76) << "errors " << errors;
  }
}

// Baluev (2008), as the standard normalisation writes it, for N observations and one mean:
//   FAP(Z) = 1 − (1 − (1 − Z)^((N−3)/2)) · exp(−τ),
//   τ = γ(N−1) · f_max · sqrt(4π·Var t) · (1 − Z)^((N−4)/2) · sqrt((N−1)·Z/2),
//   γ(n) = sqrt(2/n) · Γ(n/2) / Γ((n−1)/2),
// Var t the variance of the times weighted by 1/σ² (equal weights without errors).
long double Baluev(long double z, const TPeriodSeries& s, long double fmax) {
  const long double n = s.Size();
  long double sw = 0, st = 0, stt = 0;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    const long double w = s.Error.empty() ? 1 : 1 / ((long double)s.Error[i] * s.Error[i]);
    const long double t = s.Time[i] - s.Time[0];
    sw += w, st += w * t, stt += w * t * t;
  }
  const long double var = stt / sw - (st / sw) * (st / sw);
  const long double gamma = std::sqrt(2 / (n - 1)) * std::tgamma((n - 1) / 2) / std::tgamma((n - 2) / 2);
  const long double tau = gamma * fmax * std::sqrt(4 * std::numbers::pi_v<long double> * var) *
                          std::pow(1 - z, (n - 4) / 2) * std::sqrt((n - 1) * z / 2);
  return 1 - (1 - std::pow(1 - z, (n - 3) / 2)) * std::exp(-tau);
}

TEST(PeriodSearch, FalseAlarmProbabilityIsBaluevs) {
  struct TCase {
    std::size_t Points;
    double Amplitude;
    bool Errors;
  };
  // From a clear detection to pure noise.
  const TCase cases[] = {{40, 0.05, false}, {60, 0.02, true}, {100, 0.0, false}, {150, 0.01, true}};
  for (const TCase& c : cases) {
    std::mt19937_64 random(c.Points);
    const auto times = test::SeasonTimes({.Count = c.Points}, random);
    const TPeriodSeries series =
        test::Observe(times, [&](double t) { return test::Sinusoid(t, 0.6, c.Amplitude); }, 0.02, 5, c.Errors);
    const TPeriodogram result = SearchPeriods(series, {});
    for (const TPeriodPeak& peak : result.Peaks) {
      const double expected = static_cast<double>(Baluev(peak.Power, series, result.Grid.Last()));
      EXPECT_NEAR(peak.FalseAlarm, expected, 1e-9 + 1e-7 * expected) << c.Points << " points, power " << peak.Power;
    }
  }
}

TEST(PeriodSearch, InputThatGivesNoPeriodogramIsRefusedWithAClearMessage) {
  std::mt19937_64 random(3);
  const auto times = test::SeasonTimes({.Count = 200}, random);
  const TPeriodSeries good = test::Observe(times, [](double t) { return test::Sinusoid(t, 0.5, 0.1); }, 0.01, 4);
  TPeriodSeries three = good;
  three.Time.resize(3), three.Magnitude.resize(3);
  TPeriodSeries sameTime = good;
  for (double& t : sameTime.Time) t = 2460000.5;
  TPeriodSeries flat = good;
  for (double& m : flat.Magnitude) m = 12;
  struct TCase {
    const char* Name;
    const TPeriodSeries* Series;
    TPeriodRequest Request;
    std::string Message;
  };
  const TCase cases[] = {
      {"three points", &three, {}, "A period search needs at least 4 observations; there are 3."},
      {"one time", &sameTime, {}, "All observations have the same time: there is no period to search."},
      {"flat", &flat, {}, "All magnitudes are the same: there is no variation to search."},
      {"periods reversed", &good, {.Grid = {.MinPeriod = 2, .MaxPeriod = 1}}, "The least period, 2 d, is not below the greatest, 1 d."},
      {"periods equal", &good, {.Grid = {.MinPeriod = 1, .MaxPeriod = 1}}, "The least period, 1 d, is not below the greatest, 1 d."},
      {"negative period", &good, {.Grid = {.MinPeriod = -1}}, "The least period, -1 d, is not a positive number."},
      {"one frequency", &good, {.Grid = {.Frequencies = 1}}, "A periodogram needs at least 2 frequencies."},
  };
  for (const TCase& c : cases) {
    for (TPeriodMethod method : {TPeriodMethod::LombScargle, TPeriodMethod::PhaseDispersion}) {
      TPeriodRequest request = c.Request;
      request.Method = method;
      try {
        SearchPeriods(*c.Series, request);
        ADD_FAILURE() << c.Name << ": no error";
      } catch (const EInvalidOp& error) {
        EXPECT_EQ(error.Message(), c.Message) << c.Name;
      }
    }
  }
}

TEST(PeriodSearch, GridBeyondTheMemoryRuleIsRefusedBeforeItIsEvaluated) {
  std::mt19937_64 random(3);
  const auto times = test::SeasonTimes({.Count = 100}, random);
  const TPeriodSeries series = test::Observe(times, [](double t) { return test::Sinusoid(t, 0.5, 0.1); }, 0.01, 4);
  SetAvailableMemoryProbe([] { return std::uint64_t{1} << 30; });  // 1 GiB: 896 MiB to spare
  for (TPeriodMethod method : {TPeriodMethod::LombScargle, TPeriodMethod::PhaseDispersion}) {
    TPeriodRequest request;
    request.Method = method;
    request.Grid.Frequencies = 200'000'000;
    try {
      SearchPeriods(series, request);
      ADD_FAILURE() << "no error";
    } catch (const EOutOfMemory& error) {
      EXPECT_NE(error.Message().find("A periodogram of 200,000,000 frequencies needs about"), std::string::npos)
          << error.Message();
    }
  }
  SetAvailableMemoryProbe({});
}

}  // namespace
}  // namespace kurlo
