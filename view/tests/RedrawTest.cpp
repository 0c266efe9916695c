// A full redraw of a position paints exactly what the moves painted one by one, at both
// scales: undo and the zoom can redraw a board from its positions alone.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "BoardFixture.h"
#include "model/MoveEngine.h"
#include "model/MoveRecord.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

// Plays random moves on one board, where each move paints only its own change, and after every
// counted move redraws the same position on a fresh board. Any pixel a move leaves wrong shows up
// as a difference between the two surfaces.
class Redraw : public ::testing::TestWithParam<int> {};

TEST_P(Redraw, OfAPositionEqualsItsMovesDrawnOneByOne) {
  const int puzzle = GetParam();
  for (int scale : {1, 2}) {
    TestBoard b(puzzle);
    if (scale == 2) b.useScale2();
    b.renderer.drawBackground();
    b.renderer.loadStartPositionsAndDraw();
    DrawingView view(b.renderer);
    MoveRecord record(b.s, view);
    MoveEngine engine(b.s, record, view);
    // A fixed seed for each puzzle and scale, such as 32 for puzzle 3 at scale 2, keeps the cases
    // on different move sequences.
    std::mt19937 random(static_cast<unsigned>(puzzle * 10 + scale));
    const int cs = b.s.cellSize;
    auto centre = [cs](int cell) { return cs + cell * cs + cs / 2; };
    int moves = 0;
    // Many random picks move nothing, so attempts are capped separately from moves.
    for (int i = 0; i < 20000 && moves < 300; ++i) {
      engine.mouseDown(PointerButton::Left, centre(static_cast<int>(random() % 9)),
                       centre(static_cast<int>(random() % 8)));
      const int before = record.moveCount;
      if (random() % 6 == 0)
        engine.dblClick();
      else
        engine.mouseUp(PointerButton::Right, centre(static_cast<int>(random() % 9)),
                       centre(static_cast<int>(random() % 8)));
      if (record.moveCount == before) continue;
      ++moves;
      TestBoard fresh(puzzle);
      if (scale == 2) fresh.useScale2();
      // Only positions and the pieces in play are carried over; the redraw must need nothing else.
      std::memcpy(fresh.s.positions, b.s.positions, sizeof b.s.positions);
      std::memcpy(fresh.s.activePieces, b.s.activePieces, sizeof b.s.activePieces);
      fresh.renderer.drawBackground();
      fresh.renderer.drawAllActivePieces();
      ASSERT_TRUE(fresh.surface() == b.surface())
          << "puzzle " << puzzle << " scale " << scale << " after move " << moves;
    }
    // Keeps the test from passing on a handful of comparisons.
    EXPECT_GE(moves, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, Redraw, ::testing::Range(1, 6));

}  // namespace
