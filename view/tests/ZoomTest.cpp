// Switching the board between its two scales.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BoardFixture.h"
#include "view/Zoom.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

// Painted over the surface before a board is drawn, so pixels that no drawing reaches can be told
// from white ones.
constexpr Rgb GREY = 0x123456;

struct Geometry {
  int cellSize, boardRight, boardTop, boardBottom, e1, e2, e3, e4, x08, y70;
};

Geometry geometryOf(const PuzzleState& s) {
  return {s.cellSize, s.boardRight, s.boardTop, s.boardBottom, s.extent1,
          s.extent2,  s.extent3,    s.extent4,  s.cellX[0][8], s.cellY[7][0]};
}

// The bytewise comparison works because Geometry holds nothing but ints, so no padding can differ.
// A field of another type could break that. On failure the actual values are printed in field
// order.
void expectGeometry(const PuzzleState& s, const Geometry& g) {
  const Geometry a = geometryOf(s);
  EXPECT_EQ(std::memcmp(&a, &g, sizeof g), 0)
      << a.cellSize << " " << a.boardRight << " " << a.boardTop << " " << a.boardBottom << " " << a.e1 << " "
      << a.e2 << " " << a.e3 << " " << a.e4 << " " << a.x08 << " " << a.y70;
}

// Edges are inclusive and follow from the cell size: cellX of column 8 is 20 + 8 * 20 = 180, and
// the extents are 1 to 4 cells less one pixel, so 3 * 20 - 1 = 59.
constexpr Geometry SCALE1{20, 219, 20, 199, 19, 39, 59, 79, 180, 160};
constexpr Geometry SCALE2{40, 439, 40, 399, 39, 79, 119, 159, 360, 320};

// A board drawn at start: background and the puzzle's pieces.
void drawStart(TestBoard& b) {
  b.renderer.drawBackground();
  b.renderer.drawAllActivePieces();
}

}  // namespace

TEST(Zoom, EnlargingRedrawsTheBoardAtTwiceTheSize) {
  TestBoard b(2);
  drawStart(b);
  EXPECT_EQ(zoomBoard(b.s, b.renderer), ZoomCaption::Reduce);
  EXPECT_EQ(b.s.scale, 2);
  expectGeometry(b.s, SCALE2);

  // The reference board is put at scale 2 before its first drawing, so it carries no trace of a
  // smaller board.
  TestBoard expected(2);
  expected.useScale2();
  drawStart(expected);
  EXPECT_EQ(b.surface(), expected.surface());
}

TEST(Zoom, ReducingRestoresTheGeometryAndLeavesTheFormerBoardWhite) {
  TestBoard b(1);
  // Must come before drawStart, which would otherwise be painted over.
  b.canvas.FillRect({0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}, GREY);
  drawStart(b);
  zoomBoard(b.s, b.renderer);
  EXPECT_EQ(zoomBoard(b.s, b.renderer), ZoomCaption::Enlarge);
  EXPECT_EQ(b.s.scale, 1);
  expectGeometry(b.s, SCALE1);

  TestBoard expected(1);
  drawStart(expected);
  for (int y = 0; y < SURFACE_HEIGHT; ++y)
    for (int x = 0; x < SURFACE_WIDTH; ++x) {
      Rgb want;
      // This test comes first because column 440 and row 400 also meet the next condition. The
      // enlarged board ends at 439 and 399, one pixel short of them.
      if (x == 440 || y == 400)
        want = GREY;  // never drawn
      else if (x >= 220 || y >= 200)
        want = 0xFFFFFF;
      else
        want = expected.surface().Pixel(x, y);
      ASSERT_EQ(b.surface().Pixel(x, y), want) << x << "," << y;
    }
}

TEST(Zoom, CaptionFollowsTheNumberOfClicks) {
  TestBoard b(4);
  drawStart(b);
  for (int click = 1; click <= 5; ++click) {
    const ZoomCaption caption = zoomBoard(b.s, b.renderer);
    // Odd clicks end at scale 2, where the caption offers the way back.
    EXPECT_EQ(caption, click % 2 ? ZoomCaption::Reduce : ZoomCaption::Enlarge) << click;
    expectGeometry(b.s, click % 2 ? SCALE2 : SCALE1);
  }
}

TEST(Zoom, LeavesTheGameAsItIs) {
  TestBoard b(5);
  drawStart(b);
  // Copied after the drawing, so a difference below can only come from the two zooms.
  const PuzzleState before = b.s;
  zoomBoard(b.s, b.renderer);
  zoomBoard(b.s, b.renderer);
  EXPECT_EQ(std::memcmp(b.s.board, before.board, sizeof before.board), 0);
  EXPECT_EQ(std::memcmp(b.s.positions, before.positions, sizeof before.positions), 0);
  EXPECT_EQ(std::memcmp(b.s.activePieces, before.activePieces, sizeof before.activePieces), 0);
  EXPECT_EQ(std::memcmp(b.s.moveRecord, before.moveRecord, sizeof before.moveRecord), 0);
  // A piece's top-left pixel moves with the scale, on the same cell.
  const int t = 33, row = b.s.positions[t][0], col = b.s.positions[t][1];
  // Two zooms have led back to scale 1: column 3 starts at 20 + 20 * 3 = 80, and at 160 after the
  // third.
  EXPECT_EQ(b.s.cellX[row][col], 20 + 20 * col);
  EXPECT_EQ(b.s.cellY[row][col], 20 + 20 * row);
  zoomBoard(b.s, b.renderer);
  EXPECT_EQ(b.s.cellX[row][col], 40 + 40 * col);
  EXPECT_EQ(b.s.cellY[row][col], 40 + 40 * row);
}
