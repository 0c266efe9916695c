// 新規作成: the puzzle-choice window, shown with the current choice, starts any puzzle as
// the start button starts one; its close box starts nothing.
#include <QTest>
#include <cstdio>
#include <memory>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ControlStates.h"
#include "model/PuzzleCatalogue.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"

namespace {

using namespace controltable;

constexpr Rgb kFloor = 0x0080FF;

class NewGameTest : public AppFixture {
 protected:
  // The board holds puzzle `puzzle` at its start, and its picture is that start drawn
  // afresh over what the board image showed.
  void expectStartOf(int puzzle) {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c) ASSERT_EQ(state().board[r][c], layoutTable[puzzle][r][c]) << r << "," << c;
    auto fresh = std::make_unique<PuzzleState>(state());
    fresh->puzzleNo = puzzle;
    loadPuzzle(*fresh);
    PixelImage picture = mainWindow().widgets().board->picture();
    RasterCanvas canvas(picture);
    BoardImages images;
    useBoardPictures(images);
    images.surface = &canvas;
    BoardRenderer renderer(*fresh, images);
    renderer.drawBackground();
    renderer.loadStartPositionsAndDraw();
    EXPECT_TRUE(picture == mainWindow().widgets().board->picture()) << "the picture is not puzzle " << puzzle;
    // And plainly: the floor where the start has no piece.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c)
        if (layoutTable[puzzle][r][c] == 0) {
          ASSERT_EQ(surfacePixel(cellCentreX(c), cellCentreY(r)), kFloor) << r << "," << c;
        }
  }
  // Answers the puzzle-choice window: `item` clicked (-1: none), then OK or the close box.
  void answerChoice(int item, bool ok, int* markedWhenShown = nullptr) {
    setModalHandler([=, this](QDialog& form) {
      if (&form != static_cast<QDialog*>(&puzzleChoice())) {
        form.close();
        return;
      }
      if (markedWhenShown) *markedWhenShown = puzzleChoice().puzzleChoice->itemIndex();
      if (item >= 0) click(puzzleChoice().puzzleChoice->item(item));
      if (ok)
        click(puzzleChoice().okButton);
      else
        puzzleChoice().close();
    });
  }
};

TEST_F(NewGameTest, IsEnabledExactlyWhileTheStartButtonIsShownAndEnabled) {
  EXPECT_FALSE(mainWindow().widgets().newItem->isEnabled()) << "the start button is hidden at start-up";
  click(mainWindow().widgets().newItem);
  EXPECT_TRUE(modalLog().empty());
  const Phase phases[] = {kStartUp, kReset, kPlaying, kRecordLoaded, kLoadedAtStart, kReplaying,
                          kReplayEnded, kReplayStopped, kSavedAtStart, kResetAfterSave, kResetSolved};
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    applyStates(mainWindow(), phase.states);
    EXPECT_EQ(mainWindow().widgets().newItem->isEnabled(), phase.states[kButton3Shown] && phase.states[kButton3]);
  }
  click(mainWindow().widgets().resetButton);
  EXPECT_TRUE(mainWindow().widgets().newItem->isEnabled());
  EXPECT_EQ(mainWindow().widgets().newItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(NewGameTest, OkStartsTheChosenPuzzleAsTheStartButtonDoes) {
  click(mainWindow().widgets().resetButton);
  int marked = -2;
  answerChoice(2, true, &marked);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form2"});
  EXPECT_EQ(marked, 0) << "the current choice is marked";
  EXPECT_FALSE(puzzleChoice().isVisible());
  EXPECT_EQ(state().puzzleNo, 3);
  EXPECT_EQ(state().moveRecord[0], 3);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 2);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  expectStartOf(3);
  EXPECT_EQ(readStates(mainWindow()), kPlaying.states);
  // Puzzle 3 plays by the rules: its first shortest move, the 2 x 2 piece 15 one step right.
  ASSERT_EQ(state().positions[15][0], 3);
  ASSERT_EQ(state().positions[15][1], 2);
  pickAndStep(3, 2, 3, 3);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  const int first[] = {3, 3, 3, 15, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state().moveRecord[i], first[i]) << i;
  // The start button then starts puzzle 3 again, and the choice window shows it chosen.
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  expectStartOf(3);
  EXPECT_EQ(state().moveRecord[0], 3);
  answerChoice(-1, false, &marked);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(marked, 2);
}

// The steps a start makes, from every state 新規作成 can be chosen in.
TEST_F(NewGameTest, OkSetsTheControlsAsTheStartButton) {
  for (const Phase& phase : {kReset, kPlaying, kResetAfterSave}) {
    SCOPED_TRACE(phase.name);
    applyStates(mainWindow(), phase.states);
    answerChoice(4, true);
    click(mainWindow().widgets().newItem);
    EXPECT_EQ(readStates(mainWindow()), afterChanges(phase.states, {1, 1, K, K, K, K, K, K}));
    expectStartOf(5);
  }
}

TEST_F(NewGameTest, CloseBoxStartsNothingAndKeepsTheChoice) {
  click(mainWindow().widgets().resetButton);
  const States before = readStates(mainWindow());
  int puzzleWhileOpen = 0;
  setModalHandler([&](QDialog& form) {
    click(puzzleChoice().puzzleChoice->item(3));
    puzzleWhileOpen = state().puzzleNo;  // a click only marks the item
    form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_EQ(puzzleWhileOpen, 1);
  EXPECT_EQ(readStates(mainWindow()), before);
  EXPECT_EQ(state().puzzleNo, 1);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 0);
  click(mainWindow().widgets().startButton);
  expectStartOf(1);
  // With no choice held (after an accepted record), none is made up either.
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle4-shortest.txt");
  click(mainWindow().widgets().openItem);
  ASSERT_EQ(puzzleChoice().puzzleChoice->itemIndex(), -1);
  click(mainWindow().widgets().resetButton);
  ASSERT_EQ(state().puzzleNo, 4);
  answerChoice(1, false);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), -1);
  EXPECT_EQ(state().puzzleNo, 4);
  // The start button then chooses the first puzzle, as it always has.
  click(mainWindow().widgets().startButton);
  expectStartOf(1);
}

TEST_F(NewGameTest, ASolvedBoardIsOfferedForSavingFirst) {
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  fillGoalArea();
  answerChoice(1, true);
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalLog(), (std::vector<std::string>{"Form3", "Form2"}));
  expectStartOf(2);
  // Saved there, the record is left to replay: no puzzle is chosen over it.
  fillGoalArea();
  const std::string path = testing::TempDir() + "talvo-new-game-record.txt";
  prompts().queueAnswer(path);
  setModalHandler([&](QDialog& form) {
    if (&form == static_cast<QDialog*>(&recordFiles()))
      click(recordFiles().saveButton);
    form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(modalCount("Form3"), 2);
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_TRUE(isShown(mainWindow().widgets().replayButton));
  EXPECT_FALSE(mainWindow().widgets().startButton->isEnabled());
  EXPECT_FALSE(mainWindow().widgets().newItem->isEnabled());
  std::remove(path.c_str());
}

// Ctrl+N as the player types it.
TEST_F(NewGameTest, CtrlNOpensTheChoice) {
  click(mainWindow().widgets().resetButton);
  answerChoice(2, true);
  mainWindow().activateWindow();
  QTest::keyClick(&mainWindow(), Qt::Key_N, Qt::ControlModifier);
  processEvents();
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_EQ(state().puzzleNo, 3);
}

}  // namespace
