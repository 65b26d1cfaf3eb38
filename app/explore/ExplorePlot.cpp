// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/ExplorePlot.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "app/explore/MarkerLayer.h"
#include "app/explore/TimeTicker.h"

namespace kurlo {

namespace {

// One wheel notch (an angleDelta of 120) multiplies both spans by 0.85, zooming in. A notch
// backwards multiplies them by 1/0.85, about 1.18.
constexpr double WheelStepFactor = 0.85;  // one notch of the wheel
// Zoom in multiplies the spans by 0.8; zoom out multiplies them by 1.25.
constexpr double KeyZoomFactor = 0.8;
// An arrow key moves the view by a tenth of its span on that axis.
constexpr double KeyPanFraction = 0.1;
constexpr int DragThreshold = 4;  // pixels before a press becomes a drag
// The narrowest and widest view: a second to a century; a thousandth to a hundred magnitudes.
constexpr double MinTimeSpan = 1, MaxTimeSpan = 100 * 365.25 * 86400;
constexpr double MinMagnitudeSpan = 0.001, MaxMagnitudeSpan = 100;
// The margins of the whole view, and the span shown around observations at one time or magnitude.
constexpr double TimeMargin = 0.03, MagnitudeMargin = 0.06;
// A single time is shown an hour wide (±1800 s), and a single magnitude one magnitude tall.
constexpr double SingleTimeHalfSpan = 1800, SingleMagnitudeHalfSpan = 0.5;

// A range narrower than a hundredth of the half span counts as a single value: under 18 s for
// time, under 0.005 for magnitude. Such a range is centred in a fixed span. Otherwise each side
// gets the margin times the range. For example, times 0..1000 with margin 0.03 give -30..1030.
QCPRange Padded(QCPRange range, double margin, double singleHalfSpan) {
  if (range.size() < singleHalfSpan / 100) {
    const double middle = range.center();
    return {middle - singleHalfSpan, middle + singleHalfSpan};
  }
  const double pad = range.size() * margin;
  return {range.lower - pad, range.upper + pad};
}

// A range scaled about a point, kept within the narrowest and widest span.
QCPRange Scaled(QCPRange range, double factor, double about, double minSpan, double maxSpan) {
  const double span = range.size();
  const double wanted = std::clamp(span * factor, minSpan, maxSpan);
  // A zero or invalid span, or a non-finite result, leaves the range unchanged.
  if (!(span > 0) || !std::isfinite(wanted)) return range;
  const double ratio = wanted / span;
  // The ratio keeps `about` at the same place in the range. For example, 0..100 scaled by 0.5
  // about 20 gives 10..60, and 20 stays a fifth of the way in.
  return {about + (range.lower - about) * ratio, about + (range.upper - about) * ratio};
}

}  // namespace

TExplorePlot::TExplorePlot(QWidget* parent) : QCustomPlot(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumSize(320, 200);  // room for the axes' labels and a curve between them
  setCursor(Qt::CrossCursor);
  // Antialiasing is turned off while dragging, so panning through many markers stays quick.
  setNoAntialiasingOnDrag(true);
  setPlottingHint(QCP::phCacheLabels, true);

  // The ticker is kept as its own type as well as being set on the axis.
  TimeTicker_ = QSharedPointer<TTimeTicker>(new TTimeTicker(xAxis));
  xAxis->setTicker(TimeTicker_);
  xAxis->ticker()->setTickCount(7);
  xAxis->setLabel(tr("UT"));
  yAxis->setLabel(tr("Magnitude"));
  yAxis->setRangeReversed(true);  // brightest at the top
  yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TMagnitudeTicker(yAxis)));
  yAxis->ticker()->setTickCount(8);
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->grid()->setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0, Qt::SolidLine));
    // Time 0 and magnitude 0 get no line of their own.
    axis->grid()->setZeroLinePen(Qt::NoPen);
  }
  // The frame: the top and right axes without ticks.
  for (QCPAxis* axis : {xAxis2, yAxis2}) {
    axis->setVisible(true);
    axis->setTicks(false);
    axis->setTickLabels(false);
  }

  Markers_ = new TMarkerLayer(xAxis, yAxis);
  // The keys act on the plot (it has the focus); the window's menu lists the actions anywhere.
  auto action = [this](const QString& text, QList<QKeySequence> keys, auto slot) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    // The shortcuts fire only while the plot has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
  };
  // Equal and Underscore are the unshifted and shifted partners of Plus and Minus, so each key
  // works with or without Shift.
  ZoomIn_ = action(tr("Zoom in"), {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)},
                   [this] { ZoomAbout(axisRect()->rect().center(), KeyZoomFactor); });
  ZoomOut_ = action(tr("Zoom out"), {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::Key_Underscore)},
                    [this] { ZoomAbout(axisRect()->rect().center(), 1 / KeyZoomFactor); });
  ShowAll_ = action(tr("Show all"), {QKeySequence(Qt::Key_Home)}, [this] { ShowAll(); });
  // The tools layer sits right above the main layer, so the shade and the hint are drawn over what
  // lies on the main layer.
  addLayer(QStringLiteral("tools"), layer(QStringLiteral("main")), QCustomPlot::limAbove);
  // Nothing is drawn on QCustomPlot's own overlay layer (the box zoom is a QRubberBand), so it
  // needs no paint buffer of its own: every layer shares one.
  layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
  OverlayLayer_ = layer(QStringLiteral("tools"));
  TimeRangeShade_ = new QCPItemRect(this);
  TimeRangeShade_->setLayer(OverlayLayer_);
  // The shade's x is in time coordinates, while its y runs 0..1 of the axis rect. So it always
  // spans the full height, whatever magnitudes are shown.
  TimeRangeShade_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
  TimeRangeShade_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
  TimeRangeShade_->setPen(QPen(QColor(0x40, 0x70, 0xC0, 0xA0)));
  TimeRangeShade_->setBrush(QColor(0x40, 0x70, 0xC0, 0x30));
  TimeRangeShade_->setSelectable(false);
  // The shade stays hidden until ShowTimeRange is given a range.
  TimeRangeShade_->setVisible(false);

  Hint_ = new QCPItemText(this);
  Hint_->setLayer(OverlayLayer_);
  Hint_->position->setType(QCPItemPosition::ptAxisRectRatio);
  // Ratio 0.5, 0.5 is the centre of the axis rect.
  Hint_->position->setCoords(0.5, 0.5);
  Hint_->setSelectable(false);
  Hint_->setColor(QColor(0x60, 0x60, 0x60));
  Hint_->setVisible(false);

  RubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);

  ResizeReplot_ = new QTimer(this);
  ResizeReplot_->setSingleShot(true);
  ResizeReplot_->setInterval(0);
  // Interval 0 with a single shot: all resizes in one pass of the event loop restart this timer,
  // so they lead to one replot.
  connect(ResizeReplot_, &QTimer::timeout, this, [this] { replot(rpQueuedRefresh); });
  // Any other replot already uses the new size, so it cancels the pending one.
  connect(this, &QCustomPlot::beforeReplot, ResizeReplot_, &QTimer::stop);
  // Sets the first view; with nothing shown yet, this is today's UT day.
  ShowAll();
}

// QCustomPlot replots at once on every resize, and a window shown lays out its docks more than
// once: on a million observations each replot stamps them all again. So the resizes of one pass
// of the event loop share one replot, made before the plot is next painted.
void TExplorePlot::resizeEvent(QResizeEvent*) {
  // The viewport follows the size at once, but the replot waits for the timer or the next paint.
  setViewport(rect());
  ResizeReplot_->start();
}

// The ring goes on the screen only: pictures are drawn through toPainter, not here.
void TExplorePlot::paintEvent(QPaintEvent* event) {
  // A paint that comes before the timer fires replots first, so the new size is never painted from
  // the old buffers.
  if (ResizeReplot_->isActive()) replot(rpQueuedRefresh);
  QCustomPlot::paintEvent(event);
  if (const std::optional<QRectF> ring = PickRing()) {
    QPainter painter(this);
    painter.setClipRect(axisRect()->rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // A white ring 4 px wide lies under a red ring 2 px wide, so the ring stands out on markers
    // and on white alike.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(*ring);
    painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2));
    painter.drawEllipse(*ring);
  }
}

void TExplorePlot::MarkPicked(std::optional<std::size_t> observation) {
  Picked_ = observation;
  // Only a repaint is needed: the ring is drawn in paintEvent, outside the plot's layers.
  update();
}

std::optional<QRectF> TExplorePlot::PickRing() const {
  const TExploreObservations* observations = Markers_->Observations();
  // An index past the end of the current observations shows no ring.
  if (!Picked_ || !observations || *Picked_ >= observations->size()) return std::nullopt;
  const TExploreObservation& o = (*observations)[*Picked_];
  if (!Markers_->Shown(o)) return std::nullopt;
  const QPointF centre(xAxis->coordToPixel(KeyOfUt(o.UtSeconds)), yAxis->coordToPixel(o.Magnitude));
  // A marker just outside the axis rect (within 40 px) still gets its ring, clipped to the rect.
  if (!axisRect()->rect().adjusted(-40, -40, 40, 40).contains(centre.toPoint())) return std::nullopt;
  // The ring is 4 px clear of the marker on each side. A 6 px marker gets a 14 px ring.
  const double diameter = Markers_->MarkerSize() + 8;
  return QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
}

void TExplorePlot::SetObservations(const TExploreObservations* observations) {
  Markers_->SetObservations(observations);
  // The old pick indexes the old observations, so it is dropped.
  Picked_.reset();
  ShowAll();
}

void TExplorePlot::ObservationsGrew() {
  Markers_->Changed();
  // A view the user zoomed or panned is kept while the file grows; otherwise the view refits to
  // take in the new observations.
  if (Zoomed_) {
    replot(rpQueuedReplot);
    return;
  }
  ShowAll();
}

void TExplorePlot::ObservationsChanged() {
  Markers_->Changed();
  ShowAll();
}

void TExplorePlot::ShowAll() {
  QCPRange time, magnitude;
  if (!Markers_->ShownRanges(time, magnitude)) {
    // Nothing shows: the view stays where it is; before anything showed, today's UT day.
    if (!EverShown_) {
      // The start of the current UT day in seconds since the epoch. For example, time 90000 gives
      // 86400..172800.
      const double today = std::floor(static_cast<double>(std::time(nullptr)) / 86400) * 86400;
      time = QCPRange(today, today + 86400);
      magnitude = QCPRange(8, 16);
    } else {
      time = xAxis->range();
      magnitude = yAxis->range();
    }
  } else {
    EverShown_ = true;
    time = Padded(time, TimeMargin, SingleTimeHalfSpan);
    magnitude = Padded(magnitude, MagnitudeMargin, SingleMagnitudeHalfSpan);
  }
  xAxis->setRange(time);
  yAxis->setRange(magnitude);
  // Not zoomed, so ObservationsGrew will refit this view.
  Zoomed_ = false;
  Changed();
}

void TExplorePlot::SetView(QCPRange time, QCPRange magnitude) {
  // Normalising puts lower below upper, whatever order the caller gave.
  time.normalize();
  magnitude.normalize();
  // A range narrower than the minimum is widened about its centre. A 0.4 s box becomes 1 s.
  // SetView applies no maximum.
  if (time.size() < MinTimeSpan) time = QCPRange(time.center() - MinTimeSpan / 2, time.center() + MinTimeSpan / 2);
  if (magnitude.size() < MinMagnitudeSpan)
    magnitude = QCPRange(magnitude.center() - MinMagnitudeSpan / 2, magnitude.center() + MinMagnitudeSpan / 2);
  xAxis->setRange(time);
  yAxis->setRange(magnitude);
  Zoomed_ = true;
  Changed();
}

void TExplorePlot::ZoomAbout(QPointF pixel, double factor, Qt::Orientations axes) {
  QCPRange time = xAxis->range(), magnitude = yAxis->range();
  // The pixel is turned into the fixed point of each scaled axis. `axes` picks which of the two
  // are scaled.
  if (axes & Qt::Horizontal) time = Scaled(time, factor, xAxis->pixelToCoord(pixel.x()), MinTimeSpan, MaxTimeSpan);
  if (axes & Qt::Vertical)
    magnitude = Scaled(magnitude, factor, yAxis->pixelToCoord(pixel.y()), MinMagnitudeSpan, MaxMagnitudeSpan);
  xAxis->setRange(time);
  yAxis->setRange(magnitude);
  Zoomed_ = true;
  Changed();
}

void TExplorePlot::PanBy(double timeFraction, double magnitudeFraction) {
  // A positive fraction moves to later times and larger magnitudes. Larger magnitudes are lower on
  // the reversed axis.
  xAxis->moveRange(xAxis->range().size() * timeFraction);
  yAxis->moveRange(yAxis->range().size() * magnitudeFraction);
  Zoomed_ = true;
  Changed();
}

void TExplorePlot::ShowTimeRange(std::optional<QCPRange> range) {
  TimeRangeShade_->setVisible(range.has_value());
  if (range) {
    TimeRangeShade_->topLeft->setCoords(range->lower, 0);
    TimeRangeShade_->bottomRight->setCoords(range->upper, 1);
  }
  replot(rpQueuedReplot);
}

void TExplorePlot::SetHint(const QString& hint) {
  Hint_->setText(hint);
  Hint_->setVisible(!hint.isEmpty());
  replot(rpQueuedReplot);
}

void TExplorePlot::Changed() {
  // Queued, so several changes in one pass of the event loop share one replot.
  replot(rpQueuedReplot);
  emit ViewChanged();
}

bool TExplorePlot::InAxisRect(QPointF pixel) const { return axisRect()->rect().contains(pixel.toPoint()); }

void TExplorePlot::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // 120 units of angleDelta make one notch. A wheel that turns only sideways uses x. A delta of
  // 240 gives 0.85² ≈ 0.72.
  const double steps = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
  if (steps == 0) return;
  Qt::Orientations axes = Qt::Horizontal | Qt::Vertical;
  // Ctrl zooms only the magnitudes, Shift only the times.
  if (event->modifiers() & Qt::ControlModifier) axes = Qt::Vertical;
  else if (event->modifiers() & Qt::ShiftModifier) axes = Qt::Horizontal;
  ZoomAbout(event->position(), std::pow(WheelStepFactor, steps), axes);
  event->accept();
}

void TExplorePlot::mousePressEvent(QMouseEvent* event) {
  // Focus comes first, so the keys work after any click, even one outside the axis rect.
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  // A press outside the axis rect starts no drag.
  if (!InAxisRect(at)) return;
  Dragged_ = false;
  DragStart_ = PanLast_ = at;
  // Only the left and middle buttons start a drag.
  if (event->button() == Qt::LeftButton) Drag_ = Box;
  else if (event->button() == Qt::MiddleButton) Drag_ = Pan;
  event->accept();
}

void TExplorePlot::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (Drag_ == Box) {
    // Once the press moves 4 px in Manhattan distance it stays a drag, even if the pointer comes
    // back.
    if ((at - DragStart_).manhattanLength() >= DragThreshold) Dragged_ = true;
    if (Dragged_) {
      const QRect area = axisRect()->rect();
      QRect box = QRect(DragStart_, at).normalized().intersected(area);
      // When choosing a time range, the band takes the full height of the axis rect.
      if (DragMode_ == TimeRange) box = QRect(QPoint(box.left(), area.top()), QPoint(box.right(), area.bottom()));
      RubberBand_->setGeometry(box);
      RubberBand_->show();
    }
  } else if (Drag_ == Pan) {
    Dragged_ = true;
    // The view moves by the coordinate distance between the last and current pixels, so the curve
    // follows the pointer.
    xAxis->moveRange(xAxis->pixelToCoord(PanLast_.x()) - xAxis->pixelToCoord(at.x()));
    yAxis->moveRange(yAxis->pixelToCoord(PanLast_.y()) - yAxis->pixelToCoord(at.y()));
    PanLast_ = at;
    Zoomed_ = true;
    Changed();
  }
  if (InAxisRect(at)) {
    emit PointerMoved(xAxis->pixelToCoord(at.x()), yAxis->pixelToCoord(at.y()));
    // Tooltips appear only when no drag is under way and a details callback is set.
    if (Drag_ == NoDrag && Details_) {
      const std::optional<std::size_t> marker = Markers_->MarkerAt(at);
      const QString details = marker ? Details_(*marker) : QString();
      // An empty text, or no marker under the pointer, hides any tooltip shown.
      if (details.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(event->globalPosition().toPoint(), details, this);
    }
  } else {
    emit PointerLeft();
  }
}

void TExplorePlot::mouseReleaseEvent(QMouseEvent* event) {
  // The drag is read and cleared first, so a later event cannot see it as still under way.
  const TDrag drag = Drag_;
  Drag_ = NoDrag;
  RubberBand_->hide();
  const QPoint at = event->position().toPoint();
  if (drag == Box && Dragged_) {
    const QRect box = QRect(DragStart_, at).normalized();
    const QCPRange time(xAxis->pixelToCoord(box.left()), xAxis->pixelToCoord(box.right()));
    if (DragMode_ == TimeRange) {
      // Ordered explicitly, so the range runs from lower to upper whatever the pixels map to.
      emit TimeRangeChosen(std::min(time.lower, time.upper), std::max(time.lower, time.upper));
    } else if (box.width() >= DragThreshold && box.height() >= DragThreshold) {
      SetView(time, QCPRange(yAxis->pixelToCoord(box.top()), yAxis->pixelToCoord(box.bottom())));
    }
  } else if (drag == Box) {
    // A left press released without dragging is a click, and it picks the marker under it, if any.
    if (const std::optional<std::size_t> marker = Markers_->MarkerAt(at)) emit MarkerClicked(*marker);
  }
  event->accept();
}

void TExplorePlot::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A double click on an empty spot restores the whole view. A double click on a marker does not.
  if (event->button() == Qt::LeftButton && InAxisRect(at) && !Markers_->MarkerAt(at)) ShowAll();
  event->accept();
}

void TExplorePlot::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: PanBy(-KeyPanFraction, 0); break;
    case Qt::Key_Right: PanBy(KeyPanFraction, 0); break;
    case Qt::Key_Up: PanBy(0, -KeyPanFraction); break;  // brighter
    case Qt::Key_Down: PanBy(0, KeyPanFraction); break;
    case Qt::Key_Escape:
      // Escape clears the drag, so the coming release neither zooms nor picks.
      Drag_ = NoDrag;
      RubberBand_->hide();
      break;
    // Other keys go to QCustomPlot and are not accepted here.
    default: QCustomPlot::keyPressEvent(event); return;
  }
  event->accept();
}

void TExplorePlot::leaveEvent(QEvent* event) {
  emit PointerLeft();
  QCustomPlot::leaveEvent(event);
}

// Tooltips come from the pointer's moves over a marker, not from Qt's tooltip event.
bool TExplorePlot::event(QEvent* event) {
  // The ToolTip event is swallowed, so Qt never shows a tooltip of its own over the plot.
  if (event->type() == QEvent::ToolTip) return true;
  return QCustomPlot::event(event);
}

}  // namespace kurlo
