// Nothing lost on leaving: an unfinished game is kept in the data folder however the program
// ends, and a short while after each change; 前回の続きから brings it back exactly.
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "AppFixture.h"
#include "app/KeptGame.h"
#include "app/QuitSignals.h"

namespace {

struct Leaving {
  const char* name;
  std::function<void(MainWindow&)> leave;
};
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class KeptGameTest : public AppFixture {
 protected:
  std::string savedAs(const std::string& name) { return saveGameAs((dir.path() + "/").toStdString() + name); }
  // Three moves of puzzle 1, the last one undone.
  void playAndUndo() {
    pickAndStep(3, 0, 3, 5);
    pickAndStep(3, 1, 3, 5);
    pickAndStep(3, 2, 3, 5);
    ASSERT_EQ(text(mainWindow().widgets().moveCounter), "3");
    click(mainWindow().widgets().undoItem);
    ASSERT_EQ(text(mainWindow().widgets().moveCounter), "2");
  }
  QTemporaryDir dir;
};

class KeptOnLeaving : public KeptGameTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(KeptOnLeaving, AndBroughtBackExactly) {
  EXPECT_FALSE(mainWindow().widgets().resumeItem->isEnabled()) << "nothing kept yet";
  playAndUndo();
  const std::string before = savedAs("before.txt");
  GetParam().leave(mainWindow());
  EXPECT_TRUE(programEnded() || GetParam().name == std::string("Signal"));
  ASSERT_TRUE(gameIsKept());

  restartProgram();
  // The first screen as designed; the kept game waits.
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  ASSERT_TRUE(mainWindow().widgets().resumeItem->isEnabled());
  click(mainWindow().widgets().resumeItem);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "2");
  EXPECT_EQ(state().positions[11][1], 2);
  EXPECT_EQ(savedAs("after.txt"), before);
  // The undone move is there to redo.
  ASSERT_TRUE(mainWindow().widgets().redoItem->isEnabled());
  click(mainWindow().widgets().redoItem);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "3");
  EXPECT_EQ(state().positions[11][1], 3);
}

const Leaving kLeavings[] = {
    {"ExitButton", [](MainWindow& w) { click(w.widgets().exitButton); }},
    {"ExitItem", [](MainWindow& w) { click(w.widgets().exitItem); }},
    {"CloseBox", [](MainWindow& w) { w.close(); }},
    {"CtrlQ",
     [](MainWindow& w) {
       w.activateWindow();
       QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
     }},
    // As main() answers SIGTERM: the game kept from the event loop.
    {"Signal",
     [](MainWindow& w) {
       bool called = false;
       talvo::ui::onQuitSignals(&w, [&] {
         w.keepGameNow();
         called = true;
       });
       std::raise(SIGTERM);
       EXPECT_TRUE(waitUntil([&] { return called; }));
     }},
};
INSTANTIATE_TEST_SUITE_P(Ways, KeptOnLeaving, ::testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.name); });

// A crash loses little: the game is written a short while after a move, without leaving.
TEST_F(KeptGameTest, WrittenShortlyAfterEachMove) {
  pickAndStep(3, 0, 3, 5);
  ASSERT_FALSE(gameIsKept());
  ASSERT_TRUE(waitUntil([&] { return gameIsKept(); }));
  EXPECT_EQ(keptGame(), mainWindow().game().resumeText());
  pickAndStep(3, 1, 3, 5);
  EXPECT_TRUE(waitUntil([&] { return keptGame() == mainWindow().game().resumeText(); }));
  EXPECT_EQ(keptGame(), mainWindow().game().resumeText());
}

// Left with nothing to keep (a new game without moves), the file goes; a run that never
// played leaves an earlier run's game alone.
TEST_F(KeptGameTest, RemovedWhenThereIsNothingToKeepButNotByARunThatDidNotPlay) {
  pickAndStep(3, 0, 3, 5);
  mainWindow().close();
  ASSERT_TRUE(gameIsKept());
  restartProgram();
  mainWindow().close();
  EXPECT_TRUE(gameIsKept()) << "a run that did not play";
  restartProgram();
  click(mainWindow().widgets().resumeItem);
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "1");
  startPuzzle(2);
  EXPECT_EQ(prompts().questions().size(), 1u) << "the resumed moves are not dropped unasked";
  mainWindow().close();
  EXPECT_FALSE(gameIsKept());
  restartProgram();
  EXPECT_FALSE(mainWindow().widgets().resumeItem->isEnabled());
}

}  // namespace
