// The embedded pictures against their description.
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "view/SpriteTable.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

// Holds the embedded pictures, pixel by pixel, against rules worked out from shapeTable and
// spriteTable, without using the renderer. onPiece maps a picture pixel to a cell of the shape,
// and deepInside separates a piece's interior from its white outline. The parameterised tests run
// these rules over the mask, sprite and floor of each type, while the others cover the table
// itself, the background, the white picture and two sprites with literal colours.
constexpr Rgb WHITE = 0xFFFFFF;
constexpr Rgb BLACK = 0x000000;
constexpr Rgb AZURE = 0x0080FF;
constexpr Rgb DARK_GREEN = 0x008000;
constexpr Rgb LIGHT_GREEN = 0x00FF00;

const PixelImage& picture(int n) { return boardPictures()[n]; }

// `cell` is the pixel size of one cell: with 20, pixel (45, 10) falls in row 0, column 2.
// Coordinates must lie within the 4 x 4 shape, since nothing is checked here.
bool onPiece(int type, int cell, int x, int y) {
  const int row = y / cell, col = x / cell;
  return shapeTable[type][row][col] != 0;
}

// Pixels of the piece at least `d` pixels (in every direction, diagonals included)
// away from anything that is not the piece.
bool deepInside(int type, int cell, int d, int x, int y, int w, int h) {
  // Tests a square of 2 * d + 1 pixels a side. With d = 1, a lone 20-pixel cell has its interior
  // at 1..18.
  for (int dy = -d; dy <= d; ++dy)
    for (int dx = -d; dx <= d; ++dx) {
      const int px = x + dx, py = y + dy;
      // The bounds come first because onPiece would index outside the shape; the picture's edge
      // thus counts as the end of the piece.
      if (px < 0 || py < 0 || px >= w || py >= h || !onPiece(type, cell, px, py)) return false;
    }
  return true;
}

}  // namespace

TEST(SpriteTable, NamesEveryPictureOnceBesidesTheBackgroundAndTheWhitePicture) {
  std::multiset<int> used{BACKGROUND_PICTURE, WHITE_PICTURE};
  for (int t = 1; t <= SPRITE_TYPE_COUNT; ++t) {
    used.insert(spriteTable[t].mask);
    used.insert(spriteTable[t].sprite);
    used.insert(spriteTable[t].floor);
  }
  // 2 + 36 * 3 = 110. The multiset keeps duplicates, so a number used twice shows up as a count of
  // 2.
  ASSERT_EQ(used.size(), 110u);
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) EXPECT_EQ(used.count(n), 1u) << n;
  const SpriteEntry& empty = spriteTable[0];
  EXPECT_EQ(empty.width + empty.height + empty.mask + empty.sprite + empty.floor, 0);
}

TEST(SpriteTable, SizesAreTheBoundingBoxesOfTheMasks) {
  for (int t = 1; t <= SPRITE_TYPE_COUNT; ++t) {
    const PieceExtent e = pieceExtent(t);
    EXPECT_EQ(spriteTable[t].width, e.width) << t;
    EXPECT_EQ(spriteTable[t].height, e.height) << t;
  }
}

TEST(BoardPictures, EveryComponentHasItsPictureAndNoOtherNumberDoes) {
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) EXPECT_FALSE(picture(n).Empty()) << n;
  PixelImage none;
  // The numbers 1 and 112 are tried as well as far-off ones, and a failed load must leave the
  // image empty.
  for (int n : {-1, 0, 1, 112, 1000}) EXPECT_FALSE(loadBoardPicture(n, none)) << n;
  EXPECT_TRUE(none.Empty());
}

TEST(BoardPictures, BackgroundHasTheFloorGridAndTheWall) {
  const PixelImage& bg = picture(BACKGROUND_PICTURE);
  ASSERT_EQ(bg.Width(), 440);
  ASSERT_EQ(bg.Height(), 400);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 9; ++j) {
      const bool wall = j == 4 && i != 3 && i != 4;
      const int left = 40 + 40 * j, top = 40 + 40 * i;
      for (int y = top; y < top + 40; ++y)
        for (int x = left; x < left + 40; ++x) {
          // A 40-pixel floor cell is 38 azure pixels and then 2 white ones: cell (0, 0) is azure
          // on 40..77 and white on 78 and 79. Wall cells have no such lines.
          const bool cellPart = x - left <= 37 && y - top <= 37;
          const Rgb want = wall ? DARK_GREEN : cellPart ? AZURE : WHITE;
          ASSERT_EQ(bg.Pixel(x, y), want) << "cell " << i << "," << j << " at " << x << "," << y;
        }
    }
  // The white lines along the left and the top edge of the floor.
  for (int y = 38; y < 360; ++y) EXPECT_EQ(bg.Pixel(38, y) & bg.Pixel(39, y), WHITE) << y;
  for (int x = 38; x < 400; ++x)
    if (x < 200 || x > 239) {
      // The AND of two pixels is white only when both are, so one comparison checks the line's
      // full two-pixel width.
      EXPECT_EQ(bg.Pixel(x, 38) & bg.Pixel(x, 39), WHITE) << x;
    }
  // The wall joins both bands.
  for (int x = 200; x < 240; ++x) {
    EXPECT_EQ(bg.Pixel(x, 38), DARK_GREEN);
    EXPECT_EQ(bg.Pixel(x, 359), DARK_GREEN);
  }
}

TEST(BoardPictures, BackgroundFrameHasItsBandsAndWhiteDiagonals) {
  const PixelImage& bg = picture(BACKGROUND_PICTURE);
  struct Probe {
    int x, y;
    Rgb colour;
  };
  // Around (20, 20) the diagonal is white on 19..21, with light green to its left and dark green
  // to its right. The other corners mirror this: 439 - 20 = 419 and 399 - 20 = 379.
  for (const Probe p :
       {Probe{220, 5, DARK_GREEN}, Probe{220, 394, DARK_GREEN}, Probe{100, 30, DARK_GREEN},
        Probe{5, 200, LIGHT_GREEN}, Probe{434, 200, LIGHT_GREEN}, Probe{30, 100, LIGHT_GREEN},
        Probe{0, 0, WHITE}, Probe{20, 20, WHITE}, Probe{21, 20, WHITE}, Probe{19, 20, WHITE},
        Probe{22, 20, DARK_GREEN}, Probe{18, 20, LIGHT_GREEN}, Probe{439, 0, WHITE}, Probe{419, 20, WHITE},
        Probe{0, 399, WHITE}, Probe{20, 379, WHITE}, Probe{439, 399, WHITE}, Probe{419, 379, WHITE}})
    EXPECT_EQ(bg.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  // Only the four colours.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 440; ++x) {
      const Rgb c = bg.Pixel(x, y);
      ASSERT_TRUE(c == WHITE || c == AZURE || c == DARK_GREEN || c == LIGHT_GREEN) << x << "," << y;
    }
}

TEST(BoardPictures, WhitePictureIsWhite) {
  const PixelImage& white = picture(WHITE_PICTURE);
  ASSERT_EQ(white.Width(), 45);
  ASSERT_EQ(white.Height(), 40);
  EXPECT_EQ(white, PixelImage(45, 40, WHITE));
}

class PiecePictures : public ::testing::TestWithParam<int> {};

TEST_P(PiecePictures, MaskIsBlackExactlyOnTheCells) {
  const int t = GetParam();
  const SpriteEntry& e = spriteTable[t];
  const PixelImage& mask = picture(e.mask);
  ASSERT_EQ(mask.Width(), 20 * e.width);
  ASSERT_EQ(mask.Height(), 20 * e.height);
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x)
      ASSERT_EQ(mask.Pixel(x, y), onPiece(t, 20, x, y) ? BLACK : WHITE) << x << "," << y;
}

TEST_P(PiecePictures, SpriteIsWhiteOffThePieceAndOfItsColourInside) {
  const int t = GetParam();
  const SpriteEntry& e = spriteTable[t];
  const PixelImage& sprite = picture(e.sprite);
  // The sprite of type 26 has twice the resolution, so its outline is 40 / 20 = 2 pixels wide
  // instead of 1.
  const int cell = t == 26 ? 40 : 20;
  const int margin = cell / 20;
  ASSERT_EQ(sprite.Width(), cell * e.width);
  ASSERT_EQ(sprite.Height(), cell * e.height);
  int coloured = 0;
  for (int y = 0; y < sprite.Height(); ++y)
    for (int x = 0; x < sprite.Width(); ++x) {
      const Rgb c = sprite.Pixel(x, y);
      if (!onPiece(t, cell, x, y) || !deepInside(t, cell, margin, x, y, sprite.Width(), sprite.Height())) {
        ASSERT_EQ(c, WHITE) << "off the piece or on its outline at " << x << "," << y;
      } else if (t == 26) {
        ASSERT_TRUE(c == e.colour || c == 0xFF2080 || c == 0xC00080 || c == 0xFF0000 || c == 0xFF80FF)
            << x << "," << y;
      } else {
        ASSERT_EQ(c, e.colour) << x << "," << y;
        ++coloured;
      }
    }
  if (t != 26) {
    // Shows that the colour comparison ran at all; a single-cell piece gives 18 * 18 = 324 such
    // pixels.
    EXPECT_GT(coloured, 0);
  }
}

TEST_P(PiecePictures, FloorIsAzureWithWhiteLastColumnAndRowOfEachCell) {
  const int t = GetParam();
  const SpriteEntry& e = spriteTable[t];
  const PixelImage& floor = picture(e.floor);
  ASSERT_EQ(floor.Width(), 20 * e.width);
  ASSERT_EQ(floor.Height(), 20 * e.height);
  for (int y = 0; y < floor.Height(); ++y)
    for (int x = 0; x < floor.Width(); ++x) {
      // The line at offset 19 is white even between two cells of the same piece, as in the
      // background at half size.
      const bool azure = onPiece(t, 20, x, y) && x % 20 != 19 && y % 20 != 19;
      ASSERT_EQ(floor.Pixel(x, y), azure ? AZURE : WHITE) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, PiecePictures, ::testing::Range(1, SPRITE_TYPE_COUNT + 1));

TEST(BoardPictures, SingleCellSpriteIsARedSquareInAWhiteFrame) {
  const PixelImage& sprite = picture(spriteTable[22].sprite);
  ASSERT_EQ(sprite.Width(), 20);
  ASSERT_EQ(sprite.Height(), 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // Frame and colour are literals here, so a wrong colour shared by spriteTable and the sprite
      // cannot pass.
      const bool red = x >= 1 && x <= 18 && y >= 1 && y <= 18;
      ASSERT_EQ(sprite.Pixel(x, y), red ? 0xFF0000u : WHITE) << x << "," << y;
    }
}

TEST(BoardPictures, GlassSpriteIsCyanWithAPinkAndAMagentaGlass) {
  const PixelImage& sprite = picture(spriteTable[26].sprite);
  ASSERT_EQ(sprite.Width(), 120);
  ASSERT_EQ(sprite.Height(), 80);
  // The bottom of the middle cell is plain cyan; the notch is white.
  for (int y = 60; y < 78; ++y)
    for (int x = 42; x < 78; ++x) ASSERT_EQ(sprite.Pixel(x, y), 0x00FFFFu) << x << "," << y;
  // The notch is the empty top middle cell, 40..79 by 0..39, and is white to its edges.
  for (int y = 0; y < 40; ++y)
    for (int x = 40; x < 80; ++x) ASSERT_EQ(sprite.Pixel(x, y), WHITE) << x << "," << y;
  auto count = [&](int x0, int x1, Rgb c) {
    int n = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = x0; x < x1; ++x) n += sprite.Pixel(x, y) == c;
    return n;
  };
  // The pink glass on the left arm, the magenta one on the right, both with striped bowls.
  EXPECT_GT(count(0, 40, 0xFF2080), 50);
  // Together the two ranges span the whole width, so this ties the colour to the left arm alone.
  EXPECT_EQ(count(40, 120, 0xFF2080), 0);
  EXPECT_GT(count(80, 120, 0xC00080), 50);
  EXPECT_EQ(count(0, 80, 0xC00080), 0);
  for (auto [x0, x1] : {std::pair{0, 40}, std::pair{80, 120}}) {
    EXPECT_GT(count(x0, x1, 0xFF0000), 20);
    EXPECT_GT(count(x0, x1, 0xFF80FF), 20);
  }
}
