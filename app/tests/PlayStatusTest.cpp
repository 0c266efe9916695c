// The status bar below the board: the puzzle, the move count, the pick, a replay's progress.
#include <QLabel>
#include <QStatusBar>
#include <string>

#include "AppFixture.h"
#include "platform/Dialogs.h"

using namespace talvo::model;

namespace {

class PlayStatusTest : public AppFixture {
 protected:
  std::string puzzleField() { return mainWindow().playStatus().puzzleField->text().toStdString(); }
  std::string movesField() { return mainWindow().playStatus().movesField->text().toStdString(); }
  std::string pickField() { return mainWindow().playStatus().pickField->text().toStdString(); }
  static std::string sample(int puzzle) {
    return std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(puzzle) + "-shortest.txt";
  }
};

TEST_F(PlayStatusTest, SitsBelowTheUnchangedClientArea) {
  MainWindow& f = mainWindow();
  QStatusBar* bar = f.StatusBar();
  EXPECT_EQ(f.ClientWidth(), 550);
  EXPECT_EQ(f.ClientHeight(), 450);
  const QRect client = f.ClientWidget()->geometry();
  EXPECT_EQ(client.height(), 450);
  EXPECT_EQ(bar->geometry().top(), client.bottom() + 1);
  EXPECT_EQ(bar->geometry().bottom(), f.Widget()->height() - 1);
  EXPECT_TRUE(bar->isVisible());
}

TEST_F(PlayStatusTest, ShowsThePuzzleTheMovesAndThePick) {
  EXPECT_EQ(puzzleField(), "パズル 1");
  EXPECT_EQ(movesField(), "手数 0");
  EXPECT_EQ(pickField(), "選択 なし");
  leftClick(cellCentreX(0), cellCentreY(3));  // the 4 x 1 piece
  EXPECT_EQ(pickField(), "選択 横4×縦1");
  leftClick(cellCentreX(0), cellCentreY(4));  // the 2 x 1 piece below it
  EXPECT_EQ(pickField(), "選択 横2×縦1");
  leftClick(cellCentreX(5), cellCentreY(3));  // the floor drops the pick
  EXPECT_EQ(pickField(), "選択 なし");
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(movesField(), "手数 1");
  EXPECT_EQ(pickField(), "選択 なし");
  // A pick left over when the board is reset is no pick on the empty box.
  leftClick(cellCentreX(0), cellCentreY(4));
  mainWindow().widgets().resetButton->Click();
  EXPECT_EQ(pickField(), "選択 なし");
  EXPECT_EQ(movesField(), "手数 1");
  mainWindow().widgets().startButton->Click();
  EXPECT_EQ(movesField(), "手数 0");
}

TEST_F(PlayStatusTest, ShowsTheProgressOfAReplay) {
  TFileDialog::QueueAnswer(sample(3));
  mainWindow().widgets().openItem->Click();
  ASSERT_TRUE(mainWindow().widgets().replayButton->Visible());
  EXPECT_EQ(puzzleField(), "パズル 3");
  EXPECT_EQ(pickField(), "選択 なし");
  mainWindow().widgets().replayButton->Click();
  EXPECT_EQ(pickField(), "再生 0 / 77 手");
  mainWindow().widgets().replayTimer->Tick();
  mainWindow().widgets().replayTimer->Tick();
  EXPECT_EQ(pickField(), "再生 2 / 77 手");
  mainWindow().widgets().stopButton->Click();
  EXPECT_EQ(pickField(), "選択 なし");
  mainWindow().widgets().replayButton->SetVisible(true);
  mainWindow().widgets().replayButton->Click();
  int ticks = 0;
  while (mainWindow().widgets().replayTimer->Enabled() && ticks < 200) {
    if (ticks == 76) {
      EXPECT_EQ(pickField(), "再生 76 / 77 手");
    }
    mainWindow().widgets().replayTimer->Tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 78);
  EXPECT_EQ(pickField(), "選択 なし") << "the replay has ended";
}

// A record of a game not solved carries no end mark: its empty move slots are no moves.
TEST(ReplayLength, CountsTheMovesBeforeTheEndMarkOrTheFirstEmptySlot) {
  PuzzleState s(0);
  EXPECT_EQ(replayLength(s), 0);
  const int move[] = {3, 1, 11, 0};
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 4; ++i) s.moveRecord[1 + 4 * k + i] = move[i];
  EXPECT_EQ(replayLength(s), 5);
  s.moveRecord[1 + 4 * 3] = END_MARK;
  EXPECT_EQ(replayLength(s), 3);
  for (int k = 0; k < 160; ++k)
    for (int i = 0; i < 4; ++i) s.moveRecord[1 + 4 * k + i] = move[i];
  EXPECT_EQ(replayLength(s), 152) << "the replay reads no slot past entry 605";
}

}  // namespace
