// What the player is told of a refused step or turn.
#pragma once

#include "model/GameMoves.h"

// Why the step (or, with `turn`, the turn) was refused; empty for a move made or one the
// player needs no word on.
const char* refusalReason(talvo::model::MoveOutcome outcome, bool turn);
