// A game position in the hints' terms (types and origins) and in the solver's
// (placement indices), one into the other.
#pragma once

#include <string>

#include "solver/Hint.h"
#include "solver/SolverBoard.h"

namespace talvo::solver {

GamePosition gamePositionOf(const SolverBoard& board, const Position& p);

// Empty and `out` set when p is a position of the board's puzzle: every piece
// in a placement of its own, none on another. Otherwise what is wrong.
std::string solverPositionOf(const SolverBoard& board, const GamePosition& p, Position& out);

}  // namespace talvo::solver
