// What the player is told of a refused step or turn.
#pragma once
#include <string>

#include "model/GameMoves.h"

namespace talvo::ui {

// Why the step (or, with `turn`, the turn) was refused; empty for a move made or one the
// player needs no word on.
std::string refusalReason(talvo::model::MoveOutcome outcome, bool turn);

}  // namespace talvo::ui
