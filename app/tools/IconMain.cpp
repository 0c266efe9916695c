// Writes the program icon as a PNG for desktop icon themes: talvo-icon FILE [SIZE].
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BoardImages.h"
#include "Pictures.h"
#include "ProgramIcon.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [SIZE]\n", argv[0]);
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 64;
  if (size < 8 || size > 512) {
    std::fprintf(stderr, "%s: size must be 8..512\n", argv[0]);
    return 2;
  }
  static TBitmap pictures[112];
  BoardImages images;
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
    if (!loadBoardPicture(n, pictures[n])) {
      std::fprintf(stderr, "%s: picture Image%d missing\n", argv[0], n);
      return 1;
    }
    images.picture[n] = &pictures[n];
  }
  // The board is a little wider than tall; it keeps its shape on a white square.
  const int height = size * 200 / 220;
  const TBitmap icon = squareOnWhite(renderProgramIcon(images, size, height));
  if (!SavePictureFile(icon, argv[1])) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
