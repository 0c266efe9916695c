// The board's picture at the end of a solution, as a replay of a shortest record leaves it:
// every goal cell mostly in its piece's colour and none of it floor, every other cell of the
// box floor, nine pieces in all.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "model/GameRules.h"
#include "view/Raster.h"
#include "view/SpriteTable.h"

namespace talvo_test {

// `pixel(x, y)` reads the picture; `cellLeft(col)` and `cellTop(row)` give a cell's corner, and
// `size` its side, at the picture's scale; `board` is the box as the game's model left it.
inline void expectSolvedPicture(const std::function<talvo::view::Rgb(int, int)>& pixel,
                                const std::function<int(int)>& cellLeft,
                                const std::function<int(int)>& cellTop, int size,
                                const int (&board)[talvo::model::BOX_ROWS][talvo::model::BOX_COLUMNS]) {
  using namespace talvo::model;
  using talvo::view::Rgb;
  using talvo::view::spriteTable;
  constexpr Rgb FLOOR = 0x0080FF;
  int pieces[LAST_PIECE_TYPE + 1] = {};
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < BOX_COLUMNS; ++c) {
      const int left = cellLeft(c), top = cellTop(r);
      const Rgb got = pixel(left + size / 2, top + size / 2);
      if (c >= GOAL_FIRST_COLUMN) {
        const int type = board[r][c];
        ASSERT_TRUE(isPieceType(type)) << r << ", " << c;
        ++pieces[type];
        // Most of the cell in the piece's colour (type 26 carries glasses on two of its
        // cells) and none of it floor.
        int own = 0, floor = 0;
        for (int y = top; y < top + size; ++y)
          for (int x = left; x < left + size; ++x) {
            const Rgb p = pixel(x, y);
            own += p == spriteTable[type].colour;
            floor += p == FLOOR;
          }
        EXPECT_GE(own, size * size / 4) << "goal cell " << r << ", " << c << " type " << type;
        if (spriteTable[type].colour != FLOOR) {
          EXPECT_EQ(floor, 0) << "goal cell " << r << ", " << c << " shows the floor";
        }
      } else if (c < DIVIDER_COLUMN || r == OPENING_FIRST_ROW || r == OPENING_LAST_ROW) {
        EXPECT_EQ(got, FLOOR) << "cell " << r << ", " << c << " should be empty";
      }
    }
  int distinct = 0;
  for (int t = FIRST_PIECE_TYPE; t <= LAST_PIECE_TYPE; ++t) distinct += pieces[t] > 0;
  EXPECT_EQ(distinct, PIECES_IN_PLAY);
}

}  // namespace talvo_test
