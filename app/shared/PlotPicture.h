// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a plot as the window shows it: the canvas pixel for pixel, with the two range
// labels to its left at the heights of its top and bottom edges, on the window background.
// The window's saved and copied picture and the headless render are this one picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include "platform/runtime/RasterCanvas.h"

namespace kurlo {

// Where the canvas and the two labels stand, in the window's coordinates.
struct TPlotPlaces {
  QPoint Canvas;
  QPoint TopLabel;
  QPoint BottomLabel;
};

// The picture spans the canvas and both labels; the top-left corner of the label column is its
// origin. Needs a QApplication (labels are drawn as the window's labels draw).
QImage PlotPicture(const TRasterCanvas& canvas, const QString& topText, const QString& bottomText,
                   const TPlotPlaces& places, const QFont& labelFont, const QColor& background);

}  // namespace kurlo
