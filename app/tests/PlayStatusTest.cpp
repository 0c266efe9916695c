// The status bar below the board: the puzzle, the move count, the pick, a replay's progress.
#include <QLabel>
#include <QStatusBar>
#include <string>

#include "AppFixture.h"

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
  QStatusBar* bar = f.statusBar();
  EXPECT_EQ(f.clientWidth(), 550);
  EXPECT_EQ(f.clientHeight(), 450);
  const QRect client = f.client()->geometry();
  EXPECT_EQ(client.height(), 450);
  EXPECT_EQ(bar->geometry().top(), client.bottom() + 1);
  EXPECT_EQ(bar->geometry().bottom(), f.height() - 1);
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
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(pickField(), "選択 なし");
  EXPECT_EQ(movesField(), "手数 1");
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(movesField(), "手数 0");
}

TEST_F(PlayStatusTest, ShowsTheProgressOfAReplay) {
  prompts().queueAnswer(sample(3));
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  // The board still shows puzzle 1; the message names the record's puzzle.
  EXPECT_EQ(puzzleField(), "パズル 1");
  EXPECT_EQ(mainWindow().playStatus().message(), "記録: パズル 3（77 手）再生できます");
  EXPECT_EQ(pickField(), "選択 なし");
  click(mainWindow().widgets().replayButton);
  EXPECT_EQ(puzzleField(), "パズル 3");
  EXPECT_EQ(pickField(), "再生 0 / 77 手");
  tickReplay();
  tickReplay();
  EXPECT_EQ(pickField(), "再生 2 / 77 手");
  click(mainWindow().widgets().stopButton);
  EXPECT_EQ(pickField(), "選択 なし");
  mainWindow().widgets().replayButton->setVisible(true);
  click(mainWindow().widgets().replayButton);
  int ticks = 0;
  while (mainWindow().widgets().replayTimer->isActive() && ticks < 200) {
    if (ticks == 76) {
      EXPECT_EQ(pickField(), "再生 76 / 77 手");
    }
    tickReplay();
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
