#include "BoardImages.h"

#include <string>

#include "PictureResources.h"
#include "Pictures.h"

bool loadBoardPicture(int imageNumber, TBitmap& out) {
  if (imageNumber < FIRST_PICTURE || imageNumber > LAST_PICTURE) return false;
  initBoardPictures();
  return LoadPictureResource("Image" + std::to_string(imageNumber), out);
}
