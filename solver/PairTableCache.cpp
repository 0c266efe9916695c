#include "solver/PairTableCache.h"

#include "solver/LowerBound.h"

namespace talvo::solver {

PairTableCache::PairTableCache(const SolverBoard& board, std::size_t byteLimit)
    : board_(board), limit_(byteLimit) {}

PairTableCache::Table PairTableCache::get(int pair, int toI, int toJ) {
  const std::uint32_t key = static_cast<std::uint32_t>(pair) << 16 | static_cast<std::uint32_t>(toI) << 8 |
                            static_cast<std::uint32_t>(toJ);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end()) {
      ++hits_;
      uses_.splice(uses_.begin(), uses_, it->second.use);
      return it->second.table;
    }
  }
  // Built outside the lock; two threads may build the same table once each.
  Table table = std::make_shared<const std::vector<std::uint8_t>>(
      pairDistancesTo(board_, pairPieces[pair][0], pairPieces[pair][1], toI, toJ));
  std::lock_guard<std::mutex> lock(mutex_);
  ++builds_;
  if (auto it = entries_.find(key); it != entries_.end()) return it->second.table;
  uses_.push_front(key);
  entries_.emplace(key, Entry{table, uses_.begin()});
  bytes_ += table->size();
  while (bytes_ > limit_ && uses_.size() > 1) {
    const auto old = entries_.find(uses_.back());
    bytes_ -= old->second.table->size();
    entries_.erase(old);
    uses_.pop_back();
  }
  return table;
}

std::size_t PairTableCache::bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}

long long PairTableCache::builds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return builds_;
}

long long PairTableCache::hits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_;
}

}  // namespace talvo::solver
