// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/LombScargle.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <span>

#include "analysis/FrequencySums.h"
#include "platform/runtime/AllCores.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"

namespace kurlo {

// Validates the series and computes once what Power and Fit share: normalised weights, each
// observation's band, residuals from their band's mean, YY_ (χ²₀ in normalised weights), times
// shifted to the first one, and their weighted variance.
TLombScargle::TLombScargle(const TPeriodSeries& series, bool multiband) {
  const std::size_t n = series.Size();
  if (n < 4)
    throw EInvalidOp(Translatable("Periods", "A period search needs at least 4 observations; there are %1.")
                         .Arg(static_cast<std::int64_t>(n)));
  // This is checked before any sum is taken, because one NaN would make every mean, YY_ and every
  // power NaN.
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(series.Time[i]) || !std::isfinite(series.Magnitude[i]))
      throw EInvalidOp(Translatable("Periods", "An observation's time or magnitude is not a number."));
  const std::vector<double> raw = FitWeights(series);
  for (double w : raw) WeightSum_ += w;
  Weights_.resize(n);
  // Dividing by the total makes Σw = 1, which PowerOf relies on in cc = ½(1 + c2). Raw weights {1,
  // 1, 2} give a total of 4 and weights {0.25, 0.25, 0.5}.
  for (std::size_t i = 0; i < n; ++i) Weights_[i] = raw[i] / WeightSum_;

  // Bands numbered in order of first appearance.
  std::map<std::uint16_t, std::size_t> index;
  BandOf_.assign(n, 0);
  if (multiband && series.Band.size() == n)
    for (std::size_t i = 0; i < n; ++i) BandOf_[i] = index.try_emplace(series.Band[i], index.size()).first->second;
  // An empty index means a single band, and max still gives BandWeight_ and mean one slot.
  const std::size_t bands = std::max<std::size_t>(1, index.size());
  BandWeight_.assign(bands, 0);
  std::vector<double> mean(bands, 0);
  for (std::size_t i = 0; i < n; ++i) {
    BandWeight_[BandOf_[i]] += Weights_[i];
    mean[BandOf_[i]] += Weights_[i] * series.Magnitude[i];
  }
  // Each band's weighted sum becomes its weighted mean. Taking residuals from their own band's
  // mean is what lets a band's offset drop out of the power.
  for (std::size_t b = 0; b < bands; ++b) mean[b] /= BandWeight_[b];
  Residuals_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Residuals_[i] = series.Magnitude[i] - mean[BandOf_[i]];
    // YY_ is χ²₀ with normalised weights, the denominator of every power.
    YY_ += Weights_[i] * Residuals_[i] * Residuals_[i];
  }
  // This is exact equality with the first magnitude, so any difference at all lets the search go
  // on.
  if (std::all_of(series.Magnitude.begin(), series.Magnitude.end(), [&](double m) { return m == series.Magnitude[0]; }))
    throw EInvalidOp(Translatable("Periods", "All magnitudes are the same: there is no variation to search."));

  // Julian dates lie near 2.4 million days. Subtracting the first time keeps f·t small so the
  // phase keeps its precision, and it only shifts the fitted sinusoid's phase.
  const double reference = series.Time[0];
  Times_.resize(n);
  double tMean = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Times_[i] = series.Time[i] - reference;
    tMean += Weights_[i] * Times_[i];
  }
  // This is the weighted variance about the weighted mean with Σw = 1; Fit scales it by WeightSum_
  // for the frequency error.
  for (std::size_t i = 0; i < n; ++i) TimeVariance_ += Weights_[i] * (Times_[i] - tMean) * (Times_[i] - tMean);
}

double TLombScargle::PowerBytes(std::size_t count) const {
  // There are Bands() + 2 sum requests, as Power builds them: the residuals, one per band, and the
  // doubled frequency. The 8 bytes per frequency are the returned vector of doubles.
  return TFrequencySums::Bytes(Bands() + 2, count) + 8.0 * static_cast<double>(count);
}

// The power from the sums at one frequency, weights normalised to Σw = 1: yc + i·ys = Σ w·r·e^{iωt},
// c2 + i·s2 = Σ w·e^{2iωt}, bandCos + i·bandSin = Σ_band w·e^{iωt}. With the band means taken out,
// CC = Σ w cos² − Σ_b C_b²/W_b and so on, and the sinusoid solves [CC CS; CS SS]·(a, b) = (YC, YS).
double TLombScargle::PowerOf(double yc, double ys, double c2, double s2, const double* bandCos, const double* bandSin,
                             double* a, double* b) const {
  // With Σw = 1, Σw cos² = ½(1 + Σw cos 2ωt), Σw sin² = ½(1 − Σw cos 2ωt) and Σw cos·sin = ½Σw sin
  // 2ωt, so the doubled-frequency sum gives all three.
  double cc = 0.5 * (1 + c2), ss = 0.5 * (1 - c2), cs = 0.5 * s2;
  // Subtracting C_b²/W_b and its kin removes each band's floating mean, so the sinusoid is fitted
  // orthogonally to every band's offset.
  for (std::size_t band = 0; band < BandWeight_.size(); ++band) {
    const double w = BandWeight_[band];
    cc -= bandCos[band] * bandCos[band] / w;
    ss -= bandSin[band] * bandSin[band] / w;
    cs -= bandCos[band] * bandSin[band] / w;
  }
  const double d = cc * ss - cs * cs;
  double ca, sa;
  // The threshold is relative to cc·ss. Where cos and sin are nearly proportional over the times,
  // the code takes the one-term fits below instead of dividing by a tiny determinant.
  if (d > 1e-14 * cc * ss) {
    ca = (yc * ss - ys * cs) / d;
    sa = (ys * cc - yc * cs) / d;
  } else if (cc >= ss && cc > 0) {
    // The times sample only one phase of this frequency: the sinusoid is one term.
    ca = yc / cc;
    sa = 0;
  } else if (ss > 0) {
    ca = 0;
    sa = ys / ss;
  } else {
    // With both diagonal terms zero, no sinusoid can be fitted and the power is 0.
    ca = sa = 0;
  }
  if (a) *a = ca;
  if (b) *b = sa;
  // a·YC + b·YS is the part of χ² the sinusoid removes, so dividing by YY_ gives 1 − χ²/χ²₀.
  return (ca * yc + sa * ys) / YY_;
}

std::vector<double> TLombScargle::Power(const TFrequencyGrid& grid) const {
  const std::size_t count = grid.Count;
  // The estimate from PowerBytes is checked before any vector or sum is allocated.
  RequireMemory(static_cast<std::uint64_t>(PowerBytes(count)),
                Translatable("Periods", "A periodogram of %1 frequencies").Arg(FormatCount(count)));
  const std::size_t bands = Bands();
  const std::size_t n = Times_.size();
  // Vectors: w·r at ω, each band's w at ω, and w at 2ω.
  std::vector<std::vector<double>> vectors(bands + 1, std::vector<double>(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) {
    vectors[0][i] = Weights_[i] * Residuals_[i];
    vectors[1 + BandOf_[i]][i] = Weights_[i];
  }
  std::vector<TSumRequest> requests;
  for (const auto& v : vectors) requests.push_back({v, grid.First, grid.Step});
  // The same weights with a doubled first frequency and step make sum k fall at 2ω_k, which gives
  // c2 and s2.
  requests.push_back({Weights_, 2 * grid.First, 2 * grid.Step});
  const TFrequencySums sums(Times_, requests, count);

  std::vector<double> power(count);
  // Each worker has its own scratch buffers and writes only power[k] inside its own range [begin,
  // end), so no written data is shared.
  RunOnAllCores(count, 1 << 14, [&](std::size_t begin, std::size_t end) {
    std::vector<double> bandCos(bands), bandSin(bands);
    std::vector<std::complex<double>> at(bands + 2);
    for (std::size_t k = begin; k < end; ++k) {
      // at follows the order of the requests: at[0] is yc + i·ys, at[1 … bands] are the band sums,
      // and at[bands + 1] is the doubled-frequency sum.
      sums.At(k, at.data());
      for (std::size_t b = 0; b < bands; ++b) {
        bandCos[b] = at[1 + b].real();
        bandSin[b] = at[1 + b].imag();
      }
      power[k] = PowerOf(at[0].real(), at[0].imag(), at[bands + 1].real(), at[bands + 1].imag(), bandCos.data(),
                         bandSin.data(), nullptr, nullptr);
    }
  });
  return power;
}

TSinusoidFit TLombScargle::Fit(double frequency) const {
  const std::size_t bands = Bands();
  std::vector<double> bandCos(bands, 0), bandSin(bands, 0);
  double yc = 0, ys = 0, c2 = 0, s2 = 0;
  for (std::size_t i = 0; i < Times_.size(); ++i) {
    const double cycles = frequency * Times_[i];
    // The phase is reduced to the fractional cycle before multiplying by 2π, so cos and sin get an
    // argument in [0, 2π) even when f·t runs to many thousands of cycles.
    const double phase = 2 * std::numbers::pi * (cycles - std::floor(cycles));
    const double c = std::cos(phase), s = std::sin(phase);
    const double w = Weights_[i];
    yc += w * Residuals_[i] * c;
    ys += w * Residuals_[i] * s;
    // By the double-angle formulas, c2 = Σw cos 2φ and s2 = Σw sin 2φ, the same quantities Power
    // takes from its 2ω sum.
    c2 += w * (c * c - s * s);
    s2 += w * 2 * c * s;
    bandCos[BandOf_[i]] += w * c;
    bandSin[BandOf_[i]] += w * s;
  }
  TSinusoidFit fit;
  double a = 0, b = 0;
  fit.Power = PowerOf(yc, ys, c2, s2, bandCos.data(), bandSin.data(), &a, &b);
  fit.Amplitude = std::hypot(a, b);
  // YY_ uses normalised weights, so multiplying by WeightSum_ gives χ² in the weights of
  // FitWeights.
  fit.Chi2 = WeightSum_ * YY_ * (1 - fit.Power);
  // The parameters are one mean per band plus a and b, so 10 observations in one band leave 7
  // degrees of freedom.
  const double freedom = static_cast<double>(Times_.size()) - static_cast<double>(bands) - 2;
  if (freedom > 0 && fit.Amplitude > 0 && TimeVariance_ > 0) {
    const double s2res = fit.Chi2 / freedom;
    // WeightSum_·TimeVariance_ is Σw(t − t̄)² in the raw weights. The result is the variance of
    // the angular frequency; the line below divides its root by 2π to give cycles per day.
    const double varOmega = 2 * s2res / (fit.Amplitude * fit.Amplitude * WeightSum_ * TimeVariance_);
    fit.SigmaFrequency = std::sqrt(varOmega) / (2 * std::numbers::pi);
  } else {
    // Without degrees of freedom, an amplitude or any spread in time, the formula would divide by
    // zero, so the error is NaN.
    fit.SigmaFrequency = std::nan("");
  }
  return fit;
}

}  // namespace kurlo
