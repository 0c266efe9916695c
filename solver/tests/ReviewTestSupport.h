// Games for the review's tests: a saved sample with detours put into it.
#pragma once

#include <string>
#include <vector>

#include "solver/RecordPosition.h"
#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace reviewtest {

using namespace talvo::solver;
using talvo::model::MoveKind;

// The moves of the puzzle's sample record, a shortest solution.
inline std::vector<SearchMove> sampleMoves(int puzzle) {
  const RecordedGame sample =
      playRecordFile(std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(puzzle) + "-shortest.txt");
  return sample.moves;
}

inline MoveKind backOf(MoveKind kind) {
  switch (kind) {
    case MoveKind::Down:
      return MoveKind::Up;
    case MoveKind::Up:
      return MoveKind::Down;
    case MoveKind::Right:
      return MoveKind::Left;
    case MoveKind::Left:
      return MoveKind::Right;
    case MoveKind::Turn:
      break;
  }
  return MoveKind::Turn;
}

// `moves` with a step and the step back put in after move `after`: the first step the
// game allows there, in its order of moves, that is not the line's own next move (so
// that the pair leaves the line).
inline std::vector<SearchMove> withStepAndBack(const SolverBoard& board, std::vector<SearchMove> moves,
                                               int after) {
  Position p = board.start();
  for (int k = 0; k < after; ++k)
    p[moves[k].piece] =
        static_cast<std::uint8_t>(board.placement(moves[k].piece, p[moves[k].piece]).after(moves[k].kind));
  std::vector<SearchMove> pair;
  board.forEachMove(p, [&](int piece, MoveKind kind, const Position&) {
    const SearchMove there{piece, kind};
    if (!pair.empty() || kind == MoveKind::Turn) return;
    if (after < static_cast<int>(moves.size()) && moves[after] == there) return;
    pair = {there, {piece, backOf(kind)}};
  });
  moves.insert(moves.begin() + after, pair.begin(), pair.end());
  return moves;
}

// `moves` with the piece turned all the way round after move `after`, back where it was:
// its turns in a row, each of which must fit (else the moves as they were).
inline std::vector<SearchMove> withTurnAround(const SolverBoard& board, std::vector<SearchMove> moves,
                                              int after, int piece) {
  Position p = board.start();
  for (int k = 0; k < after; ++k)
    p[moves[k].piece] =
        static_cast<std::uint8_t>(board.placement(moves[k].piece, p[moves[k].piece]).after(moves[k].kind));
  const Position was = p;
  std::vector<SearchMove> turns;
  do {
    const int to = board.moveTarget(p, board.occupied(p), piece, MoveKind::Turn);
    if (to == NO_PLACEMENT || turns.size() > 4) return moves;
    p[piece] = static_cast<std::uint8_t>(to);
    turns.push_back({piece, MoveKind::Turn});
  } while (p != was);
  moves.insert(moves.begin() + after, turns.begin(), turns.end());
  return moves;
}

}  // namespace reviewtest
