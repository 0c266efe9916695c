#include "tools/picgen/PictureArt.h"

#include <algorithm>
#include <cstdlib>

#include "model/PieceCatalogue.h"
#include "view/SpriteTable.h"

using namespace talvo::view;

using namespace talvo::model;

namespace picgen {
namespace {

bool validType(int type) { return type >= 1 && type <= SPRITE_TYPE_COUNT; }

bool filledCell(int type, int row, int col) {
  if (row < 0 || col < 0 || row >= 4 || col >= 4) return false;
  return shapeTable[type][row][col] != 0;
}

// Whether pixel (x, y) of a picture drawn at `cell` pixels per cell lies on the piece.
bool onPiece(int type, int cell, int x, int y) {
  const SpriteEntry& e = spriteTable[type];
  if (x < 0 || y < 0 || x >= e.width * cell || y >= e.height * cell) return false;
  return filledCell(type, y / cell, x / cell);
}

// Pixels of the piece within `margin` of anything that is not the piece (the box
// edge or an empty cell, diagonals included) form the white outline.
bool inOutline(int type, int cell, int margin, int x, int y) {
  for (int dy = -margin; dy <= margin; ++dy)
    for (int dx = -margin; dx <= margin; ++dx)
      if (!onPiece(type, cell, x + dx, y + dy)) return true;
  return false;
}

PixelImage blankFor(int type, int cell) {
  const SpriteEntry& e = spriteTable[type];
  return PixelImage(e.width * cell, e.height * cell, WHITE);
}

// A stemmed cocktail glass centred on x = cx, rim at y = top, foot resting at y = foot.
void drawGlass(PixelImage& b, int cx, int top, int foot, Rgb glass) {
  constexpr Rgb RED = 0xFF0000;
  constexpr Rgb LIGHT_PINK = 0xFF80FF;
  const int bowlDepth = 22;
  const int bowlHalf = 15;
  for (int y = top; y < top + bowlDepth; ++y) {
    const int d = y - top;
    const int half = bowlHalf - (bowlHalf * d) / bowlDepth;
    for (int x = cx - half; x <= cx + half; ++x) {
      const bool edge = d < 2 || std::abs(x - cx) >= half - 1;
      const Rgb stripe = ((d - 2) / 3) % 2 == 0 ? RED : LIGHT_PINK;
      b.SetPixel(x, y, edge ? glass : stripe);
    }
  }
  for (int y = top + bowlDepth; y < foot - 3; ++y)
    for (int x = cx - 1; x <= cx; ++x) b.SetPixel(x, y, glass);
  for (int y = foot - 3; y <= foot; ++y) {
    const int half = 4 + 2 * (y - (foot - 3));
    for (int x = cx - half; x <= cx + half - 1; ++x) b.SetPixel(x, y, glass);
  }
}

}  // namespace

PixelImage drawBackground() {
  constexpr int W = 11 * BACKGROUND_CELL, H = 10 * BACKGROUND_CELL;
  constexpr int C = BACKGROUND_CELL;
  PixelImage b(W, H, WHITE);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // The floor with its white frame: x 38..399, y 38..359.
      if (x >= C - 2 && x < W - C && y >= C - 2 && y < H - C) continue;
      // The frame: the band nearest to the pixel, parted along the corner diagonals.
      const int dTop = y, dBottom = H - 1 - y, dLeft = x, dRight = W - 1 - x;
      const int horizontal = std::min(dTop, dBottom);
      const int vertical = std::min(dLeft, dRight);
      if (std::abs(horizontal - vertical) <= 1) continue;  // diagonal, white
      b.SetPixel(x, y, horizontal < vertical ? DARK_GREEN : LIGHT_GREEN);
    }
  }
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 9; ++col) {
      const int left = C + C * col, top = C + C * row;
      const bool wall = col == 4 && row != 3 && row != 4;
      if (wall) continue;
      for (int y = top; y < top + C - 2; ++y)
        for (int x = left; x < left + C - 2; ++x) b.SetPixel(x, y, AZURE);
    }
  }
  // The dividing wall, joined to the top and bottom bands; rows 3 and 4 stay open.
  for (int y = C - 2; y < H - C; ++y) {
    const int row = (y - C) / C;
    if (y >= C && (row == 3 || row == 4)) continue;
    for (int x = 5 * C; x < 6 * C; ++x) b.SetPixel(x, y, DARK_GREEN);
  }
  return b;
}

PixelImage drawWhite() { return PixelImage(45, 40, WHITE); }

PixelImage drawMask(int type) {
  if (!validType(type)) return {};
  PixelImage b = blankFor(type, PIECE_CELL);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (onPiece(type, PIECE_CELL, x, y)) b.SetPixel(x, y, BLACK);
  return b;
}

PixelImage drawSprite(int type) {
  if (!validType(type)) return {};
  const int cell = type == GLASS_TYPE ? 2 * PIECE_CELL : PIECE_CELL;
  const int margin = cell / PIECE_CELL;
  PixelImage b = blankFor(type, cell);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (onPiece(type, cell, x, y) && !inOutline(type, cell, margin, x, y))
        b.SetPixel(x, y, spriteTable[type].colour);
  if (type == GLASS_TYPE) {
    // One glass on each upright arm, standing on the bottom row.
    drawGlass(b, cell / 2, 6, cell + 14, 0xFF2080);
    drawGlass(b, 2 * cell + cell / 2, 6, cell + 14, 0xC00080);
  }
  return b;
}

PixelImage drawFloor(int type) {
  if (!validType(type)) return {};
  PixelImage b = blankFor(type, PIECE_CELL);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (onPiece(type, PIECE_CELL, x, y) && x % PIECE_CELL != PIECE_CELL - 1 &&
          y % PIECE_CELL != PIECE_CELL - 1)
        b.SetPixel(x, y, AZURE);
  return b;
}

PixelImage drawPicture(int imageNumber) {
  if (imageNumber == 2) return drawBackground();
  if (imageNumber == 69) return drawWhite();
  for (int t = 1; t <= SPRITE_TYPE_COUNT; ++t) {
    const SpriteEntry& e = spriteTable[t];
    if (e.mask == imageNumber) return drawMask(t);
    if (e.sprite == imageNumber) return drawSprite(t);
    if (e.floor == imageNumber) return drawFloor(t);
  }
  return {};
}

}  // namespace picgen
