// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore plot folded on a period: the set's observations at φ and φ + 1 (PhaseFold.h) on a
// phase axis from 0 to 2, and the Fourier series fitted to each band shown, drawn black on
// white over the markers. Shared by the window's View ▸ Phase and kurlo --export --phase.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QSharedPointer>
#include <QString>

#include "analysis/FourierSeries.h"
#include "analysis/ObservationSet.h"

class QCPAxisTicker;
class QCPGraph;

namespace kurlo {

class TExplorePlot;

class TPhaseView {
public:
  explicit TPhaseView(TExplorePlot& plot) : Plot_(plot) {}

  // The Fourier fit of a band shown, or why there is none.
  struct TBandFit {
    std::size_t Band = 0;
    std::optional<TFourierFit> Fit;
    QString Reason;
  };

  // Folds the set on the ephemeris epochJd + period·E and shows it, with a Fourier series of
  // `harmonics` fitted to each band shown; the zoom shows everything.
  void Show(const TObservationSet& set, double period, double epochJd, int harmonics);
  // The set grew: folds it again, keeping the zoom.
  void Grew(const TObservationSet& set);
  // The time view again, the set's observations as they are.
  void Hide(const TObservationSet& set);

  bool Shown() const { return Shown_; }
  double Period() const { return Period_; }
  double Epoch() const { return Epoch_; }
  const std::vector<TBandFit>& Fits() const { return Fits_; }
  // The band of most observations among those shown, whose fit the tables give.
  std::optional<std::size_t> MainBand() const;

private:
  void Fit(const TObservationSet& set, int harmonics);
  void ClearCurves();

  TExplorePlot& Plot_;
  bool Shown_ = false;
  double Period_ = 0, Epoch_ = 0;
  TExploreObservations Folded_;
  std::vector<TBandFit> Fits_;
  std::vector<QCPGraph*> Curves_;
  QSharedPointer<QCPAxisTicker> TimeTicker_;
  QString TimeLabel_;
};

}  // namespace kurlo
