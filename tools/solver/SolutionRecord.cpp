/*
 * Replays solver moves through the game's own model, so that a found solution is checked by the
 * rules it must obey before it is saved. A PlayedGame sets a PuzzleState to the start or another
 * position; play() then turns each SearchMove into mouse input for a MoveEngine and compares the
 * result with the SolverBoard's tables. The first refusal ends the replay with the reason in
 * failure_. Once the goal test has passed, saveRecord() writes the record gathered in the state.
 */
#include "SolutionRecord.h"

#include "MoveEngine.h"
#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"
#include "RecordFile.h"
#include "SysUtils.h"

namespace {

// Centre pixel of a grid column or row at the state's display scale.
int pixelOfCol(const PuzzleState& s, int col) { return s.cellSize * (col + 1) + s.cellSize / 2; }
// With cellSize 40, row 3 gives 40 * 4 + 20 = 180; the + 1 skips a margin one cell wide.
int pixelOfRow(const PuzzleState& s, int row) { return s.cellSize * (row + 1) + s.cellSize / 2; }

// The names are indexed by m.kind, so their order must follow the move kind values.
std::string describe(const SearchMove& m, int type, int row, int col) {
  static const char* const names[MOVE_KINDS] = {"turn", "step down", "step up", "step right", "step left"};
  return std::string(names[m.kind]) + " of type " + std::to_string(type) + " at (" + std::to_string(row) + ", " +
         std::to_string(col) + ")";
}

}  // namespace

PlayedGame::PlayedGame(const SolverBoard& board) : PlayedGame(board, board.start()) {}

// view_ and record_ are built from *state_, so state_ has to be declared ahead of them in the
// class.
PlayedGame::PlayedGame(const SolverBoard& board, const Position& start)
    : board_(board),
      state_(std::make_unique<PuzzleState>(0)),
      view_(*state_),
      record_(*state_, view_),
      position_(start) {
  PuzzleState& s = *state_;
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.fillCellOrigins(20, 20);
  s.puzzleNo = board.puzzle();
  loadPuzzle(s);
  // Starting a puzzle: an empty record of this puzzle.
  s.clearMoveRecord();
  s.moveRecord[0] = s.puzzleNo;
  record_.recordEnd = 0;
  record_.moveCount = 0;
  if (start == board.start()) return;
  // Another position: take every piece off and put it where `start` has it.
  for (int i = 0; i < PIECES; ++i) {
    // Every piece comes off before the first goes back, since a new place may overlap cells that
    // another piece still holds.
    s.currentType = s.activePieces[i];
    s.liftPiece();
  }
  for (int i = 0; i < PIECES; ++i) {
    const Placement& p = board.placement(i, start[i]);
    s.currentType = p.type;
    s.targetRow = p.row;
    s.targetCol = p.col;
    s.placeAtTarget();
    // play() reads positions and activePieces, so both must follow the new type and origin.
    s.positions[p.type][0] = p.row;
    s.positions[p.type][1] = p.col;
    s.activePieces[i] = p.type;
  }
}

bool PlayedGame::play(const SearchMove& move) {
  PuzzleState& s = *state_;
  MoveEngine engine(s, record_, view_);
  const int type = s.activePieces[move.piece];
  const int row = s.positions[type][0];
  const int col = s.positions[type][1];
  // Taken before the move, because a turn changes the piece's type.
  const std::string what = describe(move, type, row, col);

  // Pick the piece: a left press on its first cell.
  int pickRow = -1, pickCol = -1;
  for (int r = 0; r < 8 && pickRow < 0; ++r)
    for (int c = 0; c < 9; ++c)
      if (s.board[r][c] == type) {
        pickRow = r;
        pickCol = c;
        break;
      }
  if (pickRow < 0) {
    failure_ = what + ": the piece is not on the board";
    return false;
  }
  engine.mouseDown(PointerButton::Left, pixelOfCol(s, pickCol), pixelOfRow(s, pickRow));
  if (s.picked != 1 || s.currentType != type) {
    failure_ = what + ": the piece could not be picked";
    return false;
  }

  const int before = record_.moveCount;
  if (move.kind == TURN) {
    engine.dblClick();
  } else {
    // A cell whose right click takes the piece this way, as the engine decides.
    int targetRow = -1, targetCol = -1;
    // chooseStep's result is compared by number, so its values must agree with the move kinds.
    for (int r = 0; r < 8 && targetRow < 0; ++r)
      for (int c = 0; c < 9; ++c)
        if (static_cast<int>(engine.chooseStep(r, c)) == move.kind) {
          targetRow = r;
          targetCol = c;
          break;
        }
    if (targetRow < 0) {
      failure_ = what + ": no cell gives this step";
      return false;
    }
    engine.mouseUp(PointerButton::Right, pixelOfCol(s, targetCol), pixelOfRow(s, targetRow));
  }
  // An accepted move raises moveCount by exactly one; this is how a refusal shows.
  if (record_.moveCount != before + 1) {
    failure_ = what + ": refused by the game";
    return false;
  }

  // A step right from (3, 0) must end at (3, 1) with the same type; a turn keeps the origin and
  // changes the type. position_ advances only after this check.
  const int to = board_.placement(move.piece, position_[move.piece]).next[move.kind];
  const int nowType = s.activePieces[move.piece];
  if (to == NO_PLACEMENT || nowType != board_.placement(move.piece, to).type ||
      s.positions[nowType][0] != board_.placement(move.piece, to).row ||
      s.positions[nowType][1] != board_.placement(move.piece, to).col) {
    failure_ = what + ": the game moved the piece elsewhere";
    return false;
  }
  position_[move.piece] = static_cast<std::uint8_t>(to);
  return true;
}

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

std::string saveRecord(const PlayedGame& game, const std::string& fileName) {
  try {
    saveRecordLine(recordLine(game.state()), fileName);
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}
