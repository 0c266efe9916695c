/*
 * Tests which single step a picked piece takes towards a clicked cell. Each case is asked twice,
 * once directly through chooseStep and once by pressing and releasing the mouse, and both answers
 * must match the wanted step. A few fixed examples first pin expectedStep, which then supplies the
 * wanted step for a sweep over types, origins and target cells, at both display scales.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ModelTestSupport.h"
#include "model/MoveEngine.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

// One piece alone on a wall-less board, picked and right-clicked through the
// real handlers, or asked for its step directly.
class Rig {
 public:
  explicit Rig(int scale) {
    loadCatalogue(s);
    s.fillCellOrigins(20, 20);
    setScale(s, scale);
  }

  // Only the type's position is set, since the distances depend on origin and target alone. Of
  // each opposite pair at most one is above 0: from row 2 to row 5, down is 3 and up is 0.
  std::optional<MoveKind> chosen(int t, int r0, int c0, int row, int col) {
    s.positions[t][0] = r0;
    s.positions[t][1] = c0;
    const std::optional<MoveKind> d = engine.chooseStep(t, row, col);
    EXPECT_EQ(engine.downDistance, std::max(row - r0, 0));
    EXPECT_EQ(engine.upDistance, std::max(r0 - row, 0));
    EXPECT_EQ(engine.rightDistance, std::max(col - c0, 0));
    EXPECT_EQ(engine.leftDistance, std::max(c0 - col, 0));
    return d;
  }

  // One Rig serves many cases, so board, pick, counters and recorded view calls are reset before
  // each. The step is read back from the change in the piece's position.
  std::optional<MoveKind> released(int t, int r0, int c0, int row, int col) {
    s.fillBoard(0);
    Grid start{};
    stamp(start, t, r0, c0);
    setBoard(s, start);
    s.positions[t][0] = r0;
    s.positions[t][1] = c0;
    engine.dropPick();
    record.moveCount = record.recordEnd = 0;
    view.calls.clear();
    // The press has to land on a filled cell to pick the piece, and the mask's corner may be
    // empty. Every mask has a filled cell in row 0, so the search ends.
    int j0 = 0;
    while (shapeTable[t][0][j0] == 0) ++j0;
    engine.mouseDown(PointerButton::Left, pixelOfCol(s, c0 + j0), pixelOfRow(s, r0));
    EXPECT_EQ(engine.pickedType(), t);
    engine.mouseUp(PointerButton::Right, pixelOfCol(s, col), pixelOfRow(s, row));

    const int dr = s.positions[t][0] - r0;
    const int dc = s.positions[t][1] - c0;
    // A refused click must leave no trace: the piece stays picked, and board, view and count are
    // as before.
    if (dr == 0 && dc == 0) {
      EXPECT_EQ(engine.pickedType(), t);
      EXPECT_EQ(boardOf(s), start);
      EXPECT_TRUE(view.calls.empty());
      EXPECT_EQ(record.moveCount, 0);
      return std::nullopt;
    }
    // An accepted step ends the pick, counts once and leaves the piece on its new cells only.
    EXPECT_EQ(engine.pickedType(), 0);
    EXPECT_EQ(record.moveCount, 1);
    Grid moved{};
    stamp(moved, t, r0 + dr, c0 + dc);
    EXPECT_EQ(boardOf(s), moved);
    if (dr == 1 && dc == 0) return MoveKind::Down;
    if (dr == -1 && dc == 0) return MoveKind::Up;
    if (dr == 0 && dc == 1) return MoveKind::Right;
    if (dr == 0 && dc == -1) return MoveKind::Left;
    ADD_FAILURE() << "moved by (" << dr << "," << dc << ")";
    return std::nullopt;
  }

  // Members are built in this order, and each one takes references to those above it, so the order
  // must stay.
  PuzzleState s;
  FakeView view{s};
  MoveRecord record{s, view};
  MoveEngine engine{s, record, view};
};

struct Example {
  int type, r0, c0, row, col;
  std::optional<MoveKind> want;
};

using D = MoveKind;
// Type, origin row and column, target row and column, wanted step. The larger distance does not
// simply win: type 5 at (0, 0) goes down for target (3, 1) but right for (4, 1).
const Example examples[] = {
    // clang-format off
    {1, 2, 0, 2, 6, D::Right}, {1, 2, 0, 3, 0, D::Down},  {1, 2, 0, 3, 1, std::nullopt},
    {1, 2, 0, 3, 2, D::Right}, {1, 2, 0, 5, 2, D::Down},  {1, 2, 0, 5, 3, std::nullopt},
    {1, 2, 0, 0, 0, D::Up},    {1, 2, 0, 1, 1, D::Up},    {5, 0, 0, 3, 1, D::Down},
    {5, 0, 0, 4, 1, D::Right}, {5, 0, 0, 5, 1, D::Right}, {5, 0, 0, 6, 1, D::Right},
    {5, 0, 0, 7, 1, D::Right}, {5, 0, 0, 1, 1, D::Right}, {5, 0, 0, 2, 1, D::Right},
    {5, 0, 0, 3, 2, std::nullopt},  {33, 3, 5, 5, 7, D::Down}, {33, 3, 5, 5, 8, D::Down},
    {33, 3, 5, 4, 6, std::nullopt}, {33, 3, 5, 4, 7, D::Right}, {22, 3, 4, 3, 8, D::Right},
    {22, 3, 4, 0, 4, D::Up},   {22, 3, 4, 4, 5, std::nullopt}, {22, 3, 4, 2, 3, std::nullopt},
    {7, 0, 0, 3, 1, D::Down},  {7, 0, 0, 4, 1, D::Right}, {30, 0, 0, 3, 1, D::Down},
    // clang-format on
    {30, 0, 0, 4, 1, D::Right},
};

}  // namespace

TEST(DirectionRules, EveryTargetCellGivesTheStepOfTheTable) {
  for (int scale : {1, 2}) {
    Rig rig(scale);
    auto check = [&](int t, int r0, int c0, int row, int col, std::optional<MoveKind> want) {
      // Names the case in every failure message, including those raised inside the Rig.
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", type " << t << " at (" << r0 << "," << c0
                                      << "), target (" << row << "," << col << "), want " << nameOf(want));
      EXPECT_EQ(nameOf(rig.chosen(t, r0, c0, row, col)), nameOf(want));
      EXPECT_EQ(nameOf(rig.released(t, r0, c0, row, col)), nameOf(want));
    };

    for (const Example& e : examples) {
      const PieceExtent x = pieceExtent(e.type);
      // Checks expectedStep against the fixed answers, so the sweep below does not rest on that
      // function alone.
      EXPECT_EQ(expectedStep(e.row - e.r0, e.col - e.c0, x.width, x.height, familyOfType(e.type)), e.want)
          << "example type " << e.type << " target " << e.row << "," << e.col;
      check(e.type, e.r0, e.c0, e.row, e.col, e.want);
    }

    for (int t = 1; t <= 36; ++t) {
      const PieceExtent x = pieceExtent(t);
      const int w = x.width, h = x.height;
      // The last three origins push the piece's bounding box into the bottom right, top right and
      // bottom left corners of the 8 x 9 cells. The fixed ones suit any 4 x 4 mask: from (3, 5) it
      // reaches at most row 6, column 8.
      const std::set<std::pair<int, int>> origins = {{0, 0},         {2, 0},     {3, 5},    {4, 2},
                                                     {8 - h, 9 - w}, {0, 9 - w}, {8 - h, 0}};
      for (auto [r0, c0] : origins)
        for (int row = 0; row < 8; ++row)
          for (int col = 0; col < 9; ++col)
            check(t, r0, c0, row, col, expectedStep(row - r0, col - c0, w, h, familyOfType(t)));
    }
  }
}
