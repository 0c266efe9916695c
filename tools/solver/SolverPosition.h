// A game position in the hints' terms (types and origins) and in the solver's
// (placement indices), one into the other.
#pragma once

#include <string>

#include "Hint.h"
#include "SolverBoard.h"

hint::GamePosition gamePositionOf(const SolverBoard& board, const Position& p);

// Empty and `out` set when p is a position of the board's puzzle: every piece
// in a placement of its own, none on another. Otherwise what is wrong.
std::string solverPositionOf(const SolverBoard& board, const hint::GamePosition& p, Position& out);
