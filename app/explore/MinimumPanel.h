// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's time of minimum: for a chosen range of UT, every band shown is measured on
// its own by both methods (FindMinima), the results fill a table that Copy puts on the clipboard
// as tab-separated text, and the plot's overlay shows, per band found, a line at T0, the fitted
// model curve and the points mirrored about T0 in a faint colour. A new range clears the overlay;
// Recompute measures the same range again (a followed list never recomputes by itself).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "analysis/BandMinima.h"

class QLabel;
class QTableWidget;
class QCPAbstractItem;
class QCPGraph;

namespace kurlo {

class TExplorePlot;

class TMinimumPanel : public QWidget {
  Q_OBJECT

public:
  // `request` gives the bands shown, the star's position and the ephemeris; the range is the
  // panel's own.
  TMinimumPanel(const TObservationSet& set, TExplorePlot& plot, std::function<TMinimumRequest()> request,
                QWidget* parent = nullptr);

  // Measures this range of plot keys (UT seconds, either way round) and shows the results.
  void Measure(double fromKey, double toKey);
  // Measures the last range again; nothing without one.
  void Recompute();
  bool HasRange() const { return Range_.has_value(); }
  // Forgets the range, the results and the overlay (another list is shown).
  void Clear();

  QTableWidget* Table() const { return Table_; }
  const std::vector<TBandMinima>& Results() const { return Results_; }
  // The table's titles and rows as tab-separated text, as Copy puts it on the clipboard.
  QString TableText() const;
  // The overlay's items and graphs now drawn for the results.
  std::size_t OverlayCount() const { return Items_.size() + Graphs_.size(); }
  // The range measured, as JD(UTC); meaningful with HasRange().
  std::pair<double, double> RangeJulianDates() const;

signals:
  // A range was measured (again): Results() holds what was found.
  void Measured();

private:
  void ClearOverlay();
  void DrawOverlay();
  void Fill();

  const TObservationSet& Set_;
  TExplorePlot& Plot_;
  std::function<TMinimumRequest()> Request_;
  std::optional<std::pair<std::int64_t, std::int64_t>> Range_;
  std::vector<TBandMinima> Results_;
  std::vector<QCPAbstractItem*> Items_;
  std::vector<QCPGraph*> Graphs_;
  QLabel* Status_ = nullptr;
  QTableWidget* Table_ = nullptr;
};

}  // namespace kurlo
