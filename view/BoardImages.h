// The surface and the pictures, as the main window holds them in the board image..Image111.
#pragma once
#include <array>

#include "view/Raster.h"
#include "view/SpriteTable.h"

namespace talvo::view {

constexpr int FIRST_PICTURE = 2;
constexpr int LAST_PICTURE = 111;
constexpr int BACKGROUND_PICTURE = 2;
constexpr int WHITE_PICTURE = 69;

// The pictures by role. The numbers are those of the picture components that hold them
// (ImageN in the main window's definition); only this table and the sprite table know them.
struct BoardImages {
  RasterCanvas* surface = nullptr;      // the board image's canvas (441 x 401 bitmap)
  const PixelImage* picture[112] = {};  // [n] = bitmap of component ImageN, n 2..111

  const PixelImage* background() const { return picture[BACKGROUND_PICTURE]; }  // the empty box
  const PixelImage* white() const { return picture[WHITE_PICTURE]; }            // plain white, for the zoom
  // Per piece type 1..36 (nullptr for any other type): black on its cells, white elsewhere;
  // the piece as drawn; the floor under its cells.
  const PixelImage* mask(int type) const {
    return isSpriteType(type) ? picture[spriteTable[type].mask] : nullptr;
  }
  const PixelImage* sprite(int type) const {
    return isSpriteType(type) ? picture[spriteTable[type].sprite] : nullptr;
  }
  const PixelImage* floor(int type) const {
    return isSpriteType(type) ? picture[spriteTable[type].floor] : nullptr;
  }
};

// Unpacks the built-in picture of component ImageN; false for a number without one.
bool loadBoardPicture(int imageNumber, PixelImage& out);

// Every built-in picture, unpacked once for the life of the process: [n] is ImageN's.
const std::array<PixelImage, 112>& boardPictures();
// Points images.picture at boardPictures(); the surface is left as it is.
void useBoardPictures(BoardImages& images);

}  // namespace talvo::view
