// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's chart: a QCustomPlot with the UT axis below, the magnitude axis on the left
// (brightest at the top), a grid, and the observations as a TMarkerLayer.
//
// Zoom and pan:
//   wheel               zoom about the pointer (Ctrl: magnitude only, Shift: time only)
//   drag (left button)  draw a box to zoom into; a click without a drag picks a marker
//   drag (middle)       pan
//   + − and arrows      zoom about the middle, pan a tenth of the view
//   Home, double-click  show all the shown observations again
// The keys + (or =), − and Home are the plot's actions (ZoomInAction …), which the window's
// View menu lists too; the arrows are the plot's own keys.
// Toggling bands and picking an observer keep the zoom.
//
// For the tools built on the view:
//   - Keys are UT seconds since 1970-01-01 00:00:00 (KeyOfUt, KeyOfJulianDate); values magnitudes.
//     The time axis reads them in the scale of TimeTicker() (the UT calendar unless set).
//   - OverlayLayer() lies over the markers: items and graphs put on it (a line at T0, a model
//     curve, mirrored points) are drawn in the view and in every exported picture.
//   - SetDragMode(TimeRange) makes the next drags choose a time range instead of zooming; each
//     ends in TimeRangeChosen, and the range stays shaded (ShowTimeRange) until cleared.
//   - When the observations grew (a list still being written), ObservationsGrew() redraws them
//     and, unless the user zoomed or panned, widens the view to take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QPoint>
#include <QString>

#include <qcustomplot.h>

#include "analysis/ObservationSet.h"

class QAction;
class QRubberBand;
class QTimer;

namespace kurlo {

class TMarkerLayer;
class TTimeTicker;

class TExplorePlot : public QCustomPlot {
  Q_OBJECT

public:
  enum TDragMode { ZoomBox, TimeRange };

  explicit TExplorePlot(QWidget* parent = nullptr);

  static double KeyOfUt(std::int64_t utSeconds) { return static_cast<double>(utSeconds); }
  static double KeyOfJulianDate(double jd) { return (jd - 2440587.5) * 86400.0; }
  static double JulianDateOfKey(double key) { return 2440587.5 + key / 86400.0; }

  // The observations shown (not owned; null for none). Shows them all.
  void SetObservations(const TExploreObservations* observations);
  // The observations were appended to (their storage may have moved): redraws; widens the view
  // when it shows everything.
  void ObservationsGrew();
  // The observations changed otherwise (other times, a new set): redraws and shows all.
  void ObservationsChanged();

  TMarkerLayer& Markers() const { return *Markers_; }
  QAction* ZoomInAction() const { return ZoomIn_; }
  QAction* ZoomOutAction() const { return ZoomOut_; }
  QAction* ShowAllAction() const { return ShowAll_; }
  QCPLayer* OverlayLayer() const { return OverlayLayer_; }
  // The time axis's ticker (also while the phase view has put its own on the axis): its scale.
  TTimeTicker& TimeTicker() const { return *TimeTicker_; }

  // Home: the shown observations, with a margin; a sensible range for none, one, or all at one
  // time or magnitude.
  void ShowAll();
  // Zooms both axes (or the given ones) by `factor` (< 1 zooms in) about a pixel of the view.
  void ZoomAbout(QPointF pixel, double factor, Qt::Orientations axes = Qt::Horizontal | Qt::Vertical);
  // Moves the view by these fractions of its width and height (positive: later, fainter).
  void PanBy(double timeFraction, double magnitudeFraction);
  // Shows this time range and magnitude range (either way round).
  void SetView(QCPRange time, QCPRange magnitude);
  // False while the view shows everything (after ShowAll), true once zoomed or panned.
  bool Zoomed() const { return Zoomed_; }

  void SetDragMode(TDragMode mode) { DragMode_ = mode; }
  TDragMode DragMode() const { return DragMode_; }
  // The point picked (a click on its marker) is marked with a ring on the screen, not in the
  // pictures saved or copied, until another is picked; nothing: no ring. A new set of
  // observations (SetObservations) clears it.
  void MarkPicked(std::optional<std::size_t> observation);
  std::optional<std::size_t> Picked() const { return Picked_; }
  // The ring's centre and diameter, in the plot's pixels; nothing while no ring shows.
  std::optional<QRectF> PickRing() const;

  // Shades a time range (empty range: none).
  void ShowTimeRange(std::optional<QCPRange> range);

  // A line of text in the middle of the view, over everything (empty: none): what to do when
  // there is nothing to show.
  void SetHint(const QString& hint);

  // The tooltip text of an observation, by index (empty: no tooltip).
  void SetDetails(std::function<QString(std::size_t observation)> details) { Details_ = std::move(details); }

  // Replots now, for tests and exports that look at the picture at once.
  void ReplotNow() { replot(QCustomPlot::rpImmediateRefresh); }

signals:
  // The pointer moved over the axis rect to this time and magnitude; or left it.
  void PointerMoved(double key, double magnitude);
  void PointerLeft();
  // A click (press and release without a drag) on a marker.
  void MarkerClicked(std::size_t observation);
  // The ranges shown changed (zoom, pan, home).
  void ViewChanged();
  // A drag in TimeRange mode ended over this range of keys, lower first.
  void TimeRangeChosen(double fromKey, double toKey);

protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Changed();
  bool InAxisRect(QPointF pixel) const;

  TMarkerLayer* Markers_ = nullptr;
  QSharedPointer<TTimeTicker> TimeTicker_;
  QAction* ZoomIn_ = nullptr;
  QAction* ZoomOut_ = nullptr;
  QAction* ShowAll_ = nullptr;
  QCPLayer* OverlayLayer_ = nullptr;
  QCPItemRect* TimeRangeShade_ = nullptr;
  QCPItemText* Hint_ = nullptr;
  // A replot for the new size, due when the next paint or the event loop comes, whichever first.
  QTimer* ResizeReplot_ = nullptr;
  bool Zoomed_ = false;
  std::optional<std::size_t> Picked_;
  bool EverShown_ = false;
  TDragMode DragMode_ = ZoomBox;
  std::function<QString(std::size_t)> Details_;

  enum TDrag { NoDrag, Box, Pan } Drag_ = NoDrag;
  QPoint DragStart_;
  QPoint PanLast_;
  bool Dragged_ = false;
  QRubberBand* RubberBand_ = nullptr;
};

}  // namespace kurlo
