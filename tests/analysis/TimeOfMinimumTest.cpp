// SPDX-License-Identifier: GPL-3.0-or-later
// Both time-of-minimum methods on synthetic minima whose time is known exactly.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/EclipseProfile.h"
#include "analysis/KweeVanWoerden.h"
#include "tests/analysis/SyntheticMinimum.h"

namespace kurlo {
namespace {

using test::Eclipse;
using test::EvenTimes;
using test::Observe;

const test::TMethod Methods[] = {
    {"Kwee-van Woerden", [](const std::vector<TLightPoint>& p) { return KweeVanWoerden(p); }},
    {"model fit", [](const std::vector<TLightPoint>& p) { return FitEclipseProfile(p).Minimum; }},
};

TEST(TimeOfMinimum, NoiselessSymmetricCurveGivesT0ToAMicroday) {
  for (const auto& method : Methods)
    for (std::size_t count : {241, 500, 1001}) {
      const TMinimum minimum = method.Find(Observe(EvenTimes(count)));
      EXPECT_NEAR(minimum.T0, Eclipse.T0, 1e-6) << method.Name << ", " << count << " points";
      EXPECT_EQ(minimum.N, count);
    }
}

TEST(TimeOfMinimum, ReportedSigmaIsHonestOverSeededNoisyCurves) {
  // About 68 % of the times should lie within 1 σ of the true time.
  constexpr int Curves = 300;
  for (const auto& method : Methods) {
    int within = 0;
    for (int seed = 1; seed <= Curves; ++seed) {
      const TMinimum minimum = method.Find(Observe(EvenTimes(241), Eclipse, 0.02, seed));
      if (std::abs(minimum.T0 - Eclipse.T0) <= minimum.Sigma) ++within;
    }
    const double share = static_cast<double>(within) / Curves;
    EXPECT_GT(share, 0.50) << method.Name;
    EXPECT_LT(share, 0.85) << method.Name;
    std::printf("%s: %.1f %% within 1 sigma\n", method.Name, 100 * share);
  }
}

TEST(TimeOfMinimum, UnevenSamplingStillFindsTheMinimum) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> jitter(-0.0004, 0.0004);
  std::vector<double> times = EvenTimes(241);
  for (double& t : times) t += jitter(random);
  for (const auto& method : Methods) {
    const TMinimum minimum = method.Find(Observe(times));
    EXPECT_NEAR(minimum.T0, Eclipse.T0, std::string(method.Name) == "model fit" ? 1e-6 : 2e-5) << method.Name;
  }
}

TEST(TimeOfMinimum, GapInOneBranch) {
  // Clouds during the ingress: 29 minutes without points.
  std::vector<double> times;
  for (double t : EvenTimes(241))
    if (t - Eclipse.T0 < -0.05 || t - Eclipse.T0 > -0.03) times.push_back(t);
  const TProfileFit fit = FitEclipseProfile(Observe(times));
  EXPECT_NEAR(fit.Minimum.T0, Eclipse.T0, 1e-6);
  const TMinimum kvw = KweeVanWoerden(Observe(times));
  EXPECT_NE(kvw.Warning.Text().find("A gap of 30 min"), std::string::npos) << kvw.Warning;
  EXPECT_NEAR(kvw.T0, Eclipse.T0, 3e-3);
  EXPECT_TRUE(KweeVanWoerden(Observe(EvenTimes(241))).Warning.Empty());
}

TEST(TimeOfMinimum, RangesWithoutAMinimumGiveAMessage) {
  TEclipseProfile maximum = Eclipse;
  maximum.A1 = -0.8;
  const struct {
    const char* Case;
    std::vector<TLightPoint> Points;
  } cases[] = {
      {"only the ingress", Observe(EvenTimes(120, -0.12, -0.004))},
      {"only the egress", Observe(EvenTimes(120, 0.004, 0.12))},
      {"a flat range", Observe(EvenTimes(241), TEclipseProfile{11.0, 0.0, Eclipse.T0, 0.02, 1.3})},
      {"a flat noisy range", Observe(EvenTimes(241), TEclipseProfile{11.0, 0.0, Eclipse.T0, 0.02, 1.3}, 0.02, 3)},
      {"a maximum", Observe(EvenTimes(241), maximum)},
      {"a noisy maximum", Observe(EvenTimes(241), maximum, 0.02, 5)},
      {"6 points", Observe(EvenTimes(6, -0.05, 0.05))},
      {"no points", {}},
  };
  for (const auto& method : Methods)
    for (const auto& c : cases) {
      try {
        const TMinimum minimum = method.Find(c.Points);
        ADD_FAILURE() << method.Name << " found a minimum in " << c.Case << " at " << minimum.T0 - Eclipse.T0;
      } catch (const ENoMinimum& e) {
        EXPECT_FALSE(e.Message().empty());
      }
    }
}

TEST(TimeOfMinimum, FlatNoisyRangesNeverGiveAMinimum) {
  const TEclipseProfile flat{11.0, 0.0, Eclipse.T0, 0.02, 1.3};
  for (const auto& method : Methods)
    for (int seed = 1; seed <= 200; ++seed)
      EXPECT_THROW(method.Find(Observe(EvenTimes(241), flat, 0.02, seed)), ENoMinimum) << method.Name << " seed " << seed;
}

TEST(TimeOfMinimum, SevenPointsSuffice) {
  for (const auto& method : Methods) {
    const TMinimum minimum = method.Find(Observe(EvenTimes(7, -0.06, 0.06)));
    EXPECT_NEAR(minimum.T0, Eclipse.T0, 2e-3) << method.Name;
    EXPECT_EQ(minimum.N, 7u);
  }
  EXPECT_EQ(KweeVanWoerden(Observe(EvenTimes(7, -0.06, 0.06))).Z, 3u);
}

TEST(TimeOfMinimum, HundredThousandPoints) {
  const std::vector<TLightPoint> points = Observe(EvenTimes(100000), Eclipse, 0.02, 11);
  for (const auto& method : Methods) {
    const TMinimum minimum = method.Find(points);
    EXPECT_LT(std::abs(minimum.T0 - Eclipse.T0), 4 * minimum.Sigma) << method.Name;
    EXPECT_LT(minimum.Sigma, 2e-5) << method.Name;
    EXPECT_EQ(minimum.N, 100000u);
  }
}

TEST(TimeOfMinimum, PointsInAnyOrderAndRepeatedTimes) {
  std::vector<TLightPoint> points = Observe(EvenTimes(241));
  const std::vector<TLightPoint> inOrder = points;
  std::reverse(points.begin(), points.end());
  points.push_back(points[10]);   // a line given twice
  for (const auto& method : Methods) {
    EXPECT_EQ(method.Find(points).T0, method.Find(inOrder).T0) << method.Name;
  }
}

TEST(TimeOfMinimum, NotFiniteInputIsRefused) {
  for (const auto& method : Methods)
    for (double bad : {NAN, INFINITY}) {
      std::vector<TLightPoint> points = Observe(EvenTimes(241));
      points[5].Magnitude = bad;
      EXPECT_THROW(method.Find(points), EInvalidOp) << method.Name;
      points[5].Magnitude = 11;
      points[7].Time = bad;
      EXPECT_THROW(method.Find(points), EInvalidOp) << method.Name;
    }
}

TEST(TimeOfMinimum, KweeVanWoerdenGivesBothErrors) {
  const TMinimum noisy = KweeVanWoerden(Observe(EvenTimes(241), Eclipse, 0.02, 2));
  EXPECT_GT(noisy.Sigma, 0);
  EXPECT_GT(noisy.ClassicSigma, 0);
  EXPECT_GT(noisy.Z, 100u);
}

TEST(TimeOfMinimum, DisagreementBeyondThreeCombinedSigma) {
  const struct {
    double T1, S1, T2, S2;
    bool Disagree;
  } cases[] = {
      {100.0, 0.001, 100.004, 0.001, false},   // 4 ms apart, 3 combined σ = 4.24
      {100.0, 0.001, 100.0043, 0.001, true},
      {100.0, 0.0, 100.0, 0.0, false},
      {100.0, 0.0, 100.000001, 0.0, true},
      {100.0043, 0.001, 100.0, 0.001, true},
  };
  for (const auto& c : cases) {
    TMinimum a, b;
    a.T0 = c.T1, a.Sigma = c.S1, b.T0 = c.T2, b.Sigma = c.S2;
    EXPECT_EQ(Disagree(a, b), c.Disagree) << c.T1 << " " << c.T2;
  }
}

}  // namespace
}  // namespace kurlo
