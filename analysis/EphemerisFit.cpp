// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/EphemerisFit.h"

#include <algorithm>
#include <memory>
#include <set>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit.h>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// Deleters for the GSL objects, so that each one is freed on every path out, the throws after the
// fit included.
struct TMatrixFree {
  void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};
struct TVectorFree {
  void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};
struct TWorkspaceFree {
  void operator()(gsl_multifit_linear_workspace* w) const { gsl_multifit_linear_free(w); }
};
using TMatrix = std::unique_ptr<gsl_matrix, TMatrixFree>;
using TVector = std::unique_ptr<gsl_vector, TVectorFree>;

// A σ counts only when it is positive and finite. A NaN fails the first test, so an unknown σ and
// a zero σ are treated alike.
bool HasSigma(const TTiming& t) { return t.Sigma > 0 && std::isfinite(t.Sigma); }

}  // namespace

TEphemerisFit FitEphemeris(const std::vector<TTiming>& minima, const TEphemeris& near, bool quadratic) {
  const std::size_t n = minima.size(), k = quadratic ? 3 : 2;
  if (!std::isfinite(near.Epoch) || !(near.Period > 0) || !std::isfinite(near.Period))
    throw EConvertError(Translatable("EphemerisFit", "The ephemeris's period must be a positive number of days"));
  std::set<double> cycles;
  for (const TTiming& t : minima) {
    // σ may be NaN, meaning unknown, but never infinite.
    if (!std::isfinite(t.E) || !std::isfinite(t.Time) || std::isinf(t.Sigma))
      throw EConvertError(Translatable("EphemerisFit", "A time of minimum, its cycle or its σ is not a finite number"));
    cycles.insert(t.E);
  }
  // The set holds distinct cycles, so duplicates add to n but not to its size. For example, a
  // linear fit of minima at cycles 0, 0 and 5 passes with n = 3 and 2 distinct cycles. n > k keeps
  // the χ²/(n − k) scale below from dividing by zero.
  if (n <= k || cycles.size() < k) {
    throw EConvertError(
        (quadratic ? Translatable("EphemerisFit",
                                  "A quadratic ephemeris needs at least 4 minima at 3 or more different cycles")
                   : Translatable("EphemerisFit",
                                  "A linear ephemeris needs at least 3 minima at 2 or more different cycles")));
  }
  // One minimum without a usable σ makes every weight 1.
  const bool weighted = std::all_of(minima.begin(), minima.end(), HasSigma);

  // The corrections to `near`: T − (M0' + P'·E) = dM0 + dP·E (+ Q·E²).
  TMatrix x(gsl_matrix_alloc(n, k)), cov(gsl_matrix_alloc(k, k));
  TVector y(gsl_vector_alloc(n)), w(gsl_vector_alloc(n)), c(gsl_vector_alloc(k));
  for (std::size_t i = 0; i < n; ++i) {
    const TTiming& t = minima[i];
    gsl_matrix_set(x.get(), i, 0, 1.0);
    gsl_matrix_set(x.get(), i, 1, t.E);
    if (quadratic) gsl_matrix_set(x.get(), i, 2, t.E * t.E);
    // The fitted values are residuals against `near`, not raw times. For example, near = (2450000,
    // 1) and a time of 2450010.003 at E = 10 give y = 0.003.
    gsl_vector_set(y.get(), i, t.Time - (near.Epoch + near.Period * t.E));
    gsl_vector_set(w.get(), i, weighted ? 1 / (t.Sigma * t.Sigma) : 1.0);
  }
  std::unique_ptr<gsl_multifit_linear_workspace, TWorkspaceFree> work(gsl_multifit_linear_alloc(n, k));
  double chi2 = 0;
  // GSL's handler is off only around the fit, so a failure comes back as a status. The previous
  // handler is restored before anything is thrown.
  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  const int status = gsl_multifit_wlinear(x.get(), w.get(), y.get(), c.get(), cov.get(), &chi2, work.get());
  gsl_set_error_handler(previous);
  if (status != GSL_SUCCESS)
    throw EConvertError(Translatable("EphemerisFit", "The ephemeris fit failed: %1").Arg(gsl_strerror(status)));

  // n − k is at least 1 by the check above, so this reduced χ² is defined.
  const double scale = chi2 / static_cast<double>(n - k);
  auto sigma = [&](std::size_t i) { return std::sqrt(gsl_matrix_get(cov.get(), i, i) * scale); };
  TEphemerisFit fit;
  // The solved corrections are added back to `near` to give the fitted M0 and P.
  fit.Ephemeris = {near.Epoch + gsl_vector_get(c.get(), 0), near.Period + gsl_vector_get(c.get(), 1)};
  fit.SigmaM0 = sigma(0);
  fit.SigmaP = sigma(1);
  if (quadratic) {
    fit.Q = gsl_vector_get(c.get(), 2);
    fit.SigmaQ = sigma(2);
  }
  fit.N = n;
  fit.Chi2 = chi2;
  fit.Weighted = weighted;
  return fit;
}

std::vector<TTiming> CountCycles(const std::vector<TTimingInput>& minima, const TEphemeris& given) {
  std::vector<TTiming> counted;
  counted.reserve(minima.size());
  // Only E is kept from CycleOf. Its O − C is dropped because the fit recomputes the residuals
  // against `near`.
  for (const TTimingInput& m : minima) counted.push_back({CycleOf(given, m.Time, m.Secondary).E, m.Time, m.Sigma});
  return counted;
}

TEphemeris GivenEphemeris(const std::vector<TTimingInput>& minima, double period, std::optional<double> epoch) {
  // The epoch starts as NaN, so the negated comparison below takes the first matching time, and
  // after that only an earlier one.
  TEphemeris given{NAN, period};
  if (epoch) {
    given.Epoch = *epoch;
  } else {
    // The earliest primary minimum; the earliest of all when every one is secondary.
    for (const bool secondary : {false, true}) {
      for (const TTimingInput& m : minima)
        if (m.Secondary == secondary && !(m.Time >= given.Epoch)) given.Epoch = m.Time;
      // The secondary pass runs only when no primary minimum was found.
      if (std::isfinite(given.Epoch)) break;
    }
  }
  return given;
}

}  // namespace kurlo
