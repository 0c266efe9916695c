#include "app/MoveFeedback.h"

using namespace talvo::model;

const char* refusalReason(MoveOutcome outcome, bool turn) {
  switch (outcome) {
    case MoveOutcome::Blocked:
    case MoveOutcome::OffTheBox: return turn ? "回転できません" : "ふさがっています";
    case MoveOutcome::NoDirection: return "その方向には動かせません";
    case MoveOutcome::DoesNotTurn: return "この駒は回転しません";
    case MoveOutcome::NotInPlay:
    case MoveOutcome::Moved: break;
  }
  return "";
}
