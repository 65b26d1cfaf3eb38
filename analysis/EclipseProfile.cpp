// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/EclipseProfile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include "analysis/LightPoints.h"

namespace kurlo {

namespace {

// Once, as the program starts: GSL's statuses are checked where they are returned.
[[maybe_unused]] const gsl_error_handler_t* const GslDefaultHandler = gsl_set_error_handler_off();

// The fit's parameters: A0, A1, T0 less the reference time, ln D and ln Γ (so D and Γ stay
// positive whatever step the solver takes).
enum { pA0, pA1, pT0, pLnD, pLnGamma, ParameterCount };

struct TFitData {
  const std::vector<TLightPoint>* Points;
  double Reference;   // subtracted from every time, so T0 is a small number of days
  // The Jacobian found with the last residuals, and where: the solver asks for the Jacobian at
  // the point whose residuals it has just accepted, and the profile's terms serve both.
  std::vector<double> Derivatives;
  double At[ParameterCount];
  bool Held = false;
};

// The profile and its derivatives by the parameters above at one time.
struct TProfileTerms {
  double Magnitude;
  double Derivative[ParameterCount];
};

// The parameters as the profile uses them, D and Γ taken out of their logarithms once.
struct TShape {
  explicit TShape(const double* x)
      : a0(x[pA0]), a1(x[pA1]), t0(x[pT0]), d(std::exp(x[pLnD])), gamma(std::exp(x[pLnGamma])) {}
  double a0, a1, t0, d, gamma;
};

TProfileTerms Terms(const TShape& shape, double t) {
  const auto [a0, a1, t0, d, gamma] = shape;
  const double u = (t - t0) / d;
  const double half = std::sinh(u / 2);
  const double c = 2 * half * half;   // cosh(u) − 1, without cancellation near u = 0
  TProfileTerms terms{};
  terms.Derivative[pA0] = 1;
  // Beyond c = 40, exp(−c) is below half an ulp of 1: out of eclipse, the power is exactly 1.
  if (c > 40) {
    terms.Magnitude = a0;
    return terms;
  }
  const double b = -std::expm1(-c);   // 1 − exp(1 − cosh u)
  if (!(b > 0)) {                     // at T0 itself the power and its derivatives vanish
    terms.Magnitude = a0 + a1;
    terms.Derivative[pA1] = 1;
    return terms;
  }
  const double e = 1 - b;
  const double logB = std::log(b);
  const double p = std::exp(gamma * logB);
  terms.Magnitude = a0 + a1 * (1 - p);
  terms.Derivative[pA1] = 1 - p;
  const double sinhU = 2 * half * std::sqrt(1 + half * half);
  const double dByU = -a1 * gamma * p / b * e * sinhU;
  terms.Derivative[pT0] = -dByU / d;
  terms.Derivative[pLnD] = -dByU * u;
  terms.Derivative[pLnGamma] = -a1 * p * logB * gamma;
  return terms;
}

int Residuals(const gsl_vector* x, void* data, gsl_vector* f) {
  TFitData& fit = *static_cast<TFitData*>(data);
  const std::vector<TLightPoint>& points = *fit.Points;
  for (std::size_t j = 0; j < ParameterCount; ++j) fit.At[j] = gsl_vector_get(x, j);
  fit.Derivatives.resize(points.size() * ParameterCount);
  const TShape shape(fit.At);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TProfileTerms terms = Terms(shape, points[i].Time - fit.Reference);
    *gsl_vector_ptr(f, i) = terms.Magnitude - points[i].Magnitude;
    std::copy(terms.Derivative, terms.Derivative + ParameterCount, fit.Derivatives.begin() + i * ParameterCount);
  }
  fit.Held = true;
  return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* x, void* data, gsl_matrix* jacobian) {
  TFitData& fit = *static_cast<TFitData*>(data);
  bool same = fit.Held;
  for (std::size_t j = 0; j < ParameterCount; ++j) same = same && fit.At[j] == gsl_vector_get(x, j);
  if (!same) {
    gsl_vector* f = gsl_vector_alloc(fit.Points->size());
    if (!f) return GSL_ENOMEM;
    Residuals(x, data, f);
    gsl_vector_free(f);
  }
  for (std::size_t i = 0; i < fit.Points->size(); ++i)
    std::copy(fit.Derivatives.begin() + i * ParameterCount, fit.Derivatives.begin() + (i + 1) * ParameterCount,
              gsl_matrix_ptr(jacobian, i, 0));
  return GSL_SUCCESS;
}

// A starting point read off the curve: the faintest of the running means (over 5 points, or a
// 50th of the points when more), the brightest as A0, and the width at half depth (for Γ = 1,
// half depth lies at 1.12 D from T0).
TEclipseProfile FirstGuess(const std::vector<TLightPoint>& points) {
  const std::size_t n = points.size();
  const std::size_t reach = std::max<std::size_t>(2, n / 100);
  std::vector<double> sums(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + points[i].Magnitude;
  std::vector<double> smooth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = i >= reach ? i - reach : 0, to = std::min(n - 1, i + reach);
    smooth[i] = (sums[to + 1] - sums[from]) / static_cast<double>(to - from + 1);
  }
  const auto [bright, faint] = std::minmax_element(smooth.begin(), smooth.end());
  const std::size_t deepest = static_cast<std::size_t>(faint - smooth.begin());
  const double half = (*bright + *faint) / 2;
  std::size_t left = deepest, right = deepest;
  while (left > 0 && smooth[left] > half) --left;
  while (right + 1 < n && smooth[right] > half) ++right;
  const double t0 = points[deepest].Time;
  double halfWidth = std::max(t0 - points[left].Time, points[right].Time - t0);
  if (!(halfWidth > 0)) halfWidth = (points.back().Time - points.front().Time) / 4;
  return {*bright, *faint - *bright, t0, halfWidth / 1.12, 1};
}

struct TWorkspaceFree {
  void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct TMatrixFree {
  void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};

}  // namespace

double ProfileMagnitude(const TEclipseProfile& profile, double time) {
  const double x[ParameterCount] = {profile.A0, profile.A1, profile.T0, std::log(profile.D), std::log(profile.Gamma)};
  return Terms(TShape(x), time).Magnitude;
}

TProfileFit FitEclipseProfile(std::span<const TLightPoint> input) {
  const std::vector<TLightPoint> points = SortedByTime(input);
  const std::size_t n = points.size();
  if (n < 7)
    throw ENoMinimum(
        Translatable("EclipseProfile", "The model fit needs at least 7 points at distinct times; the range has %1")
            .Arg(static_cast<std::int64_t>(n)));
  const TEclipseProfile guess = FirstGuess(points);
  if (!(guess.A1 > 0))
    throw ENoMinimum(Translatable("Minimum", "All magnitudes in the range are the same: there is no minimum"));

  TFitData data{&points, guess.T0, {}, {}, false};
  double start[ParameterCount] = {guess.A0, guess.A1, 0, std::log(guess.D), 0};
  gsl_vector_view x0 = gsl_vector_view_array(start, ParameterCount);

  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = Residuals;
  fdf.df = Jacobian;
  fdf.fvv = nullptr;
  fdf.n = n;
  fdf.p = ParameterCount;
  fdf.params = &data;
  gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
  std::unique_ptr<gsl_multifit_nlinear_workspace, TWorkspaceFree> work(
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, ParameterCount));
  if (!work)
    throw EOutOfMemory(Translatable("EclipseProfile", "Not enough memory for the model fit of %1 points")
                           .Arg(static_cast<std::int64_t>(n)));
  constexpr std::size_t MaxIterations = 200;
  int info = 0;
  int status = gsl_multifit_nlinear_init(&x0.vector, &fdf, work.get());
  if (status == GSL_SUCCESS)
    status = gsl_multifit_nlinear_driver(MaxIterations, 1e-8, 1e-8, 0.0, nullptr, nullptr, &info, work.get());
  const std::size_t iterations = gsl_multifit_nlinear_niter(work.get());
  if (status != GSL_SUCCESS)
    throw ENoMinimum(Translatable("EclipseProfile", "The model fit did not converge (%1 after %2 iterations)")
                         .Arg(std::string(gsl_strerror(status)))
                         .Arg(static_cast<std::int64_t>(iterations)));

  const gsl_vector* x = gsl_multifit_nlinear_position(work.get());
  std::unique_ptr<gsl_matrix, TMatrixFree> covariance(gsl_matrix_alloc(ParameterCount, ParameterCount));
  if (!covariance)
    throw EOutOfMemory(Translatable("EclipseProfile", "Not enough memory for the model fit's covariance"));
  gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(work.get()), 0.0, covariance.get());
  double sumOfSquares = 0;
  gsl_blas_ddot(gsl_multifit_nlinear_residual(work.get()), gsl_multifit_nlinear_residual(work.get()),
                &sumOfSquares);
  const double variance = sumOfSquares / static_cast<double>(n - ParameterCount);

  TProfileFit fit;
  fit.Iterations = iterations;
  fit.Profile = {gsl_vector_get(x, pA0), gsl_vector_get(x, pA1), gsl_vector_get(x, pT0) + data.Reference,
                 std::exp(gsl_vector_get(x, pLnD)), std::exp(gsl_vector_get(x, pLnGamma))};
  fit.Minimum.T0 = fit.Profile.T0;
  fit.Minimum.Sigma = std::sqrt(gsl_matrix_get(covariance.get(), pT0, pT0) * variance);
  fit.Minimum.N = input.size();
  const double depthSigma = std::sqrt(gsl_matrix_get(covariance.get(), pA1, pA1) * variance);

  if (!(fit.Profile.A1 > 0))
    throw ENoMinimum(Translatable(
        "EclipseProfile", "The fitted profile is brighter in the middle: the range shows a maximum, not a minimum"));
  // A profile of extreme shape or narrower than the points' spacing fits a few points of scatter.
  const auto core = std::count_if(points.begin(), points.end(), [&](const TLightPoint& p) {
    return std::abs(p.Time - fit.Profile.T0) < 2 * fit.Profile.D;
  });
  if (!std::isfinite(fit.Minimum.Sigma) || !(fit.Profile.A1 > 5 * depthSigma) || !(fit.Profile.Gamma >= 0.2) ||
      !(fit.Profile.Gamma <= 10) || core < 3)
    throw ENoMinimum(Translatable(
        "EclipseProfile", "The fitted depth does not stand out of the scatter: the range shows no clear minimum"));
  const std::size_t before = static_cast<std::size_t>(
      std::lower_bound(points.begin(), points.end(), fit.Minimum.T0,
                       [](const TLightPoint& p, double t) { return p.Time < t; }) -
      points.begin());
  if (before < 3 || n - before < 3)
    throw ENoMinimum(Translatable("EclipseProfile",
                                  "The fitted minimum lies at the range's edge: choose a range that "
                                  "holds both branches of the minimum"));
  return fit;
}

}  // namespace kurlo
