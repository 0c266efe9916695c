/*
 * Walks a piece's 4 x 4 shape from its origin, collecting a rectangle per filled cell and a side
 * wherever the neighbour is not filled.
 */
#include "view/PieceOutline.h"

namespace talvo::view {

using namespace talvo::model;

namespace {

// Positions outside the 4 x 4 shape count as unfilled, so cells at its edge still get their outer
// sides.
bool filled(const PuzzleState& s, int type, int i, int j) {
  return i >= 0 && i < 4 && j >= 0 && j < 4 && s.shapes[type][i][j] != 0;
}

}  // namespace

PieceOutline pieceOutline(const PuzzleState& s, int type) {
  PieceOutline out;
  if (type < 1 || type > 36 || s.cellSize <= 0) return out;
  const int row = s.positions[type][0];
  const int col = s.positions[type][1];
  if (!isGridOrigin(row, col)) return out;
  const int cs = s.cellSize;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (!filled(s, type, i, j)) continue;
      // cellX and cellY cover rows 0..7 and columns 0..8, where every placed piece lies.
      if (!isGridOrigin(row + i, col + j)) return {};
      const int left = s.cellX[row + i][col + j];
      const int top = s.cellY[row + i][col + j];
      const int right = left + cs, bottom = top + cs;
      const PixelRect cell{left, top, right, bottom};
      out.cells.push_back(cell);
      // Sides shared by two filled cells are skipped from both: two cells side by side give 2 x 4
      // - 2 = 6 sides.
      if (!filled(s, type, i - 1, j)) out.sides.push_back({left, top, right, top, cell});
      if (!filled(s, type, i + 1, j)) out.sides.push_back({left, bottom, right, bottom, cell});
      if (!filled(s, type, i, j - 1)) out.sides.push_back({left, top, left, bottom, cell});
      if (!filled(s, type, i, j + 1)) out.sides.push_back({right, top, right, bottom, cell});
    }
  }
  return out;
}

}  // namespace talvo::view
