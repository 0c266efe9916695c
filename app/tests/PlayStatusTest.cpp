// The status bar below the board: the puzzle, the move count, the pick, a replay's progress.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>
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
  // The board still shows puzzle 1; the fields and the message describe the record.
  EXPECT_EQ(puzzleField(), "記録 パズル 3");
  EXPECT_EQ(movesField(), "77 手");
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

// A message is never cut by the fields: those it would run into step aside, the hint count
// first and the puzzle last, and come back when it goes; a short one leaves them all.
TEST_F(PlayStatusTest, TheFieldsGiveTheMessageRoom) {
  PlayStatus& status = mainWindow().playStatus();
  QStatusBar* bar = mainWindow().statusBar();
  PlayStatus::Facts facts;
  facts.puzzle = 3;
  facts.moves = 77;
  facts.hintsUsed = 2;
  status.show(facts);
  QLabel* const fields[] = {status.puzzleField, status.movesField, status.pickField, status.hintsField};
  const auto shownFields = [&] {
    QApplication::processEvents();
    std::string shown;
    for (QLabel* f : fields) shown += f->isVisible() ? "1" : "0";
    return shown;
  };
  EXPECT_EQ(shownFields(), "1111");
  const auto messageClear = [&] {
    const int end = bar->fontMetrics().horizontalAdvance(bar->currentMessage());
    for (QLabel* f : fields)
      if (f->isVisible() && f->geometry().left() < end) return false;
    return true;
  };
  // The fields left are the first ones by need: "1110", never "1011".
  const auto byNeed = [](const std::string& shown) { return shown.find("01") == std::string::npos; };
  const QString solved = solvedMessage(77, 77, 77, true) + QStringLiteral("（ヒントあり）");
  status.say("保存しました: a.txt");
  EXPECT_EQ(shownFields(), "1111") << "a short message leaves them all";
  status.say(solved);
  const std::string forSolved = shownFields();
  EXPECT_TRUE(byNeed(forSolved)) << forSolved;
  EXPECT_EQ(forSolved.back(), '0') << "the hint count steps aside first";
  EXPECT_NE(forSolved.front(), '0') << "the puzzle stays beside this one";
  EXPECT_TRUE(messageClear());
  status.say(solved + QStringLiteral("（自己最高を保存できませんでした）"));
  const std::string forLonger = shownFields();
  EXPECT_TRUE(byNeed(forLonger)) << forLonger;
  EXPECT_LE(std::count(forLonger.begin(), forLonger.end(), '1'),
            std::count(forSolved.begin(), forSolved.end(), '1'));
  EXPECT_TRUE(messageClear() || forLonger == "0000");
  status.clearMessage();
  EXPECT_EQ(shownFields(), "1111") << "back once the message goes";
  facts.hintsUsed = 0;
  status.show(facts);
  EXPECT_EQ(shownFields(), "1110") << "no hint count before a hint";
  // A wider window gives the fields room again.
  status.say(solved);
  mainWindow().resize(1200, mainWindow().height());
  EXPECT_EQ(shownFields(), "1110");
  EXPECT_TRUE(messageClear());
}

}  // namespace

// A puzzle file with no proven shortest: the solve says none rather than "最短 0手".
TEST(SolvedMessage, SaysTheShortestOnlyWhenItIsKnown) {
  struct Case {
    int moves, shortest, best;
    bool newBest;
    const char* says;
  };
  for (const Case& c : {Case{77, 77, 77, true, "完成 77手（最短 77手・自己最高 77手 新記録）"},
                        Case{80, 77, 78, false, "完成 80手（最短 77手・自己最高 78手）"},
                        Case{81, 0, 81, true, "完成 81手（自己最高 81手 新記録）"},
                        Case{90, 0, 81, false, "完成 90手（自己最高 81手）"}})
    EXPECT_EQ(solvedMessage(c.moves, c.shortest, c.best, c.newBest), QString::fromUtf8(c.says)) << c.says;
}
