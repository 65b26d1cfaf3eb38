// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FrequencySums.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

#include "platform/runtime/AllCores.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr int Spread = 13;  // grid steps each side of a term

// FFTW's planner is not thread-safe; only fftw_execute is.
std::mutex& PlannerMutex() {
  static std::mutex mutex;
  return mutex;
}

// The least even n ≥ target whose prime factors are 2, 3, 5 and 7 (FFTW's fastest sizes).
std::size_t SmoothSize(std::size_t target) {
  std::size_t best = std::size_t{1} << 62;
  for (std::size_t p2 = 2; p2 < 2 * target + 2; p2 *= 2)
    for (std::size_t p3 = p2; p3 < 2 * target + 2; p3 *= 3)
      for (std::size_t p5 = p3; p5 < 2 * target + 2; p5 *= 5)
        for (std::size_t p7 = p5; p7 < 2 * target + 2; p7 *= 7)
          if (p7 >= target) best = std::min(best, p7);
  return best;
}

struct TFree {
  void operator()(fftw_complex* p) const { fftw_free(p); }
};
using TGrid = std::unique_ptr<fftw_complex[], TFree>;

double Frac(double x) { return x - std::floor(x); }

}  // namespace

double FrequencySumsBytes(std::size_t vectors, std::size_t count) {
  const double n = static_cast<double>(SmoothSize(std::max<std::size_t>(2 * count, 4 * Spread)));
  return static_cast<double>(vectors) * (16.0 * static_cast<double>(count) + 16.0 * n);
}

std::vector<std::complex<double>> FrequencySums(std::span<const double> times,
                                                std::span<const std::span<const double>> amplitudes,
                                                double first, double step, std::size_t count) {
  const std::size_t vectors = amplitudes.size();
  std::vector<std::complex<double>> sums(vectors * count);
  if (count == 0 || vectors == 0) return sums;
  const std::size_t n = SmoothSize(std::max<std::size_t>(2 * count, 4 * Spread));
  const double nd = static_cast<double>(n);
  const double h = 2 * std::numbers::pi / nd;
  const double ratio = nd / static_cast<double>(count);
  const double modes = static_cast<double>(count);
  // The Gaussian exp(−x²/4τ) whose truncation and aliasing errors are equal (Greengard & Lee).
  const double tau = std::numbers::pi * Spread / (modes * modes * ratio * (ratio - 0.5));
  // Modes k − centre run from −count/2 to about count/2, about zero, where the Gaussian's
  // transform is largest; the centre frequency's phase goes into the terms.
  const std::size_t centre = count / 2;
  const double centreFrequency = first + static_cast<double>(centre) * step;

  std::vector<TGrid> grids;
  for (std::size_t v = 0; v < vectors; ++v) {
    grids.emplace_back(fftw_alloc_complex(n));
    if (!grids.back()) throw EOutOfMemory(Translatable("Periods", "There is not enough memory for the periodogram."));
    std::fill_n(reinterpret_cast<double*>(grids.back().get()), 2 * n, 0.0);
  }

  std::array<double, 2 * Spread> e3{};
  for (int l = -Spread + 1; l <= Spread; ++l) e3[static_cast<std::size_t>(l + Spread - 1)] = std::exp(-(l * h) * (l * h) / (4 * tau));
  std::array<double, 2 * Spread> weights{};
  for (std::size_t j = 0; j < times.size(); ++j) {
    const double xi = Frac(step * times[j]) * nd;
    double m0d = std::floor(xi);
    if (m0d >= nd) m0d = 0;
    const double d = (xi - m0d) * h;
    const auto m0 = static_cast<std::size_t>(m0d);
    const double e1 = std::exp(-d * d / (4 * tau));
    const double e2 = std::exp(d * h / (2 * tau));
    // weights[l + Spread − 1] = exp(−(d − l·h)²/4τ) = e1 · e2^l · e3[l]
    double up = e1, down = e1;
    weights[Spread - 1] = e1 * e3[Spread - 1];
    for (int l = 1; l <= Spread; ++l) {
      up *= e2;
      weights[static_cast<std::size_t>(Spread - 1 + l)] = up * e3[static_cast<std::size_t>(Spread - 1 + l)];
      if (l < Spread) {
        down /= e2;
        weights[static_cast<std::size_t>(Spread - 1 - l)] = down * e3[static_cast<std::size_t>(Spread - 1 - l)];
      }
    }
    const double phase = 2 * std::numbers::pi * Frac(centreFrequency * times[j]);
    const double c = std::cos(phase), s = std::sin(phase);
    // First grid index of the spread, m0 − Spread + 1, taken modulo n.
    std::size_t m = (m0 + n - static_cast<std::size_t>(Spread - 1) % n) % n;
    for (std::size_t v = 0; v < vectors; ++v) {
      const double a = amplitudes[v][j];
      if (a == 0) continue;
      const double re = a * c, im = a * s;
      fftw_complex* grid = grids[v].get();
      std::size_t g = m;
      for (std::size_t l = 0; l < 2 * Spread; ++l) {
        grid[g][0] += re * weights[l];
        grid[g][1] += im * weights[l];
        if (++g == n) g = 0;
      }
    }
  }

  fftw_plan plan;
  {
    std::lock_guard lock(PlannerMutex());
    plan = fftw_plan_dft_1d(static_cast<int>(n), grids[0].get(), grids[0].get(), FFTW_BACKWARD, FFTW_ESTIMATE);
  }
  if (!plan) throw EOutOfMemory(Translatable("Periods", "There is not enough memory for the periodogram."));
  RunOnAllCores(vectors, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t v = begin; v < end; ++v) fftw_execute_dft(plan, grids[v].get(), grids[v].get());
  });
  {
    std::lock_guard lock(PlannerMutex());
    fftw_destroy_plan(plan);
  }

  const double scale = h / std::sqrt(4 * std::numbers::pi * tau);
  RunOnAllCores(count, 1 << 15, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      const double mode = static_cast<double>(k) - static_cast<double>(centre);
      const double factor = scale * std::exp(mode * mode * tau);
      const std::size_t g = k >= centre ? k - centre : n - (centre - k);
      for (std::size_t v = 0; v < vectors; ++v) {
        const fftw_complex& value = grids[v][g];
        sums[v * count + k] = {value[0] * factor, value[1] * factor};
      }
    }
  });
  return sums;
}

}  // namespace kurlo
