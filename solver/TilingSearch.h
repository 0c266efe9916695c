// A* towards one tiling of the goal area, run limit by limit: each call expands
// the states whose bound-based estimate f = g + h does not exceed the limit, and
// keeps everything for the next, higher limit.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "solver/LowerBound.h"
#include "solver/PositionKey.h"
#include "solver/SolverBoard.h"

namespace talvo::solver {

// One move of the search: the piece by its index in the puzzle's piece list (its
// type changes as it turns), the move as the game names its kinds.
struct SearchMove {
  int piece;
  model::MoveKind kind;
  bool operator==(const SearchMove&) const = default;
};

enum class SearchOutcome {
  Reached,    // the tiling was reached; moves hold a shortest way to it
  Exhausted,  // no way of at most `limit` moves reaches it
  Stopped,    // given up on request or for want of room
};

struct TilingSearchControl {
  // Polled while searching: a true value in either stops the search.
  const std::atomic<bool>* stop = nullptr;
  const std::atomic<bool>* abort = nullptr;
  // Expansions are added here as they happen, for the progress line.
  std::atomic<long long>* expanded = nullptr;
  // The search stops (Stopped) rather than store more states than this, or
  // more than poolLimit together with the other searches that share `pool`.
  long long maxStates = 1LL << 40;
  std::atomic<long long>* pool = nullptr;
  long long poolLimit = 1LL << 40;
  // Asked now and then with the states stored: true stops the search (Stopped, and
  // handedOver()), so that it can go on split over threads that have nothing to do.
  std::function<bool(long long)> handOver;
};

// With the consistent bound each state is expanded once, with its shortest
// distance from the start, in order of f (within an f the deepest first, which
// finds the tiling early in the last layer without changing what is proved).
// So a call with limit L that ends Exhausted proves that no way of at most L
// moves reaches the tiling, and one that reaches it within L (the calls before
// having proved that L - 1 moves do not) has found a shortest way.
class TilingSearch {
 public:
  // With weight w > 1 the states go in order of g + w h instead: a way is
  // found much sooner, but it need not be a shortest one.
  TilingSearch(const SolverBoard& board, std::shared_ptr<const TilingBound> bound, const Position& start,
               int maxLength = 255, int weight = 1);
  ~TilingSearch();

  SearchOutcome advance(int limit, const TilingSearchControl& control = {});

  const std::vector<SearchMove>& moves() const { return moves_; }
  // Nothing is left to expand at any limit and the tiling was not reached:
  // no way of any length reaches it.
  bool closed() const;
  long long expanded() const { return expanded_; }
  long long stored() const;
  // The last advance stopped because control.handOver asked it to.
  bool handedOver() const { return handedOver_; }
  // Up to `count` of the states stored, spread over the table: where the search works.
  std::vector<Position> sample(int count) const;

 private:
  friend class ParallelTilingSearch;
  class StateTable;
  class OpenList;
  struct Team;

  // One thread's share of a split search: the states whose hash gives `self`.
  TilingSearch(const SolverBoard& board, std::shared_ptr<const TilingBound> bound, int maxLength, Team& team,
               int self);
  void work(int limit, const TilingSearchControl& control);
  void takeIn(const PositionKey& k, int g, int h, int move);
  // The move stored with k, which reached it (k is in the table).
  int moveOf(const PositionKey& k) const;

  void expand(const PositionKey& k, int g, int move, bool& reached);
  const TilingBound::Parts& partsOf(const Position& p, const PositionKey& k, int g, int move);

  const SolverBoard& board_;
  std::shared_ptr<const TilingBound> bound_;
  int maxLength_;
  int weight_;
  PositionKey target_;
  std::unique_ptr<StateTable> table_;
  std::unique_ptr<OpenList> open_;
  std::vector<SearchMove> moves_;
  bool reached_ = false;
  bool cut_ = false;  // a state was left out beyond maxLength
  bool handedOver_ = false;
  long long expanded_ = 0;
  // The parts of the last state expanded at each depth, and its key.
  std::vector<TilingBound::Parts> depthParts_;
  std::vector<PositionKey> depthKeys_;
  std::vector<char> depthKnown_;
  std::atomic<long long>* pool_ = nullptr;
  long long inPool_ = 0;  // states counted in pool_
  Team* team_ = nullptr;
  int self_ = 0;
};

// One tiling's search to one limit split over several threads (hash-distributed A*): each
// state belongs to one thread by its hash, whose table and open list hold it, and a thread
// sends the children it does not own to their owner. Each thread goes by f as the single
// search does, but not in step with the others, so a state may be reached again more
// cheaply after it was expanded: it is then expanded again, and when nothing is left
// every state within the limit holds its shortest distance. So Exhausted proves, as for
// the single search, that no way of at most `limit` moves reaches the tiling; a way found
// has at most `limit` moves, the shortest when the limits below were proved short (as the
// rounds do), though not always the same one as the single search's.
class ParallelTilingSearch {
 public:
  ParallelTilingSearch(const SolverBoard& board, std::shared_ptr<const TilingBound> bound,
                       const Position& start, int limit, int threads);
  // Goes on from where a single search to the same limit stopped (its maximum length the
  // limit), with its states, which it takes over.
  ParallelTilingSearch(std::unique_ptr<TilingSearch> from, int limit, int threads);
  ~ParallelTilingSearch();

  // Once: the threads search, the calling thread among them.
  SearchOutcome run(const TilingSearchControl& control = {});

  const std::vector<SearchMove>& moves() const { return moves_; }
  bool closed() const;
  long long expanded() const;
  long long stored() const;
  int threads() const;

 private:
  void deal();

  const SolverBoard& board_;
  std::shared_ptr<const TilingBound> bound_;
  Position start_;
  int limit_;
  std::unique_ptr<TilingSearch> from_;  // whose states are dealt to the threads
  std::unique_ptr<TilingSearch::Team> team_;
  std::vector<std::unique_ptr<TilingSearch>> parts_;
  std::vector<SearchMove> moves_;
  SearchOutcome outcome_ = SearchOutcome::Exhausted;
};

// One search to one limit, from nothing.
struct TilingSearchResult {
  SearchOutcome outcome = SearchOutcome::Exhausted;
  std::vector<SearchMove> moves;
  long long expanded = 0;
  long long stored = 0;
  // Exhausted without leaving out any state for its f: no way of any length
  // reaches the tiling.
  bool closed = false;
};
TilingSearchResult searchTiling(const SolverBoard& board, const TilingBound& bound, const Position& start,
                                int limit, const TilingSearchControl& control = {});

}  // namespace talvo::solver
