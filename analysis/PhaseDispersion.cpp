// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/PhaseDispersion.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "platform/runtime/AllCores.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"

namespace kurlo {

namespace {

constexpr int Bins = 10;
constexpr int Covers = 2;

}  // namespace

TPhaseDispersion::TPhaseDispersion(const TPeriodSeries& series) {
  const std::size_t n = series.Size();
  if (n < 4)
    throw EInvalidOp(Translatable("Periods", "A period search needs at least 4 observations; there are %1.")
                         .Arg(static_cast<std::int64_t>(n)));
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(series.Time[i]) || !std::isfinite(series.Magnitude[i]))
      throw EInvalidOp(Translatable("Periods", "An observation's time or magnitude is not a number."));
    mean += series.Magnitude[i];
  }
  mean /= static_cast<double>(n);
  Times_.resize(n);
  Residuals_.resize(n);
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Times_[i] = series.Time[i] - series.Time[0];
    Residuals_[i] = series.Magnitude[i] - mean;
    squares += Residuals_[i] * Residuals_[i];
  }
  Variance_ = squares / static_cast<double>(n - 1);
  if (std::all_of(series.Magnitude.begin(), series.Magnitude.end(), [&](double m) { return m == series.Magnitude[0]; }))
    throw EInvalidOp(Translatable("Periods", "All magnitudes are the same: there is no variation to search."));
}

double TPhaseDispersion::Theta(double frequency) const {
  std::array<double, Bins * Covers> count{}, sum{}, squares{};
  for (std::size_t i = 0; i < Times_.size(); ++i) {
    const double cycles = frequency * Times_[i];
    const double phase = (cycles - std::floor(cycles)) * Bins;  // 0 … 10, in bins
    const double r = Residuals_[i];
    for (int c = 0; c < Covers; ++c) {
      // Cover c's bins start c/Covers of a bin later.
      double shifted = phase - static_cast<double>(c) / Covers;
      if (shifted < 0) shifted += Bins;
      int bin = static_cast<int>(shifted);
      if (bin >= Bins) bin = Bins - 1;
      const std::size_t slot = static_cast<std::size_t>(c * Bins + bin);
      count[slot] += 1;
      sum[slot] += r;
      squares[slot] += r * r;
    }
  }
  double within = 0, freedom = 0;
  for (std::size_t j = 0; j < count.size(); ++j) {
    if (count[j] < 2) continue;
    within += squares[j] - sum[j] * sum[j] / count[j];
    freedom += count[j] - 1;
  }
  if (!(freedom > 0)) return std::nan("");
  return within / freedom / Variance_;
}

std::vector<double> TPhaseDispersion::Theta(const TFrequencyGrid& grid) const {
  RequireMemory(8 * static_cast<std::uint64_t>(grid.Count),
                Translatable("Periods", "A periodogram of %1 frequencies").Arg(FormatCount(grid.Count)));
  std::vector<double> theta(grid.Count);
  RunOnAllCores(grid.Count, 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) theta[k] = Theta(grid.At(k));
  });
  return theta;
}

}  // namespace kurlo
