// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore picture as an SVG document, written as it is drawn: what lies under the markers
// (the background, the grid), the markers, what lies over them (a line at T0, mirrored points,
// a model curve, a shaded range) and on top the axes, their labels and the legend. The markers
// and what lies over them are in one group clipped to the plot frame (<clipPath> of the axis
// rect), so a point or a curve beyond the range ends at the frame as in PNG and PDF. The markers
// are written straight to the device as the layer draws them, so the memory a picture of
// millions of observations takes does not grow with them; the other parts are drawn by Qt's SVG
// generator, each small.
#pragma once

#include <QIODevice>
#include <QSize>

namespace kurlo {

class TExplorePlot;

// Writes the document to `out`; false when the picture could not be drawn (the caller then
// discards what was written).
bool WriteExploreSvg(TExplorePlot& plot, QSize size, QIODevice& out);

}  // namespace kurlo
