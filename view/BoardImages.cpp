/*
 * Unpacks the built-in pictures on the first request and keeps them in one shared array, so the
 * pointers handed to a BoardImages stay valid until static objects are destroyed at exit.
 */
#include "view/BoardImages.h"

#include "view/PictureResources.h"

namespace talvo::view {

bool loadBoardPicture(int imageNumber, PixelImage& out) {
  if (imageNumber < FIRST_PICTURE || imageNumber > LAST_PICTURE) return false;
  return unpackPicture(builtInPicture(imageNumber), out);
}

const std::array<PixelImage, 112>& boardPictures() {
  // Slots 0 and 1 stay empty images.
  static const std::array<PixelImage, 112> pictures = [] {
    std::array<PixelImage, 112> p;
    for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) loadBoardPicture(n, p[n]);
    return p;
  }();
  return pictures;
}

void useBoardPictures(BoardImages& images) {
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) images.picture[n] = &boardPictures()[n];
}

}  // namespace talvo::view
