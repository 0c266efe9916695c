#include "view/BoardImages.h"

#include "view/PictureResources.h"

namespace talvo::view {

bool loadBoardPicture(int imageNumber, TBitmap& out) {
  if (imageNumber < FIRST_PICTURE || imageNumber > LAST_PICTURE) return false;
  return unpackPicture(builtInPicture(imageNumber), out);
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

}  // namespace talvo::view
