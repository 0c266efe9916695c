/*
 * Keeps distance tables by a 32-bit key, under one mutex, and drops those unused longest once
 * their total size passes a limit. A lookup moves its key to the front of the use list; a miss
 * builds the table and inserts it there, and insertion evicts from the back. Tables are handed out
 * as shared pointers, so one that is evicted stays valid for whoever still holds it. The pair and
 * triple caches only pack their arguments into a key and supply the search that builds the table.
 */
#include "solver/PairTableCache.h"

#include "solver/LowerBound.h"

namespace talvo::solver {

DistanceTableCache::Table DistanceTableCache::find(std::uint32_t key) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  ++hits_;
  // Splicing relinks the node without copying it, so the iterator stored in the entry stays valid.
  uses_.splice(uses_.begin(), uses_, it->second.use);
  return it->second.table;
}

DistanceTableCache::Table DistanceTableCache::get(std::uint32_t key,
                                                  const std::function<std::vector<std::uint8_t>()>& build) {
  if (Table kept = find(key)) return kept;
  // Built outside the lock; two threads may build the same table once each.
  Table table = std::make_shared<const std::vector<std::uint8_t>>(build());
  std::lock_guard<std::mutex> lock(mutex_);
  ++builds_;
  // Another thread may have inserted this key during the build: its table wins and ours is
  // dropped, though both builds are counted.
  if (auto it = entries_.find(key); it != entries_.end()) return it->second.table;
  insert(key, table);
  return table;
}

// A key already present keeps its table and its place in the use order.
void DistanceTableCache::put(std::uint32_t key, Table table) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.find(key) == entries_.end()) insert(key, table);
}

// The caller holds the mutex and has checked that the key is absent; otherwise the use list would
// get a second node for it.
void DistanceTableCache::insert(std::uint32_t key, const Table& table) {
  uses_.push_front(key);
  entries_.emplace(key, Entry{table, uses_.begin()});
  bytes_ += table->size();
  // The newest table stays even if it alone exceeds the limit. With a limit of 100, adding 60 to a
  // held 60 gives 120, so the older one goes and 60 remain.
  while (bytes_ > limit_ && uses_.size() > 1) {
    const auto old = entries_.find(uses_.back());
    bytes_ -= old->second.table->size();
    entries_.erase(old);
    uses_.pop_back();
  }
}

std::vector<std::pair<std::uint32_t, DistanceTableCache::Table>> DistanceTableCache::recent(
    std::size_t byteLimit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::uint32_t, Table>> out;
  std::size_t taken = 0;
  for (const std::uint32_t key : uses_) {
    const Table& table = entries_.at(key).table;
    // Stops at the first table that does not fit, even if a smaller, older one would.
    if (taken + table->size() > byteLimit) break;
    taken += table->size();
    out.emplace_back(key, table);
  }
  return out;
}

std::size_t DistanceTableCache::bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}

long long DistanceTableCache::builds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return builds_;
}

long long DistanceTableCache::hits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return hits_;
}

PairTableCache::Table PairTableCache::get(int pair, int toI, int toJ) {
  // Each place gets eight bits, so it must be below 256: pair 3 with places 5 and 7 gives
  // 0x030507.
  const std::uint32_t key = static_cast<std::uint32_t>(pair) << 16 | static_cast<std::uint32_t>(toI) << 8 |
                            static_cast<std::uint32_t>(toJ);
  return DistanceTableCache::get(
      key, [&] { return pairDistancesTo(board_, pairPieces[pair][0], pairPieces[pair][1], toI, toJ); });
}

namespace {

// The triple number takes the top byte; the highest, 83, fits.
std::uint32_t tripleKey(int triple, int toI, int toJ, int toK) {
  return static_cast<std::uint32_t>(triple) << 24 | static_cast<std::uint32_t>(toI) << 16 |
         static_cast<std::uint32_t>(toJ) << 8 | static_cast<std::uint32_t>(toK);
}

}  // namespace

TripleTableCache::Table TripleTableCache::get(int triple, int toI, int toJ, int toK) {
  // No structured binding: clang 14, which clang-tidy parses with, cannot capture one in a lambda.
  const std::array<int, 3>& pieces = triplePieces[triple];
  return DistanceTableCache::get(tripleKey(triple, toI, toJ, toK), [&] {
    return tripleDistancesTo(board_, pieces[0], pieces[1], pieces[2], toI, toJ, toK);
  });
}

TripleTableCache::Table TripleTableCache::find(int triple, int toI, int toJ, int toK) {
  return DistanceTableCache::find(tripleKey(triple, toI, toJ, toK));
}

}  // namespace talvo::solver
