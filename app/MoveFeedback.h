// What the player is told of a piece and a move: the reason a step or turn was refused, and
// the words a screen reader says of a piece, a move and a refusal.
#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "model/GameMoves.h"
#include "model/GamePosition.h"

namespace talvo::ui {

// Why the step (or, with `turn`, the turn) was refused; empty for a move made or one the
// player needs no word on.
QString refusalReason(talvo::model::MoveOutcome outcome, bool turn);

// The cells (row, column) a piece of `at.type` covers with its origin at `at`.
std::vector<std::pair<int, int>> pieceCells(const talvo::model::PieceAt& at);
// The piece as a listener tells it from the others: its shape, its size and the rows and
// columns it covers, counted from 1 ("L 字の 4 マス、行 6–7 列 2–3"). No two pieces on a
// board are told alike: two of one shape never cover the same rows and columns.
QString pieceWords(const talvo::model::PieceAt& at);
// The way of a move: "右へ", ..., "回転".
QString moveWords(talvo::model::MoveKind kind);
// A move made: its way and where the piece now stands (`drawn`).
QString madeMoveWords(talvo::model::MoveKind kind, const talvo::model::PieceAt& drawn);
// A refused move in `position` (before it): the reason and, for a blocked step, what is in
// the way, another piece or a wall; empty when the player needs no word on it.
QString refusalWords(const talvo::model::GameMove& move, talvo::model::MoveOutcome outcome,
                     const talvo::model::GamePosition& position);

}  // namespace talvo::ui
