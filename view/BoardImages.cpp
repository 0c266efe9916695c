#include "BoardImages.h"

#include "SpriteTable.h"

#include <string>

#include "PictureResources.h"
#include "Pictures.h"

bool loadBoardPicture(int imageNumber, TBitmap& out) {
  if (imageNumber < FIRST_PICTURE || imageNumber > LAST_PICTURE) return false;
  initBoardPictures();
  return LoadPictureResource("Image" + std::to_string(imageNumber), out);
}

const std::array<TBitmap, 112>& boardPictures() {
  static const std::array<TBitmap, 112> pictures = [] {
    std::array<TBitmap, 112> p;
    for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) loadBoardPicture(n, p[n]);
    return p;
  }();
  return pictures;
}

void useBoardPictures(BoardImages& images) {
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) images.picture[n] = &boardPictures()[n];
}

const TBitmap* BoardImages::mask(int type) const {
  return isSpriteType(type) ? picture[spriteTable[type].mask] : nullptr;
}

const TBitmap* BoardImages::sprite(int type) const {
  return isSpriteType(type) ? picture[spriteTable[type].sprite] : nullptr;
}

const TBitmap* BoardImages::floor(int type) const {
  return isSpriteType(type) ? picture[spriteTable[type].floor] : nullptr;
}
