// The pictures and the icon are built in as packed runs, drawn at build time: unpacking
// gives back every pixel, and the icon is what the renderer paints from the pictures.
#include <gtest/gtest.h>

#include <vector>

#include "app/ProgramIcon.h"
#include "view/BoardImages.h"
#include "view/PictureResources.h"

using namespace talvo::view;
#include "view/ProgramIconArt.h"

namespace {

// A picture with runs of every kind: longer than a run can be, across rows, single pixels.
PixelImage mixedPicture() {
  PixelImage b(300, 3, 0x0080FF);
  for (int x = 0; x < 300; x += 7) b.SetPixel(x, 1, static_cast<Rgb>(x * 0x010203u) & 0xFFFFFF);
  b.SetPixel(299, 0, 0x000000);
  b.SetPixel(0, 2, 0x000000);
  return b;
}

TEST(PackedPictures, UnpackingGivesBackEveryPixel) {
  for (const PixelImage& original :
       {mixedPicture(), PixelImage(1, 1, 0xFF0040), PixelImage(20, 40, 0xFFFFFF)}) {
    const std::vector<std::uint32_t> runs = packPicture(original);
    for (std::uint32_t r : runs) EXPECT_LT(r >> 24, static_cast<unsigned>(LONGEST_RUN));
    PixelImage back;
    ASSERT_TRUE(unpackPicture(
        {original.Width(), original.Height(), runs.data(), static_cast<int>(runs.size())}, back));
    EXPECT_TRUE(back == original);
  }
  // 300 equal pixels make two runs.
  EXPECT_EQ(packPicture(PixelImage(300, 1, 0x123456)),
            (std::vector<std::uint32_t>{0xFF123456u, 0x2B123456u}));
}

TEST(PackedPictures, RunsThatDoNotCoverThePictureAreRefused) {
  const std::vector<std::uint32_t> runs = packPicture(PixelImage(10, 10, 0x00FF00));
  PixelImage out(2, 2, 0xFF0000);
  const PixelImage before = out;
  const int n = static_cast<int>(runs.size());
  for (const PackedPicture& bad :
       {PackedPicture{10, 11, runs.data(), n}, PackedPicture{10, 9, runs.data(), n},
        PackedPicture{10, 10, nullptr, n}, PackedPicture{0, 10, runs.data(), n}, PackedPicture{}}) {
    EXPECT_FALSE(unpackPicture(bad, out));
    EXPECT_TRUE(out == before);
  }
}

TEST(BuiltInPictures, EveryComponentHasOneAndNothingElse) {
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
    const PackedPicture& p = builtInPicture(n);
    EXPECT_GT(p.width, 0) << n;
    EXPECT_GT(p.runCount, 0) << n;
  }
  for (int n : {-1, 0, 1, 112}) EXPECT_EQ(builtInPicture(n).runs, nullptr) << n;
}

// picgen painted the icon at build time with the same renderer the program has.
TEST(BuiltInPictures, TheIconIsTheRenderersPictureOfPuzzleOne) {
  PixelImage builtIn;
  ASSERT_TRUE(unpackPicture(builtInProgramIcon(), builtIn));
  BoardImages pictures;
  useBoardPictures(pictures);
  EXPECT_TRUE(builtIn == renderProgramIcon(pictures, PROGRAM_ICON_WIDTH, PROGRAM_ICON_HEIGHT));
  EXPECT_TRUE(talvo::ui::programIcon() == builtIn);
}

}  // namespace
