/*
 * Makes moves on the grid of a PuzzleState and predicts their outcome. The try functions first
 * require the type to be in play, then use the step and turn functions that skip that test; these
 * check origin and direction and hand over to place, which does the changing. outcomeOf runs the
 * same checks in the same order but works out the lift by arithmetic, so it can stay const, and
 * the legal move lists rest on it. A rule changed on one path has to change on the other.
 */
#include "model/GameMoves.h"

#include <cassert>

namespace talvo::model {

const char* outcomeName(MoveOutcome o) {
  switch (o) {
    case MoveOutcome::Moved:
      return "moved";
    case MoveOutcome::Blocked:
      return "blocked";
    case MoveOutcome::NotInPlay:
      return "not in play";
    case MoveOutcome::DoesNotTurn:
      return "does not turn";
    case MoveOutcome::OffTheBox:
      return "off the box";
    case MoveOutcome::NoDirection:
      return "no direction";
  }
  return "?";
}

GameMoves::GameMoves(PuzzleState& s, MoveRecord& record, MoveView& view)
    : s_(s), record_(record), view_(view) {}

bool GameMoves::inPlay(int type) const {
  if (!isPieceType(type)) return false;
  for (const int t : s_.activePieces)
    if (t == type) return true;
  return false;
}

MoveOutcome GameMoves::stepAllowed(int type, MoveKind d) const {
  if (!isPieceType(type)) return MoveOutcome::NotInPlay;
  const StepOffset o = offsetOf(d);
  // Turn also has a zero offset, so a step asked for with that kind ends here.
  if (o.rows == 0 && o.cols == 0) return MoveOutcome::NoDirection;
  const int row = s_.positions[type][0];
  const int col = s_.positions[type][1];
  // The current origin is tested too, because stepPiece accepts types that are not in play. From
  // row 7 a step down gives row 8 and is refused before any mask is laid there.
  if (!isGridOrigin(row, col) || !isGridOrigin(row + o.rows, col + o.cols)) return MoveOutcome::OffTheBox;
  return MoveOutcome::Moved;
}

MoveOutcome GameMoves::turnAllowed(int type) const {
  if (!isPieceType(type)) return MoveOutcome::NotInPlay;
  // Testing the successor here also keeps place from using a value outside the piece types as an
  // index.
  if (!isPieceType(s_.rotateNext[type])) return MoveOutcome::DoesNotTurn;
  if (!isGridOrigin(s_.positions[type][0], s_.positions[type][1])) return MoveOutcome::OffTheBox;
  return MoveOutcome::Moved;
}

MoveOutcome GameMoves::tryStep(int type, MoveKind d) {
  if (!inPlay(type)) return MoveOutcome::NotInPlay;
  return stepPiece(type, d);
}

MoveOutcome GameMoves::tryTurn(int type) {
  if (!inPlay(type)) return MoveOutcome::NotInPlay;
  return turnPiece(type);
}

MoveOutcome GameMoves::tryMove(const GameMove& m) {
  return m.isTurn() ? tryTurn(m.type) : tryStep(m.type, m.kind);
}

MoveOutcome GameMoves::movePicked(const GameMove& m) {
  return m.isTurn() ? turnPiece(m.type) : stepPiece(m.type, m.kind);
}

MoveOutcome GameMoves::stepPiece(int type, MoveKind d) {
  if (const MoveOutcome o = stepAllowed(type, d); o != MoveOutcome::Moved) return o;
  const StepOffset o = offsetOf(d);
  return place(type, type, s_.positions[type][0] + o.rows, s_.positions[type][1] + o.cols, STEP_FLAG);
}

// The turned type is put at the same origin; the old type's entry in positions keeps its
// value.
MoveOutcome GameMoves::turnPiece(int type) {
  if (const MoveOutcome o = turnAllowed(type); o != MoveOutcome::Moved) return o;
  return place(type, s_.rotateNext[type], s_.positions[type][0], s_.positions[type][1], TURN_FLAG);
}

MoveOutcome GameMoves::place(int type, int placed, int row, int col, int turnFlag) {
  // The piece has to be off the board before the test, or a one-cell step would collide with its
  // own cells.
  s_.liftPiece(type);
  if (!s_.fitsAt(placed, row, col)) {
    // positions is not yet written, so it still gives the origin to go back to.
    s_.putPiece(type, s_.positions[type][0], s_.positions[type][1]);
    return MoveOutcome::Blocked;
  }
  // Read before positions is written: in a step placed equals type, and the old origin would be
  // lost.
  const PieceAt from{type, s_.positions[type][0], s_.positions[type][1]};
  const PieceAt to{placed, row, col};
  view_.showMove({true, from, to, turnFlag == TURN_FLAG});
  s_.putPiece(placed, row, col);
  s_.positions[placed][0] = row;
  s_.positions[placed][1] = col;
  // A turn changes the type, so its slot is renamed in place; the order of the pieces stays and
  // inPlay finds the new type.
  if (placed != type)
    for (int& t : s_.activePieces)
      if (t == type) t = placed;
  record_.appendMove(to, turnFlag);
  return MoveOutcome::Moved;
}

// (row, col) must be a grid origin, since the board is read without a bounds check: row 7 plus
// mask row 3 is 10, the last grid row.
bool GameMoves::fitsOnceLifted(int type, int placed, int row, int col) const {
  const int r0 = s_.positions[type][0];
  const int c0 = s_.positions[type][1];
  for (int i = 0; i < MASK_SIZE; ++i) {
    for (int j = 0; j < MASK_SIZE; ++j) {
      if (s_.shapes[placed][i][j] == 0) continue;
      const int r = row + i;
      const int c = col + j;
      int code = s_.board[r][c];
      // The lift's exclusive-or of the piece's own mask at its origin.
      const int li = r - r0;
      const int lj = c - c0;
      // Stepping right from column 2, mask column 0 lands on column 3, so lj is 1 and the piece's
      // own code cancels to 0. Mask column 3 gives lj 4, outside the old box, and the board's code
      // counts unchanged.
      if (li >= 0 && li < MASK_SIZE && lj >= 0 && lj < MASK_SIZE) code ^= s_.shapes[type][li][lj];
      if (code != 0) return false;
    }
  }
  return true;
}

MoveOutcome GameMoves::outcomeOf(const GameMove& m) const {
  const int t = m.type;
  if (!inPlay(t)) return MoveOutcome::NotInPlay;
  const int row = s_.positions[t][0];
  const int col = s_.positions[t][1];
  if (m.isTurn()) {
    if (const MoveOutcome o = turnAllowed(t); o != MoveOutcome::Moved) return o;
    return fitsOnceLifted(t, s_.rotateNext[t], row, col) ? MoveOutcome::Moved : MoveOutcome::Blocked;
  }
  const MoveKind d = m.kind;
  if (const MoveOutcome o = stepAllowed(t, d); o != MoveOutcome::Moved) return o;
  const StepOffset o = offsetOf(d);
  return fitsOnceLifted(t, t, row + o.rows, col + o.cols) ? MoveOutcome::Moved : MoveOutcome::Blocked;
}

// A type not in play gives an empty list, as isLegal then fails for each kind.
std::vector<GameMove> GameMoves::legalMovesOf(int type) const {
  std::vector<GameMove> moves;
  for (const MoveKind kind : MOVE_KINDS_IN_ORDER)
    if (const GameMove m{type, kind}; isLegal(m)) moves.push_back(m);
  return moves;
}

std::vector<GameMove> GameMoves::legalMoves() const {
  std::vector<GameMove> moves;
  for (const int t : s_.activePieces) {
    const std::vector<GameMove> own = legalMovesOf(t);
    moves.insert(moves.end(), own.begin(), own.end());
  }
  return moves;
}

bool GameMoves::isSolved() const { return goalAreaFull(s_.board); }

}  // namespace talvo::model
