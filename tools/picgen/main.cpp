// picgen OUTDIR: writes the board's pictures Image2.png ... Image111.png into OUTDIR.
#include <cstdio>
#include <string>

#include "PictureArt.h"
#include "Pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picgen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (int n = 2; n <= 111; ++n) {
    const TBitmap picture = picgen::drawPicture(n);
    const std::string path = dir + "/Image" + std::to_string(n) + ".png";
    if (picture.Empty() || !SavePictureFile(picture, path)) {
      std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
