#include "model/GameMoves.h"

#include <cassert>

namespace talvo::model {

void clearDirectionFlags(PuzzleState& s) { s.dirDown = s.dirUp = s.dirRight = s.dirLeft = 0; }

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

MoveOutcome GameMoves::stepAllowed(int type, StepDirection d) const {
  if (!isPieceType(type)) return MoveOutcome::NotInPlay;
  const StepOffset o = offsetOf(d);
  if (o.rows == 0 && o.cols == 0) return MoveOutcome::NoDirection;
  const int row = s_.positions[type][0];
  const int col = s_.positions[type][1];
  if (!isGridOrigin(row, col) || !isGridOrigin(row + o.rows, col + o.cols)) return MoveOutcome::OffTheBox;
  return MoveOutcome::Moved;
}

MoveOutcome GameMoves::turnAllowed(int type) const {
  if (!isPieceType(type)) return MoveOutcome::NotInPlay;
  if (!isPieceType(s_.rotateNext[type])) return MoveOutcome::DoesNotTurn;
  if (!isGridOrigin(s_.positions[type][0], s_.positions[type][1])) return MoveOutcome::OffTheBox;
  return MoveOutcome::Moved;
}

MoveOutcome GameMoves::tryStep(int type, StepDirection d) {
  if (!inPlay(type)) return MoveOutcome::NotInPlay;
  return stepPiece(type, d);
}

MoveOutcome GameMoves::tryTurn(int type) {
  if (!inPlay(type)) return MoveOutcome::NotInPlay;
  return turnPiece(type);
}

MoveOutcome GameMoves::tryMove(const GameMove& m) {
  return m.isTurn() ? tryTurn(m.type) : tryStep(m.type, m.direction());
}

MoveOutcome GameMoves::movePicked(const GameMove& m) {
  return m.isTurn() ? turnPiece(m.type) : stepPiece(m.type, m.direction());
}

bool GameMoves::liftAndFit(int placed) {
  const int lifted = s_.currentType;
  s_.fillOccupancy(0);
  s_.liftPiece();
  s_.currentType = placed;
  s_.rebuildOccupancy();
  s_.fits = fitTest();
  s_.currentType = lifted;
  return s_.fits == 1;
}

MoveOutcome GameMoves::stepPiece(int type, StepDirection d) {
  if (const MoveOutcome o = stepAllowed(type, d); o != MoveOutcome::Moved) return o;
  const StepOffset o = offsetOf(d);
  s_.currentType = type;
  s_.targetRow = s_.positions[type][0] + o.rows;
  s_.targetCol = s_.positions[type][1] + o.cols;
  if (!liftAndFit(type)) {
    cancelMove();
    return MoveOutcome::Blocked;
  }
  view_.showMove({true,
                  {type, s_.positions[type][0], s_.positions[type][1]},
                  {type, s_.targetRow, s_.targetCol},
                  false});
  s_.placeAtTarget();
  s_.positions[type][0] = s_.targetRow;
  s_.positions[type][1] = s_.targetCol;
  s_.picked = 0;  // each move needs a new pick
  record_.appendMove(STEP_FLAG);
  clearDirectionFlags(s_);
  return MoveOutcome::Moved;
}

MoveOutcome GameMoves::turnPiece(int type) {
  if (const MoveOutcome o = turnAllowed(type); o != MoveOutcome::Moved) return o;
  const int next = s_.rotateNext[type];
  s_.currentType = type;
  s_.typeBeforeRotation = type;
  s_.targetRow = s_.positions[type][0];
  s_.targetCol = s_.positions[type][1];
  if (!liftAndFit(next)) {
    cancelMove();
    return MoveOutcome::Blocked;
  }
  // The turned type is drawn and placed at the same origin; the old type's entry in
  // positions keeps its value.
  view_.showMove({true, {type, s_.targetRow, s_.targetCol}, {next, s_.targetRow, s_.targetCol}, true});
  s_.currentType = next;
  s_.positions[next][0] = s_.positions[type][0];
  s_.positions[next][1] = s_.positions[type][1];
  s_.placeAtTarget();
  s_.picked = 0;
  replaceActiveType();
  record_.appendMove(TURN_FLAG);
  return MoveOutcome::Moved;
}

bool GameMoves::fitsWithoutLifting(int type, int placed, int row, int col) const {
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
    return fitsWithoutLifting(t, s_.rotateNext[t], row, col) ? MoveOutcome::Moved : MoveOutcome::Blocked;
  }
  const StepDirection d = m.direction();
  if (const MoveOutcome o = stepAllowed(t, d); o != MoveOutcome::Moved) return o;
  const StepOffset o = offsetOf(d);
  return fitsWithoutLifting(t, t, row + o.rows, col + o.cols) ? MoveOutcome::Moved : MoveOutcome::Blocked;
}

std::vector<GameMove> GameMoves::legalMovesOf(int type) const {
  std::vector<GameMove> moves;
  for (const GameMove::Kind kind : MOVE_KINDS_IN_ORDER)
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

int GameMoves::fitTest() {
  const int t = s_.currentType;
  const int row = s_.targetRow;
  const int col = s_.targetCol;
  assert(isTypeIndex(t));
  assert(isGridOrigin(row, col));
  int blocked = 0;
  if (!isTypeIndex(t) || !isGridOrigin(row, col)) {
    blocked = 1;  // nothing can be placed outside the grid
  } else {
    for (int i = 0; i < MASK_SIZE; ++i)
      for (int j = 0; j < MASK_SIZE; ++j)
        if (s_.shapes[t][i][j] != 0 && s_.occupancy[row + i][col + j] != 0) ++blocked;
  }
  s_.fitTestResult = blocked == 0 ? 1 : 0;
  return s_.fitTestResult;
}

void GameMoves::cancelMove() {
  s_.placeAtPosition();
  s_.picked = 0;
  clearDirectionFlags(s_);
}

void GameMoves::replaceActiveType() {
  for (int& t : s_.activePieces)
    if (t == s_.typeBeforeRotation) t = s_.currentType;
}

}  // namespace talvo::model
