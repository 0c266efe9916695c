// Where a piece lies on the board picture, for marks drawn over the picture (never into
// it): the cells it fills and the sides of those cells that face no other cell of it, in
// pixels of the board image at the current scale.
#pragma once
#include <vector>

#include "model/PuzzleState.h"
#include "view/Raster.h"

namespace talvo::view {

// A side of a cell: horizontal (y1 == y2) or vertical (x1 == x2), from corner to corner of
// the cell's rectangle (right and bottom exclusive, as PixelRect). `cell` is the side's cell, so
// a mark drawn along it can stay inside the piece.
struct OutlineSide {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PixelRect cell;
  bool operator==(const OutlineSide&) const = default;
};

struct PieceOutline {
  std::vector<PixelRect> cells;
  std::vector<OutlineSide> sides;
  bool empty() const { return cells.empty(); }
};

// The outline of `type` at positions[type] with shapes[type]; empty for a type outside
// 1..36, an origin off the box, or a piece that would reach outside rows 0..7, columns 0..8.
PieceOutline pieceOutline(const talvo::model::PuzzleState& s, int type);

}  // namespace talvo::view
