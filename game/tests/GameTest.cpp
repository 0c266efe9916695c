#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "model/PuzzleStart.h"
#include "view/BoardImages.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

using talvo::game::ControlStates;
using talvo::game::Game;
using talvo::game::Mode;
using talvo::game::MoveAttempt;

// Everything the game tells, in order.
class Told final : public talvo::game::GameObserver {
 public:
  void boardDrawn() override { log.push_back("drawn"); }
  void moveCountShown(int n) override { log.push_back("count " + std::to_string(n)); }
  void controlSet(talvo::game::Control, const ControlStates& c) override {
    controls = c;
    log.push_back("controls");
  }
  void moveTried(const MoveAttempt& a) override {
    attempts.push_back(a);
    log.push_back("tried " + std::to_string(a.move.type) + " " + outcomeName(a.outcome));
  }
  void recordFilesOffered() override {
    ++offers;
    log.push_back("offered");
    if (onOffer) onOffer();
  }
  void statusChanged() override { log.push_back("status"); }

  std::vector<std::string> log;
  std::vector<MoveAttempt> attempts;
  ControlStates controls;
  int offers = 0;
  std::function<void()> onOffer;
};

// A game on a surface of its own, started up.
struct Rig {
  PixelImage surface{BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT, 0xFFFFFF};
  RasterCanvas canvas{surface};
  BoardImages images;
  Told told;
  Game game{images, told};
  // The game's own state; the tests that need a state no play reaches write it.
  PuzzleState& s = const_cast<PuzzleState&>(game.state());

  Rig() {
    images.surface = &canvas;
    useBoardPictures(images);
    game.startUp();
  }
  int centre(int cell) const { return s.cellSize + cell * s.cellSize + s.cellSize / 2; }
  void click(PointerButton b, int row, int col) {
    game.press(b, centre(col), centre(row));
    game.release(b, centre(col), centre(row));
  }
  // The left click that picks, then the right click that steps.
  void step(int pickRow, int pickCol, int row, int col) {
    click(PointerButton::Left, pickRow, pickCol);
    click(PointerButton::Right, row, col);
  }
  // Puzzle 1 solved on the grid (each piece five columns right), nothing drawn.
  void fillGoalArea() {
    for (int r = 0; r < BOX_ROWS; ++r)
      for (int c = 0; c < 4; ++c) {
        s.board[r][c + 5] = s.board[r][c];
        s.board[r][c] = 0;
      }
    for (int t : s.activePieces) s.positions[t][1] += 5;
  }
};

// Each game has a state of its own, made as the record's constructor makes it (no global
// the program shares), until its start-up.
TEST(Game, OwnsAStateOfItsOwnAsConstructed) {
  BoardImages images;
  Told told;
  const Game first(images, told), second(images, told);
  const PuzzleState constructed(0);
  EXPECT_NE(&first.state(), &second.state());
  EXPECT_EQ(std::memcmp(&first.state(), &constructed, sizeof constructed), 0);
}

TEST(Game, StartUpPlaysPuzzleOneWithTheControlsOfTheCreatedWindow) {
  Rig g;
  EXPECT_EQ(g.game.mode(), Mode::Playing);
  EXPECT_TRUE(g.game.takesMoves());
  const ControlStates& c = g.game.controls();
  EXPECT_TRUE(c.boardEnabled && c.zoomEnabled && c.resetEnabled);
  EXPECT_FALSE(c.startShown || c.startEnabled || c.replayShown || c.stopEnabled || c.replayTimerOn);
  EXPECT_EQ(c, g.told.controls) << "every change was told";
  EXPECT_EQ(g.s.puzzleNo, 1);
  EXPECT_EQ(g.s.moveRecord[0], 1);
  EXPECT_EQ(g.told.log.back(), "status");
  EXPECT_NE(std::find(g.told.log.begin(), g.told.log.end(), "count 0"), g.told.log.end());
  EXPECT_NE(std::find(g.told.log.begin(), g.told.log.end(), "drawn"), g.told.log.end());
}

// One right click: the gesture asks for a step, the move API makes it, the observer is
// told the count and the move, the history can take it back.
TEST(Game, ARightClickIsOneMoveFromTheGestureToTheObserver) {
  Rig g;
  g.click(PointerButton::Left, 3, 0);  // 11, the 4 x 1 piece of row 3
  EXPECT_EQ(g.game.pickedType(), 11);
  g.told.log.clear();
  g.game.release(PointerButton::Right, g.centre(8), g.centre(3));
  EXPECT_EQ(g.told.log, (std::vector<std::string>{"count 1", "tried 11 moved", "drawn", "status"}));
  EXPECT_EQ(g.s.positions[11][1], 1);
  EXPECT_EQ(g.game.record().moveCount, 1);
  EXPECT_EQ(g.game.pickedType(), 0) << "every move needs a new pick";
  EXPECT_TRUE(g.game.history().canUndo());
  EXPECT_TRUE(g.game.undo());
  EXPECT_EQ(g.s.positions[11][1], 0);
  EXPECT_EQ(g.game.record().moveCount, 0);
}

// What a gesture that makes no move tells: a right click without a direction keeps the
// pick, a blocked step drops it, a square does not turn, a release of another button
// tells nothing.
TEST(Game, GesturesThatMakeNoMoveSayWhy) {
  Rig g;
  g.click(PointerButton::Left, 3, 0);
  g.click(PointerButton::Right, 3, 0);  // the origin itself
  ASSERT_EQ(g.told.attempts.size(), 1u);
  EXPECT_EQ(g.told.attempts[0].outcome, MoveOutcome::NoDirection);
  EXPECT_EQ(g.game.pickedType(), 11);
  g.click(PointerButton::Right, 0, 0);  // up, into the piece above
  ASSERT_EQ(g.told.attempts.size(), 2u);
  EXPECT_EQ(g.told.attempts[1].outcome, MoveOutcome::Blocked);
  EXPECT_EQ(g.game.pickedType(), 0);
  const std::size_t told = g.told.attempts.size();
  g.click(PointerButton::Middle, 3, 8);
  EXPECT_EQ(g.told.attempts.size(), told);
  EXPECT_EQ(g.game.record().moveCount, 0);
}

// The control-state table, row by row: what each command sets, the rest unchanged.
TEST(Game, TheCommandsSetTheControlsAndTheModeAsTheTableHasThem) {
  Rig g;
  g.game.reset();
  EXPECT_EQ(g.game.mode(), Mode::Reset);
  ControlStates c = g.game.controls();
  EXPECT_FALSE(c.boardEnabled || c.zoomEnabled);
  EXPECT_TRUE(c.startShown && c.startEnabled && c.newGameOffered());
  EXPECT_FALSE(c.replayShown);
  EXPECT_FALSE(g.game.takesMoves());

  g.game.start();
  EXPECT_EQ(g.game.mode(), Mode::Playing);
  c = g.game.controls();
  EXPECT_TRUE(c.boardEnabled && c.zoomEnabled && c.startShown && c.startEnabled);

  EXPECT_TRUE(g.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
  EXPECT_EQ(g.game.mode(), Mode::Loaded);
  c = g.game.controls();
  EXPECT_TRUE(c.replayShown && c.zoomEnabled);
  EXPECT_FALSE(c.startEnabled || c.boardEnabled);
  EXPECT_EQ(c.puzzleChoice, -1);

  g.game.startReplay();
  EXPECT_EQ(g.game.mode(), Mode::Replaying);
  c = g.game.controls();
  EXPECT_TRUE(c.replayTimerOn && c.stopEnabled);
  EXPECT_FALSE(c.zoomEnabled || c.resetEnabled || c.replayShown || c.boardEnabled);
  ASSERT_TRUE(g.game.replayProgress());
  EXPECT_EQ(g.game.replayProgress()->length, 3);
  while (g.game.tick()) {
  }
  EXPECT_EQ(g.game.mode(), Mode::Replayed);
  c = g.game.controls();
  EXPECT_FALSE(c.replayTimerOn || c.stopEnabled || c.boardEnabled);
  EXPECT_TRUE(c.replayShown && c.resetEnabled);
  EXPECT_FALSE(g.game.replayProgress());

  g.game.startReplay();
  g.game.tick();
  g.game.stopReplay();
  EXPECT_EQ(g.game.mode(), Mode::Replayed);
  c = g.game.controls();
  EXPECT_FALSE(c.replayTimerOn || c.stopEnabled || c.replayShown);
  EXPECT_TRUE(c.resetEnabled);
  EXPECT_EQ(c, g.told.controls);
}

// The keyboard and the hints play only while the game takes moves.
TEST(Game, KeysAndHintMovesWaitForAGameThatTakesMoves) {
  Rig g;
  g.click(PointerButton::Left, 3, 0);
  g.game.stepPicked(MoveKind::Right);
  EXPECT_EQ(g.s.positions[11][1], 1);
  EXPECT_EQ(g.game.pickedType(), 11) << "a key step keeps the pick";
  EXPECT_EQ(g.game.makeMove(GameMove::step(11, MoveKind::Right)), MoveOutcome::Moved);
  g.game.reset();
  EXPECT_EQ(g.game.makeMove(GameMove::step(11, MoveKind::Right)), std::nullopt);
  g.game.stepPicked(MoveKind::Right);
  EXPECT_FALSE(g.game.undo());
  EXPECT_EQ(g.game.record().moveCount, 2);
}

// A full goal area offers the record files before the reset goes on; a save there leaves
// a record to replay, and the start stays hidden when it was.
TEST(Game, ASolvedBoardIsOfferedBeforeTheResetAndASaveThereOffersTheReplay) {
  Rig g;
  g.fillGoalArea();
  g.told.onOffer = [&] {
    EXPECT_EQ(g.game.mode(), Mode::Playing) << "the reset has not gone on yet";
    g.game.recordSaved();
  };
  g.game.reset();
  EXPECT_EQ(g.told.offers, 1);
  EXPECT_EQ(g.s.notSolved, 0);
  EXPECT_EQ(g.s.moveRecord[1], END_MARK);
  const ControlStates& c = g.game.controls();
  EXPECT_TRUE(c.replayShown && c.stopEnabled && c.startEnabled);
  EXPECT_FALSE(c.startShown);
}

// An accepted record readies its own replay from the first move, whatever the replay
// before had read.
TEST(Game, AnAcceptedRecordStartsItsReplayFromTheFirstMove) {
  Rig g;
  ASSERT_TRUE(g.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
  g.game.startReplay();
  g.game.tick();
  g.game.tick();
  ASSERT_EQ(g.game.replayPos(), 8);
  ASSERT_TRUE(g.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
  EXPECT_EQ(g.game.replayPos(), 0);
  EXPECT_EQ(g.game.mode(), Mode::Loaded);
  EXPECT_TRUE(g.game.controls().replayTimerOn) << "the replay under way goes on over the record";
}

TEST(Game, ThePuzzleChoiceTakesItsPuzzleAndTheIntervalIsTold) {
  Rig g;
  g.game.setPuzzleChoice(3);
  EXPECT_EQ(g.s.puzzleNo, 4);
  g.game.setPuzzleChoice(-1);
  EXPECT_EQ(g.s.puzzleNo, 4) << "clearing the choice takes nothing";
  EXPECT_EQ(g.told.controls.puzzleChoice, -1);
  g.game.reset();
  g.game.start();
  EXPECT_EQ(g.s.puzzleNo, 1) << "a start with no choice takes the first puzzle";
  EXPECT_EQ(g.game.controls().puzzleChoice, 0);
  g.game.setReplayInterval(1500);
  EXPECT_EQ(g.told.controls.replayIntervalMs, 1500);
  g.game.zoom();
  EXPECT_EQ(g.told.controls.zoomCaption, ZoomCaption::Reduce);
  g.game.zoom();
  EXPECT_EQ(g.told.controls.zoomCaption, ZoomCaption::Enlarge);
}

}  // namespace

namespace {

// Dragging a piece: each cell the pointer crosses into is one step, the same move a right
// click makes (counter, record, picture, undo), with the piece still picked.
TEST(GameDrag, EachCellCrossedIsTheStepARightClickMakes) {
  Rig dragged, clicked;
  dragged.game.press(PointerButton::Left, dragged.centre(0), dragged.centre(3));  // 11 at (3, 0)
  dragged.game.dragTo(dragged.centre(0) + 3, dragged.centre(3));                  // within the cell
  EXPECT_EQ(dragged.game.record().moveCount, 0);
  dragged.game.dragTo(dragged.centre(1), dragged.centre(3));
  EXPECT_EQ(dragged.game.pickedType(), 11) << "still picked while the button is held";
  dragged.game.dragTo(dragged.centre(2), dragged.centre(3));
  dragged.game.release(PointerButton::Left, dragged.centre(2), dragged.centre(3));
  clicked.step(3, 0, 3, 8);
  clicked.step(3, 1, 3, 8);

  EXPECT_EQ(dragged.game.record().moveCount, 2);
  EXPECT_EQ(dragged.s.positions[11][1], 2);
  EXPECT_EQ(dragged.game.recordLine(), clicked.game.recordLine());
  EXPECT_TRUE(dragged.surface == clicked.surface) << "the same picture";
  EXPECT_EQ(dragged.game.pickedType(), 11);
  EXPECT_TRUE(dragged.game.undo());
  EXPECT_EQ(dragged.s.positions[11][1], 1) << "one undo per step";
}

// A pointer that skipped cells steps through each; a refused step is told and the drag
// goes on from where the piece is.
TEST(GameDrag, SkippedCellsStepOneByOneAndARefusalLetsTheDragGoOn) {
  Rig g;
  g.game.press(PointerButton::Left, g.centre(0), g.centre(3));
  g.game.dragTo(g.centre(3), g.centre(3));
  EXPECT_EQ(g.s.positions[11][1], 3);
  EXPECT_EQ(g.game.record().moveCount, 3);

  g.told.attempts.clear();
  g.game.dragTo(g.centre(3), g.centre(2));  // up: row 2 is full above it
  ASSERT_EQ(g.told.attempts.size(), 1u);
  EXPECT_EQ(g.told.attempts[0].outcome, MoveOutcome::Blocked);
  EXPECT_EQ(g.game.record().moveCount, 3);
  g.game.dragTo(g.centre(4), g.centre(2));  // then right, from where the piece is
  EXPECT_EQ(g.s.positions[11][0], 3);
  EXPECT_EQ(g.s.positions[11][1], 4);
  EXPECT_EQ(g.game.record().moveCount, 4);
}

// No drag without a pick, after the release, or on a board that takes no moves; a press
// and release in one cell stay the click they were.
TEST(GameDrag, OnlyAPickedPieceOnAPlayableBoardIsDragged) {
  Rig g;
  g.game.press(PointerButton::Left, g.centre(8), g.centre(3));  // an empty cell
  g.game.dragTo(g.centre(7), g.centre(3));
  g.game.release(PointerButton::Left, g.centre(7), g.centre(3));
  g.game.press(PointerButton::Left, g.centre(0), g.centre(3));
  g.game.release(PointerButton::Left, g.centre(0), g.centre(3));
  EXPECT_EQ(g.game.pickedType(), 11) << "the click picked";
  g.game.dragTo(g.centre(1), g.centre(3));  // the button is up
  g.game.press(PointerButton::Right, g.centre(0), g.centre(3));
  g.game.dragTo(g.centre(1), g.centre(3));  // the right button does not drag
  EXPECT_EQ(g.game.record().moveCount, 0);

  g.game.press(PointerButton::Left, g.centre(0), g.centre(3));
  g.game.reset();
  g.game.dragTo(g.centre(1), g.centre(3));
  EXPECT_EQ(g.game.record().moveCount, 0);
}

}  // namespace

namespace {

// 新規作成 from any state leaves the game and every control as 画面初期 then パズル選択 of the
// same puzzle leave them; during a replay it does nothing.
TEST(GameNewGame, IsAResetAndAStartOfTheChosenPuzzleFromAnyState) {
  const std::function<void(Rig&)> states[] = {
      [](Rig& g) { g.step(3, 0, 3, 8); },  // a game under way
      [](Rig&) {},                         // right after start-up
      [](Rig& g) { ASSERT_TRUE(g.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt")); },
      [](Rig& g) {
        ASSERT_TRUE(g.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
        g.game.startReplay();
        while (g.game.tick()) {
        }
      },
      [](Rig& g) { g.game.reset(); },
  };
  int n = 0;
  for (const auto& reach : states) {
    SCOPED_TRACE(n++);
    Rig viaNew, viaButtons;
    reach(viaNew);
    reach(viaButtons);
    viaNew.game.newGame(3);
    viaButtons.game.reset();
    viaButtons.game.setPuzzleChoice(3);
    viaButtons.game.start();
    EXPECT_EQ(viaNew.told.offers, viaButtons.told.offers);
    EXPECT_EQ(viaNew.game.controls(), viaButtons.game.controls());
    EXPECT_EQ(viaNew.game.mode(), Mode::Playing);
    EXPECT_EQ(viaNew.s.puzzleNo, 4);
    EXPECT_EQ(viaNew.game.recordLine(), viaButtons.game.recordLine());
    EXPECT_TRUE(viaNew.surface == viaButtons.surface);
  }
  Rig replaying;
  ASSERT_TRUE(replaying.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
  replaying.game.startReplay();
  EXPECT_FALSE(replaying.game.newGameAllowed());
  replaying.game.newGame(3);
  EXPECT_EQ(replaying.game.mode(), Mode::Replaying);
}

// What leaving would lose: moves made since the start, the last save or an opened record.
TEST(GameNewGame, UnsavedMovesAreThoseSinceTheStartTheSaveOrTheOpen) {
  Rig g;
  EXPECT_FALSE(g.game.hasUnsavedMoves());
  g.step(3, 0, 3, 8);
  EXPECT_TRUE(g.game.hasUnsavedMoves());
  const std::string file = ::testing::TempDir() + "unsaved-moves.txt";
  g.game.saveRecord(file);
  EXPECT_FALSE(g.game.hasUnsavedMoves());
  EXPECT_TRUE(g.game.undo());
  EXPECT_FALSE(g.game.hasUnsavedMoves()) << "no move is left to lose";
  EXPECT_TRUE(g.game.redo());
  EXPECT_TRUE(g.game.hasUnsavedMoves());
  ASSERT_TRUE(g.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
  EXPECT_FALSE(g.game.hasUnsavedMoves());
  g.game.newGame(0);
  g.step(3, 0, 3, 8);
  EXPECT_TRUE(g.game.hasUnsavedMoves());
  g.game.start();
  EXPECT_FALSE(g.game.hasUnsavedMoves());
  std::remove(file.c_str());
}

}  // namespace

namespace {

// Legal moves of the game as it stands, made through the game, each a different one.
void playLegal(Rig& g, int count) {
  for (int k = 0; k < count; ++k) {
    const std::vector<GameMove> legal = g.game.moves().legalMoves();
    ASSERT_FALSE(legal.empty());
    ASSERT_EQ(g.game.makeMove(legal[static_cast<std::size_t>(k * 7) % legal.size()]), MoveOutcome::Moved);
  }
}

// A game kept on leaving comes back exactly: its record, position, counter, picture, the
// moves it can undo and those it can redo.
TEST(GameResume, BringsBackTheRecordThePositionAndTheWholeUndoHistory) {
  for (const int puzzle : {0, 2, 4}) {
    SCOPED_TRACE(puzzle);
    Rig left, back;
    left.game.newGame(puzzle);
    playLegal(left, 40);
    if (::testing::Test::HasFatalFailure()) return;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(left.game.undo());
    if (puzzle == 2) left.game.zoom();
    const std::optional<std::string> text = left.game.resumeText();
    ASSERT_TRUE(text);

    ASSERT_TRUE(back.game.resume(*text));
    EXPECT_EQ(back.game.recordLine(), left.game.recordLine());
    EXPECT_EQ(back.game.record().moveCount, 34);
    EXPECT_EQ(back.game.record().recordEnd, left.game.record().recordEnd);
    EXPECT_EQ(std::memcmp(back.s.board, left.s.board, sizeof back.s.board), 0);
    EXPECT_EQ(std::memcmp(back.s.positions, left.s.positions, sizeof back.s.positions), 0);
    EXPECT_EQ(back.s.scale, left.s.scale);
    EXPECT_TRUE(back.surface == left.surface) << "the same picture";
    EXPECT_EQ(back.game.controls(), left.game.controls());
    EXPECT_EQ(back.game.history().undoCount(), 34);
    EXPECT_EQ(back.game.resumeText(), text) << "kept again, the same";
    while (left.game.redo()) ASSERT_TRUE(back.game.redo());
    EXPECT_FALSE(back.game.redo());
    EXPECT_EQ(back.game.recordLine(), left.game.recordLine());
    EXPECT_TRUE(back.game.hasUnsavedMoves());
  }
}

// Nothing to keep: no moves, a solved board, a game that is not a game from a start.
TEST(GameResume, OnlyAnUnfinishedGameWithMovesIsKept) {
  Rig g;
  EXPECT_FALSE(g.game.resumeText());
  g.step(3, 0, 3, 8);
  EXPECT_TRUE(g.game.resumeText());
  ASSERT_TRUE(g.game.undo());
  EXPECT_FALSE(g.game.resumeText()) << "no move made";
  ASSERT_TRUE(g.game.redo());
  g.step(3, 1, 3, 0);  // and back: the pieces at their start, two moves made
  ASSERT_EQ(g.game.record().moveCount, 2);
  g.fillGoalArea();
  EXPECT_FALSE(g.game.resumeText()) << "solved";
  Rig loaded;
  loaded.step(3, 0, 3, 8);
  ASSERT_TRUE(loaded.game.openRecord(RECORDS_TEST_DATA "/solved-three-moves.txt"));
  EXPECT_FALSE(loaded.game.resumeText());
}

// A text that is no kept game, or whose moves do not give its record, brings back nothing:
// a new game of puzzle 1 is on the board.
TEST(GameResume, ATextThatIsNoKeptGameIsRefused) {
  Rig kept;
  kept.game.newGame(1);
  playLegal(kept, 5);
  if (::testing::Test::HasFatalFailure()) return;
  const std::string good = *kept.game.resumeText();
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  const std::string bad[] = {
      "",
      "talvo-puzzle resume 2\n",
      replaced("puzzle 2", "puzzle 7"),
      replaced("scale 1", "scale 3"),
      replaced("at 5", "at 6"),
      replaced("record 2 ", "record 3 "),
      replaced("moves ", "moves 99D "),
      replaced("moves ", "moves 11X "),
      replaced("moves ", "moves x "),
      good.substr(0, good.find("record")),
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 60));
    Rig g;
    g.step(3, 0, 3, 8);
    EXPECT_FALSE(g.game.resume(text));
    EXPECT_EQ(g.s.puzzleNo, 1);
    EXPECT_EQ(g.game.record().moveCount, 0);
    EXPECT_EQ(g.game.mode(), Mode::Playing);
  }
  Rig g;
  EXPECT_TRUE(g.game.resume(good));
}

}  // namespace

namespace {

// A solved game saved from the reset's record-files window leaves パズル選択 shown and
// enabled while its replay runs: a start then stops the replay, so no tick moves a piece of
// the new game.
TEST(Game, AStartDuringAReplayStopsTheReplay) {
  Rig g;
  g.game.reset();  // a second game: パズル選択 is shown from here on
  g.game.start();
  g.fillGoalArea();
  g.told.onOffer = [&] { g.game.recordSaved(); };
  g.game.reset();
  ASSERT_EQ(g.told.offers, 1);
  g.game.startReplay();
  ASSERT_TRUE(g.game.controls().replayTimerOn);
  ASSERT_TRUE(g.game.controls().newGameOffered()) << "the start button is there to press";
  g.game.start();
  EXPECT_FALSE(g.game.controls().replayTimerOn);
  EXPECT_FALSE(g.game.controls().stopEnabled);
  EXPECT_TRUE(g.game.controls().resetEnabled);
  EXPECT_TRUE(g.game.controls().boardEnabled);
  EXPECT_TRUE(g.game.takesMoves());
  g.step(3, 0, 3, 8);
  EXPECT_EQ(g.game.record().moveCount, 1);
  EXPECT_EQ(g.s.positions[11][1], 1);
}

// The puzzle the board shows: an opened record's only once it replays, a chosen puzzle only
// once it starts.
TEST(GameTest, TheShownPuzzleIsTheOneTheBoardDrew) {
  Rig g;
  EXPECT_EQ(g.game.shownPuzzle(), 1);
  g.game.newGame(1);
  EXPECT_EQ(g.game.shownPuzzle(), 2);
  const std::string file = testing::TempDir() + "shown-puzzle-2.txt";
  g.game.saveRecord(file);
  g.game.newGame(2);
  EXPECT_EQ(g.game.shownPuzzle(), 3);
  g.game.setPuzzleChoice(4);
  EXPECT_EQ(g.game.shownPuzzle(), 3) << "chosen, not started";
  g.game.setPuzzleChoice(2);
  ASSERT_TRUE(g.game.openRecord(file));
  EXPECT_EQ(g.game.state().puzzleNo, 2);
  EXPECT_EQ(g.game.shownPuzzle(), 3) << "the board still shows the game before";
  g.game.startReplay();
  EXPECT_EQ(g.game.shownPuzzle(), 2);
}

}  // namespace

namespace {

// A start not built in: puzzle 2's pieces in the order of puzzle 2's list, named apart.
talvo::records::PuzzleDescription ownPuzzle() { return {"own", builtInStart(2), 85}; }

// Its game played from its pieces: the restart, the replay and the kept game each start
// from them again, never from a catalogue entry.
TEST(OwnPuzzleGame, StartsFromItsPiecesAndComesBackToThemEachWay) {
  Rig r;
  const talvo::records::PuzzleDescription puzzle = ownPuzzle();
  ASSERT_TRUE(r.game.playPuzzle(puzzle));
  const auto atStart = [&] {
    for (const PieceAt& p : puzzle.pieces)
      if (r.game.pieceAt(p.type) != p) return false;
    return true;
  };
  EXPECT_EQ(r.game.puzzle(), NOT_BUILT_IN);
  EXPECT_TRUE(r.game.playsOwnPuzzle());
  EXPECT_EQ(r.game.mode(), Mode::Playing);
  EXPECT_EQ(r.game.controls().puzzleChoice, -1);
  EXPECT_TRUE(atStart());
  const std::vector<GameMove> legal = r.game.moves().legalMoves();
  ASSERT_FALSE(legal.empty());
  ASSERT_EQ(r.game.makeMove(legal.front()), MoveOutcome::Moved);
  EXPECT_FALSE(atStart());
  const GamePosition afterMove = r.game.position();

  // Kept and brought back in another game.
  const std::optional<std::string> kept = r.game.resumeText();
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(Game::resumeFacts(*kept)->name, "own");
  Rig other;
  ASSERT_TRUE(other.game.resume(*kept));
  EXPECT_TRUE(other.game.playsOwnPuzzle());
  EXPECT_EQ(*other.game.ownPuzzle(), puzzle);
  EXPECT_EQ(other.game.recordLine(), r.game.recordLine());

  // The replay starts from the pieces.
  r.game.startReplay();
  EXPECT_TRUE(atStart());
  while (r.game.tick()) {
  }
  EXPECT_EQ(r.game.position(), afterMove);

  // The restart too, once a game is on the board again.
  ASSERT_TRUE(r.game.playPuzzle(puzzle));
  ASSERT_EQ(r.game.makeMove(legal.front()), MoveOutcome::Moved);
  ASSERT_TRUE(r.game.canRestart());
  r.game.restart();
  EXPECT_TRUE(r.game.playsOwnPuzzle());
  EXPECT_EQ(r.game.record().moveCount, 0);
  EXPECT_TRUE(atStart());

  // One of the five taken lets the puzzle go.
  r.game.newGame(0);
  EXPECT_FALSE(r.game.playsOwnPuzzle());
  EXPECT_FALSE(r.game.ownPuzzle().has_value());
  EXPECT_EQ(r.game.puzzle(), 1);
}

TEST(OwnPuzzleGame, StartThatBreaksARuleIsRefused) {
  Rig r;
  talvo::records::PuzzleDescription broken = ownPuzzle();
  broken.pieces[1] = broken.pieces[0];  // two of one family, on one place
  EXPECT_FALSE(r.game.playPuzzle(broken));
  EXPECT_FALSE(r.game.playsOwnPuzzle());
  EXPECT_EQ(r.game.puzzle(), 1);
}

}  // namespace
