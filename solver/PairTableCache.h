// Pair tables shared by every tiling that puts the same two pieces on the same two
// places, across the rounds of a proof and across hints. A puzzle has a few tens of
// thousands of distinct ones against millions of uses; the least recently used are
// dropped beyond a byte limit (a table in use stays alive with its user).
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "solver/SolverBoard.h"

namespace talvo::solver {

class PairTableCache {
 public:
  using Table = std::shared_ptr<const std::vector<std::uint8_t>>;

  PairTableCache(const SolverBoard& board, std::size_t byteLimit);

  // pairDistancesTo(board, i, j, toI, toJ) for pair number `pair` = (i, j).
  // Safe to call from several threads at once.
  Table get(int pair, int toI, int toJ);

  std::size_t bytes() const;
  long long builds() const;
  long long hits() const;

 private:
  struct Entry {
    Table table;
    std::list<std::uint32_t>::iterator use;
  };

  const SolverBoard& board_;
  const std::size_t limit_;
  mutable std::mutex mutex_;
  std::unordered_map<std::uint32_t, Entry> entries_;
  std::list<std::uint32_t> uses_;  // most recently used first
  std::size_t bytes_ = 0;
  long long builds_ = 0;
  long long hits_ = 0;
};

}  // namespace talvo::solver
