// SPDX-License-Identifier: GPL-3.0-or-later
// Which drawn marker lies on top at a pixel of the plot, for pointing at markers.
//
// Built once from the markers' centres after drawing: the markers whose box reaches the canvas
// are sorted by their centres into cells of a marker's size (8 × 8 pixels as File draws them),
// each cell keeping its markers in drawing order. A pixel can only lie in the box of a marker
// centred in one of the (at most) four cells around it, so a question looks at those and not at
// every marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "plot/RenderLightCurve.h"

namespace kurlo {

class TMarkerIndex {
public:
  // No markers.
  TMarkerIndex() = default;
  // Marker i is centred at centres[i] and drawn after markers 0 … i−1, on a canvas of the
  // given size, in a box of `size` × `size` pixels (1 … 1024): X − size/2 … X + size − size/2 − 1
  // (−4 … +3 for 8), and so for Y. Throws std::length_error for more than 2^32 − 1 markers,
  // std::invalid_argument for a size out of range.
  TMarkerIndex(TMarkerCentres centres, std::int32_t width, std::int32_t height, std::int32_t size = 8);

  // The marker drawn last among those whose box holds the pixel; none off the canvas or where
  // no marker lies.
  std::optional<std::size_t> TopmostAt(std::int32_t x, std::int32_t y) const;

  const TMarkerCentre& Centre(std::size_t marker) const { return Centres_[marker]; }
  bool Empty() const { return Cells_.empty(); }

private:
  bool BoxHolds(const TMarkerCentre& centre, std::int64_t x, std::int64_t y) const;

  std::int64_t Before_ = 4;  // columns (rows) of a box before its centre
  std::int64_t After_ = 3;   // and after it
  std::int64_t CellSize_ = 8;
  std::int32_t Width_ = 0;
  std::int32_t Height_ = 0;
  std::int32_t Columns_ = 0;
  TMarkerCentres Centres_;
  std::vector<std::uint32_t> CellStarts_;  // cell c holds Cells_[CellStarts_[c] … CellStarts_[c+1]−1]
  std::vector<std::uint32_t, TBigBufferAllocator<std::uint32_t>> Cells_;  // marker numbers
};

}  // namespace kurlo
