/*
 * Translates a position piece by piece between type with origin and placement index. Towards the
 * game it is a plain lookup; towards the solver it is a search that can fail, checked in order:
 * the puzzle, each piece's placement, then overlaps, which need all the indices found before. The
 * first failure is returned as text.
 */
#include "solver/SolverPosition.h"

#include <algorithm>

namespace talvo::solver {

namespace {

std::string at(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

}  // namespace

GamePosition gamePositionOf(const SolverBoard& board, const Position& p) {
  GamePosition g;
  g.puzzle = board.puzzle();
  for (int i = 0; i < PIECES; ++i) {
    const Placement& q = board.placement(i, p[i]);
    g.pieces[i] = {q.type, q.row, q.col};
  }
  return g;
}

std::string solverPositionOf(const SolverBoard& board, const GamePosition& p, Position& out) {
  if (p.puzzle != board.puzzle())
    return "a position of puzzle " + std::to_string(p.puzzle) + ", not of puzzle " +
           std::to_string(board.puzzle());
  for (int i = 0; i < PIECES; ++i) {
    const PieceAt& q = p.pieces[i];
    const int index = board.find(i, q.type, q.row, q.col);
    if (index == NO_PLACEMENT) {
      // find gives one answer for both failures; looking through the piece's own types tells a
      // foreign type from a right one in a wrong place.
      const auto& list = board.placements(i);
      const bool ownType =
          std::any_of(list.begin(), list.end(), [&](const Placement& x) { return x.type == q.type; });
      if (!ownType)
        return "piece " + std::to_string(i) + ": type " + std::to_string(q.type) +
               " is not one of its orientations";
      return "piece " + std::to_string(i) + " (type " + std::to_string(q.type) +
             ") does not fit the box at " + at(q.row, q.col);
    }
    // Written as pieces are found, so after an error out may be partly filled.
    out[i] = static_cast<std::uint8_t>(index);
  }
  for (int i = 0; i < PIECES; ++i)
    for (int j = i + 1; j < PIECES; ++j)
      if (board.placement(i, out[i]).cells.intersects(board.placement(j, out[j]).cells))
        return "pieces " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
  return {};
}

}  // namespace talvo::solver
