// Pair tables shared by every tiling that puts the same two pieces on the same two
// places, across the rounds of a proof and across hints. A puzzle has a few tens of
// thousands of distinct ones against millions of uses; the least recently used are
// dropped beyond a byte limit (a table in use stays alive with its user). The tables
// of three pieces are kept the same way, apart, as they are a hundred times larger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solver/SolverBoard.h"

namespace talvo::solver {

// Distance tables by a key, the least recently used dropped beyond a byte limit.
// Safe to use from several threads at once.
class DistanceTableCache {
 public:
  using Table = std::shared_ptr<const std::vector<std::uint8_t>>;

  explicit DistanceTableCache(std::size_t byteLimit) : limit_(byteLimit) {}

  std::size_t bytes() const;
  std::size_t limit() const { return limit_; }
  long long builds() const;
  long long hits() const;

 protected:
  // The table of `key`, built by `build` when it is not kept.
  Table get(std::uint32_t key, const std::function<std::vector<std::uint8_t>()>& build);
  // The table of `key` when it is kept, else null.
  Table find(std::uint32_t key);
  // Keeps `table` for `key` unless one is kept already (the limit holds as for a build).
  void put(std::uint32_t key, Table table);
  // The tables kept, the most recently used first, up to `byteLimit` bytes in all.
  std::vector<std::pair<std::uint32_t, Table>> recent(std::size_t byteLimit) const;

 private:
  struct Entry {
    Table table;
    std::list<std::uint32_t>::iterator use;
  };

  void insert(std::uint32_t key, const Table& table);  // under the lock, not kept yet

  const std::size_t limit_;
  mutable std::mutex mutex_;
  std::unordered_map<std::uint32_t, Entry> entries_;
  std::list<std::uint32_t> uses_;  // most recently used first
  std::size_t bytes_ = 0;
  long long builds_ = 0;
  long long hits_ = 0;
};

class PairTableCache : public DistanceTableCache {
 public:
  PairTableCache(const SolverBoard& board, std::size_t byteLimit)
      : DistanceTableCache(byteLimit), board_(board) {}

  // pairDistancesTo(board, i, j, toI, toJ) for pair number `pair` = (i, j).
  Table get(int pair, int toI, int toJ);
  // Tables read from a file, by their keys (TableFile checks them), and those to write one.
  void keep(const std::vector<std::pair<std::uint32_t, Table>>& tables) {
    for (const auto& [key, table] : tables) put(key, table);
  }
  using DistanceTableCache::recent;

 private:
  const SolverBoard& board_;
};

class TripleTableCache : public DistanceTableCache {
 public:
  TripleTableCache(const SolverBoard& board, std::size_t byteLimit)
      : DistanceTableCache(byteLimit), board_(board) {}

  // tripleDistancesTo(board, i, j, k, toI, toJ, toK) for triple number `triple` = (i, j, k).
  Table get(int triple, int toI, int toJ, int toK);
  // The same when it is kept, else null: nothing is built.
  Table find(int triple, int toI, int toJ, int toK);

 private:
  const SolverBoard& board_;
};

}  // namespace talvo::solver
