/*
 * Tells what a mouse release or double click did by comparing the move count and the pick before
 * and after the engine handles it. `s` and `record` must therefore be the objects the engine
 * changes. The outcome then selects a refusal text; a separate scan tests the goal cells.
 */
#include "MoveOutcome.h"

namespace {

bool isPiece(int type) { return type >= 1 && type <= 36; }

}  // namespace

MoveOutcome releaseOnBoard(MoveEngine& engine, const PuzzleState& s, const MoveRecord& record,
                           PointerButton b, int x, int y) {
  // Taken before mouseUp, which can clear the pick this test needs.
  const bool step = b == PointerButton::Right && s.picked == 1 && engine.onBoard(x, y);
  const int moves = record.moveCount;
  engine.mouseUp(b, x, y);
  if (!step) return MoveOutcome::NoMove;
  if (record.moveCount != moves) return MoveOutcome::Moved;
  // A step tried and refused puts the piece back and drops the pick; a click that gives no
  // direction leaves the pick as it was.
  return s.picked == 0 ? MoveOutcome::Blocked : MoveOutcome::NotThatWay;
}

MoveOutcome doubleClickOnBoard(MoveEngine& engine, const PuzzleState& s, const MoveRecord& record) {
  const bool turn = s.picked == 1 && isPiece(s.currentType) && engine.onBoard(s.mouseX, s.mouseY);
  // `turn` is tested first so that rotateNext is indexed only with 1 to 36; an entry outside that
  // range, such as 0, means no turn.
  const bool turns = turn && isPiece(s.rotateNext[s.currentType]);
  const int moves = record.moveCount;
  engine.dblClick();
  if (!turn) return MoveOutcome::NoMove;
  if (record.moveCount != moves) return MoveOutcome::Moved;
  if (!turns) return MoveOutcome::DoesNotTurn;
  return s.picked == 0 ? MoveOutcome::TurnDoesNotFit : MoveOutcome::NoMove;
}

const char* refusalReason(MoveOutcome outcome) {
  switch (outcome) {
    case MoveOutcome::Blocked: return "ふさがっています";
    case MoveOutcome::NotThatWay: return "その方向には動かせません";
    case MoveOutcome::TurnDoesNotFit: return "回転できません";
    case MoveOutcome::DoesNotTurn: return "この駒は回転しません";
    case MoveOutcome::NoMove:
    case MoveOutcome::Moved: break;
  }
  return "";
}

// Scans rows 0 to 7 of columns 5 to 8, 32 cells; a single 0 is enough for false.
bool goalAreaFull(const PuzzleState& s) {
  for (int r = 0; r < 8; ++r)
    for (int c = 5; c < 9; ++c)
      if (s.board[r][c] == 0) return false;
  return true;
}
