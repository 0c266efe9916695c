// Say what happened: a save names its file, an accepted open says which record can be
// replayed until the next start, 中止 stops 解答 as Escape does and says so.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "AppFixture.h"
#include "app/BestResults.h"

namespace {

// Turns the status line's Qt text into UTF-8 strings, so that the tests can compare it with plain
// literals.
class StatusWordsTest : public AppFixture {
 protected:
  std::string message() { return mainWindow().playStatus().message().toStdString(); }
  std::string puzzleField() { return mainWindow().playStatus().puzzleField->text().toStdString(); }
  // QTemporaryDir deletes the directory with its contents when the fixture object goes, so a saved
  // record does not outlast its test.
  QTemporaryDir dir;
};

TEST_F(StatusWordsTest, ASaveNamesItsFile) {
  pickAndStep(3, 0, 3, 5);
  prompts().queueAnswer((dir.path() + "/mygame").toStdString());
  click(mainWindow().widgets().saveAsItem);
  EXPECT_EQ(message(), "保存しました: mygame.txt");
  pickAndStep(3, 1, 3, 5);
  EXPECT_EQ(message(), "") << "the next move clears it";
  // No answer is queued for this save. It has to reuse the name given to 名前をつけて保存, since a file
  // prompt with an empty queue counts as cancelled and no file would be named.
  click(mainWindow().widgets().saveItem);
  EXPECT_EQ(message(), "保存しました: mygame.txt");
}

TEST_F(StatusWordsTest, AnOpenedRecordIsNamedUntilTheNextStart) {
  startPuzzle(3);
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle2-shortest.txt");
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(message(), "記録: パズル 2（" + std::to_string(shortestSolution(2)) + " 手）再生できます");
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(message(), "");
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(message(), "");
}

// 解答 on puzzle 1, stopped by 中止 and by Escape: the moves stop, and it is said.
TEST_F(StatusWordsTest, StopAndEscapeStopTheSolution) {
  // Stored before restartProgram, so that the program started in each round finds it.
  QSettings("talvo-puzzle", "talvo-puzzle").setValue("play/solutionMoveMs", 50);
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "中止");
    restartProgram();
    EXPECT_FALSE(mainWindow().widgets().stopButton->isEnabled());
    click(mainWindow().widgets().solutionItem);
    ASSERT_TRUE(waitUntil([&] { return mainWindow().assist().playingSolution(); }));
    EXPECT_TRUE(mainWindow().widgets().stopButton->isEnabled());
    EXPECT_FALSE(mainWindow().widgets().newItem->isEnabled()) << "no new game while 解答 plays";
    // Two moves prove that the solution is running, so the stop comes in the middle of it.
    ASSERT_TRUE(waitUntil([&] { return mainWindow().game().record().moveCount >= 2; }));
    if (byEscape) {
      mainWindow().activateWindow();
      QTest::keyClick(&mainWindow(), Qt::Key_Escape);
    } else {
      click(mainWindow().widgets().stopButton);
    }
    EXPECT_FALSE(mainWindow().assist().playingSolution());
    EXPECT_EQ(message(), "解答を止めました");
    const int stoppedAt = mainWindow().game().record().moveCount;
    // 200 ms is four times the 50 ms set above: a solution still playing would make further moves
    // in that time and change the count.
    QTest::qWait(200);
    EXPECT_EQ(mainWindow().game().record().moveCount, stoppedAt);
    EXPECT_FALSE(mainWindow().widgets().stopButton->isEnabled());
    EXPECT_TRUE(mainWindow().widgets().newItem->isEnabled());
  }
}

}  // namespace
