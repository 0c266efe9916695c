// The program right after start-up: controls, game data, the picture, the first move.
#include <cstring>
#include <string>

#include "AppFixture.h"
#include "model/PuzzleCatalogue.h"
#include "view/SpriteTable.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

constexpr Rgb kFloor = 0x0080FF;

class StartupTest : public AppFixture {};

TEST_F(StartupTest, ControlsAreAsStartUpLeavesThem) {
  MainWindow& f = mainWindow();
  EXPECT_EQ(text(f.widgets().moveCounter), "0");
  EXPECT_FALSE(isShown(f.widgets().startButton));
  EXPECT_FALSE(f.widgets().startButton->isEnabled());
  EXPECT_FALSE(isShown(f.widgets().replayButton));
  EXPECT_FALSE(f.widgets().stopButton->isEnabled());
  EXPECT_TRUE(f.widgets().board->isEnabled());
  EXPECT_TRUE(f.widgets().zoomButton->isEnabled());
  EXPECT_TRUE(f.widgets().resetButton->isEnabled());
  EXPECT_FALSE(f.widgets().replayTimer->isActive());
  EXPECT_EQ(caption(f.widgets().zoomButton), "拡大");
  EXPECT_EQ(f.clientWidth(), 550);
  EXPECT_EQ(f.clientHeight(), 450);
}

TEST_F(StartupTest, GameDataHoldPuzzleOneAndAnEmptyRecord) {
  EXPECT_EQ(state().puzzleNo, 1);
  EXPECT_EQ(state().moveRecord[0], 1);
  for (int i = 1; i < 900; ++i) ASSERT_EQ(state().moveRecord[i], 0) << "entry " << i;
  EXPECT_EQ(mainWindow().game().record().recordEnd, 0);
  EXPECT_EQ(mainWindow().game().record().moveCount, 0);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 0);
  for (int r = 0; r <= 8; ++r)
    for (int c = 0; c <= 9; ++c) ASSERT_EQ(state().board[r][c], layoutTable[1][r][c]) << r << "," << c;
}

// Every cell of the board shows what puzzle 1 puts there: a piece's colour on its
// cells, the floor on the empty ones.
TEST_F(StartupTest, PiecesOfPuzzleOneAreDrawn) {
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int code = layoutTable[1][r][c];
      if (code == WALL) continue;
      const Rgb want = code == 0 ? kFloor : spriteTable[code].colour;
      EXPECT_EQ(surfacePixel(cellCentreX(c), cellCentreY(r)), want) << "cell " << r << "," << c;
    }
  }
  // Outside the scale-1 board the surface is still white.
  EXPECT_EQ(surfacePixel(300, 100), 0xFFFFFFu);
  EXPECT_EQ(surfacePixel(100, 300), 0xFFFFFFu);
}

// The least gesture: a left press on a piece and a right release on a cell beside it.
TEST_F(StartupTest, AMoveNeedsNoButtonFirst) {
  press(Qt::LeftButton, cellCentreX(0), cellCentreY(3));  // the 4 x 1 piece, type 11
  release(Qt::RightButton, cellCentreX(5), cellCentreY(3));
  EXPECT_EQ(state().positions[11][0], 3);
  EXPECT_EQ(state().positions[11][1], 1);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(state().moveRecord[1], 3);
  EXPECT_EQ(state().moveRecord[2], 1);
  EXPECT_EQ(state().moveRecord[3], 11);
  EXPECT_EQ(state().moveRecord[4], 0);
  EXPECT_EQ(surfacePixel(cellCentreX(0), cellCentreY(3)), kFloor);
  EXPECT_EQ(surfacePixel(cellCentreX(4), cellCentreY(3)), spriteTable[11].colour);
}

// A user's full clicks do the same, and a lone left click moves nothing.
TEST_F(StartupTest, LeftClickThenRightClickStepsOnce) {
  leftClick(cellCentreX(0), cellCentreY(3));
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  rightClick(cellCentreX(8), cellCentreY(3));
  EXPECT_EQ(state().positions[11][1], 1);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  // The pick is used up: another right click does nothing.
  rightClick(cellCentreX(8), cellCentreY(3));
  EXPECT_EQ(state().positions[11][1], 1);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
}

TEST_F(StartupTest, DoubleClickTurnsAPiece) {
  // Room for the turn: the 4 x 1 piece out into the goal area, the 2 x 2 square up
  // into its row, and the 1 x 1 piece up after it.
  for (int i = 0; i < 4; ++i) pickAndStep(3, i, 3, 8);
  pickAndStep(4, 2, 3, 2);
  pickAndStep(6, 2, 5, 2);
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "6");
  ASSERT_EQ(state().board[6][2], 0);
  // Type 18 (2 x 2) at (6, 2) turns into 19 where it stands.
  turnAt(7, 3);
  EXPECT_EQ(state().board[6][2], 19);
  EXPECT_EQ(state().positions[19][0], 6);
  EXPECT_EQ(state().positions[19][1], 2);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "7");
  EXPECT_EQ(state().moveRecord[25], 6);
  EXPECT_EQ(state().moveRecord[26], 2);
  EXPECT_EQ(state().moveRecord[27], 19);
  EXPECT_EQ(state().moveRecord[28], 1);
  EXPECT_EQ(surfacePixel(cellCentreX(2), cellCentreY(6)), spriteTable[19].colour);
  EXPECT_EQ(surfacePixel(cellCentreX(3), cellCentreY(6)), kFloor);
}

TEST_F(StartupTest, ImageOneClickChangesNothing) {
  const PuzzleState before = state();
  emit mainWindow().widgets().board->clicked();
  EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
}

TEST_F(StartupTest, DisabledBoardTakesNoGesture) {
  mainWindow().widgets().board->setEnabled(false);
  pickAndStep(3, 0, 3, 5);
  EXPECT_EQ(state().positions[11][1], 0);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
}

}  // namespace
