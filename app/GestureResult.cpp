/*
 * Passes a gesture to the engine and tells its outcome by comparing the game before and after. `s`
 * and `record` must be the objects the engine itself changes. What was asked for is worked out
 * before the engine call, because that call may drop the pick.
 */
#include "GestureResult.h"

GestureResult releaseOnBoard(MoveEngine& engine, const PuzzleState& s, const MoveRecord& record,
                           PointerButton b, int x, int y) {
  const bool step = b == PointerButton::Right && s.picked == 1 && engine.onBoard(x, y);
  const int moves = record.moveCount;
  engine.mouseUp(b, x, y);
  if (!step) return GestureResult::NoMove;
  if (record.moveCount != moves) return GestureResult::Moved;
  // A step tried and refused puts the piece back and drops the pick; a click that gives no
  // direction leaves the pick as it was.
  return s.picked == 0 ? GestureResult::Blocked : GestureResult::NotThatWay;
}

GestureResult doubleClickOnBoard(MoveEngine& engine, const PuzzleState& s, const MoveRecord& record) {
  const bool turn = s.picked == 1 && isPieceType(s.currentType) && engine.onBoard(s.mouseX, s.mouseY);
  // `turn` comes first because it proves currentType a piece type before it is used as an index.
  const bool turns = turn && isPieceType(s.rotateNext[s.currentType]);
  const int moves = record.moveCount;
  engine.dblClick();
  if (!turn) return GestureResult::NoMove;
  if (record.moveCount != moves) return GestureResult::Moved;
  if (!turns) return GestureResult::DoesNotTurn;
  // A refused turn drops the pick; a piece still picked means no turn was tried.
  return s.picked == 0 ? GestureResult::TurnDoesNotFit : GestureResult::NoMove;
}

const char* refusalReason(GestureResult outcome) {
  switch (outcome) {
    case GestureResult::Blocked: return "ふさがっています";
    case GestureResult::NotThatWay: return "その方向には動かせません";
    case GestureResult::TurnDoesNotFit: return "回転できません";
    case GestureResult::DoesNotTurn: return "この駒は回転しません";
    case GestureResult::NoMove:
    case GestureResult::Moved: break;
  }
  return "";
}
