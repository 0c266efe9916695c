// The positions a position can reach, explored breadth first up to a number of
// states: the quick proof of a lock (a closed set without a solved position) and
// of short solutions.
#pragma once

#include <atomic>
#include <vector>

#include "solver/LowerBound.h"
#include "solver/PositionKey.h"
#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace talvo::solver {

enum class Reach {
  Closed,   // every reachable position was seen and none is solved: a lock
  Solved,   // a solved position was reached; moves is a shortest way to one
  Open,     // more positions are reachable than the search may store
  Stopped,  // the stop flag was raised
};

struct ReachResult {
  Reach verdict = Reach::Open;
  std::vector<SearchMove> moves;
  long long states = 0;
};

// Positions from which the goal cannot be reached whatever the others do: some
// piece or some pair of pieces cannot get to any places of a filling of the
// goal area even alone on the box. Exact tables, built once per puzzle.
class DeadEnds {
 public:
  DeadEnds(const SolverBoard& board, const PieceDistances& distances, const std::vector<Tiling>& tilings);
  bool dead(const Position& p) const;
  // The least moves pair k needs to reach places it takes in some filling.
  int pairDistance(int k, int a, int b) const { return pair_[k][a * stride_[pairPieces[k][1]] + b]; }

 private:
  const PieceDistances& distances_;
  std::array<int, PIECES> stride_{};
  std::array<std::vector<std::uint8_t>, PAIRS> pair_;
};

// Breadth first from p over every legal move, leaving out dead positions (they
// cannot lead to the goal, so a way to the goal never passes them). It can be
// taken up again with more room: what it has seen stays.
class ReachableWalk {
 public:
  ReachableWalk(const SolverBoard& board, const DeadEnds& dead, const Position& p);
  // Goes on until `maxStates` positions are stored in all; Stopped when the
  // flag is raised or after `seconds`, if given.
  ReachResult advance(long long maxStates, const std::atomic<bool>* stop = nullptr, double seconds = 0);
  long long states() const { return static_cast<long long>(seen_.size()); }

 private:
  struct Seen {
    std::uint64_t lo;
    std::uint32_t parent;
    std::uint8_t last;
    std::uint8_t move;  // piece * MOVE_KINDS + the move's slot
  };
  const SolverBoard& board_;
  const DeadEnds& dead_;
  std::vector<Seen> seen_;
  PositionMap<char> index_;
  std::size_t head_ = 0;
  Reach settled_ = Reach::Open;  // Closed or Solved once known
  std::vector<SearchMove> moves_;
};

// One walk from nothing.
ReachResult exploreReachable(const SolverBoard& board, const DeadEnds& dead, const Position& p,
                             long long maxStates, const std::atomic<bool>* stop = nullptr,
                             double seconds = 0);

}  // namespace talvo::solver
