/*
 * Drives a game session one event at a time and compares the state before and after with what the
 * rules allow. A pointer handler notes whether the event slips past a disabled board, takes a
 * snapshot, forwards the event, then judges the change and after it the state as a whole. The move
 * count and puzzle number kept here are expectations the record is checked against, so start-up
 * has to come first and a new game sets them again. Once a failure is held, the handlers other
 * than start-up return without touching the session.
 */
#include "fuzz/CheckedGame.h"

#include <cstring>

#include "model/PuzzleCatalogue.h"

namespace talvo::fuzz {

using namespace talvo::model;

namespace {

const char* buttonName(PointerButton b) {
  switch (b) {
    case PointerButton::Left:
      return "Left";
    case PointerButton::Right:
      return "Right";
    case PointerButton::Middle:
      return "Middle";
  }
  return "?";
}

// The pixel geometry at a display scale: cells of 20 or 40 pixels, the picture 11
// cells wide and 10 tall, and extents of one to four cells, each a pixel short.
struct Geometry {
  int cellSize, boardRight, boardTop, boardBottom, extent[MASK_SIZE];
};
constexpr Geometry geometryAt(int scale) {
  const int cs = CELL_PIXELS * scale;
  // At scale 1, with cells of 20 pixels, this gives right edge 219, top 20, bottom 199 and extents
  // 19, 39, 59 and 79.
  return {
      cs, PICTURE_COLUMNS * cs - 1, cs, PICTURE_ROWS * cs - 1, {cs - 1, 2 * cs - 1, 3 * cs - 1, 4 * cs - 1}};
}

std::string checkGeometry(const PuzzleState& s) {
  if (s.scale != 1 && s.scale != MAX_SCALE) return "scale is " + std::to_string(s.scale);
  const Geometry g = geometryAt(s.scale);
  const int step = g.cellSize;
  if (s.cellSize != g.cellSize || s.boardRight != g.boardRight || s.boardTop != g.boardTop ||
      s.boardBottom != g.boardBottom || s.extent1 != g.extent[0] || s.extent2 != g.extent[1] ||
      s.extent3 != g.extent[2] || s.extent4 != g.extent[3] || s.zoomStep != 2)
    return "the geometry is not that of scale " + std::to_string(s.scale);
  // The box begins one cell in from the picture's edge, hence the extra step: with 20-pixel cells,
  // column 3 starts at x = 80.
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < BOX_COLUMNS; ++c)
      if (s.cellX[r][c] != step + step * c || s.cellY[r][c] != step + step * r)
        return "cellX/cellY disagree with scale " + std::to_string(s.scale);
  return {};
}

// The board as puzzle p starts, as loadPuzzle leaves it.
std::string checkPuzzleStart(const PuzzleState& s, int p) {
  // A number outside the catalogue has no start to compare with, and must not index the tables
  // below.
  if (!isPuzzleNo(p)) return {};
  for (int r = 0; r < LAYOUT_ROWS; ++r)
    for (int c = 0; c < LAYOUT_COLUMNS; ++c)
      if (s.board[r][c] != layoutTable[p][r][c])
        return "board(" + std::to_string(r) + ", " + std::to_string(c) + ") is not puzzle " +
               std::to_string(p) + "'s start";
  if (std::memcmp(s.activePieces, pieceListTable[p], sizeof s.activePieces) != 0)
    return "activePieces are not puzzle " + std::to_string(p) + "'s";
  if (std::memcmp(s.positions, startPositionTable[p], sizeof s.positions) != 0)
    return "positions are not puzzle " + std::to_string(p) + "'s start";
  return {};
}

}  // namespace

void CheckedGame::fail(const std::string& after, const std::string& why) {
  // Later failures are often consequences of the first, so only the first is kept.
  if (failure.empty()) failure = "after " + after + ": " + why;
}

bool CheckedGame::frozen() const {
  using talvo::game::Mode;
  const Mode m = g_.game().mode();
  // A reset freezes the game only when the record did not come from play; after resetting a played
  // game the record is still checked against the counts kept here.
  return m == Mode::Loaded || m == Mode::Replaying || m == Mode::Replayed ||
         (m == Mode::Reset && !g_.recordFromPlay);
}

std::string CheckedGame::currentFailure() const {
  const PuzzleState& s = g_.state();
  if (std::string e = checkGeometry(s); !e.empty()) return e;
  // The geometry above is judged in every mode. The board and record rules hold only for a game
  // reached by ordinary play, so they are skipped here.
  if (frozen() || unguarded) return {};
  if (std::string e = checkBoard(s); !e.empty()) return e;
  if (!g_.recordFromPlay) return {};
  // Compares the session's counters with the count and puzzle number kept by this class, which the
  // session cannot alter.
  if (std::string e = checkRecordCounters(s, g_.record(), acceptedMoves, recordPuzzle); !e.empty()) return e;
  if (g_.shownCount != g_.record().moveCount)
    return "Edit1 shows " + std::to_string(g_.shownCount) + " for moveCount " +
           std::to_string(g_.record().moveCount);
  return {};
}

void CheckedGame::checkNow(const std::string& after) {
  if (!ok()) return;
  if (std::string e = currentFailure(); !e.empty()) return fail(after, e);
  // Nothing writes the catalogue after start-up; checked here rather than after
  // every event, which would double the time of a run.
  if (std::string e = checkCatalogue(g_.state()); !e.empty()) fail(after, e);
}

void CheckedGame::afterBoardEvent(const char* what, int x, int y, const PlaySnapshot& before) {
  afterBoardEvent(std::string(what) + "(" + std::to_string(x) + ", " + std::to_string(y) + ")", before);
}

void CheckedGame::afterBoardEvent(const std::string& name, const PlaySnapshot& before) {
  if (!ok()) return;
  const PuzzleState& s = g_.state();
  // The mode is read after the event. In a frozen game the snapshot comparison is the whole check,
  // and no move is counted.
  if (frozen()) {
    if (std::string e = checkGameUnchanged(before, s); !e.empty())
      return fail(name, "a board event after a replay changed the game: " + e);
    return;
  }
  if (!unguarded && g_.recordFromPlay) {
    const GestureCheck g = checkGesture(before, s, g_.record());
    if (!g.failure.empty()) return fail(name, g.failure);
    // A gesture that changed the game must also have dropped the pick, so type 0 is expected here.
    if (g.change != PlayChange::None && g_.game().gestures().pickedType() != 0)
      return fail(name, "piece " + std::to_string(g_.game().gestures().pickedType()) +
                            " is still picked after its move");
    // Counted before currentFailure runs, because that compares the record with this number: after
    // a fourth move it must already be 4.
    if (g.change != PlayChange::None) ++acceptedMoves;
  }
  if (std::string e = currentFailure(); !e.empty()) fail(name, e);
}

void CheckedGame::beforeBoardEvent() {
  // Must run before the event, while the controls still show what the event met. The flag stays
  // set until the next start-up; start() does not clear it. Frozen games are exempt because they
  // are held to the stricter rule of no change at all.
  if (g_.ignoreEnabled && !g_.controls().boardEnabled && !frozen()) unguarded = true;
}

void CheckedGame::startUp() {
  g_.startUp();
  // Resets the expectations to a fresh game on puzzle 1 before the first check uses them. A
  // failure already held is not cleared.
  unguarded = false;
  acceptedMoves = 0;
  recordPuzzle = 1;
  checkNow("start-up");
  if (std::string e = checkPuzzleStart(g_.state(), 1); !e.empty()) fail("start-up", e);
}

void CheckedGame::mouseDown(PointerButton b, int x, int y) {
  if (!ok()) return;
  beforeBoardEvent();
  const PlaySnapshot before = PlaySnapshot::of(g_.state(), g_.record());
  const PuzzleState& s = g_.state();
  // Read before the press, since a press that picks nothing new has to leave this value standing.
  const int wasPicked = g_.game().gestures().pickedType();
  const bool delivered = g_.ignoreEnabled || g_.controls().boardEnabled;
  g_.mouseDown(b, x, y);
  afterBoardEvent(b == PointerButton::Left    ? "left press"
                  : b == PointerButton::Right ? "right press"
                                              : "middle press",
                  x, y, before);
  if (!ok() || !delivered || frozen() || unguarded) return;
  // The pick: a left press on a cell of the box picks what stands there, anything
  // else keeps the earlier pick.
  const int cs = s.cellSize;
  // The bounds are inclusive and needed before dividing: with 20-pixel cells, x = 5 gives (5 - 20)
  // / 20, which truncates to 0 and would pass for column 0.
  const bool onBoard = x >= cs && x <= (1 + BOX_COLUMNS) * cs - 1 && y >= cs && y <= (1 + BOX_ROWS) * cs - 1;
  int expectPicked = wasPicked;
  if (onBoard && b == PointerButton::Left) {
    // With 20-pixel cells, a press at (65, 47) reads row (47 - 20) / 20 = 1 and column (65 - 20) /
    // 20 = 2. A cell without a piece clears the pick to 0.
    const int v = s.board[(y - cs) / cs][(x - cs) / cs];
    expectPicked = isPieceType(v) ? v : 0;
  }
  if (const int picked = g_.game().gestures().pickedType(); picked != expectPicked)
    fail(std::string(buttonName(b)) + " press(" + std::to_string(x) + ", " + std::to_string(y) + ")",
         "picked type " + std::to_string(picked) + ", expected " + std::to_string(expectPicked));
}

void CheckedGame::mouseUp(PointerButton b, int x, int y) {
  if (!ok()) return;
  beforeBoardEvent();
  const PlaySnapshot before = PlaySnapshot::of(g_.state(), g_.record());
  g_.mouseUp(b, x, y);
  afterBoardEvent(b == PointerButton::Left    ? "left release"
                  : b == PointerButton::Right ? "right release"
                                              : "middle release",
                  x, y, before);
}

void CheckedGame::click() {
  if (!ok()) return;
  beforeBoardEvent();
  const PlaySnapshot before = PlaySnapshot::of(g_.state(), g_.record());
  g_.click();
  afterBoardEvent("click", 0, 0, before);
}

void CheckedGame::dblClick() {
  if (!ok()) return;
  beforeBoardEvent();
  const PlaySnapshot before = PlaySnapshot::of(g_.state(), g_.record());
  g_.dblClick();
  // A double click carries no position of its own, so the gesture tracker's pointer is used, only
  // to word a failure.
  afterBoardEvent("double click", g_.game().gestures().pointerX(), g_.game().gestures().pointerY(), before);
}

MoveOutcome CheckedGame::move(const GameMove& m) {
  if (!ok()) return MoveOutcome::NotInPlay;
  const PlaySnapshot before = PlaySnapshot::of(g_.state(), g_.record());
  const int movesBefore = g_.record().moveCount;
  // An empty result counts as NotInPlay, so it too must leave the move count as it was.
  const MoveOutcome o = g_.makeMove(m).value_or(MoveOutcome::NotInPlay);
  const std::string what = std::string(m.isTurn() ? "turn" : "step") + " of " + std::to_string(m.type) +
                           " (" + outcomeName(o) + ")";
  afterBoardEvent(what, before);
  const bool made = g_.record().moveCount != movesBefore;
  // Checks both directions: a changed move count needs the outcome Moved, and Moved needs a
  // changed count.
  if (ok() && made != (o == MoveOutcome::Moved))
    fail(what, made ? "the move was made but the API refused it" : "the API says moved but nothing moved");
  return o;
}

void CheckedGame::zoom() {
  if (!ok()) return;
  const PlaySnapshot before = PlaySnapshot::of(g_.state(), g_.record());
  const bool delivered = g_.ignoreEnabled || g_.controls().zoomEnabled;
  const int wasPicked = g_.game().gestures().pickedType();
  const int wasScale = g_.state().scale;
  g_.zoom();
  const PuzzleState& s = g_.state();
  // Holds even for an unguarded game: a zoom may alter the drawing geometry but not the game.
  if (std::string e = checkGameUnchanged(before, s); !e.empty()) return fail("zoom", e);
  if (unguarded) {
    // The redraw's operands come from a board the game never reaches; not judged.
  } else if (delivered) {
    // 3 - scale swaps the two scales, 1 to 2 and 2 to 1.
    if (s.scale != 3 - wasScale)
      return fail("zoom", "scale went from " + std::to_string(wasScale) + " to " + std::to_string(s.scale));
    // The redraw leaves the player's pick as it was: the next step moves that piece.
    if (const int picked = g_.game().gestures().pickedType(); picked != wasPicked)
      return fail("zoom", "the redraw changed the pick: type " + std::to_string(wasPicked) + " became " +
                              std::to_string(picked));
  } else if (s.scale != wasScale) {
    return fail("zoom", "a disabled zoom button changed the scale");
  }
  checkNow("zoom");
}

void CheckedGame::reset(bool saveInRecordFiles) {
  if (!ok()) return;
  GameSession& g = g_;
  // A reset that is not delivered, or that follows an unguarded event, is still passed on but its
  // result is not judged.
  if (!(g.ignoreEnabled || g.controls().resetEnabled) || unguarded) {
    g.reset(saveInRecordFiles);
    return;
  }
  // Taken before the reset, which puts the starting board back and so wipes out the evidence that
  // the goal area was full.
  const bool full = goalAreaFull(g.state().board);
  const int recordEnd = g.record().recordEnd;
  const int moveCount = g.record().moveCount;
  g.reset(saveInRecordFiles);
  const PuzzleState& s = g.state();
  if (s.notSolved != (full ? 0 : 1)) return fail("reset", "notSolved " + std::to_string(s.notSolved));
  // The range test keeps recordEnd + 1 inside the record. With recordEnd at 4, the mark is
  // expected at index 5.
  if (full && recordEnd >= 0 && recordEnd < MOVE_RECORD_CAPACITY - 1 &&
      s.moveRecord[recordEnd + 1] != END_MARK)
    return fail("reset", "no end mark after a full goal area");
  // Reset restores the board but keeps the record, which is why acceptedMoves is not cleared here
  // either.
  if (g.record().recordEnd != recordEnd || g.record().moveCount != moveCount)
    return fail("reset", "the counters changed");
  if (std::string e = checkPuzzleStart(s, s.puzzleNo); !e.empty()) return fail("reset", e);
  checkNow("reset");
}

void CheckedGame::start() {
  if (!ok()) return;
  GameSession& g = g_;
  if (!(g.ignoreEnabled || g.controls().newGameOffered())) {
    g.start();
    return;
  }
  g.start();
  if (unguarded) return;
  // Both expectations change before checkNow compares them with the new record; the puzzle number
  // is read after the start, when the state holds the new game's.
  acceptedMoves = 0;
  recordPuzzle = g.state().puzzleNo;
  checkNow("start");
}

int CheckedGame::cellCentreX(int col) const {
  const int cs = g_.state().cellSize;
  // One cell of border, then the column, then half a cell: with 20-pixel cells, column 3 gives 20
  // + 60 + 10 = 90.
  return cs + col * cs + cs / 2;
}

int CheckedGame::cellCentreY(int row) const {
  const int cs = g_.state().cellSize;
  return cs + row * cs + cs / 2;
}

void CheckedGame::leftClickCell(int row, int col) {
  mouseDown(PointerButton::Left, cellCentreX(col), cellCentreY(row));
  click();
  mouseUp(PointerButton::Left, cellCentreX(col), cellCentreY(row));
}

void CheckedGame::rightClickCell(int row, int col) {
  mouseDown(PointerButton::Right, cellCentreX(col), cellCentreY(row));
  mouseUp(PointerButton::Right, cellCentreX(col), cellCentreY(row));
}

void CheckedGame::step(int pickRow, int pickCol, int row, int col) {
  leftClickCell(pickRow, pickCol);
  rightClickCell(row, col);
}

void CheckedGame::probeEveryPiece() {
  // One cell per piece type found on the board, in board order.
  bool seen[TYPE_SLOTS] = {};
  for (int r = 0; r < BOX_ROWS && ok(); ++r) {
    for (int c = 0; c < BOX_COLUMNS && ok(); ++c) {
      const int v = g_.state().board[r][c];
      // The type test comes first because a value that is no piece type must not index seen.
      if (!isPieceType(v) || seen[v]) continue;
      seen[v] = true;
      const int x = cellCentreX(c), y = cellCentreY(r);
      // The far ends of the piece's own row and column: right, bottom, left, top.
      const int targets[4][2] = {{r, BOX_COLUMNS - 1}, {BOX_ROWS - 1, c}, {r, 0}, {0, c}};
      // Each step presses the original cell again. If an earlier step moved the piece away, the
      // press picks whatever stands there now, or clears the pick.
      for (const auto& t : targets) step(r, c, t[0], t[1]);
      // Together with the lines below this follows the platform's double-click order: a full
      // click, the double click, then the second press and release.
      leftClickCell(r, c);
      dblClick();
      mouseDown(PointerButton::Left, x, y);
      mouseUp(PointerButton::Left, x, y);
    }
  }
}

}  // namespace talvo::fuzz
