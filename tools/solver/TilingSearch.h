// A* towards one tiling of the goal area, limited to states whose bound-based
// estimate f = g + h does not exceed a limit.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "LowerBound.h"
#include "SolverBoard.h"

struct SearchMove {
  int piece;  // index in the puzzle's piece list
  int kind;   // MoveKind
  bool operator==(const SearchMove&) const = default;
};

enum class SearchOutcome {
  Reached,    // the tiling was reached; moves hold a shortest way to it
  Exhausted,  // no way of at most `limit` moves reaches it
  Stopped,    // given up on request or for want of room
};

struct TilingSearchResult {
  SearchOutcome outcome = SearchOutcome::Exhausted;
  std::vector<SearchMove> moves;
  long long expanded = 0;
  long long stored = 0;
  // Exhausted without leaving out any state for its f: no way of any length
  // reaches the tiling.
  bool closed = false;
};

struct TilingSearchControl {
  // Polled while searching: a true value in either stops the search.
  const std::atomic<bool>* stop = nullptr;
  const std::atomic<bool>* abort = nullptr;
  // Expansions are added here as they happen, for the progress line.
  std::atomic<long long>* expanded = nullptr;
  // The search stops (Stopped) rather than store more states than this.
  long long maxStates = 1LL << 40;
};

// Every state whose f is at most `limit` is expanded unless the tiling is
// reached first. With the consistent bound each state is expanded once, with
// its shortest distance from the start, in order of f; so the first time the
// tiling is generated its distance is the shortest, and when the open states
// run out no way of at most `limit` moves to the tiling exists.
TilingSearchResult searchTiling(const SolverBoard& board, const TilingBound& bound, const Position& start, int limit,
                                const TilingSearchControl& control = {});
