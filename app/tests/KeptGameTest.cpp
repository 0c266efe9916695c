// Nothing lost on leaving: an unfinished game is kept in the data folder however the program
// ends, and a short while after each change; 前回の続きから brings it back exactly.
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/KeptGame.h"
#include "app/QuitSignals.h"

namespace {

namespace fs = std::filesystem;

// The kept games' files in the data folder, whoever kept them.
std::vector<std::string> keptFiles() {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(keptGameFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("unfinished-game") && name.ends_with(".txt") &&
        name.find(".bad-") == std::string::npos && entry.is_regular_file() && !entry.is_symlink())
      files.push_back(entry.path().string());
  }
  return files;
}
bool gameIsKept() { return !keptFiles().empty(); }
std::string slotFile(const std::string& name = "unfinished-game.txt") {
  return keptGameFolder() + "/" + name;
}
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
// What this game last kept.
std::optional<std::string> ownKept(MainWindow& w) { return GameKeeper::read(w.keeper().ownFile()).text; }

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
  EXPECT_EQ(ownKept(mainWindow()), mainWindow().game().resumeText());
  pickAndStep(3, 1, 3, 5);
  EXPECT_TRUE(waitUntil([&] { return ownKept(mainWindow()) == mainWindow().game().resumeText(); }));
  EXPECT_EQ(ownKept(mainWindow()), mainWindow().game().resumeText());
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

// What stands in the kept game's place is never read through, waited on or written: a FIFO
// (whose open would block the program for good), a link out of the data folder (to a
// player's file, or to /dev/zero, read until memory ran out), a folder. The game is kept
// beside it instead, and brought back from there.
struct Squatter {
  const char* name;
  std::function<void(const std::string& place, const std::string& outside)> make;
};
void PrintTo(const Squatter& s, std::ostream* os) { *os << s.name; }

class NotAKeptGame : public KeptGameTest, public ::testing::WithParamInterface<Squatter> {};

TEST_P(NotAKeptGame, IsNeverFollowedAndTheGameIsKeptBeside) {
  const std::string outside = (dir.path() + "/precious.txt").toStdString();
  writeFile(outside, "the player's own file\n");
  fs::create_directories(keptGameFolder());
  const std::string place = slotFile();
  GetParam().make(place, outside);
  struct stat before {};
  ASSERT_EQ(::lstat(place.c_str(), &before), 0);

  restartProgram();
  EXPECT_FALSE(mainWindow().widgets().resumeItem->isEnabled()) << "nothing there is a kept game";
  click(mainWindow().widgets().resumeItem);  // returns at once and changes nothing
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");

  pickAndStep(3, 0, 3, 5);
  mainWindow().keepGameNow();
  EXPECT_TRUE(mainWindow().playStatus().message().toStdString().find("残せません") == std::string::npos)
      << mainWindow().playStatus().message();
  EXPECT_EQ(mainWindow().keeper().ownFile(), slotFile("unfinished-game-2.txt"));
  EXPECT_EQ(ownKept(mainWindow()), mainWindow().game().resumeText());
  mainWindow().close();
  EXPECT_TRUE(messages().empty());
  // The place is as it was, and what a link named is untouched.
  struct stat after {};
  ASSERT_EQ(::lstat(place.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ((after.st_mode & S_IFMT), (before.st_mode & S_IFMT));
  EXPECT_EQ(readFileBytes(outside), "the player's own file\n");

  restartProgram();
  ASSERT_TRUE(mainWindow().widgets().resumeItem->isEnabled());
  click(mainWindow().widgets().resumeItem);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_TRUE(prompts().lists().empty()) << "one game waits: no list";
}

const Squatter kSquatters[] = {
    {"Fifo",
     [](const std::string& place, const std::string&) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
    {"LinkOutside",
     [](const std::string& place, const std::string& outside) {
       ASSERT_EQ(::symlink(outside.c_str(), place.c_str()), 0);
     }},
    {"LinkToDevZero", [](const std::string& place,
                         const std::string&) { ASSERT_EQ(::symlink("/dev/zero", place.c_str()), 0); }},
    {"Folder", [](const std::string& place, const std::string&) { fs::create_directory(place); }},
};
INSTANTIATE_TEST_SUITE_P(Places, NotAKeptGame, ::testing::ValuesIn(kSquatters),
                         [](const auto& info) { return std::string(info.param.name); });

// Read without waiting and within a cap, whatever the name is given.
TEST(KeptGameRead, RefusesWhatIsNoRegularFileOrTooLarge) {
  QTemporaryDir folder;
  const std::string fifo = (folder.path() + "/fifo").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = (folder.path() + "/link").toStdString();
  ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
  const std::string large = (folder.path() + "/large").toStdString();
  writeFile(large, "");
  fs::resize_file(large, kMostKeptBytes + 1);
  for (const std::string& file : {fifo, link, large, std::string("/dev/zero"), folder.path().toStdString()}) {
    const KeptText kept = GameKeeper::read(file);
    EXPECT_FALSE(kept.text) << file;
    EXPECT_FALSE(kept.problem.isEmpty()) << file;
  }
  const std::string fine = (folder.path() + "/fine").toStdString();
  writeFile(fine, "text\n");
  EXPECT_EQ(GameKeeper::read(fine).text, "text\n");
}

// A kept game that cannot be brought back is moved aside, not deleted, and the player told
// where; it is not offered again.
TEST_F(KeptGameTest, ADamagedGameIsSetAsideAndThePlayerToldWhere) {
  fs::create_directories(keptGameFolder());
  const std::string damaged =
      "talvo-puzzle resume 1\npuzzle 1\nscale 1\nmoves 11R 11R\nat 2\nrecord nonsense\n";
  writeFile(slotFile(), damaged);
  restartProgram();
  ASSERT_TRUE(mainWindow().widgets().resumeItem->isEnabled());
  click(mainWindow().widgets().resumeItem);
  EXPECT_EQ(mainWindow().playStatus().message(), "前回のゲームを戻せませんでした");
  EXPECT_FALSE(fs::exists(slotFile()));
  std::vector<std::string> aside;
  for (const auto& entry : fs::directory_iterator(keptGameFolder()))
    if (entry.path().filename().string().starts_with("unfinished-game.bad-"))
      aside.push_back(entry.path().string());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFileBytes(aside.front()), damaged);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages().front().find(aside.front()), std::string::npos) << messages().front();
  EXPECT_FALSE(mainWindow().widgets().resumeItem->isEnabled());
}

// A file where the data folder should be: the game cannot be kept, and the player hears of
// it once in the status bar and again when closing.
TEST_F(KeptGameTest, AFailedKeepIsToldOnceAndAtTheClose) {
  const std::string blocked = (dir.path() + "/not-a-folder").toStdString();
  writeFile(blocked, "");
  setKeptGameFolder(blocked + "/data");
  restartProgram();
  pickAndStep(3, 0, 3, 5);
  mainWindow().keepGameNow();
  const std::string said = mainWindow().playStatus().message().toStdString();
  EXPECT_NE(said.find("このゲームの続きを残せません"), std::string::npos) << said;
  mainWindow().playStatus().clearMessage();
  pickAndStep(3, 1, 3, 5);
  mainWindow().keepGameNow();
  EXPECT_EQ(mainWindow().playStatus().message(), "") << "told once";
  EXPECT_TRUE(messages().empty());
  mainWindow().close();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages().front().find("このゲームの続きを残せませんでした"), std::string::npos)
      << messages().front();
}

// Two games of one player never lose each other's unfinished game: each keeps its own,
// whether the other has ended or still runs; 前回の続きから lists them, newest first.
TEST_F(KeptGameTest, TwoGamesKeepTheirOwnAndTheChoiceIsThePlayers) {
  pickAndStep(3, 0, 3, 5);
  pickAndStep(3, 1, 3, 5);
  const std::optional<std::string> first = mainWindow().game().resumeText();
  mainWindow().close();
  restartProgram();
  pickAndStep(3, 0, 3, 5);
  mainWindow().close();
  // Newer by the clock than the first, whatever the file system's time stamps resolve.
  fs::last_write_time(slotFile(), fs::last_write_time(slotFile()) - std::chrono::seconds(10));
  ASSERT_EQ(keptFiles().size(), 2u);
  EXPECT_EQ(GameKeeper::read(slotFile()).text, first);

  restartProgram();
  ASSERT_EQ(mainWindow().waitingGames().size(), 2u);
  prompts().queueChoice(1);
  click(mainWindow().widgets().resumeItem);
  ASSERT_EQ(prompts().lists().size(), 1u);
  const std::vector<std::string>& offered = prompts().lists().front();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_TRUE(offered[0].starts_with("パズル 1、1 手")) << offered[0];
  EXPECT_TRUE(offered[1].starts_with("パズル 1、2 手")) << offered[1];
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "2");
  EXPECT_EQ(mainWindow().game().resumeText(), first);
  // The other is still there, and a cancelled list changes nothing.
  ASSERT_EQ(mainWindow().waitingGames().size(), 1u);
  prompts().queueConfirm(false);
  click(mainWindow().widgets().resumeItem);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "2");
}

TEST_F(KeptGameTest, AGameStillRunningIsNeitherOfferedNorWrittenOver) {
  const std::string theirs = "talvo-puzzle resume 1\npuzzle 2\nscale 1\nmoves\nat 0\nrecord x\n";
  {
    GameKeeper other;  // another game, running
    ASSERT_TRUE(other.keep(theirs).isEmpty());
    restartProgram();
    EXPECT_FALSE(mainWindow().widgets().resumeItem->isEnabled());
    pickAndStep(3, 0, 3, 5);
    mainWindow().keepGameNow();
    EXPECT_NE(mainWindow().keeper().ownFile(), other.ownFile());
    EXPECT_EQ(GameKeeper::read(other.ownFile()).text, theirs);
    EXPECT_EQ(ownKept(mainWindow()), mainWindow().game().resumeText());
  }
  // Once the other has ended, its game waits for this one.
  mainWindow().widgets().fileMenu->popup(QPoint(0, 0));
  mainWindow().widgets().fileMenu->close();
  EXPECT_EQ(mainWindow().waitingGames().size(), 1u);
  EXPECT_TRUE(mainWindow().widgets().resumeItem->isEnabled());
}

// A signal ends even a solved game at once: the game is kept and nothing is asked (the
// record files are offered only when the player closes the window).
TEST_F(KeptGameTest, ASignalEndsTheProgramWithNoWindowShown) {
  fillGoalArea();
  mainWindow().endOnQuitSignals();
  // The program's own event loop, as main() runs it; a failure bound, not a wait.
  QTimer failing;
  failing.setSingleShot(true);
  QObject::connect(&failing, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  failing.start(60000);
  QTimer::singleShot(0, &failing, [] { std::raise(SIGTERM); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(failing.isActive()) << "ended by the signal";
  EXPECT_TRUE(modalLog().empty()) << modalLog().front();
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(mainWindow().isVisible()) << "no close ran";
}

// The first screen offers a waiting game at once, in a control over the white room (no
// question in the way, the start screen as it is); a click brings it back, and the offer
// goes once this run plays.
TEST_F(KeptGameTest, TheFirstScreenOffersTheWaitingGame) {
  QWidget* bar = mainWindow().widgets().keptGameBar;
  EXPECT_FALSE(isShown(bar)) << "nothing waits";
  pickAndStep(3, 0, 3, 5);
  mainWindow().close();
  restartProgram();
  bar = mainWindow().widgets().keptGameBar;
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(caption(mainWindow().widgets().keptGameLabel), "前回の続きがあります（パズル 1、1 手）");
  EXPECT_EQ(caption(mainWindow().widgets().keptGameOffer), "続ける");
  EXPECT_TRUE(modalLog().empty());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  // Inside the client area, below the board's designed room and right of the buttons.
  const QRect at = bar->geometry();
  EXPECT_TRUE(mainWindow().client()->rect().contains(at));
  EXPECT_GE(at.left(), 100);
  EXPECT_GE(at.top(), 2 * 201);
  EXPECT_GE(at.width(), bar->sizeHint().width());
  click(mainWindow().widgets().keptGameOffer);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_FALSE(isShown(bar));

  // A game played instead: the offer goes with the first move.
  mainWindow().close();
  restartProgram();
  bar = mainWindow().widgets().keptGameBar;
  ASSERT_TRUE(bar->isVisible());
  pickAndStep(3, 0, 3, 5);
  EXPECT_FALSE(isShown(bar));
}

}  // namespace
