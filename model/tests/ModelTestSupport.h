#pragma once

#include <array>
#include <string>
#include <vector>

#include "MoveView.h"
#include "PieceCatalogue.h"
#include "PuzzleState.h"

namespace talvo_test {

using Grid = std::array<std::array<int, 12>, 11>;

inline Grid boardOf(const PuzzleState& s) {
  Grid g{};
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) g[r][c] = s.board[r][c];
  return g;
}

inline void setBoard(PuzzleState& s, const Grid& g) {
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) s.board[r][c] = g[r][c];
}

// The walls of the box, written out on their own: the dividing column 4
// (open at rows 3 and 4), the right wall column 9 and the bottom wall row 8.
inline Grid wallsOnly() {
  Grid g{};
  for (int r = 0; r <= 8; ++r) g[r][9] = WALL;
  for (int c = 0; c <= 9; ++c) g[8][c] = WALL;
  for (int r : {0, 1, 2, 5, 6, 7}) g[r][4] = WALL;
  return g;
}

// Writes type t's mask at origin (r, c) straight from the constant table.
// Returns false when a filled cell would land on a non-empty cell.
inline bool stamp(Grid& g, int t, int r, int c) {
  bool clean = true;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (shapeTable[t][i][j] != 0) {
        if (g[r + i][c + j] != 0) clean = false;
        g[r + i][c + j] = shapeTable[t][i][j];
      }
  return clean;
}

inline void loadCatalogue(PuzzleState& s) {
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
}

// Pixel at the middle of a grid column / row at the state's current scale.
inline int pixelOfCol(const PuzzleState& s, int col) { return s.cellSize * (col + 1) + s.cellSize / 2; }
inline int pixelOfRow(const PuzzleState& s, int row) { return s.cellSize * (row + 1) + s.cellSize / 2; }

// Switches a state to the given display scale the way the zoom does.
inline void setScale(PuzzleState& s, int scale) {
  if (scale == 2 && s.scale == 1) {
    s.scale = 2;
    s.scaleUp();
    s.fillCellOrigins(40, 40);
  } else if (scale == 1 && s.scale == 2) {
    s.scale = 1;
    s.scaleDown();
    s.fillCellOrigins(20, 20);
  }
}

// Stands in for the board renderer and Edit1: notes what it was asked to do
// and clears the request flags the way the renderer does.
class FakeView : public MoveView {
 public:
  struct Call {
    char kind;  // 'E' erase, 'D' draw
    int type, row, col, flag;
    bool operator==(const Call&) const = default;
  };

  explicit FakeView(PuzzleState& s) : s_(s) {}

  void erasePieceAtPosition() override {
    const int t = s_.currentType;
    calls.push_back({'E', t, s_.positions[t][0], s_.positions[t][1], s_.picked});
    s_.picked = 0;
  }
  void drawPieceAtTarget() override {
    calls.push_back({'D', s_.currentType, s_.targetRow, s_.targetCol, s_.placePending});
    s_.placePending = 0;
  }
  void showMoveCount(int moveCount) override {
    edit1 = std::to_string(moveCount);
    ++shown;
  }

  std::vector<Call> calls;
  std::string edit1;
  int shown = 0;

 private:
  PuzzleState& s_;
};

}  // namespace talvo_test
