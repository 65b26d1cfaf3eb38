// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/PlotPicture.h"

#include <QPainter>
#include <QRect>

#include "platform/gui/Label.h"
#include "platform/gui/RasterImage.h"

namespace kurlo {

QImage PlotPicture(const TRasterCanvas& canvas, const QString& topText, const QString& bottomText,
                   const TPlotPlaces& places, const QFont& labelFont, const QColor& background) {
  // The labels as the window's labels are: sized to their caption, left-aligned, drawn over
  // the canvas where they reach it.
  TLabel top;
  TLabel bottom;
  for (auto [label, text] : {std::pair{&top, &topText}, std::pair{&bottom, &bottomText}}) {
    label->setFont(labelFont);
    label->setTextFormat(Qt::PlainText);
    label->SetCaption(*text);
  }
  const QRect canvasRect(places.Canvas, QSize(canvas.Width(), canvas.Height()));
  const QRect topRect(places.TopLabel, top.size());
  const QRect bottomRect(places.BottomLabel, bottom.size());
  const QRect bounds = canvasRect.united(topRect).united(bottomRect);

  QImage picture(bounds.size(), QImage::Format_RGB32);
  picture.fill(background);
  CopyRaster(canvas, picture, canvasRect.topLeft() - bounds.topLeft());
  QPainter painter(&picture);
  painter.translate(-bounds.topLeft());
  top.render(&painter, topRect.topLeft(), QRegion(), QWidget::DrawChildren);
  bottom.render(&painter, bottomRect.topLeft(), QRegion(), QWidget::DrawChildren);
  painter.end();
  return picture;
}

}  // namespace kurlo
