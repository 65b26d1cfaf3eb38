// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/FourierSeries.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// cos 2πhφ and sin 2πhφ for h = 1 … n by the angle-sum recurrence from h = 1.
void Harmonics(double phase, int n, double* c, double* s) {
  // Only one cosine and sine pair is computed per phase. Higher harmonics come from cos(h+1)x =
  // cos hx·cos x − sin hx·sin x and the matching sine sum.
  const double c1 = std::cos(2 * std::numbers::pi * phase), s1 = std::sin(2 * std::numbers::pi * phase);
  c[0] = c1;
  s[0] = s1;
  for (int h = 1; h < n; ++h) {
    c[h] = c[h - 1] * c1 - s[h - 1] * s1;
    s[h] = s[h - 1] * c1 + c[h - 1] * s1;
  }
}

// The least of m(φ) (or the greatest, when `greatest`): a search on 4,000 phases, then golden
// sections about the best.
double ExtremePhase(const TFourierFit& fit, bool greatest) {
  // Negating the value lets the one minimum search find the greatest magnitude as well.
  auto value = [&](double phase) { return greatest ? -fit.At(phase) : fit.At(phase); };
  constexpr int Steps = 4000;
  int best = 0;
  double bestValue = value(0);
  for (int i = 1; i < Steps; ++i) {
    const double v = value(static_cast<double>(i) / Steps);
    if (v < bestValue) bestValue = v, best = i;
  }
  // The bracket is the best grid phase ± one step. At best = 0 it starts at −1/4000, which works
  // because At is periodic and the result is wrapped at the end.
  double a = (best - 1.0) / Steps, b = (best + 1.0) / Steps;
  // The golden ratio, about 0.618. Sixty steps shrink the 2/4000-wide bracket by 0.618^60, about
  // 3e-13.
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
  double f1 = value(x1), f2 = value(x2);
  for (int i = 0; i < 60; ++i) {
    // The side with the smaller value is kept. The surviving inner point and its value are reused,
    // so each step costs one evaluation.
    if (f1 < f2) {
      b = x2, x2 = x1, f2 = f1;
      x1 = b - ratio * (b - a), f1 = value(x1);
    } else {
      a = x1, x1 = x2, f1 = f2;
      x2 = a + ratio * (b - a), f2 = value(x2);
    }
  }
  const double phase = (a + b) / 2;
  return phase - std::floor(phase);
}

}  // namespace

double PhaseOf(double time, double epoch, double period) {
  const double cycles = (time - epoch) / period;
  const double phase = cycles - std::floor(cycles);
  // A tiny negative cycle count, say −1e-17, gives cycles − floor rounding to exactly 1. That case
  // is mapped to 0.
  return phase >= 1 ? 0 : phase;
}

double TFourierFit::At(double phase) const {
  double value = Mean;
  for (std::size_t h = 0; h < Cos.size(); ++h) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(h + 1) * phase;
    value += Cos[h] * std::cos(angle) + Sin[h] * std::sin(angle);
  }
  return value;
}

double FaintestTime(const TPeriodSeries& series) {
  if (series.Size() == 0) throw EInvalidOp(Translatable("Periods", "There are no observations to fold."));
  // The greatest magnitude is the faintest. On ties the first such observation is taken.
  const auto faintest = std::max_element(series.Magnitude.begin(), series.Magnitude.end());
  return series.Time[static_cast<std::size_t>(faintest - series.Magnitude.begin())];
}

TFourierFit FitFourierSeries(const TPeriodSeries& series, double period, double epoch, int harmonics) {
  if (!(period > 0) || !std::isfinite(period))
    throw EInvalidOp(Translatable("Periods", "The period is not a positive number."));
  if (harmonics < 1 || harmonics > 10)
    throw EInvalidOp(Translatable("Periods", "The number of harmonics, %1, is not between 1 and 10.").Arg(harmonics));
  const std::size_t n = series.Size();
  const std::size_t terms = 2 * static_cast<std::size_t>(harmonics) + 1;
  // The fit needs at least terms + 1 points, so n − terms ≥ 1 in ResidualSigma. For example, 3
  // harmonics make 7 terms and need 8 observations.
  if (n < terms + 1)
    throw EInvalidOp(Translatable("Periods", "A Fourier series of %1 harmonics needs at least %2 observations; there are %3.")
                         .Arg(harmonics)
                         .Arg(static_cast<std::int64_t>(terms + 1))
                         .Arg(static_cast<std::int64_t>(n)));
  const std::vector<double> weights = FitWeights(series);
  double weightSum = 0, mean = 0;
  for (std::size_t i = 0; i < n; ++i) {
    weightSum += weights[i];
    mean += weights[i] * series.Magnitude[i];
  }
  // The weighted mean is taken out before the fit, and the constant term then only absorbs what is
  // left. It is added back into Mean.
  mean /= weightSum;
  // Normal equations of the design [1, cos 2πφ, sin 2πφ, …], magnitudes less their mean.
  std::vector<double> normal(terms * terms, 0), right(terms, 0), row(terms);
  std::vector<double> c(static_cast<std::size_t>(harmonics)), s(static_cast<std::size_t>(harmonics));
  for (std::size_t i = 0; i < n; ++i) {
    Harmonics(PhaseOf(series.Time[i], epoch, period), harmonics, c.data(), s.data());
    row[0] = 1;
    for (int h = 0; h < harmonics; ++h) {
      row[static_cast<std::size_t>(1 + 2 * h)] = c[static_cast<std::size_t>(h)];
      row[static_cast<std::size_t>(2 + 2 * h)] = s[static_cast<std::size_t>(h)];
    }
    // Weights are divided by their sum, so the constant column's diagonal entry is exactly 1, and
    // the 1e-6 test below is relative to it.
    const double w = weights[i] / weightSum, y = series.Magnitude[i] - mean;
    for (std::size_t a = 0; a < terms; ++a) {
      right[a] += w * row[a] * y;
      // Only the lower triangle is summed, and the loop after it mirrors that triangle into the
      // upper one.
      for (std::size_t b = 0; b <= a; ++b) normal[a * terms + b] += w * row[a] * row[b];
    }
  }
  for (std::size_t a = 0; a < terms; ++a)
    for (std::size_t b = a + 1; b < terms; ++b) normal[a * terms + b] = normal[b * terms + a];
  std::vector<double> solution(terms);
  gsl_matrix_view matrix = gsl_matrix_view_array(normal.data(), terms, terms);
  gsl_vector_view rhs = gsl_vector_view_array(right.data(), terms);
  gsl_vector_view x = gsl_vector_view_array(solution.data(), terms);
  // The series is undetermined when the normal matrix is not clearly positive definite.
  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  // The Cholesky factor replaces the matrix in place. Its diagonal shows how well each term is
  // determined.
  int status = gsl_linalg_cholesky_decomp1(&matrix.matrix);
  // The start of 1 does no harm, because the first diagonal entry is √1 = 1.
  double smallest = 1;
  if (status == GSL_SUCCESS)
    for (std::size_t a = 0; a < terms; ++a) smallest = std::min(smallest, gsl_matrix_get(&matrix.matrix, a, a));
  if (status == GSL_SUCCESS && smallest > 1e-6) status = gsl_linalg_cholesky_solve(&matrix.matrix, &rhs.vector, &x.vector);
  gsl_set_error_handler(previous);
  if (status != GSL_SUCCESS || !(smallest > 1e-6))
    throw EInvalidOp(Translatable("Periods", "The observations do not cover enough of the cycle for a Fourier series of %1 harmonics.")
                         .Arg(harmonics));

  TFourierFit fit;
  // The fitted constant is added to the mean that was removed earlier.
  fit.Mean = mean + solution[0];
  for (int h = 0; h < harmonics; ++h) {
    fit.Cos.push_back(solution[static_cast<std::size_t>(1 + 2 * h)]);
    fit.Sin.push_back(solution[static_cast<std::size_t>(2 + 2 * h)]);
  }
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double r = series.Magnitude[i] - fit.At(PhaseOf(series.Time[i], epoch, period));
    squares += weights[i] * r * r;
  }
  // The weighted mean square of the residuals is scaled by N/(N − terms) for the degrees of
  // freedom the fit used.
  fit.ResidualSigma = std::sqrt(squares / weightSum * static_cast<double>(n) / static_cast<double>(n - terms));
  // Maximum light is the least magnitude, so `greatest` is false here.
  fit.PhaseOfMaximum = ExtremePhase(fit, false);
  fit.PhaseOfMinimum = ExtremePhase(fit, true);
  // This is faintest less brightest, so the amplitude is never negative.
  fit.Amplitude = fit.At(fit.PhaseOfMinimum) - fit.At(fit.PhaseOfMaximum);
  return fit;
}

}  // namespace kurlo
