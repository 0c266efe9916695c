/*
 * Checks the piece tables against each other: the 4 by 4 masks, the next and previous turn links,
 * and the extents. The helpers reduce a mask to a set of row and column pairs, so shapes can be
 * turned, compared and counted regardless of scan order. Types 1 to 36 are real pieces, while 0
 * and 37 are empty end entries. The last test copies the tables into a PuzzleState and compares
 * the copies entry by entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ModelTestSupport.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells cellsOf(int t) {
  Cells c;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (shapeTable[t][i][j] != 0) c.insert({i, j});
  return c;
}

// Height is the last used row plus one, so it counts from row 0 even if the top row were blank; an
// empty set gives 0.
int rowsOf(const Cells& c) {
  int h = 0;
  for (auto [i, j] : c) h = std::max(h, i + 1);
  return h;
}

// A clockwise quarter turn as seen on the screen, moved back to the corner.
Cells turnedClockwise(const Cells& c) {
  const int h = rowsOf(c);
  Cells out;
  // With two rows, h is 2, so cell (0,0) goes to (0,1) and cell (1,0) goes to (0,0). Using the
  // mask's own height instead of 4 keeps the result against the left edge.
  for (auto [i, j] : c) out.insert({j, h - 1 - i});
  return out;
}

// The family of a type: every type its turns reach.
std::set<int> familyOf(int t) {
  std::set<int> f{t};
  // Stopping at a type already seen ends the walk even if the links loop without coming back to t.
  // A next type of 0 means no turn, which leaves t alone in its family.
  for (int u = rotateNextTable[t]; u != 0 && !f.contains(u); u = rotateNextTable[u]) f.insert(u);
  return f;
}

}  // namespace

TEST(PieceCatalogue, EmptyTypesHaveNoMaskAndNoTurn) {
  for (int t : {0, 37}) {
    EXPECT_TRUE(cellsOf(t).empty());
    EXPECT_EQ(rotateNextTable[t], 0);
    EXPECT_EQ(rotatePrevTable[t], 0);
  }
}

TEST(PieceCatalogue, EveryMaskHoldsItsTypeAndStartsInTheCorner) {
  for (int t = 1; t <= 36; ++t) {
    SCOPED_TRACE(t);
    bool row0 = false, col0 = false;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const int v = shapeTable[t][i][j];
        EXPECT_TRUE(v == 0 || v == t);
        if (v != 0 && i == 0) row0 = true;
        if (v != 0 && j == 0) col0 = true;
      }
    EXPECT_TRUE(row0);
    EXPECT_TRUE(col0);
    const std::size_t n = cellsOf(t).size();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 6u);
  }
}

TEST(PieceCatalogue, TurnTablesAreTheClockwiseQuarterTurnAndItsInverse) {
  for (int t = 1; t <= 36; ++t) {
    SCOPED_TRACE(t);
    const int next = rotateNextTable[t];
    if (next == 0) {
      EXPECT_EQ(rotatePrevTable[t], 0);
      continue;
    }
    // These are fatal because next is used as a table index right below.
    ASSERT_GE(next, 1);
    ASSERT_LE(next, 36);
    EXPECT_EQ(cellsOf(next), turnedClockwise(cellsOf(t)));
    EXPECT_EQ(rotatePrevTable[next], t);
    // Turning back: three more clockwise quarter turns of the mask.
    const int prev = rotatePrevTable[t];
    ASSERT_NE(prev, 0);
    EXPECT_EQ(turnedClockwise(cellsOf(prev)), cellsOf(t));
    EXPECT_EQ(rotateNextTable[prev], t);
  }
}

TEST(PieceCatalogue, FamiliesCloseAfterFourOrTwoTurnsAndKeepTheirCellCount) {
  std::set<std::set<int>> families;
  for (int t = 1; t <= 36; ++t) {
    SCOPED_TRACE(t);
    const std::set<int> f = familyOf(t);
    families.insert(f);
    EXPECT_TRUE(f.size() == 1 || f.size() == 2 || f.size() == 4);
    int u = t;
    // A family of one has 0 as its next type, so the size check keeps u at t instead of walking to
    // type 0.
    for (std::size_t k = 0; k < f.size() && f.size() > 1; ++k) u = rotateNextTable[u];
    EXPECT_EQ(u, t);
    for (int member : f) EXPECT_EQ(cellsOf(member).size(), cellsOf(t).size());
  }
  // Members of a closed family yield the same set, so the outer set keeps it once and its size
  // counts families.
  EXPECT_EQ(families.size(), 13u);
  // The square and the single cell do not turn, though a turned mask would
  // be the same; every other type does.
  for (int t = 1; t <= 36; ++t) {
    const bool fixed = t == 15 || t == 22;
    EXPECT_EQ(rotateNextTable[t] == 0, fixed) << t;
    if (fixed) {
      EXPECT_EQ(turnedClockwise(cellsOf(t)), cellsOf(t)) << t;
    }
  }
}

TEST(PieceCatalogue, NoTwoTypesShareAMask) {
  std::set<Cells> masks;
  for (int t = 1; t <= 36; ++t) masks.insert(cellsOf(t));
  EXPECT_EQ(masks.size(), 36u);
}

TEST(PieceCatalogue, ExtentIsTheBoundingRectangleOfTheMask) {
  for (int t = 0; t <= 37; ++t) {
    SCOPED_TRACE(t);
    const PieceExtent e = pieceExtent(t);
    int w = 0, h = 0;
    for (auto [i, j] : cellsOf(t)) {
      w = std::max(w, j + 1);
      h = std::max(h, i + 1);
    }
    EXPECT_EQ(e.width, w);
    EXPECT_EQ(e.height, h);
  }
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int
  // literal.
  for (int bad : {-1, 38, 1000, -2147483647 - 1}) {
    const PieceExtent e = pieceExtent(bad);
    EXPECT_EQ(e.width, 0) << bad;
    EXPECT_EQ(e.height, 0) << bad;
  }
  // A turn swaps width and height.
  for (int t = 1; t <= 36; ++t) {
    if (rotateNextTable[t] == 0) continue;
    EXPECT_EQ(pieceExtent(rotateNextTable[t]).width, pieceExtent(t).height) << t;
    EXPECT_EQ(pieceExtent(rotateNextTable[t]).height, pieceExtent(t).width) << t;
  }
}

TEST(PieceCatalogue, LoadersCopyTheWholeTables) {
  PuzzleState s(5);
  // No table entry is -1, so an element the loaders skipped would show up in the comparison.
  s.fillShapes(-1);
  s.fillRotateNext(-1);
  s.fillRotatePrev(-1);
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  for (int t = 0; t < 38; ++t) {
    EXPECT_EQ(s.rotateNext[t], rotateNextTable[t]);
    EXPECT_EQ(s.rotatePrev[t], rotatePrevTable[t]);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(s.shapes[t][i][j], shapeTable[t][i][j]);
  }
}
