// The board surface of a few positions, pixel for pixel against the pictures kept in
// golden/, which were checked by eye. Each surface is also written into the build folder,
// to look at when one differs. TALVO_UPDATE_GOLDEN=1 writes the golden pictures anew (for a
// change of the pictures that is meant; look at every one before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BoardFixture.h"
#include "view/PictureFiles.h"
#include "view/Zoom.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

void writeAndCheck(const PixelImage& surface, const std::string& name) {
  std::filesystem::create_directories(TALVO_SNAPSHOT_DIR);
  const std::string path = std::string(TALVO_SNAPSHOT_DIR) + "/" + name + ".png";
  ASSERT_TRUE(savePictureFile(surface, path)) << path;
  const std::string golden = std::string(TALVO_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv("TALVO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(savePictureFile(surface, golden)) << golden;
    return;
  }
  PixelImage expected;
  ASSERT_TRUE(loadPictureFile(golden, expected)) << golden;
  EXPECT_EQ(surface, expected) << "the surface differs from " << golden << "; it is written to " << path;
}

}  // namespace

TEST(BoardSnapshots, EachPuzzleStartAtBothScales) {
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    TestBoard b(p);
    b.renderer.drawBackground();
    b.renderer.loadStartPositionsAndDraw();
    writeAndCheck(b.surface(), "puzzle" + std::to_string(p) + "-scale1");
    zoomBoard(b.s, b.renderer);
    writeAndCheck(b.surface(), "puzzle" + std::to_string(p) + "-scale2");
    zoomBoard(b.s, b.renderer);
    writeAndCheck(b.surface(), "puzzle" + std::to_string(p) + "-reduced");
  }
}

TEST(BoardSnapshots, PiecesInTheOpeningAndOneErasedThere) {
  for (int scale : {1, 2}) {
    TestBoard b(5);
    if (scale == 2) b.useScale2();
    b.renderer.drawBackground();
    b.renderer.loadStartPositionsAndDraw();
    b.drawPiece(24, 3, 4);  // the U piece, one orientation drawn in the right compartment
    b.drawPiece(26, 5, 5);
    b.drawPiece(13, 3, 4);
    b.drawPiece(22, 4, 4);
    const std::string suffix = "-scale" + std::to_string(scale);
    writeAndCheck(b.surface(), "opening" + suffix);
    b.erasePiece(13, 3, 4);
    writeAndCheck(b.surface(), "opening-erased" + suffix);
  }
}
