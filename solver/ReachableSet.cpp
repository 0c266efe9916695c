/*
 * Walks breadth first from one position and reports whether a solved one can be reached. seen_ is
 * both the queue and the tree of parents, with head_ at the next position to expand; index_ only
 * tells what is stored already. Positions that DeadEnds rules out are dropped before they are
 * stored. Since head_ and seen_ survive a return, advance() can be called again with a larger
 * limit.
 */
#include "solver/ReachableSet.h"

#include <algorithm>
#include <chrono>
#include <set>

using namespace talvo::model;

namespace talvo::solver {

DeadEnds::DeadEnds(const SolverBoard& board, const PieceDistances& distances,
                   const std::vector<Tiling>& tilings)
    : distances_(distances) {
  for (int i = 0; i < PIECES; ++i) stride_[i] = static_cast<int>(board.placements(i).size());
  for (int k = 0; k < PAIRS; ++k) {
    const int i = pairPieces[k][0], j = pairPieces[k][1];
    // Several tilings may put this pair on the same two places; the set leaves each goal once.
    std::set<std::array<int, 2>> places;
    for (const Tiling& t : tilings) places.insert({t[i], t[j]});
    pair_[k] = pairDistancesToAny(board, i, j, {places.begin(), places.end()});
  }
}

bool DeadEnds::dead(const Position& p) const {
  for (int i = 0; i < PIECES; ++i)
    if (distances_.nearest(i, p[i]) == UNREACHABLE) return true;
  for (int k = 0; k < PAIRS; ++k)
    if (pairDistance(k, p[pairPieces[k][0]], p[pairPieces[k][1]]) == UNREACHABLE) return true;
  return false;
}

ReachableWalk::ReachableWalk(const SolverBoard& board, const DeadEnds& dead, const Position& p)
    : board_(board), dead_(dead) {
  const PositionKey k = keyOf(p);
  // The root, index 0, is its own parent; 255 stands for no move, and the way back stops before
  // reading it.
  seen_.push_back({k.lo, 0, k.last, 255});
  index_.insert(k, 0);
  if (board.solved(p))
    settled_ = Reach::Solved;
  else if (dead.dead(p))
    settled_ = Reach::Closed;
}

ReachResult ReachableWalk::advance(long long maxStates, const std::atomic<bool>* stop, double seconds) {
  const auto began = std::chrono::steady_clock::now();
  ReachResult result;
  auto done = [&](Reach verdict) {
    result.verdict = verdict;
    result.states = states();
    if (verdict == Reach::Solved) result.moves = moves_;
    return result;
  };
  if (settled_ != Reach::Open) return done(settled_);
  for (; head_ < seen_.size(); ++head_) {
    // Flag and clock are looked at once in 1024 positions. Leaving here keeps head_ on a position
    // not expanded yet, so nothing is skipped on resuming.
    if ((head_ & 1023) == 0 &&
        ((stop != nullptr && stop->load(std::memory_order_relaxed)) ||
         (seconds > 0 &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > seconds)))
      return done(Reach::Stopped);
    const Position at = positionOf(PositionKey{seen_[head_].lo, seen_[head_].last});
    int solvedAt = -1;
    bool full = false;
    board_.forEachMove(at, [&](int piece, MoveKind kind, const Position& q) {
      if (solvedAt >= 0 || full) return;
      const PositionKey k = keyOf(q);
      if (index_.find(k) != nullptr || dead_.dead(q)) return;
      // Only a position that is new and not dead gets this far, so a full store with nothing left
      // to add still ends as Closed.
      if (states() >= maxStates) {
        full = true;
        return;
      }
      index_.insert(k, 0);
      seen_.push_back({k.lo, static_cast<std::uint32_t>(head_), k.last,
                       static_cast<std::uint8_t>(piece * MOVE_KINDS + slotOf(kind))});
      if (board_.solved(q)) solvedAt = static_cast<int>(seen_.size()) - 1;
    });
    if (solvedAt >= 0) {
      // Breadth first: the first solved position found is a nearest one.
      for (std::size_t at2 = solvedAt; at2 != 0; at2 = seen_[at2].parent)
        moves_.push_back({seen_[at2].move / MOVE_KINDS, kindAt(seen_[at2].move % MOVE_KINDS)});
      std::reverse(moves_.begin(), moves_.end());
      settled_ = Reach::Solved;
      return done(settled_);
    }
    // Leaving without moving head_ on is harmless: the moves stored by now are found in index_ and
    // passed over.
    if (full) return done(Reach::Open);  // this position's moves are looked at again next time
  }
  settled_ = Reach::Closed;
  return done(settled_);
}

ReachResult exploreReachable(const SolverBoard& board, const DeadEnds& dead, const Position& p,
                             long long maxStates, const std::atomic<bool>* stop, double seconds) {
  ReachableWalk walk(board, dead, p);
  return walk.advance(maxStates, stop, seconds);
}

}  // namespace talvo::solver
