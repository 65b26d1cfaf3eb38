// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/KweeVanWoerden.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/LightPoints.h"
#include "analysis/NumberText.h"

namespace kurlo {

namespace {

// The curve resampled onto an even grid: Magnitude[k] at Start + k·Step.
struct TGrid {
  double Start = 0;
  double Step = 0;
  std::vector<double> Magnitude;
};

TGrid Resample(const std::vector<TLightPoint>& sorted) {
  const std::size_t n = sorted.size();
  TGrid grid;
  grid.Start = sorted.front().Time;
  grid.Step = (sorted.back().Time - sorted.front().Time) / static_cast<double>(n - 1);
  grid.Magnitude.resize(n);
  std::size_t j = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double t = k + 1 == n ? sorted.back().Time : grid.Start + static_cast<double>(k) * grid.Step;
    while (j + 2 < n && sorted[j + 1].Time <= t) ++j;
    const TLightPoint& a = sorted[j];
    const TLightPoint& b = sorted[j + 1];
    const double f = std::clamp((t - a.Time) / (b.Time - a.Time), 0.0, 1.0);
    grid.Magnitude[k] = a.Magnitude + f * (b.Magnitude - a.Magnitude);
  }
  return grid;
}

// S at the fold whose centre is grid index twiceCentre / 2 (a half index when odd): the sum over
// the z pairs of the squared differences of the magnitudes folded onto each other.
double FoldedSum(const std::vector<double>& m, std::ptrdiff_t twiceCentre, std::size_t z) {
  const std::ptrdiff_t low = twiceCentre / 2;
  const std::ptrdiff_t high = twiceCentre % 2 == 0 ? low : low + 1;
  double s = 0;
  for (std::ptrdiff_t k = 1; k <= static_cast<std::ptrdiff_t>(z); ++k) {
    const double d = m[high - k] - m[low + k];
    s += d * d;
  }
  return s;
}

double Mean(const std::vector<double>& m, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t k = from; k < from + count; ++k) sum += m[k];
  return sum / static_cast<double>(count);
}

// The least-squares parabola a·x² + b·x + c through the points (x, y).
std::array<double, 3> FitParabola(const std::vector<double>& x, const std::vector<double>& y) {
  // Normal equations, solved by Cramer's rule: the x are a few half steps about 0, well scaled.
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, t0 = 0, t1 = 0, t2 = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double x2 = x[i] * x[i];
    s0 += 1, s1 += x[i], s2 += x2, s3 += x2 * x[i], s4 += x2 * x2;
    t0 += y[i], t1 += x[i] * y[i], t2 += x2 * y[i];
  }
  auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  const double d = det(s4, s3, s2, s3, s2, s1, s2, s1, s0);
  return {det(t2, s3, s2, t1, s2, s1, t0, s1, s0) / d, det(s4, t2, s2, s3, t1, s1, s2, t0, s0) / d,
          det(s4, s3, t2, s3, s2, t1, s2, s1, t0) / d};
}

std::string Minutes(double days) { return FixedText(days * 1440, 0); }

// The folds about grid index `centre`: their offsets from it in steps, their S and the pairs Z.
struct TFolds {
  std::size_t Offset = 1;        // the outer folds lie this many steps from the centre (1, or 0 for three folds)
  std::size_t Z = 0;
  std::vector<double> X, S;
  double Smin = 0;
};

TFolds FoldAbout(const std::vector<double>& m, std::size_t i) {
  const std::size_t n = m.size();
  // Five folds at i - 1, i - 1/2, i, i + 1/2, i + 1 when they leave 3 pairs, else the original three.
  TFolds folds;
  folds.Z = i >= 1 && n >= i + 2 ? std::min(i - 1, n - i - 2) : 0;
  if (folds.Z < 3) {
    folds.Offset = 0;
    folds.Z = std::min(i, n - i - 1);
  }
  if (folds.Z < 3)
    throw ENoMinimum(Translatable("KweeVanWoerden",
                                  "Only %1 pairs of points fold about the faintest point (3 are "
                                  "needed): it lies too near the range's edge; choose a range that "
                                  "holds both branches of the minimum")
                         .Arg(static_cast<std::int64_t>(folds.Z)));
  const std::ptrdiff_t count = folds.Offset == 1 ? 5 : 3;
  for (std::ptrdiff_t f = 0; f < count; ++f) {
    const std::ptrdiff_t twiceCentre = 2 * static_cast<std::ptrdiff_t>(i) - count / 2 + f;
    folds.X.push_back(static_cast<double>(twiceCentre) / 2 - static_cast<double>(i));
    folds.S.push_back(FoldedSum(m, twiceCentre, folds.Z));
  }
  folds.Smin = *std::min_element(folds.S.begin(), folds.S.end());
  // With the least S next to an end of the five folds, the far fold on the other side is dropped,
  // so the parabola is fitted about the minimum.
  if (count == 5) {
    const auto least = std::min_element(folds.S.begin(), folds.S.end()) - folds.S.begin();
    if (least == 1) folds.X.pop_back(), folds.S.pop_back();
    if (least == 3) folds.X.erase(folds.X.begin()), folds.S.erase(folds.S.begin());
  }
  return folds;
}

// Dense points averaged in MaxGrid even time bins (each bin's mean time and magnitude), so that
// one grid step stays long enough for S to change by more than its scatter between folds.
constexpr std::size_t MaxGrid = 1000;

std::vector<TLightPoint> Binned(const std::vector<TLightPoint>& sorted) {
  if (sorted.size() <= MaxGrid) return sorted;
  const double start = sorted.front().Time;
  const double width = (sorted.back().Time - start) / MaxGrid;
  std::vector<TLightPoint> bins;
  for (std::size_t i = 0; i < sorted.size();) {
    const std::size_t bin = std::min(MaxGrid - 1, static_cast<std::size_t>((sorted[i].Time - start) / width));
    double time = 0, magnitude = 0;
    std::size_t j = i;
    for (; j < sorted.size() && std::min(MaxGrid - 1, static_cast<std::size_t>((sorted[j].Time - start) / width)) == bin; ++j)
      time += sorted[j].Time, magnitude += sorted[j].Magnitude;
    const double count = static_cast<double>(j - i);
    bins.push_back({time / count, magnitude / count});
    i = j;
  }
  return bins;
}

}  // namespace

TMinimum KweeVanWoerden(std::span<const TLightPoint> points) {
  const std::vector<TLightPoint> sorted = SortedByTime(points);
  if (sorted.size() < 7)
    throw ENoMinimum(
        Translatable("KweeVanWoerden", "Kwee-van Woerden needs at least 7 points at distinct times; the range has %1")
            .Arg(static_cast<std::int64_t>(sorted.size())));
  const TGrid grid = Resample(Binned(sorted));
  const std::vector<double>& m = grid.Magnitude;
  const std::size_t n = m.size();
  const auto [brightest, faintest] = std::minmax_element(m.begin(), m.end());
  if (*brightest == *faintest)
    throw ENoMinimum(Translatable("Minimum", "All magnitudes in the range are the same: there is no minimum"));

  // The folds start about the faintest point; where the parabola's vertex lies beyond them (the
  // faintest point is a point of scatter on a flat bottom), they move towards it and fold again.
  std::size_t i = static_cast<std::size_t>(faintest - m.begin());
  std::vector<bool> visited(n, false);
  TFolds folds;
  std::array<double, 3> parabola{};
  double x0 = 0;
  for (;;) {
    visited[i] = true;
    folds = FoldAbout(m, i);
    parabola = FitParabola(folds.X, folds.S);
    const double a = parabola[0];
    x0 = -parabola[1] / (2 * a);
    if (a > 0 && std::abs(x0) <= 1) break;
    std::ptrdiff_t step = a > 0 ? static_cast<std::ptrdiff_t>(std::clamp(std::round(x0), -8.0, 8.0))
                                : (folds.S.front() < folds.S.back() ? -2 : 2);
    const std::ptrdiff_t next = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(i) + step, 0,
                                                           static_cast<std::ptrdiff_t>(n) - 1);
    if (visited[static_cast<std::size_t>(next)]) {
      if (a > 0 && std::abs(x0) <= 2) break;   // the vertex lies between two centres already folded
      throw ENoMinimum(Translatable("KweeVanWoerden",
                                    "S(T) has no minimum near the faintest point: the range shows no clear minimum"));
    }
    i = static_cast<std::size_t>(next);
  }
  const auto [a, b, c] = parabola;
  const std::size_t z = folds.Z, offset = folds.Offset;

  // The noise of one point, from the best fold, and a minimum that stands out of it at both ends.
  const double rms = std::sqrt(folds.Smin / (2 * static_cast<double>(z - 1)));
  const std::size_t first = i - offset - z, last = i + offset + z;
  const std::size_t q = std::max<std::size_t>(1, z / 4);
  const std::size_t centreFrom = std::max(first, i >= 2 ? i - 2 : 0);
  const std::size_t centreCount = std::min(last, i + 2) - centreFrom + 1;
  const double centre = Mean(m, centreFrom, centreCount);
  const double margin = 5 * rms * std::sqrt(1.0 / static_cast<double>(centreCount) + 1.0 / static_cast<double>(q));
  if (!(centre - Mean(m, first, q) > margin && centre - Mean(m, last + 1 - q, q) > margin))
    throw ENoMinimum(Translatable("KweeVanWoerden",
                                  "The curve is not fainter in the middle of the range than at both "
                                  "ends: the range shows no minimum"));

  TMinimum result;
  result.T0 = grid.Start + (static_cast<double>(i) + x0) * grid.Step;
  result.Sigma = grid.Step * std::sqrt(folds.Smin / (a * static_cast<double>(z - 1)));
  const double sVertex = c - b * b / (4 * a);
  if (sVertex > 0) result.ClassicSigma = grid.Step * std::sqrt(sVertex / (a * static_cast<double>(z - 1)));
  result.N = points.size();
  result.Z = z;

  // A gap wider than a few grid steps inside the folded part is bridged by a straight line.
  const double from = grid.Start + static_cast<double>(first) * grid.Step;
  const double to = grid.Start + static_cast<double>(last) * grid.Step;
  double gap = 0;
  for (std::size_t k = 1; k < sorted.size(); ++k)
    if (sorted[k].Time > from && sorted[k - 1].Time < to) gap = std::max(gap, sorted[k].Time - sorted[k - 1].Time);
  if (gap > 3 * grid.Step)
    result.Warning = Translatable("KweeVanWoerden",
                                  "A gap of %1 min between the points is bridged by a straight "
                                  "line; the Kwee-van Woerden time may be biased")
                         .Arg(Minutes(gap));
  return result;
}

}  // namespace kurlo
