// The renderer on the pixels of the board surface.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "view/SpriteTable.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

// Draws pieces, erasures and backgrounds through a TestBoard's renderer and compares the pixels
// they leave on its surface. A typical test chooses the scale, paints the background, keeps a copy
// of the surface, makes its draws and compares again. The scale comes first because the rectangles
// and the cell tables read afterwards depend on it. Parameterised suites repeat this over example
// rectangles, piece types at both scales, changes that must paint nothing, and the puzzles.
constexpr Rgb GREY = 0x123456;  // in no picture
constexpr Rgb AZURE = 0x0080FF;
constexpr Rgb DARK_GREEN = 0x008000;

// Uses a board of its own, so the picture returned holds nothing that a test has drawn on another
// one.
PixelImage backgroundOnly(int scale) {
  TestBoard b;
  if (scale == 2) b.useScale2();
  b.renderer.drawBackground();
  return b.surface();
}

// Cells of the box that are floor: everything but the wall above and below the opening.
bool floorCell(int row, int col) {
  if (row < 0 || row > 7 || col < 0 || col > 8) return false;
  // Column 4 is the wall, open only at rows 3 and 4, which leaves 72 - 6 = 66 floor cells.
  return col != 4 || row == 3 || row == 4;
}

// Only the set cells of the 4 by 4 shape must lie on floor; empty ones may hang over the wall or
// past the box. A single cell such as type 22 thus fits at 66 origins.
bool fitsOnFloor(int type, int row, int col) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (shapeTable[type][i][j] && !floorCell(row + i, col + j)) return false;
  return true;
}

// A point inside a cell, clear of the outline and of the glasses of type 26.
int probeOffset(const PuzzleState& s) { return 3 * s.cellSize / 4; }

}  // namespace

// Right and bottom edges are exclusive. The cell at 0,0 at scale 1 is erased as {20, 20, 40, 40}
// but drawn as {20, 20, 39, 39}, so a draw leaves the white grid line in the cell's last column
// and row.
struct RectCase {
  int scale, type, row, col;
  PixelRect erase, draw;
};

class PieceRectangles : public ::testing::TestWithParam<RectCase> {};

TEST_P(PieceRectangles, EraseSpansTheBoxAndDrawLeavesItsLastColumnAndRow) {
  const RectCase c = GetParam();
  TestBoard b;
  if (c.scale == 2) b.useScale2();
  EXPECT_EQ(b.renderer.eraseRect(c.type, c.row, c.col), c.erase);
  EXPECT_EQ(b.renderer.drawRect(c.type, c.row, c.col), c.draw);

  // On a surface of a colour no picture has, the changed pixels are the rectangles.
  b.canvas.FillRect({0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}, GREY);
  const PixelImage grey = b.surface();
  b.drawPiece(c.type, c.row, c.col);
  EXPECT_EQ(changedBox(grey, b.surface()), c.draw);
  // The second fill matters: pixels left from the draw would also count as changed and could hide
  // an erase that falls short.
  b.canvas.FillRect({0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}, GREY);
  b.erasePiece(c.type, c.row, c.col);
  EXPECT_EQ(changedBox(grey, b.surface()), c.erase);
}

// An origin maps to cell size * (1 + column or row). Type 26 at 3,3 and scale 2 starts at 40 * 4 =
// 160 and spans three cells by two, so its erase ends at 280,240 and its draw at 279,239.
INSTANTIATE_TEST_SUITE_P(Examples, PieceRectangles,
                         ::testing::Values(RectCase{1, 22, 0, 0, {20, 20, 40, 40}, {20, 20, 39, 39}},
                                           RectCase{2, 22, 0, 0, {40, 40, 80, 80}, {40, 40, 79, 79}},
                                           RectCase{1, 1, 0, 0, {20, 20, 80, 60}, {20, 20, 79, 59}},
                                           RectCase{2, 1, 0, 0, {40, 40, 160, 120}, {40, 40, 159, 119}},
                                           RectCase{1, 12, 4, 8, {180, 100, 200, 180}, {180, 100, 199, 179}},
                                           RectCase{2, 33, 6, 0, {40, 280, 200, 360}, {40, 280, 199, 359}},
                                           RectCase{1, 26, 3, 3, {80, 80, 140, 120}, {80, 80, 139, 119}},
                                           RectCase{
                                               2, 26, 3, 3, {160, 160, 280, 240}, {160, 160, 279, 239}}));

// Types 0 and 37 bound the drawable ones, and rows 0..7 and columns 0..8 are the valid origins;
// one step outside must give the empty rectangle. As a plain TEST it runs once, apart from the
// parameterised cases of the same suite name.
TEST(PieceRectangles, NoneForTypesOutsideTheTableOrOriginsOffTheBox) {
  TestBoard b;
  for (auto [type, row, col] :
       {std::tuple{0, 0, 0}, {37, 0, 0}, {-1, 0, 0}, {1, -1, 0}, {1, 8, 0}, {1, 0, -1}, {1, 0, 9}}) {
    EXPECT_EQ(b.renderer.eraseRect(type, row, col), PixelRect{}) << type << " " << row << "," << col;
    EXPECT_EQ(b.renderer.drawRect(type, row, col), PixelRect{});
  }
}

class EveryTypeAtBothScales : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Guards against a draw that merely inverts what lies below it, since a second one would cancel
// the first.
TEST_P(EveryTypeAtBothScales, DrawingTwiceShowsThePieceAsOnce) {
  const auto [scale, type] = GetParam();
  TestBoard b;
  if (scale == 2) b.useScale2();
  b.renderer.drawBackground();
  const PixelImage background = b.surface();
  b.drawPiece(type, 3, 3);
  const PixelImage once = b.surface();
  // Without this check a piece that paints nothing would pass, as its two surfaces would match as
  // well.
  EXPECT_NE(once, background);
  b.drawPiece(type, 3, 3);
  EXPECT_EQ(b.surface(), once);
}

// All origins share one board, so anything an erase leaves behind fails at that origin, and the
// assertion stops there before later origins blur the cause.
TEST_P(EveryTypeAtBothScales, ErasingRestoresTheFloorWhereverThePieceFits) {
  const auto [scale, type] = GetParam();
  const PixelImage background = backgroundOnly(scale);
  TestBoard b;
  if (scale == 2) b.useScale2();
  b.renderer.drawBackground();
  int tried = 0;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 9; ++col) {
      if (!fitsOnFloor(type, row, col)) continue;
      b.drawPiece(type, row, col);
      b.erasePiece(type, row, col);
      ASSERT_EQ(b.surface(), background) << "origin " << row << "," << col;
      ++tried;
    }
  // A shape that fitted nowhere would skip every origin and pass without a single comparison.
  EXPECT_GT(tried, 0);
}

TEST_P(EveryTypeAtBothScales, ThePieceShowsItsColourOnItsCellsOnly) {
  const auto [scale, type] = GetParam();
  TestBoard b;
  if (scale == 2) b.useScale2();
  b.renderer.drawBackground();
  const PixelImage background = b.surface();
  // From origin 2,0 the 4 by 4 shape covers rows 2..5 and columns 0..3, all floor left of the
  // wall, so empty shape cells can be compared with the plain background.
  b.drawPiece(type, 2, 0);
  const int probe = probeOffset(b.s);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const int x = b.s.cellX[2][j] + probe, y = b.s.cellY[2 + i][0] + probe;
      if (shapeTable[type][i][j])
        EXPECT_EQ(b.surface().Pixel(x, y), spriteTable[type].colour) << i << "," << j;
      else
        EXPECT_EQ(b.surface().Pixel(x, y), background.Pixel(x, y)) << i << "," << j;
    }
}

// Range leaves out its end, hence the + 1 to include the last type. The tuple order, scale then
// type, is the one the tests unpack.
INSTANTIATE_TEST_SUITE_P(AllTypes, EveryTypeAtBothScales,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Range(1, SPRITE_TYPE_COUNT + 1)));

TEST(BoardRenderer, ErasingInTheOpeningRestoresItsGridLines) {
  for (int scale : {1, 2}) {
    const PixelImage background = backgroundOnly(scale);
    TestBoard b;
    if (scale == 2) b.useScale2();
    b.renderer.drawBackground();
    // The single cell in each opening cell, and a row of four running through it.
    b.drawPiece(22, 3, 4);
    // Covers columns 2..5 of row 4, so it passes through the lower opening cell while type 22
    // fills the upper one.
    b.drawPiece(11, 4, 2);
    const int x = b.s.cellX[3][4], y = b.s.cellY[3][4], cell = b.s.cellSize;
    // Proves the piece was really there; otherwise the comparison after the erases would show
    // nothing.
    EXPECT_EQ(b.surface().Pixel(x + cell / 2, y + cell / 2), 0xFF0000u);
    b.erasePiece(22, 3, 4);
    b.erasePiece(11, 4, 2);
    EXPECT_EQ(b.surface(), background) << "scale " << scale;
    // The opening shows floor with its white grid lines, the wall above and below it.
    EXPECT_EQ(b.surface().Pixel(x, y), AZURE);
    // At scale 1 the upper opening cell starts at 100,80. Its right grid line is at x = 119, the
    // bottom line of the lower cell at y = 119, and the wall resumes at y = 79 and y = 120.
    EXPECT_EQ(b.surface().Pixel(x + cell - 1, y), 0xFFFFFFu);
    EXPECT_EQ(b.surface().Pixel(x, y + 2 * cell - 1), 0xFFFFFFu);
    EXPECT_EQ(b.surface().Pixel(x + cell / 2, y - 1), DARK_GREEN);
    EXPECT_EQ(b.surface().Pixel(x + cell / 2, y + 2 * cell), DARK_GREEN);
  }
}

TEST(BoardRenderer, ErasingRestoresTheFloorUnderAPieceDrawnOverAnother) {
  const PixelImage background = backgroundOnly(1);
  TestBoard b;
  b.renderer.drawBackground();
  b.drawPiece(16, 0, 0);
  b.drawPiece(23, 0, 1);  // overlaps the first
  // Erased in the order drawn, not in reverse. An erase that put back pixels saved before its own
  // draw would bring part of type 16 back at the second step.
  b.erasePiece(16, 0, 0);
  b.erasePiece(23, 0, 1);
  EXPECT_EQ(b.surface(), background);
}

TEST(BoardRenderer, BackgroundCoversEveryPieceDrawnBefore) {
  for (int scale : {1, 2}) {
    TestBoard b(3);
    if (scale == 2) b.useScale2();
    b.renderer.drawBackground();
    b.renderer.drawAllActivePieces();
    b.drawPiece(22, 3, 6);
    b.renderer.drawBackground();
    EXPECT_EQ(b.surface(), backgroundOnly(scale)) << "scale " << scale;
  }
}

TEST(BoardRenderer, BackgroundFillsTheBoardRectangleOfTheScale) {
  TestBoard b;
  b.canvas.FillRect({0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}, GREY);
  const PixelImage grey = b.surface();
  b.renderer.drawBackground();
  // The board is 11 by 10 cells, the 9 by 8 box with a margin of one cell all round: 220 by 200 at
  // 20 pixels a cell.
  EXPECT_EQ(changedBox(grey, b.surface()), (PixelRect{0, 0, 220, 200}));
  // At half size the floor shows 19 azure pixels and one white line per cell.
  EXPECT_EQ(b.surface().Pixel(20, 20), AZURE);
  EXPECT_EQ(b.surface().Pixel(38, 38), AZURE);
  EXPECT_EQ(b.surface().Pixel(39, 30), 0xFFFFFFu);
  EXPECT_EQ(b.surface().Pixel(19, 30), 0xFFFFFFu);
  b.useScale2();
  b.renderer.drawBackground();
  // The grey copy still serves, because everything outside the first 220 by 200 pixels has stayed
  // grey.
  EXPECT_EQ(changedBox(grey, b.surface()), (PixelRect{0, 0, 440, 400}));
  for (int y = 0; y < 400; y += 7)
    for (int x = 0; x < 440; x += 3)
      ASSERT_EQ(b.surface().Pixel(x, y), boardPictures()[BACKGROUND_PICTURE].Pixel(x, y));
}

TEST(BoardRenderer, ClearBoardWhitePaintsTheBoardRectangleWhite) {
  TestBoard b;
  b.useScale2();
  b.canvas.FillRect({0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}, GREY);
  const PixelImage grey = b.surface();
  b.renderer.clearBoardWhite();
  EXPECT_EQ(changedBox(grey, b.surface()), (PixelRect{0, 0, 440, 400}));
  EXPECT_EQ(b.surface().Pixel(0, 0), 0xFFFFFFu);
  // The last pixel inside the exclusive corner 440,400.
  EXPECT_EQ(b.surface().Pixel(439, 399), 0xFFFFFFu);
}

struct ChangeCase {
  int type, row, col;
};

// Each case must be refused before its type or origin is used as a table index.
class ChangesThatDrawNothing : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangesThatDrawNothing, LeaveTheSurface) {
  const ChangeCase c = GetParam();
  TestBoard b;
  b.renderer.drawBackground();
  b.renderer.drawAllActivePieces();
  const PixelImage before = b.surface();
  const PieceAt at{c.type, c.row, c.col};
  // The same place is passed twice, so neither position in the change gives the renderer anything
  // valid to paint.
  b.renderer.showMove({true, at, at, false});
  EXPECT_EQ(b.surface(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesThatDrawNothing,
                         ::testing::Values(ChangeCase{0, 0, 0},    // the empty type
                                           ChangeCase{37, 0, 0},   // the other empty type
                                           ChangeCase{-3, 0, 0},   // no such type
                                           ChangeCase{120, 0, 0},  // no such type
                                           ChangeCase{22, -1, 0},  // origins without cell tables
                                           ChangeCase{22, 8, 0}, ChangeCase{22, 0, -1},
                                           ChangeCase{22, 0, 9}));

TEST(BoardRenderer, AMissingPictureDrawsNothing) {
  TestBoard b;
  b.renderer.drawBackground();
  const PixelImage before = b.surface();
  // Type and origin are valid here, so the null picture alone has to stop the draw.
  b.images.picture[spriteTable[22].sprite] = nullptr;
  b.drawPiece(22, 0, 0);
  EXPECT_EQ(b.surface(), before);
}

class DrawingAllPieces : public ::testing::TestWithParam<int> {};

// A full redraw draws every piece in play on its cells.
TEST_P(DrawingAllPieces, DrawsEachPieceOnItsCells) {
  const int puzzle = GetParam();
  for (int scale : {1, 2}) {
    TestBoard b(puzzle);
    if (scale == 2) b.useScale2();
    b.renderer.drawBackground();
    b.renderer.loadStartPositionsAndDraw();
    // Every cell of the box shows what board holds there.
    const int probe = probeOffset(b.s);
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 9; ++k) {
        const int code = b.s.board[r][k];
        // Follows the board codes: WALL, 0 for floor, otherwise a piece type. The two opening
        // cells count as floor unless a piece lies there.
        const Rgb want = code == WALL ? DARK_GREEN : code == 0 ? AZURE : spriteTable[code].colour;
        EXPECT_EQ(b.surface().Pixel(b.s.cellX[r][k] + probe, b.s.cellY[r][k] + probe), want)
            << "puzzle " << puzzle << " scale " << scale << " cell " << r << "," << k;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, DrawingAllPieces, ::testing::Range(1, 6));

TEST(DrawingAllPieces, LoadingTheStartPositionsPutsMovedPiecesBack) {
  TestBoard moved(1), fresh(1);
  for (TestBoard* b : {&moved, &fresh}) b->renderer.drawBackground();
  moved.s.positions[22][0] = 3;
  moved.s.positions[22][1] = 6;
  moved.renderer.drawAllActivePieces();
  // Wipes the piece just painted at 3,6, which would otherwise remain beside the one put back at
  // 6,2.
  moved.renderer.drawBackground();
  moved.renderer.loadStartPositionsAndDraw();
  fresh.renderer.drawAllActivePieces();
  EXPECT_EQ(moved.s.positions[22][0], 6);
  EXPECT_EQ(moved.s.positions[22][1], 2);
  EXPECT_EQ(moved.surface(), fresh.surface());
}

TEST(DrawingAllPieces, OutsideThePuzzlesDrawsAtTheStoredPositions) {
  TestBoard b(1), expected(1);
  b.s.positions[22][0] = expected.s.positions[22][0] = 3;
  b.s.positions[22][1] = expected.s.positions[22][1] = 6;
  // Changed only after the board was built for puzzle 1, so its pieces stay in play but no start
  // positions belong to the number. The stored column 6 must survive instead of returning to 2.
  b.s.puzzleNo = 0;
  b.renderer.loadStartPositionsAndDraw();
  expected.renderer.drawAllActivePieces();
  EXPECT_EQ(b.s.positions[22][1], 6);
  EXPECT_EQ(b.surface(), expected.surface());
}
