// Writes pictures of the board surface into the build folder for a person to look at,
// and checks that each file holds exactly the surface it was written from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BoardFixture.h"
#include "Pictures.h"
#include "Zoom.h"

namespace {

void writeAndCheck(const TBitmap& surface, const std::string& name) {
  std::filesystem::create_directories(TALVO_SNAPSHOT_DIR);
  const std::string path = std::string(TALVO_SNAPSHOT_DIR) + "/" + name + ".png";
  ASSERT_TRUE(SavePictureFile(surface, path)) << path;
  TBitmap back;
  ASSERT_TRUE(LoadPictureFile(path, back)) << path;
  EXPECT_EQ(back, surface) << path;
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
