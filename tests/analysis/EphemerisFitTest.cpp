// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/EphemerisFit.h"

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Errors.h"

namespace kurlo {
namespace {

// The weighted least-squares solution from the normal equations (XᵀWX)·c = XᵀW·y, solved by
// Cramer's rule, with the covariance (XᵀWX)⁻¹ scaled by χ²/(n − k): written out here apart from
// the library the fit uses.
struct TReference {
  std::array<double, 3> C{}, Sigma{};
  double Chi2 = 0;
};

double Det3(const std::array<std::array<double, 3>, 3>& a) {
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

TReference NormalEquations(const std::vector<TTiming>& minima, double m0, double p, int k, bool weighted) {
  std::array<std::array<double, 3>, 3> a{};
  std::array<double, 3> b{};
  for (const TTiming& t : minima) {
    const double w = weighted ? 1 / (t.Sigma * t.Sigma) : 1, y = t.Time - (m0 + p * t.E);
    const double x[3] = {1, t.E, t.E * t.E};
    for (int i = 0; i < k; ++i) {
      b[i] += w * x[i] * y;
      for (int j = 0; j < k; ++j) a[i][j] += w * x[i] * x[j];
    }
  }
  if (k == 2) a[2][2] = 1;   // a 2 × 2 system in the corner of a 3 × 3 one
  const double d = Det3(a);
  TReference r;
  for (int i = 0; i < k; ++i) {
    auto ai = a;
    for (int row = 0; row < 3; ++row) ai[row][i] = row < k ? b[row] : 0;
    r.C[i] = Det3(ai) / d;
  }
  for (const TTiming& t : minima) {
    const double w = weighted ? 1 / (t.Sigma * t.Sigma) : 1;
    const double rest = t.Time - (m0 + p * t.E) - (r.C[0] + r.C[1] * t.E + r.C[2] * t.E * t.E);
    r.Chi2 += w * rest * rest;
  }
  // The diagonal of the inverse: the cofactor over the determinant.
  for (int i = 0; i < k; ++i) {
    const int j = (i + 1) % 3, l = (i + 2) % 3;
    const double cofactor = a[j][j] * a[l][l] - a[j][l] * a[l][j];
    r.Sigma[i] = std::sqrt(cofactor / d * r.Chi2 / (minima.size() - k));
  }
  return r;
}

TEST(EphemerisFit, WorkedCaseAndNormalEquations) {
  // Three minima worked by hand: E = 0, 1, 2, T = 0, 1.1, 1.9 with equal weights give
  // P = 1.9/2 = 0.95, M0 = 1 − 0.95 = 0.05, residuals −0.05, 0.1, −0.05, χ² = 0.015,
  // s² = 0.015/(3 − 2), σP² = s²/2, σM0² = s²·(1/3 + 1/2).
  const TEphemerisFit worked = FitEphemeris({{0, 0}, {1, 1.1}, {2, 1.9}}, {0, 1}, false);
  EXPECT_NEAR(worked.Ephemeris.Epoch, 0.05, 1e-14);
  EXPECT_NEAR(worked.Ephemeris.Period, 0.95, 1e-14);
  EXPECT_NEAR(worked.Chi2, 0.015, 1e-14);
  EXPECT_NEAR(worked.SigmaP, std::sqrt(0.0075), 1e-14);
  EXPECT_NEAR(worked.SigmaM0, std::sqrt(0.0125), 1e-14);
  EXPECT_EQ(worked.N, 3u);
  EXPECT_FALSE(worked.Q);
  EXPECT_FALSE(worked.Weighted);

  // Times of 2.4 million days with σ of seconds, linear and quadratic, weighted and not (a
  // missing σ makes every weight equal).
  const double m0 = 2455000.41235, p = 0.3781256;
  const std::vector<TTiming> season = {
      {0, m0 + 0.00011, 0.0002},           {1, m0 + p - 0.00020, 0.0004},       {350, m0 + 350 * p + 0.00031, 0.0003},
      {350.5, m0 + 350.5 * p - 0.0002, 0.0009}, {1201, m0 + 1201 * p + 0.0008, 0.0002}, {2250, m0 + 2250 * p + 0.0019, 0.0005},
      {2251, m0 + 2251 * p + 0.0016, 0.0003}};
  std::vector<TTiming> unknownSigma = season;
  unknownSigma[3].Sigma = NAN;
  const struct {
    const std::vector<TTiming>& Minima;
    bool Quadratic, Weighted;
  } cases[] = {{season, false, true}, {season, true, true}, {unknownSigma, false, false}, {unknownSigma, true, false}};
  for (const auto& c : cases) {
    const int k = c.Quadratic ? 3 : 2;
    const TReference ref = NormalEquations(c.Minima, m0, p, k, c.Weighted);
    const TEphemerisFit fit = FitEphemeris(c.Minima, {m0, p}, c.Quadratic);
    SCOPED_TRACE(testing::Message() << "quadratic " << c.Quadratic << " weighted " << c.Weighted);
    EXPECT_EQ(fit.Weighted, c.Weighted);
    EXPECT_NEAR(fit.Ephemeris.Epoch - m0, ref.C[0], 1e-9);
    EXPECT_NEAR(fit.Ephemeris.Period - p, ref.C[1], 1e-12);
    EXPECT_NEAR(fit.Chi2, ref.Chi2, 1e-9 * ref.Chi2);
    EXPECT_NEAR(fit.SigmaM0, ref.Sigma[0], 1e-6 * ref.Sigma[0]);
    EXPECT_NEAR(fit.SigmaP, ref.Sigma[1], 1e-6 * ref.Sigma[1]);
    ASSERT_EQ(fit.Q.has_value(), c.Quadratic);
    if (c.Quadratic) {
      EXPECT_NEAR(*fit.Q, ref.C[2], 1e-15);
      EXPECT_NEAR(*fit.SigmaQ, ref.Sigma[2], 1e-6 * ref.Sigma[2]);
    }
    // The ephemeris it starts from does not move the answer.
    const TEphemerisFit shifted = FitEphemeris(c.Minima, {m0 - 0.003, p + 2e-6}, c.Quadratic);
    EXPECT_NEAR(shifted.Ephemeris.Epoch, fit.Ephemeris.Epoch, 1e-9);
    EXPECT_NEAR(shifted.Ephemeris.Period, fit.Ephemeris.Period, 1e-12);
  }
}

// On synthetic minima with Gaussian errors, the true M0 and P (and Q) lie within one σ given in
// about 68 % of fits.
TEST(EphemerisFit, ErrorsCoverTheTruthAsOften) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> cycle(-400, 3000), sigmaOf(0.0001, 0.001);
  std::normal_distribution<double> gauss(0, 1);
  const double m0 = 2458123.28731, p = 0.7315542, q = 2e-10;
  for (const bool quadratic : {false, true}) {
    constexpr int Trials = 2000;
    int m0Inside = 0, pInside = 0, qInside = 0;
    for (int trial = 0; trial < Trials; ++trial) {
      std::vector<TTiming> minima;
      for (int i = 0; i < 15; ++i) {
        const double e = std::round(cycle(random)), sigma = sigmaOf(random);
        minima.push_back({e, m0 + p * e + (quadratic ? q * e * e : 0) + sigma * gauss(random), sigma});
      }
      const TEphemerisFit fit = FitEphemeris(minima, {m0 + 0.002, p - 1e-6}, quadratic);
      m0Inside += std::abs(fit.Ephemeris.Epoch - m0) < fit.SigmaM0;
      pInside += std::abs(fit.Ephemeris.Period - p) < fit.SigmaP;
      if (quadratic) qInside += std::abs(*fit.Q - q) < *fit.SigmaQ;
    }
    SCOPED_TRACE(quadratic ? "quadratic" : "linear");
    for (const int inside : {m0Inside, pInside})
      EXPECT_TRUE(inside > 0.60 * Trials && inside < 0.76 * Trials) << inside << " of " << Trials;
    if (quadratic) {
      EXPECT_TRUE(qInside > 0.60 * Trials && qInside < 0.76 * Trials) << qInside;
    }
  }
}

TEST(EphemerisFit, TooFewOrBadMinimaAreRefused) {
  const TEphemeris near{2450000, 0.5};
  const struct {
    std::vector<TTiming> Minima;
    bool Quadratic;
  } cases[] = {
      {{{0, 2450000}, {10, 2450005}}, false},                     // n = k: no scatter to scale by
      {{{0, 2450000}, {0, 2450000.001}, {0, 2449999.999}}, false},  // one cycle only
      {{{0, 2450000}, {1, 2450000.5}, {2, 2450001}}, true},
      {{{0, 2450000}, {1, 2450000.5}, {1, 2450000.5}, {0, 2450000}}, true},
      {{{0, 2450000}, {1, NAN}, {2, 2450001}}, false},
      {{{0, 2450000}, {INFINITY, 2450000.5}, {2, 2450001}}, false},
      {{{0, 2450000, INFINITY}, {1, 2450000.5}, {2, 2450001}}, false},
  };
  for (const auto& c : cases) EXPECT_THROW(FitEphemeris(c.Minima, near, c.Quadratic), EConvertError) << c.Minima.size();
  EXPECT_THROW(FitEphemeris({{0, 1}, {1, 2}, {2, 3}}, {0, 0}, false), EConvertError);
}

TEST(EphemerisFit, CyclesCountedAgainstTheGivenEphemeris) {
  const double p = 0.8;
  const std::vector<TTimingInput> minima = {
      {2450010.0 + 0.01, 0.001, false},       // E = round(12.0125) = 12 from the earliest primary
      {2450000.4, NAN, false},                // the earliest primary: E = 0
      {2450000.1, NAN, true},                 // earlier, but secondary
      {2450000.4 + 7.5 * p - 0.02, NAN, true},
      {2450000.4 + 7 * p + 0.39, NAN, false}, // just under half a cycle late
  };
  const TEphemeris given = GivenEphemeris(minima, p, std::nullopt);
  EXPECT_EQ(given.Epoch, 2450000.4);
  const std::vector<TTiming> counted = CountCycles(minima, given);
  const double expected[] = {12, 0, -0.5, 7.5, 7};
  ASSERT_EQ(counted.size(), std::size(expected));
  for (std::size_t i = 0; i < counted.size(); ++i) {
    EXPECT_EQ(counted[i].E, expected[i]) << i;
    EXPECT_EQ(counted[i].Time, minima[i].Time);
  }
  EXPECT_EQ(counted[0].Sigma, 0.001);
  EXPECT_EQ(GivenEphemeris(minima, p, 2449990.0).Epoch, 2449990.0);
  EXPECT_EQ(GivenEphemeris({{5, NAN, true}, {4, NAN, true}}, p, std::nullopt).Epoch, 4);
}

}  // namespace
}  // namespace kurlo
