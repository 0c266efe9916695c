// The moves of the game as plain operations: a one-cell step of a piece in play and
// its clockwise quarter turn, each tried on the grid and either made (board,
// positions, pieces in play, move counter and record; what changed shown through the
// MoveView) or refused with the reason. The gesture layer (MoveEngine) makes its moves through
// these; so do the fuzz targets and whatever plays the game without a pointer.
#pragma once

#include <vector>

#include "model/GameRules.h"
#include "model/MoveRecord.h"
#include "model/MoveView.h"
#include "model/PuzzleState.h"

namespace talvo::model {

// The kinds of move, in the order of their codes: a one-cell step down, up, right or left
// (the record's direction flags), or a quarter turn clockwise.
enum class MoveKind { Down = 1, Up = 2, Right = 3, Left = 4, Turn = 5 };

// The row and column a step of this kind adds to a piece's origin; none for a turn.
struct StepOffset {
  int rows;
  int cols;
};
constexpr StepOffset offsetOf(MoveKind k) {
  switch (k) {
    case MoveKind::Down:
      return {1, 0};
    case MoveKind::Up:
      return {-1, 0};
    case MoveKind::Right:
      return {0, 1};
    case MoveKind::Left:
      return {0, -1};
    case MoveKind::Turn:
      break;
  }
  return {0, 0};
}

// One move of the game, named by the piece's type before it: a one-cell step or a
// quarter turn clockwise. A step of no direction (a kind outside the five) is no move: it
// is refused with NoDirection.
struct GameMove {
  int type = 0;
  MoveKind kind = MoveKind::Turn;

  static constexpr GameMove step(int type, MoveKind d) { return {type, d}; }
  static constexpr GameMove turn(int type) { return {type, MoveKind::Turn}; }
  constexpr bool isTurn() const { return kind == MoveKind::Turn; }
  bool operator==(const GameMove&) const = default;
};

// Every kind of move, in the order the legal moves of a piece are listed.
constexpr MoveKind MOVE_KINDS_IN_ORDER[] = {MoveKind::Turn, MoveKind::Down, MoveKind::Up, MoveKind::Right,
                                            MoveKind::Left};

enum class MoveOutcome {
  Moved,        // made: the game changed, was drawn, counted and recorded
  Blocked,      // a filled cell of the piece would meet a wall or another piece
  NotInPlay,    // no piece of this type is in play
  DoesNotTurn,  // the square and the single cell have no turn
  OffTheBox,    // the step would take the origin off rows 0..7 and columns 0..8
  NoDirection,  // a step without a direction
};

// A short English name of the outcome, for messages.
const char* outcomeName(MoveOutcome o);

class GameMoves {
 public:
  GameMoves(PuzzleState& s, MoveRecord& record, MoveView& view);

  // The step or turn of the piece in play of this type. Moved: as a pick and a right
  // click, or a double click, make it (shown through the view, appended to the record).
  // Blocked: the game is as before. Any other outcome changes nothing at all.
  MoveOutcome tryStep(int type, MoveKind d);
  MoveOutcome tryTurn(int type);
  MoveOutcome tryMove(const GameMove& m);

  // What tryMove would give, changing nothing.
  MoveOutcome outcomeOf(const GameMove& m) const;
  bool isLegal(const GameMove& m) const { return outcomeOf(m) == MoveOutcome::Moved; }
  // The moves tryMove would make: per piece of activePieces in its order, the turn
  // and then the steps down, up, right and left, as far as each is legal.
  std::vector<GameMove> legalMoves() const;
  std::vector<GameMove> legalMovesOf(int type) const;

  // The goal area is full. Unlike MoveRecord::goalTest this writes nothing: no end
  // mark, no notSolved.
  bool isSolved() const;

  bool inPlay(int type) const;

  // The step or turn of the piece of this type as it stands, whether it is in play or
  // not: what the gesture layer does with the piece it picked from the board.
  MoveOutcome stepPiece(int type, MoveKind d);
  MoveOutcome turnPiece(int type);
  MoveOutcome movePicked(const GameMove& m);

  // The fit test the moves are made with: the piece of `type` lifted, `placed` fits at
  // (row, col) on what is left. Changes nothing.
  bool fitsOnceLifted(int type, int placed, int row, int col) const;

 private:
  // The checks of a step or turn before the grid is touched; Moved when it may be tried.
  MoveOutcome stepAllowed(int type, MoveKind d) const;
  MoveOutcome turnAllowed(int type) const;
  // The piece of `type` lifted and `placed` (the same type, or the turned one) put on
  // (row, col) in its place among the pieces in play, shown and recorded with `turnFlag`;
  // Blocked, with the board as it was, when it does not fit there.
  MoveOutcome place(int type, int placed, int row, int col, int turnFlag);

  PuzzleState& s_;
  MoveRecord& record_;
  MoveView& view_;
};

}  // namespace talvo::model
