// The checks the fuzz targets rely on accept every sound state and report each kind
// of broken one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "fuzz/PlayInvariants.h"
#include "model/MoveEngine.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/SilentView.h"

using namespace talvo::fuzz;

using namespace talvo::model;

namespace {

// A puzzle at its start with the catalogue loaded and the record of a fresh game.
struct Game {
  std::unique_ptr<PuzzleState> owned = std::make_unique<PuzzleState>(0);
  // The members build in the order they are declared: `s` refers into `owned`, the record takes
  // `s` and `view`, and the engine takes all three. Reordering them would hand a constructor
  // something not yet built.
  PuzzleState& s = *owned;
  SilentView view;
  MoveRecord record{s, view};
  MoveEngine engine{s, record, view};

  // The broken cases below name cells and slots of puzzle 1, so they rely on this default.
  explicit Game(int puzzle = 1) {
    // `loadPuzzle` is passed no number here, so the state must hold it before the call.
    s.puzzleNo = puzzle;
    loadPuzzle(s);
    loadShapes(s);
    loadRotateNext(s);
    loadRotatePrev(s);
    s.fillCellOrigins(20, 20);
    // Entry 0 of a record is its puzzle number; `checkRecordCounters` compares it with the puzzle
    // it is given.
    s.moveRecord[0] = puzzle;
  }
  // Pointer position of the centre of a cell at scale 1.
  static int x(int col) { return 30 + 20 * col; }
  // The grid starts 20 pixels in and half a cell is 10, so row 3 gives 30 + 60 = 90. This must
  // agree with the `fillCellOrigins(20, 20)` call above.
  static int y(int row) { return 30 + 20 * row; }
  // The left click picks the piece under it and the right click names a direction, not a distance:
  // a pick at (3, 0) and a right click at (3, 8) move type 11 by one cell.
  void rightClickAfterPick(int pickRow, int pickCol, int row, int col) {
    engine.mouseDown(PointerButton::Left, x(pickCol), y(pickRow));
    engine.mouseUp(PointerButton::Left, x(pickCol), y(pickRow));
    engine.mouseDown(PointerButton::Right, x(col), y(row));
    engine.mouseUp(PointerButton::Right, x(col), y(row));
  }
};

TEST(CheckBoard, EveryPuzzleStartIsSound) {
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    Game g(p);
    EXPECT_EQ(checkBoard(g.s), "") << "puzzle " << p;
    EXPECT_EQ(checkRecordCounters(g.s, g.record, 0, p), "") << "puzzle " << p;
  }
}

// One way to damage a sound state, and the text its report must contain.
struct Breakage {
  const char* name;
  std::function<void(PuzzleState&)> breakIt;
  const char* reported;  // a part of the message
};

TEST(CheckBoard, ReportsEveryKindOfBrokenBoard) {
  const Breakage cases[] = {
      {"lift from a wrong origin",
       [](PuzzleState& s) {
         // Type 11 lies at (3, 0); lifting it from (3, 1) leaves one of its cells
         // behind and puts another into the opening.
         s.positions[11][1] = 1;
         s.liftPiece(11);
         // Putting the origin back leaves only the board wrong. Type 11 is four cells wide, so row
         // 3 now holds it in columns 0 and 4 and nowhere between.
         s.positions[11][1] = 0;
       },
       "piece 11"},
      {"piece stored off its cells", [](PuzzleState& s) { s.positions[13][1] = 1; }, "piece 13 at (4, 1)"},
      {"origin off the box",
       [](PuzzleState& s) {
         s.board[6][2] = 0;
         // Index 0 is the row and index 1 the column; the column stays 2, which gives the (-1, 2)
         // in the expected report.
         s.positions[22][0] = -1;
       },
       "origin at (-1, 2)"},
      {"a cell outside the box written", [](PuzzleState& s) { s.board[9][3] = 5; },
       "outside the box holds 5"},
      {"a cell of column 11 written", [](PuzzleState& s) { s.board[2][11] = 1; }, "outside the box holds 1"},
      {"a wall cell cleared", [](PuzzleState& s) { s.board[8][0] = 0; }, "wall cell (8, 0)"},
      {"the dividing wall cleared", [](PuzzleState& s) { s.board[5][4] = 0; }, "wall cell (5, 4)"},
      {"a type that is not in play", [](PuzzleState& s) { s.board[0][5] = 30; }, "no piece in play"},
      {"an extra cell of a piece", [](PuzzleState& s) { s.board[0][6] = 9; }, "piece 9"},
      {"two pieces of one family", [](PuzzleState& s) { s.activePieces[1] = 2; }, "one turn family"},
      {"no piece type in activePieces", [](PuzzleState& s) { s.activePieces[4] = 0; }, "activePieces[4] = 0"},
  };
  for (const Breakage& c : cases) {
    // Each case gets a fresh game, so a report cannot come from an earlier breakage.
    Game g;
    c.breakIt(g.s);
    const std::string report = checkBoard(g.s);
    EXPECT_NE(report.find(c.reported), std::string::npos) << c.name << ": got \"" << report << "\"";
  }
}

TEST(CheckCatalogue, ReportsAChangedMaskOrTurnTable) {
  const Breakage cases[] = {
      {"a changed mask", [](PuzzleState& s) { s.shapes[3][0][0] = 3; }, "shapes"},
      {"a changed turn table", [](PuzzleState& s) { s.rotateNext[9] = 11; }, "rotateNext"},
      {"a changed reverse turn table", [](PuzzleState& s) { s.rotatePrev[30] = 31; }, "rotatePrev"},
  };
  // The temporary game lives until the end of the full expression, so the reference to its state
  // holds for the whole call.
  EXPECT_EQ(checkCatalogue(Game().s), "");
  for (const Breakage& c : cases) {
    Game g;
    c.breakIt(g.s);
    const std::string report = checkCatalogue(g.s);
    EXPECT_NE(report.find(c.reported), std::string::npos) << c.name << ": got \"" << report << "\"";
  }
}

TEST(CheckRecordCounters, ReportsCountersThatDisagreeWithPlay) {
  struct Case {
    const char* name;
    // Takes the whole game, unlike `Breakage`, because the counters are in the `MoveRecord` and
    // not in the `PuzzleState`.
    std::function<void(Game&)> breakIt;
    const char* reported;
  };
  const Case cases[] = {
      {"moveCount ahead", [](Game& g) { g.record.moveCount = 2; }, "moveCount 2 after 1"},
      {"recordEnd off by one", [](Game& g) { g.record.recordEnd = 5; }, "recordEnd 5 after 1"},
      {"puzzle number overwritten", [](Game& g) { g.s.moveRecord[0] = 3; }, "moveRecord[0] = 3"},
      {"stray entry after the last move", [](Game& g) { g.s.moveRecord[700] = 1; }, "moveRecord[700] = 1"},
      {"not an end mark after the last move", [](Game& g) { g.s.moveRecord[5] = 4; }, "moveRecord[5] = 4"},
  };
  for (const Case& c : cases) {
    Game g;
    g.rightClickAfterPick(3, 0, 3, 8);  // type 11 one cell right
    ASSERT_EQ(g.record.moveCount, 1) << c.name;
    // The state must pass before it is broken, or the report below could have another cause. One
    // move fills entries 1 to 4, so `recordEnd` is 4 and entry 5 is the first one after it.
    ASSERT_EQ(checkRecordCounters(g.s, g.record, 1, 1), "") << c.name;
    c.breakIt(g);
    const std::string report = checkRecordCounters(g.s, g.record, 1, 1);
    EXPECT_NE(report.find(c.reported), std::string::npos) << c.name << ": got \"" << report << "\"";
  }
}

TEST(CheckRecordCounters, AnEndMarkAfterTheLastMoveAndMovesBeyond151AreSound) {
  Game g;
  g.record.moveCount = 200;
  // Only 151 moves of four entries fit, so `recordEnd` stops at 4 * 151 = 604 while `moveCount`
  // goes on to 200. The end mark then sits at 605.
  g.record.recordEnd = 604;
  g.s.moveRecord[605] = END_MARK;
  EXPECT_EQ(checkRecordCounters(g.s, g.record, 200, 1), "");
  // The same state fails when the caller has counted 150 moves: `moveCount` is held to the number
  // passed in.
  EXPECT_NE(checkRecordCounters(g.s, g.record, 150, 1), "");
}

TEST(CheckGesture, AStepATurnAndARefusalAreSound) {
  Game g;
  // `checkGesture` judges the difference between a snapshot and the present state as a single
  // gesture, so a new snapshot is needed before each gesture checked.
  PlaySnapshot before = PlaySnapshot::of(g.s, g.record);
  g.rightClickAfterPick(3, 0, 3, 8);  // 11 steps right into the opening
  GestureCheck c = checkGesture(before, g.s, g.record);
  EXPECT_EQ(c.failure, "");
  EXPECT_EQ(c.change, PlayChange::Step);

  before = PlaySnapshot::of(g.s, g.record);
  g.rightClickAfterPick(4, 2, 4, 8);  // 15 cannot go right: the wall at (5, 4)
  c = checkGesture(before, g.s, g.record);
  EXPECT_EQ(c.failure, "");
  EXPECT_EQ(c.change, PlayChange::None);

  // 11 on through the opening to (3, 5), 13 up into the row it left, then 13 turns
  // into 14 there.
  for (int col = 1; col <= 4; ++col) g.rightClickAfterPick(3, col, 3, 8);
  ASSERT_EQ(g.s.positions[11][1], 5);
  // The right click at (0, 0) lies above type 13 and asks for a step up; row 3 is free there only
  // because 11 has moved to columns 5 to 8.
  g.rightClickAfterPick(4, 0, 0, 0);
  ASSERT_EQ(g.s.positions[13][0], 3);
  before = PlaySnapshot::of(g.s, g.record);
  g.engine.mouseDown(PointerButton::Left, Game::x(0), Game::y(3));
  g.engine.mouseUp(PointerButton::Left, Game::x(0), Game::y(3));
  g.engine.dblClick();
  c = checkGesture(before, g.s, g.record);
  EXPECT_EQ(c.failure, "");
  EXPECT_EQ(c.change, PlayChange::Turn);
  // A turn changes the piece's type, so its slot in `activePieces` has to follow from 13 to 14.
  EXPECT_EQ(g.s.activePieces[4], 14);
  EXPECT_EQ(checkBoard(g.s), "");
  // Five steps of 11, one step of 13 and one turn make 7; the refused step of 15 is not counted.
  EXPECT_EQ(checkRecordCounters(g.s, g.record, 7, 1), "");
}

TEST(CheckGesture, ReportsEveryKindOfBadMove) {
  struct Case {
    const char* name;
    std::function<void(Game&)> play;
    const char* reported;
  };
  const Case cases[] = {
      {"lift from a wrong origin",
       [](Game& g) {
         // What a refused release does when the stored origin of type 11 is (3, 1)
         // while its cells start at (3, 0): lift there and put it back there.
         g.s.positions[11][1] = 1;
         g.s.liftPiece(11);
         g.s.putPiece(11, 3, 1);
         // With the origin restored, only the board differs from the snapshot: row 3 holds 11 in
         // columns 0 to 4, five cells instead of four.
         g.s.positions[11][1] = 0;
       },
       "cells changed without a piece moving"},
      {"a move not counted",
       [](Game& g) {
         g.rightClickAfterPick(3, 0, 3, 8);
         // The piece has moved but the count is back at 0, hence "from 0 to 0" in the report.
         g.record.moveCount -= 1;
       },
       "moveCount from 0 to 0"},
      {"a move recorded wrongly",
       [](Game& g) {
         g.rightClickAfterPick(3, 0, 3, 8);
         // A move's entries are row, column, type and flag, so entry 2 is the column of the first
         // move; 11 was never at column 7.
         g.s.moveRecord[2] = 7;
       },
       "moveRecord[2] = 7"},
      {"a move of two cells",
       [](Game& g) {
         g.s.liftPiece(11);
         g.s.putPiece(11, 3, 2);
         // Board and origin agree on the new place, so it is the distance from the snapshot that
         // gives this move away.
         g.s.positions[11][1] = 2;
       },
       "not one cell"},
      {"a refused move that counts",
       [](Game& g) {
         g.rightClickAfterPick(4, 2, 4, 8);
         g.record.moveCount += 1;
       },
       "moveCount went from 0 to 1"},
      {"a refused move that moves the stored origin",
       [](Game& g) {
         g.rightClickAfterPick(4, 2, 4, 8);
         // The cells of 15 stay where they are; a refusal must leave the stored origin alone too.
         g.s.positions[15][1] = 3;
       },
       "positions[15] changed"},
      {"a turn into a type of another family",
       [](Game& g) {
         // Only the board changes and `activePieces` still names 9, so the check has to recognise
         // the turn from the cells.
         for (int c = 0; c < 3; ++c) g.s.board[2][c] = 12;  // type 9's cells
       },
       "type 9 turned into 12"},
  };
  for (const Case& c : cases) {
    Game g;
    const PlaySnapshot before = PlaySnapshot::of(g.s, g.record);
    c.play(g);
    const GestureCheck check = checkGesture(before, g.s, g.record);
    EXPECT_NE(check.failure.find(c.reported), std::string::npos)
        << c.name << ": got \"" << check.failure << "\"";
  }
}

TEST(CheckGameUnchanged, ReportsAnyChangeOfTheGame) {
  Game g;
  const PlaySnapshot before = PlaySnapshot::of(g.s, g.record);
  EXPECT_EQ(checkGameUnchanged(before, g.s), "");
  g.s.positions[30][0] = 1;  // not in play, yet part of the game
  EXPECT_NE(checkGameUnchanged(before, g.s).find("positions[30]"), std::string::npos);
  // Each change is undone before the next, so that every report can be put down to one field.
  g.s.positions[30][0] = 0;
  g.s.activePieces[3] = 12;
  EXPECT_NE(checkGameUnchanged(before, g.s).find("activePieces[3]"), std::string::npos);
  g.s.activePieces[3] = 11;
  g.s.board[0][6] = 1;
  EXPECT_NE(checkGameUnchanged(before, g.s).find("board(0, 6)"), std::string::npos);
}

}  // namespace
