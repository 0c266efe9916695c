#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "ModelTestSupport.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

// Gathers the fields that depend on the scale, so one comparison covers them all and a failed
// rescaling cannot hide in a single field.
struct Geometry {
  int cellSize, boardRight, boardTop, boardBottom, extent1, extent2, extent3, extent4;
  bool operator==(const Geometry&) const = default;
};

Geometry geometryOf(const PuzzleState& s) {
  return {s.cellSize, s.boardRight, s.boardTop, s.boardBottom, s.extent1, s.extent2, s.extent3, s.extent4};
}

template <typename T, std::size_t N>
bool allEqual(const T (&a)[N], int v) {
  for (const auto& x : a) {
    // For a table of several dimensions the element is itself an array, so the function calls
    // itself on each row until it reaches numbers. The branch must be chosen at compile time,
    // since comparing an array with an int does not compile.
    if constexpr (std::is_array_v<T>) {
      if (!allEqual(x, v)) return false;
    } else if (x != v) {
      return false;
    }
  }
  return true;
}

void expectConstructed(const PuzzleState& s, int fill) {
  EXPECT_EQ(s.scale, 1);
  EXPECT_EQ(s.zoomStep, 2);
  EXPECT_EQ(geometryOf(s), (Geometry{20, 219, 20, 199, 19, 39, 59, 79}));
  EXPECT_EQ(s.notSolved, 1);
  EXPECT_EQ(s.puzzleNo, fill);
  EXPECT_TRUE(allEqual(s.cellX, 0));
  EXPECT_TRUE(allEqual(s.cellY, 0));
  EXPECT_TRUE(allEqual(s.board, 0));
  EXPECT_TRUE(allEqual(s.shapes, 0));
  EXPECT_TRUE(allEqual(s.positions, 0));
  EXPECT_TRUE(allEqual(s.rotateNext, 0));
  EXPECT_TRUE(allEqual(s.activePieces, 0));
  EXPECT_TRUE(allEqual(s.moveRecord, 0));
  EXPECT_TRUE(allEqual(s.rotatePrev, 0));
}

}  // namespace

// The game's numbers are signed 32-bit, and the tests compare whole records byte for byte,
// which needs a record without padding: int fields only.
static_assert(sizeof(int) == 4);
static_assert(sizeof(PuzzleState) % sizeof(int) == 0);

TEST(PuzzleState, ConstructionSetsGeometryAndFillsTheWorkingFields) {
  for (int fill : {0, 7, -3}) {
    SCOPED_TRACE(fill);
    PuzzleState s(fill);
    expectConstructed(s, fill);
  }
}

TEST(PuzzleState, FillOperationsSetEveryElement) {
  PuzzleState s;
  s.fillCellOrigins(20, 20);
  EXPECT_EQ(s.cellX[0][0], 20);
  EXPECT_EQ(s.cellX[0][8], 180);
  EXPECT_EQ(s.cellY[7][0], 160);
  EXPECT_EQ(s.cellY[0][8], 20);
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(s.cellX[r][k], 20 + 20 * k);
      EXPECT_EQ(s.cellY[r][k], 20 + 20 * r);
    }
  s.fillCellOrigins(40, 40);
  EXPECT_EQ(s.cellX[7][8], 360);
  EXPECT_EQ(s.cellY[7][8], 320);

  s.fillBoard(6);
  s.fillShapes(7);
  s.fillPositions(8);
  s.fillRotateNext(9);
  s.fillRotatePrev(10);
  s.moveRecord[899] = 3;
  s.clearMoveRecord();
  EXPECT_TRUE(allEqual(s.board, 6));
  EXPECT_TRUE(allEqual(s.shapes, 7));
  EXPECT_TRUE(allEqual(s.positions, 8));
  EXPECT_TRUE(allEqual(s.rotateNext, 9));
  EXPECT_TRUE(allEqual(s.rotatePrev, 10));
  EXPECT_TRUE(allEqual(s.moveRecord, 0));
}

// A cell holding anything but 0 (a piece, a wall, a code no layout has) is taken.
TEST(PuzzleState, AShapeFitsWhereNoFilledCellMeetsAnythingButZero) {
  PuzzleState s;
  loadCatalogue(s);
  s.fillBoard(0);
  EXPECT_TRUE(s.fitsAt(22, 0, 0));
  for (int code : {WALL, 3, -1}) {
    SCOPED_TRACE(code);
    s.board[0][0] = code;
    EXPECT_FALSE(s.fitsAt(22, 0, 0));
    EXPECT_TRUE(s.fitsAt(22, 0, 1));
    // Type 1's 3 x 2 box at (0, 0) takes (0, 0) only where its mask is filled.
    EXPECT_EQ(s.fitsAt(1, 0, 0), shapeTable[1][0][0] == 0);
  }
  s.board[10][11] = 3;  // the grid's last cell, under the empty part of every mask there
  EXPECT_TRUE(s.fitsAt(22, 7, 8));
}

TEST(PuzzleState, ScaleUpAndDownRoundTrip) {
  PuzzleState s;
  const Geometry one = geometryOf(s);
  // The caller sets the scale before asking for the rescaling. Doubling the cell to 40 moves the
  // right edge to 40 + 10 * 40 - 1 = 439.
  s.scale = 2;
  s.scaleUp();
  EXPECT_EQ(geometryOf(s), (Geometry{40, 439, 40, 399, 39, 79, 119, 159}));
  s.scale = 1;
  s.scaleDown();
  EXPECT_EQ(geometryOf(s), one);
  EXPECT_EQ(s.zoomStep, 2);
  // The cell tables are the zoom's business, not the rescaling's.
  EXPECT_TRUE(allEqual(s.cellX, 0));
}

TEST(PuzzleState, OneCellPieceInTheLastCornerTouchesOnlyItsCell) {
  PuzzleState s;
  loadCatalogue(s);
  s.fillBoard(0);
  s.positions[22][0] = 7;
  s.positions[22][1] = 8;
  // Fill the rest of its 4 x 4 box (rows 7..10, columns 8..11) with other codes.
  for (int r = 7; r < 11; ++r)
    for (int c = 8; c < 12; ++c) s.board[r][c] = 30 + r + c;
  s.board[7][8] = 0;
  Grid before = boardOf(s);

  s.putPiece(22, 7, 8);
  Grid expected = before;
  expected[7][8] = 22;
  EXPECT_EQ(boardOf(s), expected);

  s.liftPiece(22);
  EXPECT_EQ(boardOf(s), before);

  s.putPiece(22, s.positions[22][0], s.positions[22][1]);
  EXPECT_EQ(boardOf(s), expected);
}

TEST(PuzzleState, LiftAndPlaceBackLeaveTheBoardAsItWas) {
  PuzzleState s;
  loadCatalogue(s);
  for (int t = 0; t <= 37; ++t) {
    const PieceExtent e = pieceExtent(t);
    for (auto [r, c] :
         {std::pair{0, 0}, std::pair{3, 5}, std::pair{8 - e.height, 9 - e.width}, std::pair{7, 8}}) {
      if (!isGridOrigin(r, c)) continue;
      SCOPED_TRACE(testing::Message() << "type " << t << " at " << r << "," << c);
      Grid g = wallsOnly();
      g[10][11] = 1;  // something outside the box that nothing may change
      Grid withPiece = g;
      stamp(withPiece, t, r, c);
      setBoard(s, withPiece);
      s.positions[t][0] = r;
      s.positions[t][1] = c;

      s.liftPiece(t);
      Grid lifted = boardOf(s);
      s.putPiece(t, r, c);
      EXPECT_EQ(boardOf(s), withPiece);

      s.liftPiece(t);
      EXPECT_EQ(boardOf(s), lifted);
      s.putPiece(t, r, c);
      EXPECT_EQ(boardOf(s), withPiece);
      // Placing over the cells it already holds changes nothing either.
      s.putPiece(t, r, c);
      EXPECT_EQ(boardOf(s), withPiece);
    }
  }
}

TEST(PuzzleState, LiftTakesOutExactlyThePieceCells) {
  PuzzleState s;
  loadCatalogue(s);
  for (int t = 1; t <= 36; ++t) {
    SCOPED_TRACE(t);
    Grid g = wallsOnly();
    Grid withPiece = g;
    ASSERT_TRUE(stamp(withPiece, t, 2, 0));
    setBoard(s, withPiece);
    s.positions[t][0] = 2;
    s.positions[t][1] = 0;
    s.liftPiece(t);
    EXPECT_EQ(boardOf(s), g);
  }
}
