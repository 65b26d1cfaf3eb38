// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/MarkerIndex.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace kurlo {

bool TMarkerIndex::BoxHolds(const TMarkerCentre& centre, std::int64_t x, std::int64_t y) const {
  return centre.X - Before_ <= x && x <= centre.X + After_ && centre.Y - Before_ <= y && y <= centre.Y + After_;
}

// A box holds the column x when x − After ≤ X ≤ x + Before: centres from −After to
// width − 1 + Before put a box on the canvas; shifted by After they start cell 0.
TMarkerIndex::TMarkerIndex(TMarkerCentres centres, std::int32_t width, std::int32_t height, std::int32_t size)
    : Before_(size / 2), After_(size - size / 2 - 1), CellSize_(size), Width_(width), Height_(height),
      Centres_(std::move(centres)) {
  if (size < 1 || size > 1024) throw std::invalid_argument("A marker size out of range");
  if (Centres_.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("Too many markers to point at");
  if (width <= 0 || height <= 0)
    return;
  const std::int64_t span = CellSize_ - 1;  // Before + After
  Columns_ = static_cast<std::int32_t>((std::int64_t{width} + span) / CellSize_ + 1);
  const std::int64_t rows = (std::int64_t{height} + span) / CellSize_ + 1;
  auto cellOf = [&](const TMarkerCentre& centre) -> std::int64_t {
    const std::int64_t x = std::int64_t{centre.X} + After_, y = std::int64_t{centre.Y} + After_;
    if (x < 0 || y < 0 || x > std::int64_t{width} - 1 + span || y > std::int64_t{height} - 1 + span)
      return -1;  // the box lies wholly off the canvas
    return y / CellSize_ * Columns_ + x / CellSize_;
  };
  // A counting sort: the size of every cell, each cell's start, then the markers in drawing order.
  CellStarts_.assign(static_cast<std::size_t>(rows * Columns_) + 1, 0);
  for (const TMarkerCentre& centre : Centres_)
    if (const std::int64_t cell = cellOf(centre); cell >= 0)
      ++CellStarts_[static_cast<std::size_t>(cell) + 1];
  for (std::size_t c = 1; c < CellStarts_.size(); ++c)
    CellStarts_[c] += CellStarts_[c - 1];
  Cells_.resize(CellStarts_.back());
  std::vector<std::uint32_t> next(CellStarts_.begin(), CellStarts_.end() - 1);
  for (std::size_t marker = 0; marker < Centres_.size(); ++marker)
    if (const std::int64_t cell = cellOf(Centres_[marker]); cell >= 0)
      Cells_[next[static_cast<std::size_t>(cell)]++] = static_cast<std::uint32_t>(marker);
}

std::optional<std::size_t> TMarkerIndex::TopmostAt(std::int32_t x, std::int32_t y) const {
  if (Cells_.empty() || x < 0 || y < 0 || x >= Width_ || y >= Height_)
    return std::nullopt;
  // Centres x − After … x + Before, shifted by After: the cells of columns x … x + size − 1.
  const std::int64_t firstColumn = x / CellSize_, lastColumn = (std::int64_t{x} + CellSize_ - 1) / CellSize_;
  const std::int64_t firstRow = y / CellSize_, lastRow = (std::int64_t{y} + CellSize_ - 1) / CellSize_;
  std::optional<std::size_t> top;
  for (std::int64_t row = firstRow; row <= lastRow; ++row)
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      const std::size_t cell = static_cast<std::size_t>(row * Columns_ + column);
      // Each cell lists its markers in drawing order: the first from the end that holds the
      // pixel is the cell's topmost.
      for (std::uint32_t i = CellStarts_[cell + 1]; i > CellStarts_[cell]; --i) {
        const std::uint32_t marker = Cells_[i - 1];
        if (top && marker < *top)
          break;
        if (BoxHolds(Centres_[marker], x, y)) {
          top = marker;
          break;
        }
      }
    }
  return top;
}

}  // namespace kurlo
