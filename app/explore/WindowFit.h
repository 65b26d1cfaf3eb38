// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens so that it lies within a screen's available area: its frame moved onto
// the area and its size made no larger than the area leaves, but never below the window's
// smallest size. Sizes are the window's own (logical) pixels, whatever the scale factor.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace kurlo {

// `geometry` is the window's area without its frame, `frame` the frame's width on each side.
// Returns the area without the frame.
QRect FittedGeometry(const QRect& geometry, const QMargins& frame, const QRect& available, const QSize& minimum);

}  // namespace kurlo
