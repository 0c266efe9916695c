// Keyboard play, undo and redo, hints and the shown solution, on the real main window.
#include <unistd.h>
#include <QKeyEvent>
#include <QTest>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include <QSettings>

#include "AppFixture.h"
#include "app/BestResults.h"
#include "app/MainWindow.h"
#include "app/SolvedBanner.h"
#include "model/GameRules.h"
#include "solver/SolverBoard.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::model;

namespace {

class PlayAssistTest : public AppFixture {
 protected:
  MainWindow& w() { return mainWindow(); }
  PlayAssist& assist() { return mainWindow().assist(); }
  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&mainWindow(), static_cast<Qt::Key>(k), mods);
  }
  // Lets the event loop run until done() or about `seconds` have passed.
  template <class Pred>
  // Long enough for a search in a sanitizer build; a normal build answers at once.
  bool waitFor(Pred done, int seconds = 100) {
    return waitUntil(done, seconds);
  }
  // N until the piece of `type` is picked.
  void pickByKey(int type) {
    for (int i = 0; i < PIECES_IN_PLAY && w().game().pickedType() != type; ++i) key(Qt::Key_N);
    ASSERT_EQ(w().game().pickedType(), type);
  }
  std::string saveTo(const std::string& name) {
    const std::string path = dir_.file(name);
    prompts().queueAnswer(path);
    click(w().widgets().saveAsItem);
    return readFileBytes(path);
  }
  // A solver's walk of positions, each one move from the last, played with the keys.
  void playWalkByKey(const talvo::solver::SolverBoard& board,
                     const std::vector<talvo::solver::Position>& walk) {
    for (std::size_t k = 1; k < walk.size(); ++k) {
      int piece = 0;
      while (walk[k][piece] == walk[k - 1][piece]) ++piece;
      const talvo::solver::Placement& a = board.placement(piece, walk[k - 1][piece]);
      const talvo::solver::Placement& b = board.placement(piece, walk[k][piece]);
      pickByKey(a.type);
      if (a.type != b.type)
        key(Qt::Key_Space);
      else
        key(b.row > a.row   ? Qt::Key_Down
            : b.row < a.row ? Qt::Key_Up
            : b.col > a.col ? Qt::Key_Right
                            : Qt::Key_Left);
      ASSERT_EQ(w().game().record().moveCount, static_cast<int>(k));
    }
  }
  // Puzzle 1: 11 two cells right, 13 up into the room it leaves, 13 turned into 14.
  void playFourMovesByKey() {
    pickByKey(11);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    pickByKey(13);
    key(Qt::Key_Up);
    key(Qt::Key_Space);
  }
  struct ScratchFolder {
    std::string root = std::filesystem::temp_directory_path() /
                       ("talvo-assist-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ScratchFolder() { std::filesystem::create_directories(root); }
    ~ScratchFolder() { std::filesystem::remove_all(root); }
    std::string file(const std::string& name) const { return root + "/" + name; }
  } dir_;
};

TEST_F(PlayAssistTest, ArrowsStepSpaceTurnsNAndPCycleAndThePieceStaysPicked) {
  // N or ], P or [: the next and the previous piece.
  key(Qt::Key_N);
  EXPECT_EQ(w().game().pickedType(), state().activePieces[0]);
  key(Qt::Key_BracketRight);
  EXPECT_EQ(w().game().pickedType(), state().activePieces[1]);
  key(Qt::Key_BracketLeft);
  EXPECT_EQ(w().game().pickedType(), state().activePieces[0]);
  key(Qt::Key_P);
  EXPECT_EQ(w().game().pickedType(), state().activePieces[PIECES_IN_PLAY - 1]);
  playFourMovesByKey();
  EXPECT_EQ(text(w().widgets().moveCounter), "4");
  EXPECT_EQ(w().game().pickedType(), 14);  // the turned piece, still picked
  EXPECT_EQ(state().positions[11][1], 2);
  EXPECT_EQ(state().board[3][0], 14);
  EXPECT_EQ(state().board[4][0], 14);
  const int turn[] = {3, 0, 14, TURN_FLAG};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(state().moveRecord[13 + i], turn[i]);
  EXPECT_EQ(w().pickMark().pickedType(), 14);

  // Off the box: refused with the cue a refused click gives, and the pick is kept.
  key(Qt::Key_Left);
  EXPECT_EQ(text(w().widgets().moveCounter), "4");
  EXPECT_EQ(w().pickMark().cueType(), 14);
  EXPECT_EQ(w().playStatus().message(), "ふさがっています");
  EXPECT_EQ(w().game().pickedType(), 14);
  key(Qt::Key_Escape);
  EXPECT_EQ(w().game().pickedType(), 0);
  key(Qt::Key_Right);
  EXPECT_EQ(text(w().widgets().moveCounter), "4");
}

TEST_F(PlayAssistTest, KeysDoNothingWhereTheBoardTakesNoGestures) {
  click(w().widgets().resetButton);
  ASSERT_FALSE(w().widgets().board->isEnabled());
  const PuzzleState before = state();
  for (int k : {Qt::Key_N, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down}) key(k);
  EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
  EXPECT_FALSE(w().widgets().undoItem->isEnabled());
  EXPECT_FALSE(w().widgets().hintItem->isEnabled());
}

// After an undo the game is the shorter game: its save is byte for byte the save of a game
// that never made the move, and so is its picture; redo makes the move again.
TEST_F(PlayAssistTest, UndoAndRedoAfterStepsAndTurnsSaveAsTheShorterAndTheLongerGame) {
  EXPECT_FALSE(w().widgets().undoItem->isEnabled());
  EXPECT_EQ(w().widgets().undoItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(w().widgets().redoItem->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  pickAndStep(3, 0, 3, 8);  // a gesture is undone as a key move is
  playFourMovesByKey();
  const std::string five = saveTo("five.txt");
  const PixelImage fivePicture = w().widgets().board->picture();
  click(w().widgets().undoItem);  // the turn
  click(w().widgets().undoItem);  // 13 up
  EXPECT_EQ(text(w().widgets().moveCounter), "3");
  EXPECT_TRUE(w().widgets().redoItem->isEnabled());
  const std::string three = saveTo("three.txt");
  const PixelImage threePicture = w().widgets().board->picture();

  restartProgram();
  pickAndStep(3, 0, 3, 8);
  pickByKey(11);
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  EXPECT_EQ(saveTo("fresh-three.txt"), three);
  EXPECT_TRUE(w().widgets().board->picture() == threePicture);
  pickByKey(13);
  key(Qt::Key_Up);
  key(Qt::Key_Space);
  EXPECT_EQ(saveTo("fresh-five.txt"), five);

  restartProgram();
  pickAndStep(3, 0, 3, 8);
  playFourMovesByKey();
  click(w().widgets().undoItem);
  click(w().widgets().undoItem);
  click(w().widgets().redoItem);
  click(w().widgets().redoItem);
  EXPECT_FALSE(w().widgets().redoItem->isEnabled());
  EXPECT_EQ(saveTo("redone.txt"), five);
  EXPECT_TRUE(w().widgets().board->picture() == fivePicture);

  // A new move clears what could be redone; a start clears both.
  click(w().widgets().undoItem);  // 13 stands at (3, 0) again, unturned
  pickByKey(13);
  key(Qt::Key_Down);
  ASSERT_EQ(text(w().widgets().moveCounter), "5");
  EXPECT_FALSE(w().widgets().redoItem->isEnabled());
  click(w().widgets().resetButton);
  click(w().widgets().startButton);
  EXPECT_FALSE(w().widgets().undoItem->isEnabled());
  EXPECT_FALSE(w().widgets().redoItem->isEnabled());
}

// Puzzle 3, whose start the search proves fastest (77 moves). Asked once, the hint marks its
// piece; again, the piece's way; again, the move is made. Each grade is said.
TEST_F(PlayAssistTest, AHintNamesThePieceThenItsWayThenMakesTheMove) {
  EXPECT_EQ(w().widgets().hintItem->shortcut(), QKeySequence(Qt::Key_H));
  startPuzzle(3);
  std::vector<QString> spoken;
  QObject::connect(&assist(), &PlayAssist::said, &w(),
                   [&](const QString& words, const QString&) { spoken.push_back(words); });
  const GamePosition start = w().game().position();
  click(w().widgets().hintItem);
  ASSERT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Hinted; }));
  EXPECT_EQ(assist().movesLeft(), 77);
  const int hinted = w().pickMark().hintType();
  EXPECT_NE(hinted, 0);
  EXPECT_FALSE(w().pickMark().hintShowsWay());
  EXPECT_EQ(w().playStatus().message(), "ヒント: あと 77 手（最短）　この駒を動かします");
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.back().toStdString().rfind("この駒を動かします：", 0), 0u) << spoken.back();
  EXPECT_EQ(text(w().widgets().moveCounter), "0");
  EXPECT_EQ(assist().hintsUsed(), 1);

  click(w().widgets().hintItem);  // H again: the way
  EXPECT_EQ(text(w().widgets().moveCounter), "0");
  EXPECT_EQ(w().pickMark().hintType(), hinted);
  EXPECT_TRUE(w().pickMark().hintShowsWay());
  EXPECT_EQ(w().playStatus().message(), "ヒント: あと 77 手（最短）");
  EXPECT_EQ(spoken.back().toStdString().rfind("ヒント: あと 77 手（最短）：", 0), 0u) << spoken.back();
  EXPECT_EQ(assist().hintsUsed(), 1);

  click(w().widgets().hintItem);  // and again: made, by the hinted piece
  EXPECT_EQ(text(w().widgets().moveCounter), "1");
  EXPECT_EQ(w().pickMark().hintType(), 0);
  const GamePosition after = w().game().position();
  int moved = 0;
  for (std::size_t i = 0; i < after.pieces.size(); ++i)
    if (after.pieces[i] != start.pieces[i]) moved = start.pieces[i].type;
  EXPECT_EQ(moved, hinted);
  // The next hint comes from the line already proven, at once; Enter makes it at any grade.
  click(w().widgets().hintItem);
  EXPECT_FALSE(assist().searching());
  EXPECT_EQ(assist().movesLeft(), 76);
  EXPECT_FALSE(w().pickMark().hintShowsWay());
  key(Qt::Key_Return);
  EXPECT_EQ(text(w().widgets().moveCounter), "2");
  EXPECT_EQ(assist().hintsUsed(), 2);
  EXPECT_TRUE(assist().helped());
}

// The gauge beside the move count: the proven moves left and the moves over the shortest the
// game is on its way to, checked against the solver's proofs along a line with a detour.
TEST_F(PlayAssistTest, TheGaugeShowsTheProvenMovesLeftAndTheMovesOver) {
  startPuzzle(3);
  const QLabel* gauge = w().playStatus().gaugeField;
  const auto gaugeSays = [&](int left, int over) {
    const std::string want = "あと " + std::to_string(left) + " 手（最短より +" + std::to_string(over) + "）";
    const bool shown = waitFor([&] { return gauge->text().toStdString() == want; }, 60);
    EXPECT_TRUE(shown) << "want " << want << ", shown " << gauge->text();
    EXPECT_TRUE(isShown(gauge));
  };
  gaugeSays(77, 0);  // the start, proved in the background
  click(w().widgets().hintItem);
  ASSERT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Hinted; }));
  key(Qt::Key_Return);
  ASSERT_EQ(w().game().record().moveCount, 1);
  gaugeSays(76, 0);
  // A step that is no move of a shortest line, then its step back: two moves over.
  const talvo::solver::HintEngine engine(3);
  const GamePosition before = w().game().position();
  std::optional<GameMove> detour;
  int detourLeft = 0;
  for (const GameMove& m : w().game().moves().legalMoves()) {
    if (m.isTurn()) continue;
    pickByKey(m.type);
    const int arrow[] = {0, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left};
    key(arrow[static_cast<int>(m.kind)]);
    ASSERT_EQ(w().game().record().moveCount, 2);
    const talvo::solver::HintResult proof = engine.solve(w().game().position());
    ASSERT_EQ(proof.outcome, talvo::solver::HintOutcome::Solved);
    if (proof.length() != 75) {
      detour = m;
      detourLeft = proof.length();
      break;
    }
    click(w().widgets().undoItem);
  }
  ASSERT_TRUE(detour.has_value());
  gaugeSays(detourLeft, 2 + detourLeft - 77);
  const MoveKind back[] = {MoveKind::Turn, MoveKind::Up, MoveKind::Down, MoveKind::Left, MoveKind::Right};
  const int arrow[] = {0, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left};
  pickByKey(detour->type);
  key(arrow[static_cast<int>(back[static_cast<int>(detour->kind)])]);
  ASSERT_EQ(w().game().record().moveCount, 3);
  ASSERT_EQ(w().game().position(), before);
  gaugeSays(76, 2);
}

// A new game counts its own hints: the count and the hint field start again, however the
// game starts.
TEST_F(PlayAssistTest, ANewGameStartsWithNoHintUsed) {
  const std::function<void()> starts[] = {
      [&] { startPuzzle(2); },
      [&] {
        click(w().widgets().resetButton);
        click(w().widgets().startButton);
      },
  };
  for (const auto& start : starts) {
    startPuzzle(3);
    click(w().widgets().hintItem);
    ASSERT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Hinted; }));
    key(Qt::Key_Return);  // made
    ASSERT_EQ(w().game().record().moveCount, 1);
    ASSERT_EQ(assist().hintsUsed(), 1);
    ASSERT_TRUE(isShown(w().playStatus().hintsField));
    start();
    EXPECT_EQ(assist().hintsUsed(), 0);
    EXPECT_FALSE(assist().helped());
    EXPECT_FALSE(isShown(w().playStatus().hintsField));
  }
}

TEST_F(PlayAssistTest, TheSolutionFillsTheGoalAreaInTheAnnouncedMoves) {
  QSettings("talvo-puzzle", "talvo-puzzle").setValue("play/solutionMoveMs", 1);
  startPuzzle(3);
  click(w().widgets().hintItem);  // a hint, and its move made: then two moves off the line
  ASSERT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Hinted; }));
  key(Qt::Key_Return);
  ASSERT_EQ(w().game().record().moveCount, 1);
  const GameMove any = w().game().moves().legalMoves().back();
  pickByKey(any.type);
  const int arrow[] = {0, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left};
  key(any.isTurn() ? Qt::Key_Space : arrow[static_cast<int>(any.kind)]);
  ASSERT_EQ(w().game().record().moveCount, 2);
  click(w().widgets().solutionItem);
  ASSERT_TRUE(waitFor([&] { return assist().playingSolution(); }));
  const std::string announced = w().playStatus().message().toStdString();
  ASSERT_EQ(announced.rfind("解答: あと ", 0), 0u) << announced;
  const int left = std::stoi(announced.substr(std::string("解答: あと ").size()));
  EXPECT_GE(left, 76);
  ASSERT_TRUE(waitFor([&] { return !assist().playingSolution(); }));
  EXPECT_EQ(w().game().record().moveCount, 2 + left);
  EXPECT_TRUE(goalAreaFull(state().board));
  // Finished by the solution: said so, and never a new best.
  const std::string solved = "解答で完成（" + std::to_string(2 + left) + " 手）";
  EXPECT_EQ(w().playStatus().message().toStdString(), solved);
  EXPECT_EQ(w().solvedBanner().text().toStdString(), solved);
  // Solved with help: a best of its own, not one without help.
  EXPECT_EQ(bestresults::best(3, bestresults::Help::Used), 2 + left);
  EXPECT_FALSE(bestresults::best(3).has_value());
}

// A walk of puzzle 1 into a lock the moves cannot leave, played with the keyboard.
TEST_F(PlayAssistTest, ALockedPositionIsReportedWithTheMovesToUndo) {
  const talvo::solver::SolverBoard board(1);
  const std::vector<talvo::solver::Position> walk = solvertest::lockedWalk(board, 60, 25, 200);
  ASSERT_GE(walk.size(), 2u);
  playWalkByKey(board, walk);
  if (HasFatalFailure()) return;
  click(w().widgets().hintItem);
  ASSERT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Locked; }));
  ASSERT_TRUE(waitFor([&] { return assist().lockedUndoCount() > 0; }));
  const int back = assist().lockedUndoCount();
  EXPECT_LT(back, static_cast<int>(walk.size()));
  EXPECT_EQ(w().playStatus().message().toStdString().rfind(
                "この局面からは解けません。" + std::to_string(back) + " 手戻すと", 0),
            0u)
      << w().playStatus().message();
  EXPECT_FALSE(w().widgets().hintItem->isEnabled());
  ASSERT_TRUE(w().widgets().undoToSolvableItem->isEnabled());
  click(w().widgets().undoToSolvableItem);
  EXPECT_EQ(w().game().record().moveCount, static_cast<int>(walk.size()) - 1 - back);
  click(w().widgets().hintItem);
  EXPECT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Hinted; }));
}

// 詰み警告: the same walk into a lock, no hint asked. On (as at first), the background proof
// says the lock at once with the moves to undo, and 戻る in the status bar takes them back;
// off (by the menu, and kept so), nothing is said.
class LockWarning : public PlayAssistTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LockWarning, SaysALockAfterTheMoveUnlessTurnedOff) {
  const bool on = GetParam();
  QAction* item = w().widgets().lockWarningItem;
  EXPECT_TRUE(assist().lockWarning());
  EXPECT_TRUE(item->isChecked());
  if (!on) {
    click(item);
    restartProgram();  // the choice is kept
    item = w().widgets().lockWarningItem;
  }
  EXPECT_EQ(assist().lockWarning(), on);
  EXPECT_EQ(item->isChecked(), on);
  QPushButton* back = w().widgets().backToSolvableButton;
  EXPECT_FALSE(isShown(back));
  const talvo::solver::SolverBoard board(1);
  const std::vector<talvo::solver::Position> walk = solvertest::lockedWalk(board, 60, 25, 200);
  ASSERT_GE(walk.size(), 2u);
  playWalkByKey(board, walk);
  if (HasFatalFailure()) return;
  if (on) {
    ASSERT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Locked; }));
    ASSERT_TRUE(waitFor([&] { return assist().lockedUndoCount() > 0; }));
    EXPECT_EQ(w().playStatus().message().toStdString().rfind("この局面からは解けません。", 0), 0u)
        << w().playStatus().message();
    EXPECT_TRUE(w().widgets().undoToSolvableItem->isEnabled());
    EXPECT_EQ(assist().hintsUsed(), 0);  // a warning is no hint
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(modalLog().empty());
    ASSERT_TRUE(isShown(back));
    EXPECT_EQ(caption(back), "戻る");
    const int count = assist().lockedUndoCount();
    back->click();
    const int kept = static_cast<int>(walk.size()) - 1 - count;
    EXPECT_EQ(w().game().record().moveCount, kept);
    EXPECT_FALSE(isShown(back));
    EXPECT_EQ(w().playStatus().message(), "解ける局面に戻しました");
    // Where the walk was last solvable: a hint is proved from there.
    click(w().widgets().hintItem);
    EXPECT_TRUE(waitFor([&] { return assist().verdict() == PlayAssist::Verdict::Hinted; }));
  } else {
    // The background proof of the locked position ends, and says nothing.
    ASSERT_TRUE(waitFor([&] { return !assist().thinking(); }));
    for (int i = 0; i < 50; ++i) processEvents();
    EXPECT_EQ(assist().verdict(), PlayAssist::Verdict::None);
    EXPECT_FALSE(w().widgets().undoToSolvableItem->isEnabled());
    EXPECT_FALSE(isShown(back));
  }
}

// The warning only says what it sees: the same walk into a lock gives the same record bytes,
// counter and control states with it on as with it off.
TEST_F(PlayAssistTest, TheLockWarningChangesNoMoveRecordOrControl) {
  const talvo::solver::SolverBoard board(1);
  const std::vector<talvo::solver::Position> walk = solvertest::lockedWalk(board, 60, 25, 200);
  ASSERT_GE(walk.size(), 2u);
  struct Seen {
    std::string bytes, counter;
    talvo::game::ControlStates controls;
    std::vector<bool> buttons;
  };
  const auto play = [&](bool on) {
    Seen seen;
    if (assist().lockWarning() != on) click(w().widgets().lockWarningItem);
    EXPECT_EQ(assist().lockWarning(), on);
    playWalkByKey(board, walk);
    if (on) {
      EXPECT_TRUE(waitFor([&] { return assist().lockedUndoCount() > 0; }));
    } else {
      EXPECT_TRUE(waitFor([&] { return !assist().thinking(); }));
      for (int i = 0; i < 50; ++i) processEvents();
    }
    const MainWindow::Widgets& u = w().widgets();
    seen.controls = w().game().controls();
    seen.counter = text(u.moveCounter);
    for (const QPushButton* b : {u.zoomButton, u.resetButton, u.startButton, u.replayButton, u.stopButton,
                                 u.exitButton, u.intervalButton})
      seen.buttons.insert(seen.buttons.end(), {b->isEnabled(), isShown(b)});
    seen.bytes = saveTo(on ? "on.txt" : "off.txt");
    return seen;
  };
  const Seen on = play(true);
  if (HasFailure()) return;
  restartProgram();
  const Seen off = play(false);
  EXPECT_FALSE(on.bytes.empty());
  EXPECT_EQ(on.bytes, off.bytes);
  EXPECT_EQ(on.counter, off.counter);
  EXPECT_EQ(on.controls, off.controls);
  EXPECT_EQ(on.buttons, off.buttons);
}

INSTANTIATE_TEST_SUITE_P(OnOff, LockWarning, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
