/*
 * Finds the positions that can reach a tiling by walking backwards from it, and answers queries
 * from the stored result. A query looks for a usable basin under the mutex, explores without it
 * when there is none, then stores the outcome under it again. Stored basins are immutable and
 * shared, so distances are looked up and the way is traced with no lock held.
 */
#include "solver/TilingBasins.h"

#include <algorithm>

using namespace talvo::model;

namespace talvo::solver {

namespace {

// explore sorts by this order and distanceIn searches by it, so the two must keep using the same
// one.
bool keyLess(const PositionKey& a, const PositionKey& b) {
  return a.lo != b.lo ? a.lo < b.lo : a.last < b.last;
}

}  // namespace

// Board and tilings are held by reference and must outlive this object; basins are filed by index
// into tilings, so its order must not change.
TilingBasins::TilingBasins(const SolverBoard& board, const std::vector<Tiling>& tilings,
                           std::size_t byteLimit)
    : board_(board), tilings_(tilings), byteLimit_(byteLimit) {}

TilingBasins::Basin TilingBasins::explore(const Tiling& t, int maxStates) const {
  // Breadth first over the moves taken backwards: p leads to q by a move when
  // q's moved piece came from p's placement, which the others leave free.
  PositionMap<std::uint8_t> seen;
  seen.insert(keyOf(t), 0);
  std::vector<Position> queue{t};
  std::vector<std::uint8_t> depth{0};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const Position at = queue[head];
    const std::uint8_t d = static_cast<std::uint8_t>(std::min(depth[head] + 1, 254));
    const CellSet occupied = board_.occupied(at);
    for (int piece = 0; piece < PIECES; ++piece)
      for (int m = 0; m < MOVE_KINDS; ++m) {
        const int from = board_.sourceAt(piece, at[piece], m);
        if (from == NO_PLACEMENT) continue;
        const CellSet others = occupied & ~board_.placement(piece, at[piece]).cells;
        if (board_.placement(piece, from).cells.intersects(others)) continue;
        Position p = at;
        p[piece] = static_cast<std::uint8_t>(from);
        if (!seen.insert(keyOf(p), d)) continue;
        // Tested after the insert, so a basin of exactly maxStates positions still closes: with
        // maxStates 1, a tiling that no move leads into is closed.
        if (static_cast<int>(seen.size()) > maxStates) {
          Basin open;
          open.looked = maxStates;
          return open;
        }
        queue.push_back(p);
        depth.push_back(d);
      }
  }
  Basin b;
  b.closed = true;
  std::vector<std::pair<PositionKey, std::uint8_t>> all;
  seen.forEach([&](const PositionKey& k, std::uint8_t d) { all.emplace_back(k, d); });
  // distanceIn needs sorted keys for its binary search; keys and distances are sorted as pairs to
  // stay matched.
  std::sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return keyLess(x.first, y.first); });
  for (const auto& [k, d] : all) {
    b.keys.push_back(k);
    b.distance.push_back(d);
  }
  return b;
}

int TilingBasins::distanceIn(const Basin& b, const Position& p) const {
  const PositionKey k = keyOf(p);
  const auto it = std::lower_bound(b.keys.begin(), b.keys.end(), k, keyLess);
  return it != b.keys.end() && *it == k ? b.distance[it - b.keys.begin()] : -1;
}

TilingBasins::Reach TilingBasins::from(int tiling, const Position& p, int maxStates,
                                       std::vector<SearchMove>* moves) {
  std::shared_ptr<const Basin> basin;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A closed basin answers for any maxStates, an open one only up to what it looked at: one
    // given up at 1000 serves a query for 500 but not for 2000.
    if (auto it = basins_.find(tiling);
        it != basins_.end() && (it->second->closed || it->second->looked >= maxStates))
      basin = it->second;
  }
  if (!basin) {
    // Explored without the lock so that other threads need not wait; two threads may therefore
    // explore the same tiling at once.
    Basin b = explore(tilings_[tiling], maxStates);
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t size = b.keys.size() * (sizeof(PositionKey) + 1);
    // Over the limit the keys are dropped and the tiling is noted as open, so it is explored again
    // only for a larger maxStates.
    if (b.closed && bytes_ + size > byteLimit_) {
      b = Basin{};
      b.looked = maxStates;
    }
    auto& kept = basins_[tiling];
    // Another thread may have stored a basin meanwhile: it is replaced only if it is open and
    // looked at less. Threads still reading the old one keep it alive through their shared_ptr.
    if (!kept || (!kept->closed && kept->looked < maxStates)) {
      if (b.closed) bytes_ += size;
      kept = std::make_shared<const Basin>(std::move(b));
    }
    basin = kept;
  }
  if (!basin->closed) return Reach::Open;
  int d = distanceIn(*basin, p);
  if (d < 0) return Reach::Never;
  if (moves != nullptr) {
    // Down the distances: some move always leads one closer.
    moves->clear();
    Position at = p;
    while (d > 0) {
      bool stepped = false;
      // A copy, because the callback assigns at while the moves of this position are still being
      // gone through.
      const Position here = at;
      board_.forEachMove(here, [&](int piece, MoveKind kind, const Position& q) {
        // The first move one step closer is taken and the rest are passed over: from distance 3
        // the way goes through 2 and 1 to 0, the tiling.
        if (!stepped && distanceIn(*basin, q) == d - 1) {
          moves->push_back({piece, kind});
          at = q;
          stepped = true;
        }
      });
      --d;
    }
  }
  return Reach::Exactly;
}

}  // namespace talvo::solver
