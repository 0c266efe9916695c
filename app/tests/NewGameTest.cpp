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
#include "platform/Dialogs.h"
#include "model/PuzzleCatalogue.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

using namespace controltable;

constexpr TColor kFloor = 0x0080FF;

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
    TBitmap picture = mainWindow().widgets().boardImage->Picture()->Bitmap;
    TCanvas canvas(picture);
    BoardImages images;
    useBoardPictures(images);
    images.surface = &canvas;
    BoardRenderer renderer(*fresh, images);
    renderer.drawBackground();
    renderer.loadStartPositionsAndDraw();
    EXPECT_TRUE(picture == mainWindow().widgets().boardImage->Picture()->Bitmap) << "the picture is not puzzle " << puzzle;
    // And plainly: the floor where the start has no piece.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c)
        if (layoutTable[puzzle][r][c] == 0) {
          ASSERT_EQ(surfacePixel(cellCentreX(c), cellCentreY(r)), kFloor) << r << "," << c;
        }
  }
  // Answers the puzzle-choice window: `item` clicked (-1: none), then OK or the close box.
  void answerChoice(int item, bool ok, int* markedWhenShown = nullptr) {
    setModalHandler([=, this](TForm& form) {
      if (&form != static_cast<TForm*>(&puzzleChoice())) {
        form.Close();
        return;
      }
      if (markedWhenShown) *markedWhenShown = puzzleChoice().puzzleChoice->ItemIndex();
      if (item >= 0) puzzleChoice().puzzleChoice->ClickItem(item);
      if (ok)
        puzzleChoice().okButton->Click();
      else
        puzzleChoice().ClickCloseBox();
    });
  }
};

TEST_F(NewGameTest, IsEnabledExactlyWhileTheStartButtonIsShownAndEnabled) {
  EXPECT_FALSE(mainWindow().widgets().newItem->Enabled()) << "the start button is hidden at start-up";
  mainWindow().widgets().newItem->Click();
  EXPECT_TRUE(modalLog().empty());
  const Phase phases[] = {kStartUp, kReset, kPlaying, kRecordLoaded, kLoadedAtStart, kReplaying,
                          kReplayEnded, kReplayStopped, kSavedAtStart, kResetAfterSave, kResetSolved};
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    applyStates(mainWindow(), phase.states);
    EXPECT_EQ(mainWindow().widgets().newItem->Enabled(), phase.states[kButton3Shown] && phase.states[kButton3]);
  }
  mainWindow().widgets().resetButton->Click();
  EXPECT_TRUE(mainWindow().widgets().newItem->Enabled());
  EXPECT_EQ(mainWindow().widgets().newItem->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(NewGameTest, OkStartsTheChosenPuzzleAsTheStartButtonDoes) {
  mainWindow().widgets().resetButton->Click();
  int marked = -2;
  answerChoice(2, true, &marked);
  mainWindow().widgets().newItem->Click();
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form2"});
  EXPECT_EQ(marked, 0) << "the current choice is marked";
  EXPECT_FALSE(puzzleChoice().Visible());
  EXPECT_EQ(state().puzzleNo, 3);
  EXPECT_EQ(state().moveRecord[0], 3);
  EXPECT_EQ(puzzleChoice().puzzleChoice->ItemIndex(), 2);
  EXPECT_EQ(mainWindow().widgets().moveCounter->Text(), "0");
  expectStartOf(3);
  EXPECT_EQ(readStates(mainWindow()), kPlaying.states);
  // Puzzle 3 plays by the rules: its first shortest move, the 2 x 2 piece 15 one step right.
  ASSERT_EQ(state().positions[15][0], 3);
  ASSERT_EQ(state().positions[15][1], 2);
  pickAndStep(3, 2, 3, 3);
  EXPECT_EQ(mainWindow().widgets().moveCounter->Text(), "1");
  const int first[] = {3, 3, 3, 15, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state().moveRecord[i], first[i]) << i;
  // The start button then starts puzzle 3 again, and the choice window shows it chosen.
  mainWindow().widgets().resetButton->Click();
  mainWindow().widgets().startButton->Click();
  expectStartOf(3);
  EXPECT_EQ(state().moveRecord[0], 3);
  answerChoice(-1, false, &marked);
  mainWindow().widgets().newItem->Click();
  EXPECT_EQ(marked, 2);
}

// The steps a start makes, from every state 新規作成 can be chosen in.
TEST_F(NewGameTest, OkSetsTheControlsAsTheStartButton) {
  for (const Phase& phase : {kReset, kPlaying, kResetAfterSave}) {
    SCOPED_TRACE(phase.name);
    applyStates(mainWindow(), phase.states);
    answerChoice(4, true);
    mainWindow().widgets().newItem->Click();
    EXPECT_EQ(readStates(mainWindow()), afterChanges(phase.states, {1, 1, K, K, K, K, K, K}));
    expectStartOf(5);
  }
}

TEST_F(NewGameTest, CloseBoxStartsNothingAndKeepsTheChoice) {
  mainWindow().widgets().resetButton->Click();
  const States before = readStates(mainWindow());
  int puzzleWhileOpen = 0;
  setModalHandler([&](TForm& form) {
    puzzleChoice().puzzleChoice->ClickItem(3);
    puzzleWhileOpen = state().puzzleNo;  // a click only marks the item
    form.ClickCloseBox();
  });
  mainWindow().widgets().newItem->Click();
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_EQ(puzzleWhileOpen, 1);
  EXPECT_EQ(readStates(mainWindow()), before);
  EXPECT_EQ(state().puzzleNo, 1);
  EXPECT_EQ(puzzleChoice().puzzleChoice->ItemIndex(), 0);
  mainWindow().widgets().startButton->Click();
  expectStartOf(1);
  // With no choice held (after an accepted record), none is made up either.
  TFileDialog::QueueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle4-shortest.txt");
  mainWindow().widgets().openItem->Click();
  ASSERT_EQ(puzzleChoice().puzzleChoice->ItemIndex(), -1);
  mainWindow().widgets().resetButton->Click();
  ASSERT_EQ(state().puzzleNo, 4);
  answerChoice(1, false);
  mainWindow().widgets().newItem->Click();
  EXPECT_EQ(puzzleChoice().puzzleChoice->ItemIndex(), -1);
  EXPECT_EQ(state().puzzleNo, 4);
  // The start button then chooses the first puzzle, as it always has.
  mainWindow().widgets().startButton->Click();
  expectStartOf(1);
}

TEST_F(NewGameTest, ASolvedBoardIsOfferedForSavingFirst) {
  mainWindow().widgets().resetButton->Click();
  mainWindow().widgets().startButton->Click();
  fillGoalArea();
  answerChoice(1, true);
  mainWindow().widgets().newItem->Click();
  EXPECT_EQ(modalLog(), (std::vector<std::string>{"Form3", "Form2"}));
  expectStartOf(2);
  // Saved there, the record is left to replay: no puzzle is chosen over it.
  fillGoalArea();
  const std::string path = testing::TempDir() + "talvo-new-game-record.txt";
  TFileDialog::QueueAnswer(path);
  setModalHandler([&](TForm& form) {
    if (&form == static_cast<TForm*>(&recordFiles()))
      recordFiles().saveButton->Click();
    form.Close();
  });
  mainWindow().widgets().newItem->Click();
  EXPECT_EQ(modalCount("Form3"), 2);
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_TRUE(mainWindow().widgets().replayButton->Visible());
  EXPECT_FALSE(mainWindow().widgets().startButton->Enabled());
  EXPECT_FALSE(mainWindow().widgets().newItem->Enabled());
  std::remove(path.c_str());
}

// Ctrl+N as the player types it.
TEST_F(NewGameTest, CtrlNOpensTheChoice) {
  mainWindow().widgets().resetButton->Click();
  answerChoice(2, true);
  mainWindow().Widget()->activateWindow();
  QTest::keyClick(mainWindow().Widget(), Qt::Key_N, Qt::ControlModifier);
  processEvents();
  EXPECT_EQ(modalCount("Form2"), 1);
  EXPECT_EQ(state().puzzleNo, 3);
}

}  // namespace
