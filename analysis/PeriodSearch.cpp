// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/PeriodSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "analysis/LombScargle.h"
#include "analysis/PhaseDispersion.h"

namespace kurlo {

namespace {

// The least of `objective` about `guess`, a grid point below its neighbours `step` away: the
// vertex of the parabola through the objective at guess − h, guess and guess + h, with h = step,
// then step/10, /100 and /1000 about each vertex found. Near a peak of a smooth periodogram the
// power is a parabola to the third order, so each round gains about two digits; 12 evaluations
// give the frequency far below the σ of any period.
double RefineMinimum(const std::function<double(double)>& objective, double guess, double step) {
  double x = guess;
  for (double h = step; h >= step / 1000; h /= 10) {
    const double below = objective(x - h), at = objective(x), above = objective(x + h);
    const double curvature = below - 2 * at + above;
    if (!(curvature > 0)) break;
    const double shift = 0.5 * h * (below - above) / curvature;
    x += std::clamp(shift, -h, h);
  }
  return x;
}

// θ's least in its valley, which is V-shaped and made of small steps (an observation changes bin
// at each): the vertex of the parabola fitted by least squares to θ at 201 frequencies over
// `width` about `guess`, or `guess` when the parabola has no minimum there.
double ValleyVertex(const TPhaseDispersion& dispersion, double guess, double width) {
  constexpr int Samples = 201;
  // Σ x^k and Σ x^k·θ for k = 0 … 4, with x in peak widths from the guess.
  double sx[5] = {}, sy[3] = {};
  for (int i = 0; i < Samples; ++i) {
    const double x = (i - (Samples - 1) / 2.0) / (Samples - 1);
    const double theta = dispersion.Theta(guess + x * width);
    if (std::isnan(theta)) return guess;
    double power = 1;
    for (int k = 0; k < 5; ++k, power *= x) {
      sx[k] += power;
      if (k < 3) sy[k] += power * theta;
    }
  }
  // Normal equations of θ ≈ c0 + c1·x + c2·x², by Cramer's rule.
  const double m[3][3] = {{sx[0], sx[1], sx[2]}, {sx[1], sx[2], sx[3]}, {sx[2], sx[3], sx[4]}};
  auto det = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  const double d = det(m);
  double c[3];
  for (int col = 0; col < 3; ++col) {
    double a[3][3];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) a[r][k] = k == col ? sy[r] : m[r][k];
    c[col] = det(a) / d;
  }
  if (!(c[2] > 0)) return guess;
  const double vertex = -c[1] / (2 * c[2]);
  return std::abs(vertex) <= 0.5 ? guess + vertex * width : guess;
}

}  // namespace

std::vector<std::size_t> StrongestPeaks(const std::vector<double>& power, const TFrequencyGrid& grid, bool lowest,
                                        std::size_t most) {
  auto stronger = [&](double a, double b) { return lowest ? a < b : a > b; };
  std::vector<std::size_t> extremes;
  for (std::size_t k = 1; k + 1 < power.size(); ++k) {
    const double p = power[k];
    if (std::isnan(p)) continue;
    if (!stronger(power[k - 1], p) && stronger(p, power[k + 1])) extremes.push_back(k);
  }
  std::sort(extremes.begin(), extremes.end(), [&](std::size_t a, std::size_t b) {
    return stronger(power[a], power[b]) || (power[a] == power[b] && a < b);
  });
  const double width = 1 / grid.Span;
  std::vector<std::size_t> kept;
  for (std::size_t k : extremes) {
    if (kept.size() >= most) break;
    const double f = grid.At(k);
    if (std::all_of(kept.begin(), kept.end(), [&](std::size_t j) { return std::abs(grid.At(j) - f) > width; }))
      kept.push_back(k);
  }
  return kept;
}

double BaluevFalseAlarm(double power, std::size_t observations, std::size_t means, double highest, double timeVariance) {
  const double nh = static_cast<double>(observations) - static_cast<double>(means);
  const double nk = nh - 2;
  if (!(nk > 1) || !(power >= 0)) return std::nan("");
  if (power >= 1) return 0;
  const double z = power;
  const double single = std::pow(1 - z, 0.5 * nk);
  const double gamma = std::sqrt(2 / nh) * std::exp(std::lgamma(nh / 2) - std::lgamma((nh - 1) / 2));
  const double w = highest * std::sqrt(4 * M_PI * timeVariance);
  const double tau = gamma * w * std::pow(1 - z, 0.5 * (nk - 1)) * std::sqrt(0.5 * nh * z);
  // 1 − (1 − single)·e^(−τ), kept exact when both are small.
  return -std::expm1(-tau) + single * std::exp(-tau);
}

TPeriodogram SearchPeriods(const TPeriodSeries& series, const TPeriodRequest& request) {
  TPeriodogram result;
  result.Grid = MakeFrequencyGrid(series.Time, request.Grid);
  const TFrequencyGrid& grid = result.Grid;
  const TLombScargle lombScargle(series, request.Multiband && request.Method == TPeriodMethod::LombScargle);
  const bool dispersion = request.Method == TPeriodMethod::PhaseDispersion;
  std::unique_ptr<TPhaseDispersion> phaseDispersion;
  if (dispersion) {
    phaseDispersion = std::make_unique<TPhaseDispersion>(series);
    result.Power = phaseDispersion->Theta(grid);
  } else {
    result.Power = lombScargle.Power(grid);
  }
  for (std::size_t k : StrongestPeaks(result.Power, grid, dispersion, request.Peaks)) {
    const double guess = grid.At(k);
    double frequency;
    if (dispersion)
      // A fifth of the peak width about the grid's least, which is within a twentieth of it with
      // the default oversampling, then again about the vertex.
      frequency = ValleyVertex(*phaseDispersion, ValleyVertex(*phaseDispersion, guess, 0.2 / grid.Span), 0.2 / grid.Span);
    else
      frequency = RefineMinimum([&](double f) { return -lombScargle.Fit(f).Power; }, guess, grid.Step);
    const TSinusoidFit fit = lombScargle.Fit(frequency);
    TPeriodPeak peak;
    peak.Frequency = frequency;
    peak.Period = 1 / frequency;
    peak.Power = dispersion ? phaseDispersion->Theta(frequency) : fit.Power;
    peak.FalseAlarm = dispersion ? std::nan("")
                                 : BaluevFalseAlarm(fit.Power, lombScargle.Observations(), lombScargle.Bands(),
                                                    grid.Last(), lombScargle.TimeVariance());
    peak.SigmaPeriod = fit.SigmaFrequency / (frequency * frequency);
    result.Peaks.push_back(peak);
  }
  // Refining may reorder two close in strength.
  std::stable_sort(result.Peaks.begin(), result.Peaks.end(), [&](const TPeriodPeak& a, const TPeriodPeak& b) {
    return dispersion ? a.Power < b.Power : a.Power > b.Power;
  });
  return result;
}

}  // namespace kurlo
