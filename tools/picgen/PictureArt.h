// Draws the board's pictures: the empty box, and per piece type a mask, a sprite
// and a floor picture, from the piece masks and the sprite table.
#pragma once

#include "view/Raster.h"

namespace picgen {

constexpr talvo::view::Rgb WHITE = 0xFFFFFF;
constexpr talvo::view::Rgb BLACK = 0x000000;
constexpr talvo::view::Rgb AZURE = 0x0080FF;
constexpr talvo::view::Rgb DARK_GREEN = 0x008000;
constexpr talvo::view::Rgb LIGHT_GREEN = 0x00FF00;

constexpr int PIECE_CELL = 20;       // pixels per cell of the piece pictures
constexpr int BACKGROUND_CELL = 40;  // pixels per cell of the background
constexpr int GLASS_TYPE = 26;       // the sprite drawn at 40 pixels per cell

talvo::view::PixelImage drawBackground();      // Image2, 440 x 400
talvo::view::PixelImage drawWhite();           // Image69, 45 x 40
talvo::view::PixelImage drawMask(int type);    // 20 px per cell
talvo::view::PixelImage drawSprite(int type);  // 20 px per cell; 40 for GLASS_TYPE
talvo::view::PixelImage drawFloor(int type);   // 20 px per cell

// The picture of component ImageN (2..111); an empty bitmap for other numbers.
talvo::view::PixelImage drawPicture(int imageNumber);

}  // namespace picgen
