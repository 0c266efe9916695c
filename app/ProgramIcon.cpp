#include "ProgramIcon.h"

#include <algorithm>

#include "PictureResources.h"

namespace {

TBitmap iconOfThisRun;

}  // namespace

TBitmap squareOnWhite(const TBitmap& picture) {
  const int side = std::max(picture.Width(), picture.Height());
  TBitmap square(side, side, 0xFFFFFF);
  const int left = (side - picture.Width()) / 2;
  const int top = (side - picture.Height()) / 2;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) square.SetPixel(left + x, top + y, picture.Pixel(x, y));
  return square;
}

// Built in: picgen painted it from the same pictures when the program was built.
void makeProgramIcon(const BoardImages&) { unpackPicture(builtInProgramIcon(), iconOfThisRun); }

const TBitmap& programIcon() { return iconOfThisRun; }
