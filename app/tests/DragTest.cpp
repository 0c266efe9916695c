// Drag to move: a left press on a piece and the pointer moved with the button held steps the
// piece into each neighbouring cell it crosses, as right clicks would; a refused step gives
// the refusal cue and the drag goes on; a press and release in one cell is a click.
#include <QTemporaryDir>
#include <string>

#include "AppFixture.h"

namespace {

class DragTest : public AppFixture {
 protected:
  std::string savedAs(const std::string& name) { return saveGameAs((dir.path() + "/").toStdString() + name); }
  std::string counter() { return text(mainWindow().widgets().moveCounter); }
  QTemporaryDir dir;
};

// Puzzle 1's 4 x 1 piece of row 3 dragged two cells right: two moves, and the bytes a save
// writes are those of two right clicks.
TEST_F(DragTest, TwoCellsAreTwoMovesAsTwoRightClicks) {
  press(Qt::LeftButton, cellCentreX(0), cellCentreY(3));
  moveHeld(Qt::LeftButton, cellCentreX(0) + 4, cellCentreY(3));  // still in its cell
  EXPECT_EQ(counter(), "0");
  moveHeld(Qt::LeftButton, cellCentreX(1), cellCentreY(3));
  EXPECT_EQ(counter(), "1");
  EXPECT_EQ(mainWindow().game().pickedType(), 11) << "stays picked while the button is held";
  moveHeld(Qt::LeftButton, cellCentreX(2), cellCentreY(3));
  release(Qt::LeftButton, cellCentreX(2), cellCentreY(3));
  EXPECT_EQ(counter(), "2");
  EXPECT_EQ(state().positions[11][1], 2);
  const std::string dragged = savedAs("dragged.txt");

  restartProgram();
  pickAndStep(3, 0, 3, 5);
  pickAndStep(3, 1, 3, 5);
  EXPECT_EQ(counter(), "2");
  EXPECT_FALSE(dragged.empty());
  EXPECT_EQ(dragged, savedAs("clicked.txt"));
}

TEST_F(DragTest, ARefusedStepCuesAndTheDragGoesOn) {
  press(Qt::LeftButton, cellCentreX(0), cellCentreY(3));
  moveHeld(Qt::LeftButton, cellCentreX(0), cellCentreY(2));  // up into the pieces above
  EXPECT_EQ(counter(), "0");
  EXPECT_EQ(mainWindow().playStatus().message(), "ふさがっています");
  EXPECT_EQ(mainWindow().pickMark().cueType(), 11);
  moveHeld(Qt::LeftButton, cellCentreX(1), cellCentreY(2));  // right from where it is
  release(Qt::LeftButton, cellCentreX(1), cellCentreY(2));
  EXPECT_EQ(counter(), "1");
  EXPECT_EQ(state().positions[11][1], 1);
}

TEST_F(DragTest, OnlyTheLeftButtonDragsAndNotADisabledBoard) {
  // A move without the button held, or with the right one, is no drag.
  leftClick(cellCentreX(0), cellCentreY(3));
  moveHeld(Qt::NoButton, cellCentreX(2), cellCentreY(3));
  moveHeld(Qt::RightButton, cellCentreX(2), cellCentreY(3));
  EXPECT_EQ(counter(), "0");
  // 画面初期 disables the board: a drag there moves nothing.
  click(mainWindow().widgets().resetButton);
  ASSERT_FALSE(mainWindow().widgets().board->isEnabled());
  press(Qt::LeftButton, cellCentreX(0), cellCentreY(3));
  moveHeld(Qt::LeftButton, cellCentreX(2), cellCentreY(3));
  release(Qt::LeftButton, cellCentreX(2), cellCentreY(3));
  EXPECT_EQ(state().positions[11][1], 0);
}

// The smoke test's game: a click step of 11 to column 1, then a drag of two cells.
TEST_F(DragTest, TheSmokeTestsGameSavesItsFixture) {
  pickAndStep(3, 0, 3, 5);
  press(Qt::LeftButton, cellCentreX(1), cellCentreY(3));
  moveHeld(Qt::LeftButton, cellCentreX(2), cellCentreY(3));
  moveHeld(Qt::LeftButton, cellCentreX(3), cellCentreY(3));
  release(Qt::LeftButton, cellCentreX(3), cellCentreY(3));
  ASSERT_EQ(counter(), "3");
  const std::string saved = savedAs("smoke.txt");
  // The fixture the real-window smoke test compares its save with.
  EXPECT_EQ(saved, readFileBytes(TALVO_SMOKE_DIR "/puzzle1-click-and-drag.txt"));
  EXPECT_EQ(saved.rfind("1 3 1 11 0 3 2 11 0 3 3 11 0 0 ", 0), 0u);
}
}  // namespace
