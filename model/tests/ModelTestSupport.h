#pragma once

#include <optional>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/GameMoves.h"
#include "model/MoveRecord.h"
#include "model/MoveView.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"

namespace talvo_test {

using Grid = std::array<std::array<int, 12>, 11>;

inline Grid boardOf(const talvo::model::PuzzleState& s) {
  Grid g{};
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) g[r][c] = s.board[r][c];
  return g;
}

inline void setBoard(talvo::model::PuzzleState& s, const Grid& g) {
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) s.board[r][c] = g[r][c];
}

// The walls of the box, written out on their own: the dividing column 4
// (open at rows 3 and 4), the right wall column 9 and the bottom wall row 8.
inline Grid wallsOnly() {
  Grid g{};
  for (int r = 0; r <= 8; ++r) g[r][9] = talvo::model::WALL;
  for (int c = 0; c <= 9; ++c) g[8][c] = talvo::model::WALL;
  for (int r : {0, 1, 2, 5, 6, 7}) g[r][4] = talvo::model::WALL;
  return g;
}

// Writes type t's mask at origin (r, c) straight from the constant table.
// Returns false when a filled cell would land on a non-empty cell.
inline bool stamp(Grid& g, int t, int r, int c) {
  bool clean = true;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (talvo::model::shapeTable[t][i][j] != 0) {
        if (g[r + i][c + j] != 0) clean = false;
        g[r + i][c + j] = talvo::model::shapeTable[t][i][j];
      }
  return clean;
}

inline void loadCatalogue(talvo::model::PuzzleState& s) {
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
}

// Starting puzzle p: its layout, pieces and origins, and an empty record of it.
inline void startPuzzle(talvo::model::PuzzleState& s, talvo::model::MoveRecord& record, int p) {
  s.puzzleNo = p;
  loadPuzzle(s);
  s.clearMoveRecord();
  s.moveRecord[0] = p;
  record.recordEnd = record.moveCount = 0;
}

// Pixel at the middle of a grid column / row at the state's current scale.
inline int pixelOfCol(const talvo::model::PuzzleState& s, int col) {
  return s.cellSize * (col + 1) + s.cellSize / 2;
}
inline int pixelOfRow(const talvo::model::PuzzleState& s, int row) {
  return s.cellSize * (row + 1) + s.cellSize / 2;
}

// Switches a state to the given display scale the way the zoom does.
inline void setScale(talvo::model::PuzzleState& s, int scale) {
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
class FakeView : public talvo::model::MoveView {
 public:
  struct Call {
    char kind;  // 'E' erase, 'D' draw
    int type, row, col, flag;
    bool operator==(const Call&) const = default;
  };

  explicit FakeView(talvo::model::PuzzleState&) {}

  // An erase and a draw asked for (flag 1), as the renderer is asked for them.
  void showMove(const talvo::model::MoveChange& change) override {
    if (change.erases) calls.push_back({'E', change.erased.type, change.erased.row, change.erased.col, 1});
    calls.push_back({'D', change.drawn.type, change.drawn.row, change.drawn.col, 1});
  }
  void showMoveCount(int moveCount) override {
    edit1 = std::to_string(moveCount);
    ++shown;
  }

  std::vector<Call> calls;
  std::string edit1;
  int shown = 0;
};

// The direction rules as a table of where the target cell lies around the piece's
// bounding rectangle, written apart from the engine's rules.
enum class Fam { Row, Column, TwoRow, TwoColumn, Leaning, Single };

inline Fam familyOfType(int t) {
  switch (t) {
    case 9:
    case 11:
    case 13:
      return Fam::Row;
    case 10:
    case 12:
    case 14:
      return Fam::Column;
    case 2:
    case 4:
    case 17:
    case 23:
    case 25:
    case 28:
    case 32:
    case 34:
    case 36:
      return Fam::TwoColumn;
    case 5:
    case 7:
    case 30:
      return Fam::Leaning;
    case 22:
      return Fam::Single;
    default:
      return Fam::TwoRow;
  }
}

// Where a right click at offset (dr, dc) from the origin takes a piece whose
// bounding rectangle is w x h, by the position of the cell around that
// rectangle.
inline std::optional<talvo::model::MoveKind> expectedStep(int dr, int dc, int w, int h, Fam f) {
  using D = talvo::model::MoveKind;
  const bool rowsIn = dr >= 0 && dr < h;
  const bool colsIn = dc >= 0 && dc < w;
  if (dr == 0 && dc == 0) return std::nullopt;
  if (dr < 0 && colsIn) return D::Up;
  if (dr >= h && colsIn) return f == Fam::Leaning && dc == 1 && dr >= 4 ? D::Right : D::Down;
  if (dc < 0 && rowsIn) return D::Left;
  if (dc >= w && rowsIn) return D::Right;
  if (!rowsIn && !colsIn) return std::nullopt;  // off a corner
  if (dr == 0) return D::Right;                 // top row
  if (dc == 0) return D::Down;                  // left column
  switch (f) {                                  // elsewhere inside
    case Fam::TwoRow:
      if (dc == 1) return std::nullopt;
      return D::Right;
    case Fam::TwoColumn:
      return D::Down;
    case Fam::Leaning:
      return D::Right;
    default:
      ADD_FAILURE() << "a one-cell-wide or one-cell-tall piece has no inner cells";
      return std::nullopt;
  }
}

inline const char* nameOf(std::optional<talvo::model::MoveKind> d) {
  if (!d) return "none";
  switch (*d) {
    case talvo::model::MoveKind::Down:
      return "down";
    case talvo::model::MoveKind::Up:
      return "up";
    case talvo::model::MoveKind::Right:
      return "right";
    case talvo::model::MoveKind::Left:
      return "left";
    case talvo::model::MoveKind::Turn:
      break;
  }
  return "?";
}

// The step the table gives type t at origin (r0, c0) for a right click on (row, col).
inline std::optional<talvo::model::MoveKind> expectedStepOf(int t, int r0, int c0, int row, int col) {
  const talvo::model::PieceExtent e = talvo::model::pieceExtent(t);
  return expectedStep(row - r0, col - c0, e.width, e.height, familyOfType(t));
}

}  // namespace talvo_test
