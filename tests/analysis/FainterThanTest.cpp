// SPDX-License-Identifier: GPL-3.0-or-later
// A fainter-than estimate ("<13.5") is an upper limit, not a magnitude: every computation on the
// observations gives exactly what it gives without that row, and something else when the same
// row is read as a magnitude, so each would be caught using it.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/BandMinima.h"
#include "analysis/FourierSeries.h"
#include "analysis/ObservationSet.h"
#include "analysis/PeriodSearch.h"
#include "analysis/PhaseFold.h"
#include "data/ReadObservationFile.h"
#include "platform/runtime/TextDecoding.h"
#include "tests/analysis/SyntheticMinimum.h"
#include "tests/analysis/SyntheticStar.h"

namespace kurlo {
namespace {

// An AAVSO download of these rows (JD, magnitude text), all in V, read into a set; each row's
// uncertainty is 0.01 unless `uncertainty` gives it (the last rows' when shorter, "" for none).
TObservationSet DownloadOf(const std::vector<std::pair<double, std::string>>& rows,
                           const std::vector<std::string>& uncertainty = {}) {
  std::vector<std::u16string> lines{u"JD,Magnitude,Uncertainty,Band,Observer Code,Validation Flag,Star Name"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& [jd, magnitude] = rows[i];
    const std::size_t fromEnd = rows.size() - i;
    const std::string error = fromEnd <= uncertainty.size() ? uncertainty[uncertainty.size() - fromEnd] : "0.01";
    char row[128];
    std::snprintf(row, sizeof row, "%.6f,%s,%s,V,KTA,V,SS Aur", jd, magnitude.c_str(), error.c_str());
    DecodeLineBytes(row, lines.emplace_back());
  }
  const std::vector<std::u16string_view> views(lines.begin(), lines.end());
  const TFormatRead read = ReadObservationFile(views, nullptr);
  TObservationSet set;
  set.AppendRecords(0, read, std::nullopt);
  return set;
}

char Text[32];
std::string Magnitude(double m) {
  std::snprintf(Text, sizeof Text, "%.4f", m);
  return Text;
}

// The three sets of a case: the rows with the estimate "<m", without it, with it as "m".
struct TSets {
  TObservationSet Limit, Without, AsMagnitude;
};
TSets SetsOf(std::vector<std::pair<double, std::string>> rows, double jd, double magnitude) {
  TSets sets{.Limit = {}, .Without = DownloadOf(rows), .AsMagnitude = {}};
  rows.push_back({jd, "<" + Magnitude(magnitude)});
  sets.Limit = DownloadOf(rows);
  rows.back().second = Magnitude(magnitude);
  sets.AsMagnitude = DownloadOf(rows);
  return sets;
}

TPeriodSeries All(const TObservationSet& set) {
  return SeriesOf(set.Observations(), [](const TExploreObservation&) { return true; });
}

// A sinusoid of 0.3123 d over a season, and an estimate 3 magnitudes below it.
TSets Pulsator() {
  std::mt19937_64 random(7);
  const TPeriodSeries series = test::Observe(test::SeasonTimes({.Count = 300}, random),
                                             [](double t) { return test::Sinusoid(t, 0.3123, 0.3); }, 0.01, 11);
  std::vector<std::pair<double, std::string>> rows;
  for (std::size_t i = 0; i < series.Size(); ++i) rows.push_back({series.Time[i], Magnitude(series.Magnitude[i])});
  return SetsOf(rows, 2460030.71, 15.0);
}

// A night of an eclipse, and an estimate just after its minimum, 2 magnitudes below it.
TSets EclipseNight() {
  std::vector<std::pair<double, std::string>> rows;
  for (const TLightPoint& p : test::Observe(test::EvenTimes(121))) rows.push_back({p.Time, Magnitude(p.Magnitude)});
  return SetsOf(rows, test::Eclipse.T0 + 0.01, 13.8);
}

TEST(FainterThan, LeftOutOfEveryComputation) {
  const TSets pulsator = Pulsator(), eclipse = EclipseNight();
  const struct {
    const char* Computation;
    const TSets* Sets;
    std::function<std::vector<double>(const TObservationSet&)> Result;
  } cases[] = {
      {"the period search (Lomb-Scargle)", &pulsator,
       [](const TObservationSet& set) {
         TPeriodRequest request;
         request.Grid.MinPeriod = 0.2;
         request.Grid.MaxPeriod = 1;
         const TPeriodogram found = SearchPeriods(All(set), request);
         return std::vector<double>{found.Peaks.at(0).Period, found.Peaks.at(0).Power, found.Peaks.at(0).SigmaPeriod};
       }},
      {"the period search (phase dispersion)", &pulsator,
       [](const TObservationSet& set) {
         TPeriodRequest request;
         request.Grid.MinPeriod = 0.2;
         request.Grid.MaxPeriod = 1;
         request.Method = TPeriodMethod::PhaseDispersion;
         const TPeriodogram found = SearchPeriods(All(set), request);
         return std::vector<double>{found.Peaks.at(0).Period, found.Peaks.at(0).Power};
       }},
      {"the Fourier fit of the phase plot", &pulsator,
       [](const TObservationSet& set) {
         const TFourierFit fit = FitFourierSeries(All(set), 0.3123, 2460000.0, 3);
         return std::vector<double>{fit.Mean, fit.Amplitude, fit.ResidualSigma, fit.Cos.at(0), fit.Sin.at(0)};
       }},
      {"the phase plot's epoch, the faintest observation", &pulsator,
       [](const TObservationSet& set) { return std::vector<double>{FaintestTime(All(set))}; }},
      {"the time of minimum", &eclipse,
       [](const TObservationSet& set) {
         std::vector<double> result;
         for (const TBandMinima& band : FindMinima(set, {})) {
           result.push_back(static_cast<double>(band.Points));
           for (const TMethodMinimum* method : {&band.KweeVanWoerden, &band.Model}) {
             EXPECT_TRUE(method->Minimum.has_value());
             if (method->Minimum) result.insert(result.end(), {method->Minimum->T0, method->Minimum->Sigma});
           }
         }
         return result;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Computation);
    ASSERT_EQ(c.Sets->Limit.Observations().size(), c.Sets->Without.Observations().size() + 1);
    EXPECT_EQ(c.Result(c.Sets->Limit), c.Result(c.Sets->Without));
    EXPECT_NE(c.Result(c.Sets->AsMagnitude), c.Result(c.Sets->Without));
  }
}

// The file's errors weigh where the methods weigh (1/σ²): an outlier with a huge error leaves the
// search and the fit as they are without it, while with the others' error, or with no errors in
// the file at all (all weigh the same), it moves them.
TEST(FileErrors, WeighThePeriodSearchAndTheFit) {
  std::mt19937_64 random(7);
  const TPeriodSeries made = test::Observe(test::SeasonTimes({.Count = 300}, random),
                                           [](double t) { return test::Sinusoid(t, 0.3123, 0.3); }, 0.01, 11);
  std::vector<std::pair<double, std::string>> rows;
  for (std::size_t i = 0; i < made.Size(); ++i) rows.push_back({made.Time[i], Magnitude(made.Magnitude[i])});
  const TObservationSet without = DownloadOf(rows);
  rows.push_back({2460030.71, Magnitude(15.0)});
  const TObservationSet huge = DownloadOf(rows, {"1000"}), usual = DownloadOf(rows),
                        none = DownloadOf(rows, std::vector<std::string>(rows.size(), ""));
  const auto result = [](const TObservationSet& set) {
    TPeriodRequest request;
    request.Grid.MinPeriod = 0.2;
    request.Grid.MaxPeriod = 1;
    const TPeriodogram found = SearchPeriods(All(set), request);
    const TFourierFit fit = FitFourierSeries(All(set), 0.3123, 2460000.0, 3);
    return std::vector<double>{found.Peaks.at(0).Period, found.Peaks.at(0).Power, fit.Mean, fit.Amplitude};
  };
  const std::vector<double> reference = result(without);
  const auto near = [&](const std::vector<double>& r, double tolerance) {
    for (std::size_t i = 0; i < r.size(); ++i)
      if (std::abs(r[i] - reference[i]) > tolerance * std::abs(reference[i])) return false;
    return true;
  };
  EXPECT_TRUE(near(result(huge), 1e-7));  // its weight is 1e-10 of the others'
  EXPECT_FALSE(near(result(usual), 1e-4));
  EXPECT_FALSE(near(result(none), 1e-4));
}

}  // namespace
}  // namespace kurlo
