// A board drawn again at a grown size shows the floor exactly where the board as drawn shows
// it, each of its pixels covering the block of device pixels the scale gives it: no line of
// floor shows in the white seams between pieces, at whole and at fractional scales.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "BoardFixture.h"
#include "model/MoveEngine.h"
#include "model/MoveRecord.h"
#include "view/ScaledCanvas.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

constexpr Rgb FLOOR_AZURE = 0x0080FF;

// The grown picture is floor azure on a device pixel exactly where the board's pixel that
// covers it is.
::testing::AssertionResult floorShowsAsOnTheBoard(const ScaledCanvas& scaled, const PixelImage& board) {
  const PixelImage& image = scaled.image();
  if (image.Width() != scaled.scaled(board.Width()) || image.Height() != scaled.scaled(board.Height()))
    return ::testing::AssertionFailure() << "grown to " << image.Width() << "x" << image.Height();
  int extra = 0, missing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const bool shown = image.Pixel(x, y) == FLOOR_AZURE;
      const bool onBoard = board.Pixel(scaled.sourcePixel(x), scaled.sourcePixel(y)) == FLOOR_AZURE;
      if (shown == onBoard) continue;
      if (extra + missing == 0) {
        firstX = x;
        firstY = y;
      }
      ++(shown ? extra : missing);
    }
  if (extra + missing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << extra << " device pixels show floor where the board has none and " << missing
         << " none where it has floor, the first at " << firstX << "," << firstY << " (board pixel "
         << scaled.sourcePixel(firstX) << "," << scaled.sourcePixel(firstY) << ")";
}

struct Grown {
  int scale;    // of the board: 1 draws 20-pixel cells, 2 draws 40-pixel ones
  int perCell;  // device pixels a cell when grown
};

class GrownBoard : public ::testing::TestWithParam<Grown> {};

// Puzzle 1 from its start through random moves, each an erase and a draw, many of them next
// to a neighbouring piece.
TEST_P(GrownBoard, ShowsTheFloorOnlyWhereTheBoardDoes) {
  const Grown g = GetParam();
  TestBoard b(1);
  if (g.scale == 2) b.useScale2();
  ScaledCanvas scaled(b.canvas);
  scaled.setScale(g.perCell, b.s.cellSize);
  b.renderer.drawBackground();
  b.renderer.loadStartPositionsAndDraw();
  ASSERT_TRUE(floorShowsAsOnTheBoard(scaled, b.surface())) << "the start";

  DrawingView view(b.renderer);
  MoveRecord record(b.s, view);
  MoveEngine engine(b.s, record, view);
  std::mt19937 random(static_cast<unsigned>(g.perCell));
  const int cs = b.s.cellSize;
  auto centre = [cs](int cell) { return cs + cell * cs + cs / 2; };
  for (int i = 0; i < 5000 && record.moveCount < 30; ++i) {
    engine.mouseDown(PointerButton::Left, centre(static_cast<int>(random() % 9)),
                     centre(static_cast<int>(random() % 8)));
    const int before = record.moveCount;
    engine.mouseUp(PointerButton::Right, centre(static_cast<int>(random() % 9)),
                   centre(static_cast<int>(random() % 8)));
    if (record.moveCount != before) {
      ASSERT_TRUE(floorShowsAsOnTheBoard(scaled, b.surface())) << "after move " << record.moveCount;
    }
  }
  EXPECT_EQ(record.moveCount, 30);

  // Grown again from the draws kept, not as they came.
  scaled.setScale(g.perCell + 1, b.s.cellSize);
  EXPECT_TRUE(floorShowsAsOnTheBoard(scaled, b.surface())) << "grown again";
}

INSTANTIATE_TEST_SUITE_P(CellSizes, GrownBoard,
                         ::testing::Values(Grown{1, 21}, Grown{1, 49}, Grown{1, 51}, Grown{1, 77},
                                           Grown{1, 102}, Grown{2, 49}, Grown{2, 51}, Grown{2, 77},
                                           Grown{2, 102}, Grown{2, 120}),
                         [](const auto& info) {
                           return "Scale" + std::to_string(info.param.scale) + "At" +
                                  std::to_string(info.param.perCell);
                         });

}  // namespace
