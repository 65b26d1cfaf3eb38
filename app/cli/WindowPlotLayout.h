// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's part of the main window as the window lays it out on this machine: the compiled
// layout (kurlo.ui, Ui::Form3) applied to a form that is never shown, scaled to this machine's
// font as the window is. The headless render draws its picture with these, so the picture is
// the one the window saves.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include "app/shared/PlotPicture.h"

namespace kurlo {

struct TPlotLayout {
  QSize Canvas;        // the plot area's size, the size of its bitmap
  TPlotPlaces Places;  // the plot area and the two range labels, in the window's coordinates
  QFont LabelFont;     // the range labels' font
  QColor Background;   // the window's background behind the labels
};

// Needs a QApplication.
TPlotLayout WindowPlotLayout();

}  // namespace kurlo
