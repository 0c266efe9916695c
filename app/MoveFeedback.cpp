#include "app/MoveFeedback.h"

#include <QCoreApplication>

namespace talvo::ui {

using namespace talvo::model;

QString refusalReason(MoveOutcome outcome, bool turn) {
  const auto reason = [](const char* text) { return QCoreApplication::translate("MoveFeedback", text); };
  switch (outcome) {
    case MoveOutcome::Blocked:
    case MoveOutcome::OffTheBox:
      return turn ? reason(QT_TRANSLATE_NOOP("MoveFeedback", "回転できません"))
                  : reason(QT_TRANSLATE_NOOP("MoveFeedback", "ふさがっています"));
    case MoveOutcome::NoDirection:
      return reason(QT_TRANSLATE_NOOP("MoveFeedback", "その方向には動かせません"));
    case MoveOutcome::DoesNotTurn:
      return reason(QT_TRANSLATE_NOOP("MoveFeedback", "この駒は回転しません"));
    case MoveOutcome::NotInPlay:
    case MoveOutcome::Moved:
      break;
  }
  return {};
}

}  // namespace talvo::ui
