// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/PhaseView.h"

#include <cmath>

#include <QCoreApplication>

#include "analysis/PhaseFold.h"
#include "app/explore/ExplorePlot.h"
#include "app/explore/MarkerLayer.h"
#include "app/explore/PhaseTicker.h"
#include "platform/gui/TranslatedMessage.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

void TPhaseView::Show(const TObservationSet& set, double period, double epochJd, int harmonics) {
  Period_ = period;
  Epoch_ = epochJd;
  FoldObservations(set.Observations(), period, epochJd, Folded_);
  // The time axis's ticker and label are saved only on the first Show, so that Hide can put them
  // back and a second Show does not save the phase ones.
  if (!Shown_) {
    TimeTicker_ = Plot_.xAxis->ticker();
    TimeLabel_ = Plot_.xAxis->label();
    Plot_.xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TPhaseTicker));
  }
  Plot_.xAxis->setLabel(QCoreApplication::translate("kurlo::PhaseView", "Phase (P = %1 d)").arg(period, 0, 'f', 7));
  Shown_ = true;
  // Handing over the folded list through the plot itself rescales to show everything, unlike Grew.
  Plot_.SetObservations(&Folded_);
  Fit(set, harmonics);
}

void TPhaseView::Grew(const TObservationSet& set) {
  // Grew folds again with the period and epoch already stored and gives the list only to the
  // markers, which leaves the zoom as it is.
  FoldObservations(set.Observations(), Period_, Epoch_, Folded_);
  Plot_.Markers().SetObservations(&Folded_);
}

void TPhaseView::Hide(const TObservationSet& set) {
  if (!Shown_) return;
  Shown_ = false;
  ClearCurves();
  Fits_.clear();
  if (TimeTicker_) Plot_.xAxis->setTicker(TimeTicker_);
  Plot_.xAxis->setLabel(TimeLabel_);
  Plot_.SetObservations(&set.Observations());
}

std::optional<std::size_t> TPhaseView::MainBand() const {
  std::optional<std::size_t> best;
  std::size_t most = 0;
  for (const TBandFit& fit : Fits_) {
    std::size_t count = 0;
    for (const TExploreObservation& o : Folded_) count += o.Band == fit.Band;
    // The comparison is strict, so on a tie the first band listed keeps its place.
    if (!best || count > most) best = fit.Band, most = count;
  }
  return best;
}

void TPhaseView::ClearCurves() {
  for (QCPGraph* curve : Curves_) Plot_.removeGraph(curve);
  Curves_.clear();
}

void TPhaseView::Fit(const TObservationSet& set, int harmonics) {
  ClearCurves();
  Fits_.clear();
  for (std::size_t band = 0; band < set.Bands().size(); ++band) {
    // Hidden bands and bands with no observations get no entry.
    if (!Plot_.Markers().BandShown(band) || set.Bands()[band].Count == 0) continue;
    TBandFit entry;
    entry.Band = band;
    try {
      // The fit uses the set's unfolded observations of this band, not Folded_.
      const TPeriodSeries series = SeriesOf(set.Observations(), [band](const TExploreObservation& o) { return o.Band == band; });
      entry.Fit = FitFourierSeries(series, Period_, Epoch_, harmonics);
      QVector<double> keys, values;
      // 801 samples from phase 0 to 2 in steps of 0.0025, each reduced to [0, 1) for At; e.g. 1.25
      // gives 0.25.
      for (int i = 0; i <= 800; ++i) {
        const double phase = 2.0 * i / 800;
        keys.push_back(phase * PhaseKeyScale);
        values.push_back(entry.Fit->At(phase - std::floor(phase)));
      }
      // A black line on a white one, to stand out of markers of any colour.
      for (const QPen& pen : {QPen(Qt::white, 4), QPen(QColor(0x10, 0x10, 0x10), 1.5)}) {
        QCPGraph* curve = Plot_.addGraph();
        curve->setLayer(Plot_.OverlayLayer());
        curve->setPen(pen);
        curve->setData(keys, values, true);
        Curves_.push_back(curve);
      }
    } catch (const Exception& e) {
      // A band whose fit fails is still listed, with no fit and the translated reason.
      entry.Reason = Translated(e.Text());
    }
    Fits_.push_back(entry);
  }
  Plot_.replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace kurlo
