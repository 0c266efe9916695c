// The outline of a piece on the board picture: its cells and the sides facing away from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "BoardFixture.h"
#include "view/PieceOutline.h"

using namespace talvo::view;

namespace {

TEST(PieceOutline, FourByOnePieceOfPuzzleOneAtBothScales) {
  TestBoard b(1);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    if (scale == 2) b.useScale2();
    const int cs = 20 * scale;
    const PieceOutline o = pieceOutline(b.s, 11);  // row 3, columns 0..3
    ASSERT_EQ(o.cells.size(), 4u);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(o.cells[k], (PixelRect{cs * (k + 1), cs * 4, cs * (k + 2), cs * 5})) << k;
    ASSERT_EQ(o.sides.size(), 10u);
    const auto has = [&](int x1, int y1, int x2, int y2, int cellNo) {
      const OutlineSide side{x1, y1, x2, y2, o.cells[cellNo]};
      return std::find(o.sides.begin(), o.sides.end(), side) != o.sides.end();
    };
    EXPECT_TRUE(has(cs, cs * 4, cs, cs * 5, 0));          // left end
    EXPECT_TRUE(has(cs * 5, cs * 4, cs * 5, cs * 5, 3));  // right end
    EXPECT_TRUE(has(cs * 2, cs * 4, cs * 3, cs * 4, 1));  // top of the second cell
    EXPECT_FALSE(has(cs * 2, cs * 4, cs * 2, cs * 5, 0)) << "no side between two of its cells";
    EXPECT_FALSE(has(cs * 2, cs * 4, cs * 2, cs * 5, 1)) << "no side between two of its cells";
  }
}

// Every piece of every puzzle: the outline covers exactly the cells board gives it, and a
// side runs wherever such a cell meets another piece, the floor or a wall.
TEST(PieceOutline, CoversTheCellsOfEveryPieceOfEveryPuzzle) {
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    TestBoard b(puzzle);
    for (int type : b.s.activePieces) {
      SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " type " + std::to_string(type));
      const PieceOutline o = pieceOutline(b.s, type);
      std::vector<PixelRect> want;
      int facing = 0;
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 9; ++c) {
          if (b.s.board[r][c] != type) continue;
          want.push_back({20 + 20 * c, 20 + 20 * r, 40 + 20 * c, 40 + 20 * r});
          const auto other = [&](int rr, int cc) { return rr < 0 || cc < 0 || b.s.board[rr][cc] != type; };
          facing += other(r - 1, c) + other(r + 1, c) + other(r, c - 1) + other(r, c + 1);
        }
      auto got = o.cells;
      const auto byPlace = [](const PixelRect& a, const PixelRect& z) {
        return std::tie(a.Top, a.Left) < std::tie(z.Top, z.Left);
      };
      std::sort(got.begin(), got.end(), byPlace);
      std::sort(want.begin(), want.end(), byPlace);
      EXPECT_EQ(got, want);
      EXPECT_EQ(static_cast<int>(o.sides.size()), facing);
    }
  }
}

TEST(PieceOutline, NothingForNoPieceOrAnOriginOffTheBox) {
  TestBoard b(1);
  for (int type : {0, 37, -1, 38}) EXPECT_TRUE(pieceOutline(b.s, type).empty()) << type;
  b.s.positions[11][0] = 8;
  EXPECT_TRUE(pieceOutline(b.s, 11).empty());
  b.s.positions[11][0] = 3;
  b.s.positions[11][1] = 6;  // four cells from column 6 would reach column 9
  EXPECT_TRUE(pieceOutline(b.s, 11).empty());
}

}  // namespace
