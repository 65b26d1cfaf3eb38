// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlotPointer.h"

#include <utility>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QRect>
#include <QTextDocument>
#include <QToolTip>

#include "app/shared/MarkerDetails.h"
#include "platform/gui/Application.h"

namespace kurlo {

TPlotPointer::TPlotPointer(TImage& image, const TLineStore& store, std::function<void(std::size_t)> lineClicked)
    : QObject(&image), Image_(image), Store_(store), LineClicked_(std::move(lineClicked)) {
  image.installEventFilter(this);
  connect(&image, &TImage::PictureCleared, this, [this] {
    Markers_ = TMarkerIndex();
    Observations_ = TObservationList();
    Pressed_.reset();
    QToolTip::hideText();  // a tip shown for a marker of the cleared picture goes with it
  });
}

void TPlotPointer::SetMarkers(TMarkerCentres drawn, TObservationList observations) {
  const TRasterCanvas* bitmap = Image_.Bitmap();
  Markers_ = bitmap ? TMarkerIndex(std::move(drawn), bitmap->Width(), bitmap->Height()) : TMarkerIndex();
  Observations_ = std::move(observations);
}

std::optional<std::size_t> TPlotPointer::MarkerAt(QPoint point) const {
  const std::optional<std::size_t> marker = Markers_.TopmostAt(point.x(), point.y());
  if (!marker || *marker >= Observations_.size()) return std::nullopt;
  const auto line = static_cast<std::size_t>(Observations_[*marker].Line);
  if (line >= Store_.Lines.Count()) return std::nullopt;  // the store no longer holds the drawn file
  return marker;
}

std::optional<std::size_t> TPlotPointer::LineAt(QPoint point) const {
  const std::optional<std::size_t> marker = MarkerAt(point);
  if (!marker) return std::nullopt;
  return static_cast<std::size_t>(Observations_[*marker].Line);
}

void TPlotPointer::ShowDetails(QPoint point, QPoint globalPoint) {
  const std::optional<std::size_t> marker = MarkerAt(point);
  if (!marker) {
    QToolTip::hideText();
    return;
  }
  const TObservation& observation = Observations_[*marker];
  const TMarkerCentre& centre = Markers_.Centre(*marker);
  // The tip goes when the pointer leaves the marker's box; a rest elsewhere asks again.
  const QRect box = QRect(centre.X - 4, centre.Y - 4, 8, 8) & Image_.rect();
  QToolTip::showText(globalPoint,
                     Qt::convertFromPlainText(MarkerDetails(Store_.Lines[static_cast<std::size_t>(observation.Line)], observation)),
                     &Image_, box);
}

bool TPlotPointer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &Image_) return false;
  switch (event->type()) {
    case QEvent::ToolTip: {
      const auto* help = static_cast<QHelpEvent*>(event);
      Application().Invoke([&] { ShowDetails(help->pos(), help->globalPos()); }, &Image_);
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) Pressed_ = LineAt(mouse->position().toPoint());
      return false;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !Pressed_) return false;
      // A click: pressed and released on the same marker.
      const std::optional<std::size_t> line = std::exchange(Pressed_, std::nullopt);
      if (LineAt(mouse->position().toPoint()) == line) Application().Invoke([&] { LineClicked_(*line); }, &Image_);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace kurlo
