/*
 * Replays solver moves on the game's own model, so that the record comes from the game and not
 * from the search, and reads such a record back into solver moves. A PlayedGame holds the game's
 * state and record beside position_, the solver's view of the same pieces; play advances both and
 * compares them after each move. The usual order is to construct it from a board, play the moves,
 * run goalTest so that the end mark is written, then save. movesOfRecord goes the other way and
 * needs only the board's placement tables.
 */
#include "solver/SolutionRecord.h"

#include "model/GameMoves.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleStart.h"
#include "records/PuzzleFile.h"
#include "records/RecordFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

using namespace talvo::model;

namespace talvo::solver {

namespace {

const char* kindName(MoveKind kind) {
  switch (kind) {
    case MoveKind::Turn:
      return "turn";
    case MoveKind::Down:
      return "step down";
    case MoveKind::Up:
      return "step up";
    case MoveKind::Right:
      return "step right";
    case MoveKind::Left:
      return "step left";
  }
  return "move";
}

std::string describe(const SearchMove& m, int type, int row, int col) {
  return std::string(kindName(m.kind)) + " of type " + std::to_string(type) + " at (" + std::to_string(row) +
         ", " + std::to_string(col) + ")";
}

}  // namespace

PlayedGame::PlayedGame(const SolverBoard& board) : PlayedGame(board, board.start()) {}

void setUpPosition(PuzzleState& s, const SolverBoard& board, const Position& p) {
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.fillCellOrigins(CELL_PIXELS, CELL_PIXELS);
  if (board.puzzle() == NOT_BUILT_IN)
    loadStart(s, board.startPieces());
  else
    loadPuzzle(s, board.puzzle());
  if (p == board.start()) return;
  // Take every piece off and put it where p has it.
  for (int i = 0; i < PIECES; ++i) s.liftPiece(s.activePieces[i]);
  // All pieces are lifted before the first is placed, because p may put one piece on cells that
  // another held at the start.
  for (int i = 0; i < PIECES; ++i) {
    const Placement& q = board.placement(i, p[i]);
    s.placePiece(i, q.type, q.row, q.col);
  }
}

// record_ is built from *state_ and view_, so the class must declare those two before it: members
// are initialised in declaration order. The board is held by reference and must outlive the game.
PlayedGame::PlayedGame(const SolverBoard& board, const Position& start)
    : board_(board), state_(std::make_unique<PuzzleState>(0)), record_(*state_, view_), position_(start) {
  PuzzleState& s = *state_;
  setUpPosition(s, board, start);
  // Starting a puzzle: an empty record of this puzzle.
  record_.restart();
}

// The game's move API makes the move exactly as the gestures would (the gesture layer is
// written on it, and the model's tests prove the two agree): the record gets what a
// player's game would write.
bool PlayedGame::play(const SearchMove& move) {
  PuzzleState& s = *state_;
  const int type = s.activePieces[move.piece];
  // Described before the move is made, since a turn changes the type and a step the origin.
  const std::string what = describe(move, type, s.positions[type][0], s.positions[type][1]);
  GameMoves moves(s, record_, view_);
  const MoveOutcome outcome = moves.tryMove(GameMove{type, move.kind});
  if (outcome != MoveOutcome::Moved) {
    failure_ = what + ": refused by the game (" + outcomeName(outcome) + ")";
    return false;
  }

  // The solver's table predicts the placement, and the game's state must show the same type and
  // origin. The type is read again because a turn replaces it, and NO_PLACEMENT is tested first
  // because it is no valid index.
  const int to = board_.placement(move.piece, position_[move.piece]).after(move.kind);
  const int nowType = s.activePieces[move.piece];
  if (to == NO_PLACEMENT || nowType != board_.placement(move.piece, to).type ||
      s.positions[nowType][0] != board_.placement(move.piece, to).row ||
      s.positions[nowType][1] != board_.placement(move.piece, to).col) {
    failure_ = what + ": the game moved the piece elsewhere";
    return false;
  }
  // The index fits in a byte: SolverBoard refuses a piece with more than 255 placements.
  position_[move.piece] = static_cast<std::uint8_t>(to);
  return true;
}

// Stops at the first failure; the moves before it stay played and recorded. The number in the
// message counts from 1.
bool PlayedGame::playAll(const std::vector<SearchMove>& moves) {
  for (std::size_t k = 0; k < moves.size(); ++k)
    if (!play(moves[k])) {
      failure_ = "move " + std::to_string(k + 1) + ", " + failure_;
      return false;
    }
  return true;
}

bool PlayedGame::goalTest() {
  record_.goalTest();
  return state_->notSolved == 0;
}

bool movesOfRecord(const SolverBoard& board, const int* entries, int count, std::vector<SearchMove>& moves,
                   std::string& error) {
  Position p = board.start();
  moves.clear();
  // Entry 0 is no move, so moves start at entries 1, 5, 9 and so on. With a count of 7 and no end
  // mark, the move at 5 would need entry 8 and is reported as cut short.
  for (int at = 1; at < count && entries[at] != END_MARK; at += ENTRIES_PER_MOVE) {
    if (at + ENTRIES_PER_MOVE - 1 >= count) {
      error = "entry " + std::to_string(at) + ": the record ends inside a move";
      return false;
    }
    const int row = entries[at], col = entries[at + 1], type = entries[at + 2], flag = entries[at + 3];
    bool found = false;
    for (int piece = 0; piece < PIECES && !found; ++piece)
      for (int slot = 0; slot < MOVE_KINDS && !found; ++slot) {
        const MoveKind kind = kindAt(slot);
        // A turn slot matches only TURN_FLAG and a step slot only STEP_FLAG; with another flag no
        // slot matches and the entry is reported below.
        if ((kind == MoveKind::Turn) != (flag == TURN_FLAG) || (flag != STEP_FLAG && flag != TURN_FLAG))
          continue;
        // These targets take account of the walls only; overlap with other pieces is not tested
        // here.
        const int to = board.placement(piece, p[piece]).next[slot];
        if (to == NO_PLACEMENT) continue;
        const Placement& q = board.placement(piece, to);
        if (q.type != type || q.row != row || q.col != col) continue;
        moves.push_back({piece, kind});
        // The next entry is matched from the position after this move.
        p[piece] = static_cast<std::uint8_t>(to);
        found = true;
      }
    if (!found) {
      error = "entry " + std::to_string(at) + ": no piece makes the move (" + std::to_string(row) + ", " +
              std::to_string(col) + ", " + std::to_string(type) + ", " + std::to_string(flag) + ")";
      return false;
    }
  }
  return true;
}

// Only a RecordError becomes a return value; other exceptions pass through to the caller.
std::optional<RecordError> saveRecord(const PlayedGame& game, const std::string& fileName) {
  try {
    saveRecordLine(recordLine(game.state()), fileName);
  } catch (const RecordError& e) {
    return e;
  }
  return std::nullopt;
}

std::optional<RecordError> savePuzzleGameRecord(const PuzzleDescription& puzzle, const PlayedGame& game,
                                                const std::string& fileName) {
  try {
    savePuzzleGame(puzzle, game.state(), fileName);
  } catch (const RecordError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace talvo::solver
