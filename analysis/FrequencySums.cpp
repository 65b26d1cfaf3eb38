// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FrequencySums.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <numbers>

#include "platform/runtime/AllCores.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

constexpr int Spread = 13;  // grid steps each side of a term

// FFTW's planner and its thread settings are not thread-safe; only fftw_execute is.
std::mutex& PlannerMutex() {
  static std::mutex mutex;
  return mutex;
}

// The least n ≥ target whose prime factors are 2, 3, 5 and 7 (FFTW's fastest sizes).
std::size_t SmoothSize(std::size_t target) {
  std::size_t best = std::size_t{1} << 62;
  for (std::size_t p2 = 1; p2 < 2 * target + 2; p2 *= 2)
    for (std::size_t p3 = p2; p3 < 2 * target + 2; p3 *= 3)
      for (std::size_t p5 = p3; p5 < 2 * target + 2; p5 *= 5)
        for (std::size_t p7 = p5; p7 < 2 * target + 2; p7 *= 7)
          if (p7 >= target) best = std::min(best, p7);
  return best;
}

std::size_t GridSize(std::size_t count) { return SmoothSize(std::max<std::size_t>(2 * count, 4 * Spread)); }

double Frac(double x) { return x - std::floor(x); }

struct TFree {
  void operator()(fftw_complex* p) const { fftw_free(p); }
};

}  // namespace

struct TFrequencySums::TGrids {
  std::size_t Count = 0, Size = 0, Centre = 0;
  double Tau = 0, Scale = 0;
  std::vector<std::unique_ptr<fftw_complex[], TFree>> Grid;
};

double TFrequencySums::Bytes(std::size_t requests, std::size_t count) {
  return static_cast<double>(requests) * 16.0 * static_cast<double>(GridSize(count));
}

TFrequencySums::~TFrequencySums() = default;

TFrequencySums::TFrequencySums(std::span<const double> times, std::span<const TSumRequest> requests, std::size_t count)
    : Grids_(std::make_unique<TGrids>()) {
  TGrids& g = *Grids_;
  g.Count = count;
  if (count == 0) return;
  const std::size_t n = g.Size = GridSize(count);
  const double nd = static_cast<double>(n);
  const double h = 2 * std::numbers::pi / nd;
  const double ratio = nd / static_cast<double>(count);
  const double modes = static_cast<double>(count);
  // The Gaussian exp(−x²/4τ) whose truncation and aliasing errors are equal (Greengard & Lee).
  g.Tau = std::numbers::pi * Spread / (modes * modes * ratio * (ratio - 0.5));
  g.Scale = h / std::sqrt(4 * std::numbers::pi * g.Tau);
  // Modes k − centre run from −count/2 to about count/2, about zero, where the Gaussian's
  // transform is largest; the centre frequency's phase goes into the terms.
  g.Centre = count / 2;
  const double tau = g.Tau;

  for (std::size_t v = 0; v < requests.size(); ++v) {
    g.Grid.emplace_back(fftw_alloc_complex(n));
    if (!g.Grid.back()) throw EOutOfMemory(Translatable("Periods", "There is not enough memory for the periodogram."));
  }
  // Zeroed on all cores: the first touch of the pages is most of the cost.
  RunOnAllCores(requests.size() * n, 1 << 16, [&](std::size_t begin, std::size_t end) {
    while (begin < end) {
      const std::size_t v = begin / n, first = begin % n, last = std::min(n, first + (end - begin));
      std::memset(g.Grid[v].get() + first, 0, (last - first) * sizeof(fftw_complex));
      begin += last - first;
    }
  });

  std::array<double, 2 * Spread> e3{};
  for (int l = -Spread + 1; l <= Spread; ++l) e3[static_cast<std::size_t>(l + Spread - 1)] = std::exp(-(l * h) * (l * h) / (4 * tau));
  // Each request's grid is spread on a core of its own.
  RunOnAllCores(requests.size(), 1, [&](std::size_t begin, std::size_t end) {
    std::array<double, 2 * Spread> weights{};
    for (std::size_t v = begin; v < end; ++v) {
      const TSumRequest& request = requests[v];
      const double centreFrequency = request.First + static_cast<double>(g.Centre) * request.Step;
      fftw_complex* grid = g.Grid[v].get();
      for (std::size_t j = 0; j < times.size(); ++j) {
        const double a = request.Amplitudes[j];
        if (a == 0) continue;
        const double xi = Frac(request.Step * times[j]) * nd;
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
        const double re = a * std::cos(phase), im = a * std::sin(phase);
        std::size_t m = (m0 + n - static_cast<std::size_t>(Spread - 1)) % n;
        for (std::size_t l = 0; l < 2 * Spread; ++l) {
          grid[m][0] += re * weights[l];
          grid[m][1] += im * weights[l];
          if (++m == n) m = 0;
        }
      }
    }
  });

  // One transform after another, each on all cores (one, when called from inside a block).
  fftw_plan plan;
  {
    std::lock_guard lock(PlannerMutex());
    static const bool threads = fftw_init_threads() != 0;
    if (threads) fftw_plan_with_nthreads(InParallelBlock() || n < (1 << 15) ? 1 : static_cast<int>(CoreCount()));
    plan = fftw_plan_dft_1d(static_cast<int>(n), g.Grid[0].get(), g.Grid[0].get(), FFTW_BACKWARD, FFTW_ESTIMATE);
  }
  if (!plan) throw EOutOfMemory(Translatable("Periods", "There is not enough memory for the periodogram."));
  for (auto& grid : g.Grid) fftw_execute_dft(plan, grid.get(), grid.get());
  {
    std::lock_guard lock(PlannerMutex());
    fftw_destroy_plan(plan);
  }
}

void TFrequencySums::At(std::size_t k, std::complex<double>* out) const {
  const TGrids& g = *Grids_;
  const double mode = static_cast<double>(k) - static_cast<double>(g.Centre);
  const double factor = g.Scale * std::exp(mode * mode * g.Tau);
  const std::size_t index = k >= g.Centre ? k - g.Centre : g.Size - (g.Centre - k);
  for (std::size_t v = 0; v < g.Grid.size(); ++v) {
    const fftw_complex& value = g.Grid[v][index];
    out[v] = {value[0] * factor, value[1] * factor};
  }
}

}  // namespace kurlo
