/*
 * Searches breadth first from a position for a solved one, dropping positions from which some
 * piece, or some pair of pieces, has no way to its goal placements. The list of positions seen
 * doubles as the queue and as the tree of parents from which the moves are read back, while the
 * map beside it keeps out duplicates.
 */
#include "ReachableSet.h"

#include <algorithm>
#include <set>

#include "PositionKey.h"

DeadEnds::DeadEnds(const SolverBoard& board, const PieceDistances& distances, const std::vector<Tiling>& tilings)
    : distances_(distances) {
  for (int i = 0; i < PIECES; ++i) stride_[i] = static_cast<int>(board.placements(i).size());
  for (int k = 0; k < PAIRS; ++k) {
    const int i = pairPieces[k][0], j = pairPieces[k][1];
    std::set<std::array<int, 2>> places;
    // Tilings often share a pair of placements; the set passes each one on once.
    for (const Tiling& t : tilings) places.insert({t[i], t[j]});
    pair_[k] = pairDistancesToAny(board, i, j, {places.begin(), places.end()});
  }
}

bool DeadEnds::dead(const Position& p) const {
  for (int i = 0; i < PIECES; ++i)
    if (distances_.nearest(i, p[i]) == UNREACHABLE) return true;
  // Catches positions where each piece alone can reach a goal placement, but two of them cannot
  // reach theirs within one tiling.
  for (int k = 0; k < PAIRS; ++k)
    if (pairDistance(k, p[pairPieces[k][0]], p[pairPieces[k][1]]) == UNREACHABLE) return true;
  return false;
}

ReachResult exploreReachable(const SolverBoard& board, const DeadEnds& dead, const Position& p, long long maxStates,
                             const std::atomic<bool>* stop) {
  ReachResult result;
  if (board.solved(p)) {
    result.verdict = Reach::Solved;
    return result;
  }
  if (dead.dead(p)) {
    result.verdict = Reach::Closed;
    result.states = 1;
    return result;
  }
  // Every position seen, with the index of the one it was reached from and the move.
  struct Seen {
    PositionKey key;
    int parent;
    SearchMove move;
  };
  std::vector<Seen> seen{{keyOf(p), -1, {0, 0}}};
  PositionMap<char> index;
  index.insert(keyOf(p), 0);
  for (std::size_t head = 0; head < seen.size(); ++head) {
    if ((head & 1023) == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) {
      result.verdict = Reach::Stopped;
      result.states = static_cast<long long>(seen.size());
      return result;
    }
    const Position at = positionOf(seen[head].key);
    int solvedAt = -1;
    bool full = false;
    board.forEachMove(at, [&](int piece, int kind, const Position& q) {
      // The visitor cannot end the enumeration, so it ignores the moves left once the outcome is
      // settled.
      if (solvedAt >= 0 || full) return;
      const PositionKey k = keyOf(q);
      if (index.find(k) != nullptr || dead.dead(q)) return;
      // Tested only for new, live positions: with maxStates 3, three such positions in all still
      // end as Closed, and a fourth gives Open.
      if (static_cast<long long>(seen.size()) >= maxStates) {
        full = true;
        return;
      }
      index.insert(k, 0);
      seen.push_back({k, static_cast<int>(head), {piece, kind}});
      if (board.solved(q)) solvedAt = static_cast<int>(seen.size()) - 1;
    });
    if (solvedAt >= 0) {
      // The start has parent -1 and no move, so the walk ends there. Parents 5, 2, 0 give moves
      // last to first, hence the reversal.
      for (int at2 = solvedAt; seen[at2].parent >= 0; at2 = seen[at2].parent) result.moves.push_back(seen[at2].move);
      std::reverse(result.moves.begin(), result.moves.end());
      result.verdict = Reach::Solved;
      result.states = static_cast<long long>(seen.size());
      return result;
    }
    if (full) {
      result.verdict = Reach::Open;
      result.states = static_cast<long long>(seen.size());
      return result;
    }
  }
  // The queue ran dry: every position kept was expanded and none was solved.
  result.verdict = Reach::Closed;
  result.states = static_cast<long long>(seen.size());
  return result;
}
