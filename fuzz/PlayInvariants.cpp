/*
 * Compares a puzzle state with the rules of play and puts the first broken rule into words.
 * checkCatalogue, checkBoard and checkRecordCounters judge one state by itself, while checkGesture
 * and checkGameUnchanged compare it with a PlaySnapshot, which the caller must take before the
 * event runs. checkGesture works out from the changed cells whether nothing, a step or a turn
 * happened, then demands that positions, pieces in play, counters and record tell the same story.
 * Within a check the order of tests matters, because several of them prove a value fit to be an
 * index for the next.
 */
#include "fuzz/PlayInvariants.h"

#include <cstring>
#include <sstream>

#include "model/PieceCatalogue.h"

namespace talvo::fuzz {

using namespace talvo::model;

namespace {

// The smallest type of t's turn family, which names the family.
int familyOf(int t) {
  // Built once, on the first call. Each type's chain of turns is followed until it ends in 0,
  // comes back to the type or has taken four steps, a limit that stops a chain looping elsewhere.
  // If 5 turned into 6, 6 into 7 and 7 into 5, all three would get 5. The argument t is not
  // range-checked, so callers must pass a valid slot.
  static const auto table = [] {
    struct Families {
      int of[TYPE_SLOTS];
    } f{};
    for (int type = 0; type < TYPE_SLOTS; ++type) {
      int smallest = type;
      for (int u = rotateNextTable[type], n = 0; u != 0 && u != type && n < 4; u = rotateNextTable[u], ++n)
        if (u < smallest) smallest = u;
      f.of[type] = smallest;
    }
    return f;
  }();
  return table.of[t];
}

bool isActive(const int (&active)[PIECES_IN_PLAY], int t) {
  for (int a : active)
    if (a == t) return true;
  return false;
}

// Collects a message within one expression: each << returns the same temporary, and str() copies
// the text out before that temporary is destroyed at the end of the statement.
class Failure {
 public:
  template <class T>
  Failure& operator<<(const T& v) {
    out_ << v;
    return *this;
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

std::string cellText(int r, int c) { return "(" + std::to_string(r) + ", " + std::to_string(c) + ")"; }

}  // namespace

// The other checks read shapeTable and rotateNextTable directly, not the copies in the state, so
// damage to those copies is noticed here and not by them.
std::string checkCatalogue(const PuzzleState& s) {
  if (std::memcmp(s.shapes, shapeTable, sizeof s.shapes) != 0) return "shapes differ from the catalogue";
  if (std::memcmp(s.rotateNext, rotateNextTable, sizeof s.rotateNext) != 0)
    return "rotateNext differs from the catalogue";
  if (std::memcmp(s.rotatePrev, rotatePrevTable, sizeof s.rotatePrev) != 0)
    return "rotatePrev differs from the catalogue";
  return {};
}

namespace {

// activePieces: nine piece types of nine turn families.
std::string checkPiecesInPlay(const PuzzleState& s, bool (&active)[TYPE_SLOTS]) {
  bool family[TYPE_SLOTS] = {};
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    const int t = s.activePieces[i];
    // This test has to precede the lookups below, which use t as an index into family and active.
    if (!isPieceType(t))
      return (Failure() << "activePieces[" << i << "] = " << t << " is no piece type").str();
    // The same type listed twice is caught here too, since it shares its own family. The inner
    // loop runs just to name the earlier slot in the message.
    if (family[familyOf(t)]) {
      for (int j = 0; j < i; ++j)
        if (familyOf(s.activePieces[j]) == familyOf(t))
          return (Failure() << "activePieces[" << j << "] = " << s.activePieces[j] << " and [" << i
                            << "] = " << t << " are of one turn family")
              .str();
    }
    family[familyOf(t)] = true;
    active[t] = true;
  }
  return {};
}

// Every cell holds what its place allows: 0 outside the box, the wall on a wall cell,
// else 0 or a piece in play. Counts the cells of each piece in play.
std::string checkCells(const PuzzleState& s, const bool (&active)[TYPE_SLOTS], int (&cellsOf)[TYPE_SLOTS]) {
  for (int r = 0; r < GRID_ROWS; ++r) {
    for (int c = 0; c < GRID_COLUMNS; ++c) {
      const int v = s.board[r][c];
      // isPieceType() goes first so that a stray board value is not used as an index into active.
      // A piece's cell is counted before its place is judged, which does no harm because a
      // misplaced one ends the check.
      const bool piece = isPieceType(v) && active[v];
      if (piece) ++cellsOf[v];
      if (isGridPadding(r, c)) {
        if (v != 0) return (Failure() << "board" << cellText(r, c) << " outside the box holds " << v).str();
      } else if (isWallCell(r, c)) {
        if (v != WALL) return (Failure() << "wall cell " << cellText(r, c) << " holds " << v).str();
      } else if (v != 0 && !piece) {
        return (Failure() << "board" << cellText(r, c) << " holds " << v << ", no piece in play").str();
      }
    }
  }
  return {};
}

// Each piece in play: its origin in the box, its mask there on its own cells, and no
// other cell of its type.
std::string checkPiecePlacement(const PuzzleState& s, int t, int boardCells) {
  const int pr = s.positions[t][0];
  const int pc = s.positions[t][1];
  // The origin is tested before the mask is laid on it, because pr + i and pc + j index the board
  // below.
  if (!isGridOrigin(pr, pc))
    return (Failure() << "piece " << t << " has its origin at " << cellText(pr, pc)
                      << ", off rows 0..7 and columns 0..8")
        .str();
  int maskCells = 0;
  for (int i = 0; i < MASK_SIZE; ++i) {
    for (int j = 0; j < MASK_SIZE; ++j) {
      if (shapeTable[t][i][j] == 0) continue;
      ++maskCells;
      if (s.board[pr + i][pc + j] != t)
        return (Failure() << "piece " << t << " at " << cellText(pr, pc) << ": its cell "
                          << cellText(pr + i, pc + j) << " holds " << s.board[pr + i][pc + j])
            .str();
    }
  }
  // By now every mask cell is known to hold t, so a difference in the counts means stray cells.
  // With a mask of 4 cells and 5 board cells holding t, one lies away from the piece.
  if (boardCells != maskCells)
    return (Failure() << "piece " << t << " at " << cellText(pr, pc) << " has " << maskCells << " cells, but "
                      << boardCells << " cells of board hold " << t)
        .str();
  return {};
}

}  // namespace

// The three stages feed each other: the first fills active, the second uses it to fill cellsOf,
// and the third compares those counts with the masks. Each stage relies on the earlier ones having
// passed, so the first failure ends the check.
std::string checkBoard(const PuzzleState& s) {
  bool active[TYPE_SLOTS] = {};
  if (std::string e = checkPiecesInPlay(s, active); !e.empty()) return e;
  int cellsOf[TYPE_SLOTS] = {};
  if (std::string e = checkCells(s, active, cellsOf); !e.empty()) return e;
  for (const int t : s.activePieces)
    if (std::string e = checkPiecePlacement(s, t, cellsOf[t]); !e.empty()) return e;
  return {};
}

std::string checkRecordCounters(const PuzzleState& s, const MoveRecord& r, int acceptedMoves,
                                int recordPuzzle) {
  if (r.moveCount != acceptedMoves)
    return (Failure() << "moveCount " << r.moveCount << " after " << acceptedMoves << " accepted moves")
        .str();
  // Moves past the limit are still counted but no longer recorded: after 152 accepted moves
  // moveCount is 152, while recordEnd stays at 4 * 151 = 604.
  const int recorded = acceptedMoves < MAX_RECORDED_MOVES ? acceptedMoves : MAX_RECORDED_MOVES;
  if (r.recordEnd != ENTRIES_PER_MOVE * recorded)
    return (Failure() << "recordEnd " << r.recordEnd << " after " << recorded << " recorded moves").str();
  if (s.moveRecord[0] != recordPuzzle)
    return (Failure() << "moveRecord[0] = " << s.moveRecord[0] << " in a game of puzzle " << recordPuzzle)
        .str();
  // Entry 0 holds the puzzle and move k fills entries 4k - 3 to 4k, so recordEnd is the index of
  // the last move's flag. After two moves it is 8, and entry 9 may hold 0 or the end mark.
  const int after = r.recordEnd + 1;
  if (s.moveRecord[after] != 0 && s.moveRecord[after] != END_MARK)
    return (Failure() << "moveRecord[" << after << "] = " << s.moveRecord[after]
                      << " right after the last move")
        .str();
  static const int zeros[MOVE_RECORD_CAPACITY] = {};
  // Entries beyond that one must all be 0. They are compared in one block, and the slower loop
  // runs only on a mismatch, to name the entry. When the entry at after is the last of the array,
  // tail is 0 and nothing is left to compare.
  const int tail = MOVE_RECORD_CAPACITY - (after + 1);
  if (tail > 0 && std::memcmp(&s.moveRecord[after + 1], zeros, sizeof(int) * tail) != 0)
    for (int i = after + 1; i < MOVE_RECORD_CAPACITY; ++i)
      if (s.moveRecord[i] != 0)
        return (Failure() << "moveRecord[" << i << "] = " << s.moveRecord[i] << " after the last move").str();
  return {};
}

// The cast assigns just the inherited Position part. The record is copied separately, as
// p.moveRecord holds indeterminate values until then.
PlaySnapshot PlaySnapshot::of(const PuzzleState& s, const MoveRecord& r) {
  PlaySnapshot p;
  static_cast<GameHistory::Position&>(p) = GameHistory::positionOf(s, r);
  std::memcpy(p.moveRecord, s.moveRecord, sizeof p.moveRecord);
  return p;
}

// Covers the board, positions and pieces but not the counters or the record; checkNoMove() adds
// those.
std::string checkGameUnchanged(const PlaySnapshot& before, const PuzzleState& s) {
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c)
      if (s.board[r][c] != before.board[r][c])
        return (Failure() << "board" << cellText(r, c) << " changed from " << before.board[r][c] << " to "
                          << s.board[r][c])
            .str();
  // Every type slot is compared, including types not in play, so a write to the wrong slot shows
  // up even when the board looks right.
  for (int t = 0; t < TYPE_SLOTS; ++t)
    if (s.positions[t][0] != before.positions[t][0] || s.positions[t][1] != before.positions[t][1])
      return (Failure() << "positions[" << t << "] changed from "
                        << cellText(before.positions[t][0], before.positions[t][1]) << " to "
                        << cellText(s.positions[t][0], s.positions[t][1]))
          .str();
  for (int i = 0; i < PIECES_IN_PLAY; ++i)
    if (s.activePieces[i] != before.activePieces[i])
      return (Failure() << "activePieces[" << i << "] changed from " << before.activePieces[i] << " to "
                        << s.activePieces[i])
          .str();
  return {};
}

namespace {

// The cells one event changed: the type that left them (before) and the type that
// came (after), 0 when none; a failure when two pieces' cells changed.
struct ChangedPiece {
  int before = 0, after = 0, cells = 0;
  std::string failure;
};

// Cells that keep their value are skipped, so overlap between the old and new place does not
// count. If type 5 covers columns 3 and 4 and steps right, column 3 goes from 5 to 0 and column 5
// from 0 to 5: two cells, with before and after both 5. In a turn the two types differ.
ChangedPiece findChangedPiece(const PlaySnapshot& before, const PuzzleState& s) {
  ChangedPiece p;
  for (int row = 0; row < GRID_ROWS; ++row) {
    for (int col = 0; col < GRID_COLUMNS; ++col) {
      const int was = before.board[row][col];
      const int now = s.board[row][col];
      if (was == now) continue;
      ++p.cells;
      // Zero in p.before means that no type has been seen leaving yet. The first one is kept, and
      // a different one later means a second piece was touched. Arrivals are handled the same way
      // below.
      if (was != 0) {
        if (p.before != 0 && p.before != was) {
          p.failure =
              (Failure() << "one event changed the cells of two pieces, " << p.before << " and " << was)
                  .str();
          return p;
        }
        p.before = was;
      }
      if (now != 0) {
        if (p.after != 0 && p.after != now) {
          p.failure =
              (Failure() << "one event put two types on the board, " << p.after << " and " << now).str();
          return p;
        }
        p.after = now;
      }
    }
  }
  return p;
}

// The board did not change: nor may anything else of the game.
std::string checkNoMove(const PlaySnapshot& before, const PuzzleState& s, const MoveRecord& r) {
  if (std::string u = checkGameUnchanged(before, s); !u.empty()) return "board unchanged, yet " + u;
  if (r.moveCount != before.moveCount)
    return (Failure() << "moveCount went from " << before.moveCount << " to " << r.moveCount
                      << " with the board unchanged")
        .str();
  if (r.recordEnd != before.recordEnd)
    return (Failure() << "recordEnd went from " << before.recordEnd << " to " << r.recordEnd
                      << " with the board unchanged")
        .str();
  // The whole array is compared, so a write beyond recordEnd is found as well.
  if (std::memcmp(s.moveRecord, before.moveRecord, sizeof before.moveRecord) != 0)
    return "moveRecord changed with the board unchanged";
  return {};
}

// Type t went one cell, and the pieces in play stayed.
std::string checkStep(const PlaySnapshot& before, const PuzzleState& s, int t) {
  const int dr = s.positions[t][0] - before.positions[t][0];
  const int dc = s.positions[t][1] - before.positions[t][1];
  // The row and column distances are added, so exactly one of them must be 1. A change of (0, -1)
  // gives 1 and passes; a diagonal (1, 1) gives 2, and a piece whose origin stayed put gives 0,
  // and both fail.
  if ((dr < 0 ? -dr : dr) + (dc < 0 ? -dc : dc) != 1)
    return (Failure() << "piece " << t << " went from "
                      << cellText(before.positions[t][0], before.positions[t][1]) << " to "
                      << cellText(s.positions[t][0], s.positions[t][1]) << ", not one cell")
        .str();
  for (int i = 0; i < PIECES_IN_PLAY; ++i)
    if (s.activePieces[i] != before.activePieces[i]) return "a step changed activePieces";
  return {};
}

// Type b turned into t at its origin, and t took b's place among the pieces in play.
std::string checkTurn(const PlaySnapshot& before, const PuzzleState& s, int b, int t) {
  // Only a turn along rotateNextTable is accepted. Passing this test also shows that t comes from
  // the table before it indexes positions below.
  if (t != rotateNextTable[b])
    return (Failure() << "type " << b << " turned into " << t << ", not into " << rotateNextTable[b]).str();
  // Positions are stored by type, so the turned piece's origin is in t's slot and must equal the
  // one b had. The slot of b itself must stay as it was, which checkCountedAndRecorded() verifies.
  if (s.positions[t][0] != before.positions[b][0] || s.positions[t][1] != before.positions[b][1])
    return (Failure() << "type " << b << " turned at "
                      << cellText(before.positions[b][0], before.positions[b][1]) << " but " << t
                      << " is stored at " << cellText(s.positions[t][0], s.positions[t][1]))
        .str();
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    // The new type must stand in the very slot b had, with the other slots untouched, so a
    // reordered list fails even if it holds the right nine types.
    const int expected = before.activePieces[i] == b ? t : before.activePieces[i];
    if (s.activePieces[i] != expected)
      return (Failure() << "after the turn of " << b << " activePieces[" << i << "] is " << s.activePieces[i]
                        << ", not " << expected)
          .str();
  }
  return {};
}

// The move of t with this flag was counted and, while there is room, recorded; no
// other entry of positions changed.
std::string checkCountedAndRecorded(const PlaySnapshot& before, const PuzzleState& s, const MoveRecord& r,
                                    int t, int flag) {
  // The slot of t is left out because checkStep() or checkTurn() has already judged it; this
  // function is therefore called only after they pass.
  for (int u = 0; u < TYPE_SLOTS; ++u) {
    if (u == t) continue;
    if (s.positions[u][0] != before.positions[u][0] || s.positions[u][1] != before.positions[u][1])
      return (Failure() << "moving " << t << " changed positions[" << u << "]").str();
  }
  if (r.moveCount != before.moveCount + 1)
    return (Failure() << "an accepted move took moveCount from " << before.moveCount << " to " << r.moveCount)
        .str();
  // The expected record is rebuilt from the snapshot, with this move's four entries written over
  // it, and then compared whole.
  const int k = before.moveCount + 1;
  int expectedRecord[MOVE_RECORD_CAPACITY];
  std::memcpy(expectedRecord, before.moveRecord, sizeof expectedRecord);
  int expectedEnd = before.recordEnd;
  if (k <= MAX_RECORDED_MOVES) {
    // Move 1 gives at = 4, so entries 1 to 4 receive the row, column, type and flag, with the
    // origin as it is after the move. Move 151 ends at entry 604; from move 152 on, the expected
    // record and its end stay those of the snapshot.
    const int at = ENTRIES_PER_MOVE * k;
    expectedRecord[at - 3] = s.positions[t][0];
    expectedRecord[at - 2] = s.positions[t][1];
    expectedRecord[at - 1] = t;
    expectedRecord[at] = flag;
    expectedEnd = at;
  }
  if (r.recordEnd != expectedEnd)
    return (Failure() << "move " << k << " left recordEnd " << r.recordEnd << ", not " << expectedEnd).str();
  // Entries outside this move must match the snapshot, so rewriting an earlier move or touching
  // the entry after it fails too.
  if (std::memcmp(s.moveRecord, expectedRecord, sizeof expectedRecord) != 0)
    for (int i = 0; i < MOVE_RECORD_CAPACITY; ++i)
      if (s.moveRecord[i] != expectedRecord[i])
        return (Failure() << "move " << k << " (" << t << ", flag " << flag << ") left moveRecord[" << i
                          << "] = " << s.moveRecord[i] << ", not " << expectedRecord[i])
            .str();
  return {};
}

}  // namespace

// The change field can be Step or Turn even when failure is set, so a caller has to look at
// failure first. That the piece's cells form its full mask is not tested here; checkBoard() does
// that.
GestureCheck checkGesture(const PlaySnapshot& before, const PuzzleState& s, const MoveRecord& r) {
  GestureCheck result;
  const ChangedPiece changed = findChangedPiece(before, s);
  if (!changed.failure.empty()) return {PlayChange::None, changed.failure};
  if (changed.cells == 0) return {PlayChange::None, checkNoMove(before, s, r)};

  const int b = changed.before;
  const int t = changed.after;
  // A piece that moves both leaves and enters cells. One side at 0 means that cells were only
  // filled or only cleared.
  if (b == 0 || t == 0)
    return {PlayChange::None,
            (Failure() << "cells changed without a piece moving (" << b << " -> " << t << ")").str()};
  // The list from before the event is used, because after a turn b is no longer among the pieces
  // in play.
  if (!isActive(before.activePieces, b))
    return {PlayChange::None, (Failure() << "type " << b << " moved but was not in play").str()};

  // The same type leaving and arriving is a step; two different types are a turn, whose details
  // checkTurn() then verifies.
  const int flag = b == t ? STEP_FLAG : TURN_FLAG;
  result.change = flag == STEP_FLAG ? PlayChange::Step : PlayChange::Turn;
  result.failure = flag == STEP_FLAG ? checkStep(before, s, t) : checkTurn(before, s, b, t);
  if (result.failure.empty()) result.failure = checkCountedAndRecorded(before, s, r, t, flag);
  return result;
}

}  // namespace talvo::fuzz
