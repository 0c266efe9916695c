/*
 * Drives the move engine with pointer events and checks the picks, steps and turns that result. A
 * left press picks a piece, a right release asks for a one-cell step of the picked piece, and a
 * double click asks for a turn; an accepted move shows up in the puzzle state, the move record and
 * the fake view, which the tests compare with expected values built from the constant shape table.
 * Table-driven cases share one fixture per test, so their loops restart puzzle 1 before each case.
 * The last test feeds random gestures and checks after each one that board, piece origins and
 * record still agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "ModelTestSupport.h"
#include "model/MoveEngine.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

// row and col are the origin, the top left corner of the 4 by 4 mask, which need not be a filled
// cell of the piece.
struct Piece {
  int type, row, col;
};

// The main window's side of the engine, at one display scale.
class MoveEngineTest : public testing::TestWithParam<int> {
 protected:
  // The state has to be set to scale 1 origins before setScale, which acts only on a change: for
  // parameter 1 it leaves a scale 1 state as it is, for 2 it doubles the scale and refills the
  // origins.
  void SetUp() override {
    loadCatalogue(s);
    s.fillCellOrigins(20, 20);
    setScale(s, GetParam());
    startPuzzle(1);
  }

  // The qualified name is needed because this member hides the helper of the same name;
  // unqualified, the call would look for a three-argument member.
  void startPuzzle(int p) { talvo_test::startPuzzle(s, record, p); }

  // The empty box with the given pieces and nothing else in play.
  void boxWith(const std::vector<Piece>& pieces) {
    // The pieces are stamped on a local grid and the board is written last, so overlapping pieces
    // in a test table fail here instead of giving a corrupt board. The record is not touched: a
    // caller that made moves earlier must run startPuzzle first. Unused slots of activePieces stay
    // 0, and origins of types not in play keep their old values.
    Grid g = wallsOnly();
    for (int& a : s.activePieces) a = 0;
    int i = 0;
    for (const Piece& p : pieces) {
      ASSERT_TRUE(stamp(g, p.type, p.row, p.col));
      s.positions[p.type][0] = p.row;
      s.positions[p.type][1] = p.col;
      s.activePieces[i++] = p.type;
    }
    setBoard(s, g);
  }

  // Pixels at the middle of a cell, taken from the state's current cell size, so the same row and
  // column work at both scales.
  int x(int col) const { return pixelOfCol(s, col); }
  int y(int row) const { return pixelOfRow(s, row); }

  void press(PointerButton b, int row, int col) { engine.mouseDown(b, x(col), y(row)); }
  void release(PointerButton b, int row, int col) { engine.mouseUp(b, x(col), y(row)); }
  // A left click on a piece's first cell in its top row.
  void pick(int t) {
    // The mask's top left cell can be empty: type 18 has its origin at (6, 2) in puzzle 1 but its
    // first filled cell at (6, 3), so j becomes 1. The search needs a filled cell in the mask's
    // top row to stop.
    int j = 0;
    while (shapeTable[t][0][j] == 0) ++j;
    press(PointerButton::Left, s.positions[t][0], s.positions[t][1] + j);
    ASSERT_EQ(engine.pickedType(), t);
    release(PointerButton::Left, s.positions[t][0], s.positions[t][1] + j);
  }
  // The platform's order of events for a left double click.
  void doubleClick(int row, int col) {
    // The turn happens in dblClick, on the pick made by the first press. The second press then
    // picks whatever lies under the pointer after the turn, so a test that wants to see the pick
    // as dblClick leaves it must not use this helper.
    press(PointerButton::Left, row, col);
    release(PointerButton::Left, row, col);
    engine.dblClick();
    press(PointerButton::Left, row, col);
    release(PointerButton::Left, row, col);
  }

  // The parts of the state a move can change, copied so that they compare by value. positions is
  // flattened: type t has its row at index 2 * t and its column at 2 * t + 1.
  struct Snapshot {
    Grid board;
    std::vector<int> positions, active, moves;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() const {
    Snapshot n{boardOf(s), {}, {}, {}};
    for (auto& p : s.positions) n.positions.insert(n.positions.end(), {p[0], p[1]});
    n.active.assign(std::begin(s.activePieces), std::end(s.activePieces));
    n.moves.assign(std::begin(s.moveRecord), std::end(s.moveRecord));
    return n;
  }

  // Counts are compared with zero, not with values from `before`, so this fits only where no move
  // has been accepted since the record was started and the view is still empty.
  void expectNothingDone(const Snapshot& before) {
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(record.moveCount, 0);
    EXPECT_EQ(record.recordEnd, 0);
    EXPECT_EQ(view.shown, 0);
    EXPECT_TRUE(view.calls.empty());
  }

  // Members are built in the order declared, and each later one takes references to earlier ones,
  // so the state must stay first and the engine last.
  PuzzleState s;
  FakeView view{s};
  MoveRecord record{s, view};
  MoveEngine engine{s, record, view};
};

enum class Pixel { First, Mid, Last };

// With 20-pixel cells and k = 3, First gives 60, Mid 70 and Last 79; 80 would already belong to
// cell 4. The edges catch off-by-one errors that a middle pixel would hide.
int pixelIn(int cellSize, int k, Pixel at) {
  switch (at) {
    case Pixel::First:
      return cellSize * k;
    case Pixel::Mid:
      return cellSize * k + cellSize / 2;
    case Pixel::Last:
      return cellSize * (k + 1) - 1;
  }
  // Reached for no enumerator; it gives every path a return value.
  return 0;
}

// One press and the pick it should leave. wantType counts only when wantPicked is not 0; otherwise
// the expected pick is 0 whatever wantType holds.
struct PressCase {
  const char* name;
  bool pickedBefore;  // type 1 picked first
  PointerButton button;
  int kx;  // column of the picture's cell grid: 0 is the margin, 1..9 board columns 0..8, 10 the wall
  Pixel px;
  int ky;  // row likewise: 0 the margin, 1..8 board rows 0..7, 9 the wall row
  Pixel py;
  int wantPicked, wantType;
};

using B = PointerButton;
// A left press on a board cell without a piece drops the pick, and the dividing wall counts as
// such a cell. A press in the margin or on the outer walls, or with another button, leaves the
// pick alone. Grid cell (kx 3, ky 5) is board row 4, column 2, where puzzle 1 has type 15.
const PressCase pressCases[] = {
    {"piece picks", false, B::Left, 3, Pixel::Mid, 5, Pixel::Mid, 1, 15},
    {"piece picks another", true, B::Left, 3, Pixel::First, 5, Pixel::First, 1, 15},
    {"piece, last pixel of its cell", true, B::Left, 4, Pixel::Last, 6, Pixel::Last, 1, 15},
    {"first board pixel", false, B::Left, 1, Pixel::First, 1, Pixel::First, 1, 1},
    {"empty goal cell drops", true, B::Left, 6, Pixel::Mid, 1, Pixel::Mid, 0, 1},
    {"last board pixel, empty cell", true, B::Left, 9, Pixel::Last, 8, Pixel::Last, 0, 1},
    {"dividing wall drops", true, B::Left, 5, Pixel::Mid, 1, Pixel::Mid, 0, 1},
    {"empty opening drops", true, B::Left, 5, Pixel::Mid, 4, Pixel::Mid, 0, 1},
    {"left margin keeps", true, B::Left, 0, Pixel::Last, 3, Pixel::Mid, 1, 1},
    {"top margin keeps", true, B::Left, 2, Pixel::Mid, 0, Pixel::Last, 1, 1},
    {"wall column 9 keeps", true, B::Left, 10, Pixel::First, 2, Pixel::Mid, 1, 1},
    {"wall row 8 keeps", true, B::Left, 2, Pixel::Mid, 9, Pixel::First, 1, 1},
    {"margin picks nothing", false, B::Left, 0, Pixel::Mid, 0, Pixel::Mid, 0, 0},
    {"right press keeps", true, B::Right, 3, Pixel::Mid, 5, Pixel::Mid, 1, 1},
    {"middle press keeps", true, B::Middle, 3, Pixel::Mid, 5, Pixel::Mid, 1, 1},
    {"right press picks nothing", false, B::Right, 3, Pixel::Mid, 5, Pixel::Mid, 0, 0},
};

}  // namespace

TEST_P(MoveEngineTest, PressPicksTheTypeUnderThePointer) {
  const Snapshot start = snapshot();
  for (const PressCase& c : pressCases) {
    SCOPED_TRACE(c.name);
    // Each case starts unpicked, since the engine carries its pick over from the case before; the
    // press on (0, 0) then picks type 1 where the case asks for it.
    engine.dropPick();
    if (c.pickedBefore) press(B::Left, 0, 0);
    const int px = pixelIn(s.cellSize, c.kx, c.px);
    const int py = pixelIn(s.cellSize, c.ky, c.py);
    const bool onBoard = c.kx >= 1 && c.kx <= 9 && c.ky >= 1 && c.ky <= 8;
    EXPECT_EQ(engine.onBoard(px, py), onBoard);
    engine.mouseDown(c.button, px, py);
    // The pointer position is kept for every press, also with other buttons and off the board.
    EXPECT_EQ(engine.pointerX(), px);
    EXPECT_EQ(engine.pointerY(), py);
    EXPECT_EQ(engine.pickedType(), c.wantPicked ? c.wantType : 0);
    if (onBoard && c.button == B::Left) {
      EXPECT_EQ(engine.cellAt(px, py), (MoveEngine::Cell{c.ky - 1, c.kx - 1}));
    }
  }
  // Picking is the engine's own state: after all the presses the board, origins, pieces in play
  // and record are as at the start, and nothing was drawn.
  EXPECT_EQ(snapshot(), start);
  EXPECT_TRUE(view.calls.empty());
}

struct RefusedCase {
  const char* name;
  std::vector<Piece> pieces;  // empty: puzzle 1 as it starts
  int type, row, col;         // piece, then the cell right-clicked
};

// The clicked cell gives the direction, not the destination, and may lie on the piece itself. Type
// 11 at (0, 5) fills columns 5 to 8; a click on (0, 8) asks for a step right, which would put its
// end in wall column 9.
const RefusedCase refusedCases[] = {
    {"onto the right wall", {{11, 0, 5}}, 11, 0, 8},
    {"onto the right wall beside the opening", {{33, 3, 5}}, 33, 4, 7},
    {"onto the bottom wall", {{12, 4, 5}}, 12, 7, 5},
    {"onto the dividing wall", {{15, 0, 2}}, 15, 0, 3},
    {"from the opening up into the wall", {{22, 3, 4}}, 22, 0, 4},
    {"from the opening down into the wall", {{14, 3, 4}}, 14, 7, 4},
    {"onto another piece", {{15, 0, 0}, {22, 0, 2}}, 15, 0, 3},
    {"onto a piece in the opening", {{13, 3, 2}, {22, 3, 4}}, 13, 3, 8},
    {"down onto the piece below", {}, 9, 4, 0},
    {"right onto the wall at the start", {}, 18, 6, 8},
};

// The engine tries the step and finds a cell taken. That differs from a click that gives no
// direction, which keeps the pick.
TEST_P(MoveEngineTest, RefusedStepChangesNothingAndDropsThePick) {
  for (const RefusedCase& c : refusedCases) {
    SCOPED_TRACE(c.name);
    startPuzzle(1);
    if (!c.pieces.empty()) boxWith(c.pieces);
    view.calls.clear();
    const Snapshot before = snapshot();
    pick(c.type);
    release(B::Right, c.row, c.col);
    expectNothingDone(before);
    EXPECT_EQ(engine.pickedType(), 0);
    // Not picked any more: another right click does nothing either.
    release(B::Right, c.row, c.col);
    expectNothingDone(before);
  }
}

struct StepCase {
  const char* name;
  std::vector<Piece> pieces;  // empty: puzzle 1 as it starts
  int type, row, col;         // piece, then the cell right-clicked
  int newRow, newCol;
};

// However far away the click is, the piece moves one cell: type 13 at (7, 0), clicked at column 3,
// ends at column 1. The two leaning cases both click below the piece in its second column, but
// four rows under the origin means right and three rows means down.
const StepCase stepCases[] = {
    {"into the opening", {}, 11, 3, 6, 3, 1},
    {"far right in its row band: one cell", {{13, 7, 0}}, 13, 7, 3, 7, 1},
    {"through the opening", {{13, 3, 3}}, 13, 3, 8, 3, 4},
    {"out of the opening", {{22, 3, 4}}, 22, 3, 8, 3, 5},
    {"right from inside its rectangle", {{1, 2, 0}}, 1, 3, 2, 2, 1},
    {"down from below", {{1, 2, 0}}, 1, 5, 2, 3, 0},
    {"up", {{1, 2, 0}}, 1, 0, 0, 1, 0},
    {"left", {{15, 3, 6}}, 15, 4, 5, 3, 5},
    {"down its own column", {{12, 0, 8}}, 12, 7, 8, 1, 8},
    {"leaning piece right from below", {{5, 0, 0}}, 5, 4, 1, 0, 1},
    {"leaning piece down", {{7, 0, 0}}, 7, 3, 1, 1, 0},
};

TEST_P(MoveEngineTest, AcceptedStepMovesDrawsAndRecords) {
  for (const StepCase& c : stepCases) {
    SCOPED_TRACE(c.name);
    startPuzzle(1);
    if (!c.pieces.empty()) boxWith(c.pieces);
    view.calls.clear();
    view.shown = 0;
    const Snapshot before = snapshot();
    const int t = c.type;
    const int r0 = s.positions[t][0], c0 = s.positions[t][1];

    pick(t);
    release(B::Right, c.row, c.col);

    // The old cells are emptied before the new ones are stamped, because a one-cell step usually
    // overlaps the piece's old place and stamp reports any non-empty cell as a clash.
    Snapshot want = before;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (shapeTable[t][i][j] != 0) want.board[r0 + i][c0 + j] = 0;
    ASSERT_TRUE(stamp(want.board, t, c.newRow, c.newCol));
    want.positions[2 * t] = c.newRow;
    want.positions[2 * t + 1] = c.newCol;
    // Index 0 of the record holds the puzzle number, so the first move fills 1 to 4: row, column,
    // type, and 0 for a step. recordEnd is the index of the last value written, hence 4 after one
    // move.
    want.moves[1] = c.newRow;
    want.moves[2] = c.newCol;
    want.moves[3] = t;
    want.moves[4] = 0;
    EXPECT_EQ(snapshot(), want);
    EXPECT_EQ(record.moveCount, 1);
    EXPECT_EQ(record.recordEnd, 4);
    EXPECT_EQ(view.edit1, "1");
    // The erase must come first and at the old origin; drawn the other way round, it would wipe
    // the cells that both places share.
    EXPECT_EQ(view.calls,
              (std::vector<FakeView::Call>{{'E', t, r0, c0, 1}, {'D', t, c.newRow, c.newCol, 1}}));
    EXPECT_EQ(engine.pickedType(), 0);

    // Each step needs a new pick.
    release(B::Right, c.row, c.col);
    EXPECT_EQ(snapshot(), want);
    EXPECT_EQ(record.moveCount, 1);
  }
}

TEST_P(MoveEngineTest, ReleaseWithoutADirectionKeepsThePick) {
  boxWith({{1, 2, 0}});
  const Snapshot before = snapshot();
  pick(1);
  // Type 1 has its origin at (2, 0), so these clicks lie at offsets (0, 0), (3, 3) and (1, 1),
  // none of which names a direction.
  release(B::Right, 2, 0);                                        // on the origin
  release(B::Right, 5, 3);                                        // off a corner
  release(B::Right, 3, 1);                                        // inside, beside the left column
  release(B::Left, 2, 6);                                         // wrong button
  engine.mouseUp(B::Right, s.cellSize - 1, y(2));                 // margin
  engine.mouseUp(B::Right, s.boardRight - s.cellSize + 1, y(2));  // wall column
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_NE(engine.pickedType(), 0);
  // The distances must still be zero after the clicks above, so that the next release is judged on
  // its own offset alone.
  EXPECT_EQ(engine.rightDistance + engine.leftDistance + engine.downDistance + engine.upDistance, 0);

  release(B::Right, 2, 6);
  EXPECT_EQ(s.positions[1][0], 2);
  EXPECT_EQ(s.positions[1][1], 1);
  // The distance is the full six columns from the origin to the click, though the piece moved by
  // one.
  EXPECT_EQ(engine.rightDistance, 6);
  EXPECT_EQ(record.moveCount, 1);
}

TEST_P(MoveEngineTest, ReleaseWithNothingPickedDoesNothing) {
  const Snapshot before = snapshot();
  press(B::Left, 0, 5);  // empty cell
  release(B::Right, 3, 6);
  expectNothingDone(before);
}

TEST_P(MoveEngineTest, AcceptedTurnReplacesTheTypeInPlay) {
  // Puzzle 1 with the single cell moved out of the way of the angle piece.
  s.liftPiece(22);
  // Types 18 and 19 share the origin (6, 2). Type 18 leaves that cell empty, and the single cell
  // stands there at the start; type 19 fills it, so the turn would be refused without this move.
  // The origin is set by hand to match the board.
  s.putPiece(22, 0, 8);
  s.positions[22][0] = 0;
  s.positions[22][1] = 8;
  const Snapshot before = snapshot();

  doubleClick(7, 3);

  Snapshot want = before;
  // The turn empties (6, 3) and fills (6, 2); the other two cells just change type. The new type
  // takes over slot 7 of the pieces in play and the same origin, and the record's fourth value is
  // 1 for a turn.
  want.board[6][3] = 0;
  want.board[6][2] = want.board[7][2] = want.board[7][3] = 19;
  want.positions[2 * 19] = 6;
  want.positions[2 * 19 + 1] = 2;
  want.active[7] = 19;
  want.moves[1] = 6;
  want.moves[2] = 2;
  want.moves[3] = 19;
  want.moves[4] = 1;
  EXPECT_EQ(snapshot(), want);
  EXPECT_EQ(before.active[7], 18);
  // The type that left play keeps its old origin entry; whether a type is in play is told by
  // activePieces, not by positions.
  EXPECT_EQ(s.positions[18][0], 6);
  EXPECT_EQ(s.positions[18][1], 2);
  EXPECT_EQ(record.moveCount, 1);
  EXPECT_EQ(view.edit1, "1");
  EXPECT_EQ(view.calls, (std::vector<FakeView::Call>{{'E', 18, 6, 2, 1}, {'D', 19, 6, 2, 1}}));
  // The second press of the double click picked the turned piece again.
  EXPECT_EQ(engine.pickedType(), 19);

  // Three more turns bring it back to type 18.
  for (int k = 0; k < 3; ++k) {
    // The origin stays at (6, 2) through the turns, but the filled cells shift, so the cell to
    // click is looked up again each time.
    const int now = s.activePieces[7];
    int j = 0;
    while (shapeTable[now][0][j] == 0) ++j;
    doubleClick(6, 2 + j);
  }
  EXPECT_EQ(s.activePieces[7], 18);
  EXPECT_EQ(boardOf(s), before.board);
  EXPECT_EQ(record.moveCount, 4);
  // Move n occupies indices 4n - 3 to 4n, so the fourth turn is at 13 to 16, with its type at 15
  // and its flag at 16.
  EXPECT_EQ(s.moveRecord[15], 18);
  EXPECT_EQ(s.moveRecord[16], 1);
}

struct TurnCase {
  const char* name;
  std::vector<Piece> pieces;  // empty: puzzle 1 as it starts
  int row, col;               // the cell double-clicked
  bool turns;                 // false: does not turn at all; true: tried and refused
};

// A turn keeps the origin, so a piece can be refused for room to its right or below. The last
// three pieces have no turn at all, which the engine treats differently from a refusal.
const TurnCase refusedTurns[] = {
    {"four in a line on the bottom row", {{11, 7, 0}}, 7, 0, true},
    {"angle piece against the single cell", {}, 7, 3, true},
    {"five cells against the row below", {}, 0, 0, true},
    {"long piece against the right wall", {{12, 0, 8}}, 0, 8, true},
    {"square", {}, 4, 2, false},
    {"single cell", {}, 6, 2, false},
    {"single cell alone", {{22, 3, 4}}, 3, 4, false},
};

TEST_P(MoveEngineTest, RefusedOrImpossibleTurnChangesNothing) {
  for (const TurnCase& c : refusedTurns) {
    SCOPED_TRACE(c.name);
    startPuzzle(1);
    if (!c.pieces.empty()) boxWith(c.pieces);
    view.calls.clear();
    const Snapshot before = snapshot();
    press(B::Left, c.row, c.col);
    const int t = engine.pickedType();
    ASSERT_NE(t, 0);
    release(B::Left, c.row, c.col);
    // Sent without the second press of a real double click, which would pick the piece again and
    // hide whether the refused turn dropped it.
    engine.dblClick();
    expectNothingDone(before);
    // A refused turn drops the pick; a type that does not turn keeps it.
    EXPECT_EQ(engine.pickedType(), c.turns ? 0 : t);
  }
}

TEST_P(MoveEngineTest, DoubleClickNeedsAPickAndAFirstPressOnTheBoard) {
  const Snapshot before = snapshot();
  engine.dblClick();  // nothing picked yet
  expectNothingDone(before);

  press(B::Left, 6, 3);  // type 18 ...
  ASSERT_NE(engine.pickedType(), 0);
  // A margin press keeps the pick of type 18 but moves the pointer off the board. dblClick takes
  // no position, so it has to go by that last press and do nothing.
  engine.mouseDown(B::Left, s.cellSize / 2, y(6));  // ... then a press in the margin
  engine.dblClick();
  expectNothingDone(before);
  EXPECT_EQ(engine.pickedType(), 18);
}

namespace {

// Random gestures for the test below.
class RandomGestures {
 public:
  // The cell-based gestures come in as functions because the fixture's helpers are protected; the
  // state and engine are held by reference and must outlive this object.
  RandomGestures(unsigned seed, PuzzleState& s, MoveEngine& engine,
                 std::function<void(PointerButton, int, int)> press,
                 std::function<void(PointerButton, int, int)> release,
                 std::function<void(int, int)> doubleClick)
      : rng_(seed), s_(s), engine_(engine), press_(press), release_(release), doubleClick_(doubleClick) {}

  // One gesture: mostly aimed at a piece and a cell beside it, so that many steps and
  // turns are accepted; the rest anywhere, with any button. True when it may turn.
  bool next() {
    // The free cell and the aimed piece are drawn on each call, used or not. With a fixed seed the
    // whole sequence repeats, so a failure can be reproduced.
    const int row = below(8), col = below(9);
    const int aim = s_.activePieces[below(9)];
    const int r0 = s_.positions[aim][0], c0 = s_.positions[aim][1];
    const PieceExtent e = pieceExtent(aim);
    int j0 = 0;
    while (shapeTable[aim][0][j0] == 0) ++j0;
    // Of ten equal draws, five try a step, one a double click, one a press and one a right release
    // on a random cell, and two go anywhere.
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {
        press_(B::Left, r0, c0 + j0);
        const int side = below(4);
        // The target lies just outside the piece's rectangle: for type 11 at (3, 0), four wide and
        // one tall, below is (4, 0) and right is (3, 4).
        const int tr = side == 0 ? r0 + e.height : side == 1 ? r0 - 1 : r0;
        const int tc = side == 2 ? c0 + e.width : side == 3 ? c0 - 1 : c0;
        // A target outside the box gets no release, so the piece stays picked and a later gesture
        // may act on it.
        if (isGridOrigin(tr, tc)) release_(B::Right, tr, tc);
        return false;
      }
      case 5:
        doubleClick_(r0, c0 + j0);
        return true;
      case 6:
        press_(B::Left, row, col);
        return false;
      case 7:
        release_(B::Right, row, col);
        return false;
      default:
        return anywhere();
    }
  }

 private:
  // Gives 0 to n - 1; n must be above zero.
  int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  bool anywhere() {
    const B b = static_cast<B>(below(3));
    // Runs from one cell left of pixel 0 to two cells past the board's right edge, so negative
    // positions, margins and walls all occur.
    const int px = below(s_.boardRight + 3 * s_.cellSize) - s_.cellSize;
    const int py = below(s_.boardBottom + 3 * s_.cellSize) - s_.cellSize;
    switch (below(3)) {
      case 0:
        engine_.mouseDown(b, px, py);
        return false;
      case 1:
        engine_.mouseUp(b, px, py);
        return false;
      default:
        engine_.dblClick();
        return true;
    }
  }

  std::mt19937 rng_;
  PuzzleState& s_;
  MoveEngine& engine_;
  std::function<void(PointerButton, int, int)> press_, release_;
  std::function<void(int, int)> doubleClick_;
};

// The walls stand, the padding is empty, and every piece in play holds exactly the
// cells of its mask at its origin.
void expectGridConsistent(const PuzzleState& s) {
  const Grid walls = wallsOnly();
  int pieceCells = 0;
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) {
      // Rows 9 and 10 and columns 10 and 11 are padding: a 4 by 4 mask at the last origin, (7, 8),
      // reaches row 10 and column 11 and still fits in the array.
      if (r > 8 || c > 9) {
        ASSERT_EQ(s.board[r][c], 0) << r << "," << c;
      } else if (walls[r][c] == WALL) {
        ASSERT_EQ(s.board[r][c], WALL);
      } else if (s.board[r][c] != 0) {
        ++pieceCells;
      }
    }
  // The start layouts fill the eight rows by four columns left of the dividing wall, and neither a
  // step nor a turn changes a piece's cell count.
  ASSERT_EQ(pieceCells, 32);
  for (int t : s.activePieces) {
    const int r0 = s.positions[t][0], c0 = s.positions[t][1];
    ASSERT_TRUE(isGridOrigin(r0, c0));
    int cells = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (shapeTable[t][i][j] != 0) {
          ASSERT_EQ(s.board[r0 + i][c0 + j], t);
          ++cells;
        }
    // The mask check above finds missing cells; counting the type over the whole board finds stray
    // ones left behind by a move.
    int onBoard = 0;
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 10; ++c) onBoard += s.board[r][c] == t;
    ASSERT_EQ(onBoard, cells) << "type " << t;
  }
}

}  // namespace

TEST_P(MoveEngineTest, RandomGesturesKeepTheGridConsistent) {
  // Adding the scale to the seed gives each scale its own sequence, which then runs on from puzzle
  // to puzzle.
  RandomGestures gestures(
      20240601u + static_cast<unsigned>(GetParam()), s, engine, [&](B b, int r, int c) { press(b, r, c); },
      [&](B b, int r, int c) { release(b, r, c); }, [&](int r, int c) { doubleClick(r, c); });
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    SCOPED_TRACE(p);
    startPuzzle(p);
    int turnsAccepted = 0;
    for (int step = 0; step < 6000; ++step) {
      const int before = record.moveCount;
      const bool turn = gestures.next();
      // A fatal assertion in the helper ends just the helper; this wrapper makes it stop the test
      // at the first gesture that breaks the grid.
      ASSERT_NO_FATAL_FAILURE(expectGridConsistent(s));
      ASSERT_GE(record.moveCount - before, 0);
      ASSERT_LE(record.moveCount - before, 1);
      // The count goes on past 151 moves, but the record stops growing there, with recordEnd held
      // at 604.
      ASSERT_EQ(record.recordEnd, 4 * std::min(record.moveCount, 151));
      if (record.moveCount != before && record.moveCount <= 151) {
        // Points at the latest entry: index 1 for the first move, 601 for move 151. Later moves
        // have no entry, hence the limit in the condition above.
        const int* m = &s.moveRecord[4 * record.moveCount - 3];
        const int t = m[2];
        ASSERT_EQ(m[0], s.positions[t][0]);
        ASSERT_EQ(m[1], s.positions[t][1]);
        // The flag must match the kind of gesture: steps come from releases and turns from double
        // clicks, never the reverse.
        ASSERT_EQ(m[3], turn ? 1 : 0);
        turnsAccepted += turn;
        ASSERT_NE(std::find(std::begin(s.activePieces), std::end(s.activePieces), t),
                  std::end(s.activePieces));
      }
    }
    EXPECT_GT(record.moveCount, 151) << "too few accepted moves to cover the record's end";
    EXPECT_GT(turnsAccepted, 0);
    // The first index after the last entry, 601 to 604, must stay untouched although more moves
    // than that were made.
    EXPECT_EQ(s.moveRecord[605], 0);
  }
}

// Runs every test of the fixture at both display scales, since the engine works from pixels; the
// name function labels them Scale1 and Scale2.
INSTANTIATE_TEST_SUITE_P(Scales, MoveEngineTest, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) {
                           return "Scale" + std::to_string(i.param);
                         });
