// What the player is told of a refused step or turn.
#pragma once
#include <QString>

#include "model/GameMoves.h"

namespace talvo::ui {

// Why the step (or, with `turn`, the turn) was refused; empty for a move made or one the
// player needs no word on.
QString refusalReason(talvo::model::MoveOutcome outcome, bool turn);

}  // namespace talvo::ui
