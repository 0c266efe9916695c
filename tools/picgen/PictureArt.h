// Draws the board's pictures: the empty box, and per piece type a mask, a sprite
// and a floor picture, from the piece masks and the sprite table.
#pragma once

#include "platform/Graphics.h"

namespace picgen {

constexpr TColor WHITE = 0xFFFFFF;
constexpr TColor BLACK = 0x000000;
constexpr TColor AZURE = 0x0080FF;
constexpr TColor DARK_GREEN = 0x008000;
constexpr TColor LIGHT_GREEN = 0x00FF00;

constexpr int PIECE_CELL = 20;       // pixels per cell of the piece pictures
constexpr int BACKGROUND_CELL = 40;  // pixels per cell of the background
constexpr int GLASS_TYPE = 26;       // the sprite drawn at 40 pixels per cell

TBitmap drawBackground();               // Image2, 440 x 400
TBitmap drawWhite();                    // Image69, 45 x 40
TBitmap drawMask(int type);             // 20 px per cell
TBitmap drawSprite(int type);           // 20 px per cell; 40 for GLASS_TYPE
TBitmap drawFloor(int type);            // 20 px per cell

// The picture of component ImageN (2..111); an empty bitmap for other numbers.
TBitmap drawPicture(int imageNumber);

}  // namespace picgen
