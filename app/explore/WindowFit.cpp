// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/explore/WindowFit.h"

#include <algorithm>

namespace kurlo {

QRect FittedGeometry(const QRect& geometry, const QMargins& frame, const QRect& available, const QSize& minimum) {
  const QSize room = available.marginsRemoved(frame).size().expandedTo(minimum);
  QRect placed = QRect(geometry.topLeft(), geometry.size().boundedTo(room)).marginsAdded(frame);
  // Onto the area: the right and bottom first, so that a window larger than the area keeps its
  // top left corner (its menus and title) on the screen.
  placed.moveRight(std::min(placed.right(), available.right()));
  placed.moveBottom(std::min(placed.bottom(), available.bottom()));
  placed.moveLeft(std::max(placed.left(), available.left()));
  placed.moveTop(std::max(placed.top(), available.top()));
  return placed.marginsRemoved(frame);
}

}  // namespace kurlo
