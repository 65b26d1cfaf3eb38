// SPDX-License-Identifier: GPL-3.0-or-later
// The Lomb–Scargle powers of the grid against a direct reference written here: at each checked
// frequency the weighted least-squares fit of one mean per band and a sinusoid is solved from
// its own normal equations in long double, and the power is 1 − χ²/χ²₀ from the residuals.
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/FrequencyGrid.h"
#include "analysis/LombScargle.h"
#include "analysis/PeriodSeries.h"
#include "tests/analysis/SyntheticStar.h"

namespace kurlo {
namespace {

using Real = long double;

// Solves a·x = b (n×n, row-major) by Gaussian elimination with partial pivoting.
std::vector<Real> Solve(std::vector<Real> a, std::vector<Real> b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    for (std::size_t c = 0; c < n; ++c) std::swap(a[col * n + c], a[pivot * n + c]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const Real factor = a[r * n + col] / a[col * n + col];
      for (std::size_t c = col; c < n; ++c) a[r * n + c] -= factor * a[col * n + c];
      b[r] -= factor * b[col];
    }
  }
  std::vector<Real> x(n);
  for (std::size_t r = n; r-- > 0;) {
    Real sum = b[r];
    for (std::size_t c = r + 1; c < n; ++c) sum -= a[r * n + c] * x[c];
    x[r] = sum / a[r * n + r];
  }
  return x;
}

// The power at f by the direct fit: parameters the band means, then a (cos) and b (sin).
double DirectPower(const TPeriodSeries& s, double f, int bands) {
  const std::size_t n = s.Size(), p = static_cast<std::size_t>(bands) + 2;
  const bool weighted = !s.Error.empty();
  const Real t0 = s.Time[0];
  std::vector<Real> ata(p * p, 0), aty(p, 0);
  std::vector<std::vector<Real>> rows(n, std::vector<Real>(p, 0));
  std::vector<Real> w(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Real phase = 2 * std::numbers::pi_v<Real> * static_cast<Real>(f) * (static_cast<Real>(s.Time[i]) - t0);
    auto& row = rows[i];
    row[bands > 1 ? s.Band[i] : 0] = 1;
    row[p - 2] = std::cos(phase);
    row[p - 1] = std::sin(phase);
    w[i] = weighted ? 1 / (static_cast<Real>(s.Error[i]) * s.Error[i]) : 1;
    for (std::size_t a = 0; a < p; ++a) {
      aty[a] += w[i] * row[a] * s.Magnitude[i];
      for (std::size_t b = 0; b < p; ++b) ata[a * p + b] += w[i] * row[a] * row[b];
    }
  }
  const std::vector<Real> x = Solve(ata, aty);
  // χ²₀: the bands' weighted means alone.
  std::vector<Real> sw(static_cast<std::size_t>(bands), 0), swy(static_cast<std::size_t>(bands), 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t b = bands > 1 ? s.Band[i] : 0;
    sw[b] += w[i];
    swy[b] += w[i] * s.Magnitude[i];
  }
  Real chi2 = 0, chi20 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Real model = 0;
    for (std::size_t a = 0; a < p; ++a) model += rows[i][a] * x[a];
    const std::size_t b = bands > 1 ? s.Band[i] : 0;
    chi2 += w[i] * (s.Magnitude[i] - model) * (s.Magnitude[i] - model);
    const Real r0 = s.Magnitude[i] - swy[b] / sw[b];
    chi20 += w[i] * r0 * r0;
  }
  return static_cast<double>(1 - chi2 / chi20);
}

struct TCase {
  std::size_t Points;
  std::size_t Frequencies;
  int Seasons;
  bool Errors;
  int Bands;
  std::size_t Checked;  // frequencies compared, spread over the grid
};

TEST(Periodogram, EveryPowerMatchesTheDirectFitTo1e9) {
  const TCase cases[] = {
      {10, 1000, 1, false, 1, 1000},
      {37, 20000, 2, true, 1, 2000},
      {300, 100000, 3, false, 1, 500},
      {1000, 54321, 3, true, 3, 300},
      {3000, 1000000, 3, true, 1, 150},
      {100000, 200000, 3, false, 1, 8},
  };
  for (const TCase& c : cases) {
    std::mt19937_64 random(c.Points);
    const auto times = test::SeasonTimes({.Count = c.Points, .Seasons = c.Seasons}, random);
    const auto series = test::Observe(times, [](double t) { return test::Sinusoid(t, 0.3712, 0.2); }, 0.05,
                                      c.Points + 1, c.Errors, c.Bands);
    const TFrequencyGrid grid = MakeFrequencyGrid(series.Time, {.MinPeriod = 0.05, .Frequencies = c.Frequencies});
    const std::vector<double> power = TLombScargle(series, c.Bands > 1).Power(grid);
    ASSERT_EQ(power.size(), c.Frequencies);
    double worst = 0;
    // The first and last frequencies, the strongest, and an even spread.
    std::vector<std::size_t> checked{0, grid.Count - 1,
                                     static_cast<std::size_t>(std::max_element(power.begin(), power.end()) - power.begin())};
    for (std::size_t i = 0; i < c.Checked; ++i) checked.push_back(std::min(grid.Count - 1, i * (grid.Count - 1) / c.Checked + i % 7));
    for (std::size_t k : checked) {
      const double expected = DirectPower(series, grid.At(k), c.Bands);
      worst = std::max(worst, std::abs(power[k] - expected));
      ASSERT_NEAR(power[k], expected, 1e-9) << c.Points << " points, frequency " << k << " of " << grid.Count;
    }
    std::printf("%zu points, %zu frequencies: largest difference %.2g\n", c.Points, c.Frequencies, worst);
  }
}

}  // namespace
}  // namespace kurlo
