/*
 * Checks the puzzles' constant tables against each other, and the functions that copy them into a
 * PuzzleState. Each layout is rebuilt from the piece list, the start positions and the walls, so
 * these tables must agree cell by cell. The loading tests first fill the state with values such as
 * 55 and 66, which then tell what a call wrote from what it left alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "ModelTestSupport.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

// Follows the turns until they return to t or reach 0, keeping the smallest type seen. The table
// must lead to one of the two, or the loop never ends.
int familyKey(int t) {
  // The smallest type a piece's turns reach names its family.
  int key = t;
  for (int u = rotateNextTable[t]; u != 0 && u != t; u = rotateNextTable[u]) key = std::min(key, u);
  return key;
}

class PuzzleCatalogueTest : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(PuzzleCatalogueTest, LayoutIsTheWallsPlusEveryListedPieceAtItsStart) {
  const int p = GetParam();
  Grid g = wallsOnly();
  std::set<int> families;
  for (int i = 0; i < 9; ++i) {
    const int t = pieceListTable[p][i];
    SCOPED_TRACE(t);
    // These asserts stop the test before t is used as an index into the tables below.
    ASSERT_GE(t, 1);
    ASSERT_LE(t, 36);
    const int r = startPositionTable[p][t][0];
    const int c = startPositionTable[p][t][1];
    const PieceExtent e = pieceExtent(t);
    // Inside the left compartment, and onto empty cells only.
    EXPECT_GE(r, 0);
    EXPECT_GE(c, 0);
    EXPECT_LE(r + e.height, 8);
    EXPECT_LE(c + e.width, 4);
    ASSERT_TRUE(isGridOrigin(r, c));
    EXPECT_TRUE(stamp(g, t, r, c));
    // insert reports false for a key already present, so two turned forms of one piece in a list
    // fail here.
    EXPECT_TRUE(families.insert(familyKey(t)).second) << "two pieces of one family";
  }
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 10; ++k) EXPECT_EQ(layoutTable[p][r][k], g[r][k]) << r << "," << k;
  // Rows 9, 10 and columns 10, 11 stay empty.
  for (int r = 0; r < 11; ++r)
    for (int k = 0; k < 12; ++k)
      if (r > 8 || k > 9) {
        EXPECT_EQ(g[r][k], 0);
      }
}

TEST_P(PuzzleCatalogueTest, LeftCompartmentIsFullAndGoalAndOpeningAreEmpty) {
  const int p = GetParam();
  int pieceCells = 0;
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 4; ++k) {
      const int v = layoutTable[p][r][k];
      EXPECT_TRUE(v >= 1 && v <= 36) << r << "," << k;
      ++pieceCells;
    }
    for (int k = 5; k < 9; ++k) EXPECT_EQ(layoutTable[p][r][k], 0);
  }
  EXPECT_EQ(layoutTable[p][3][4], 0);
  EXPECT_EQ(layoutTable[p][4][4], 0);
  // Eight rows of four columns make 32 cells, in the left compartment and the goal alike, so the
  // nine masks must total 32 to fill either without overlap.
  int maskCells = 0;
  for (int t : pieceListTable[p])
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) maskCells += shapeTable[t][i][j] != 0;
  EXPECT_EQ(maskCells, 32);
  EXPECT_EQ(pieceCells, 32);
}

// The layout covers rows 0 to 8 and columns 0 to 9 of the 11 x 12 board, and cells beyond that
// keep 55. All 38 positions are replaced, those of types the puzzle does not list included.
TEST_P(PuzzleCatalogueTest, LoadPuzzleCopiesTheThreeTablesAndNothingElse) {
  const int p = GetParam();
  PuzzleState s;
  s.fillBoard(55);
  s.fillPositions(66);
  s.notSolved = 77;
  s.moveRecord[3] = 88;
  s.puzzleNo = p;
  loadPuzzle(s);
  for (int r = 0; r < 11; ++r)
    for (int k = 0; k < 12; ++k)
      EXPECT_EQ(s.board[r][k], r <= 8 && k <= 9 ? layoutTable[p][r][k] : 55) << r << "," << k;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.activePieces[i], pieceListTable[p][i]);
  for (int t = 0; t < 38; ++t) {
    EXPECT_EQ(s.positions[t][0], startPositionTable[p][t][0]) << t;
    EXPECT_EQ(s.positions[t][1], startPositionTable[p][t][1]) << t;
  }
  EXPECT_EQ(s.notSolved, 77);
  EXPECT_EQ(s.moveRecord[3], 88);
}

TEST_P(PuzzleCatalogueTest, PartialDispatchersLoadTheirOwnTablesOnly) {
  const int p = GetParam();
  PuzzleState s;
  s.fillPositions(66);
  s.puzzleNo = p;
  loadLayoutAndList(s);
  EXPECT_EQ(s.board[0][4], WALL);
  EXPECT_EQ(s.board[7][3], layoutTable[p][7][3]);
  EXPECT_EQ(s.activePieces[8], pieceListTable[p][8]);
  EXPECT_EQ(s.positions[37][1], 66);

  // A second state, so that the positions loader is judged without the board and list loaded
  // above.
  PuzzleState u;
  u.fillBoard(55);
  u.puzzleNo = p;
  loadStartPositionsForPuzzle(u);
  EXPECT_EQ(u.board[0][0], 55);
  EXPECT_EQ(u.activePieces[0], 0);
  const int t = pieceListTable[p][0];
  EXPECT_EQ(u.positions[t][0], startPositionTable[p][t][0]);
  EXPECT_EQ(u.positions[t][1], startPositionTable[p][t][1]);
}

// testing::Range leaves out its end value, so the + 1 brings in the last puzzle.
INSTANTIATE_TEST_SUITE_P(AllPuzzles, PuzzleCatalogueTest, testing::Range(1, PUZZLE_COUNT + 1));

TEST(PuzzleCatalogue, EveryStartEntryIsAnOriginInsideTheGrid) {
  for (int p = 1; p <= PUZZLE_COUNT; ++p)
    for (int t = 0; t < 38; ++t)
      EXPECT_TRUE(isGridOrigin(startPositionTable[p][t][0], startPositionTable[p][t][1])) << p << "/" << t;
}

TEST(PuzzleCatalogue, DispatchersLoadNothingForAnUnknownPuzzle) {
  // 0 and 6 lie just outside the valid numbers 1 to 5.
  for (int p : {0, 6, -1, 127}) {
    SCOPED_TRACE(p);
    PuzzleState s;
    s.fillBoard(55);
    s.fillPositions(66);
    for (int& a : s.activePieces) a = 44;
    s.puzzleNo = p;
    loadPuzzle(s);
    loadLayoutAndList(s);
    loadStartPositionsForPuzzle(s);
    for (int r = 0; r < 11; ++r)
      for (int k = 0; k < 12; ++k) EXPECT_EQ(s.board[r][k], 55);
    for (int a : s.activePieces) EXPECT_EQ(a, 44);
    for (int t = 0; t < 38; ++t) EXPECT_EQ(s.positions[t][0], 66);
  }
}
