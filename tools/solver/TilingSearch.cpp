#include "TilingSearch.h"

#include <algorithm>

#include "PositionKey.h"

namespace {

using Key = PositionKey;

constexpr int START_MOVE = 255;

// Open addressing on 16-byte slots: the key, the distance from the start, the
// move that reached the state (its parent is found by undoing it) and flags.
class StateTable {
 public:
  struct Slot {
    std::uint64_t lo;
    std::uint64_t rest;  // bits 0..7 last piece, 8..15 g, 16..23 move, 24 used, 25 expanded
  };
  static constexpr std::uint64_t USED = std::uint64_t{1} << 24;
  static constexpr std::uint64_t EXPANDED = std::uint64_t{1} << 25;

  StateTable() : slots_(1 << 16, Slot{0, 0}), mask_((1 << 16) - 1) {}

  long long size() const { return size_; }

  // The slot of k, or a free slot where k belongs.
  Slot& find(const Key& k) {
    for (std::size_t at = hash(k) & mask_;; at = (at + 1) & mask_) {
      Slot& s = slots_[at];
      if (!(s.rest & USED) || (s.lo == k.lo && (s.rest & 0xFF) == k.last)) return s;
    }
  }
  static bool used(const Slot& s) { return (s.rest & USED) != 0; }
  static int g(const Slot& s) { return static_cast<int>((s.rest >> 8) & 0xFF); }
  static int move(const Slot& s) { return static_cast<int>((s.rest >> 16) & 0xFF); }
  static bool expanded(const Slot& s) { return (s.rest & EXPANDED) != 0; }
  static void markExpanded(Slot& s) { s.rest |= EXPANDED; }

  // Stores k with distance g and the move that reached it; may move slots.
  void put(Slot& s, const Key& k, int g, int move) {
    const bool fresh = !used(s);
    s.lo = k.lo;
    s.rest = k.last | static_cast<std::uint64_t>(g) << 8 | static_cast<std::uint64_t>(move) << 16 | USED;
    if (fresh && ++size_ * 10 > static_cast<long long>(slots_.size()) * 6) grow();
  }

 private:
  static std::size_t hash(const Key& k) { return hashOf(k); }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{0, 0});
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!used(s)) continue;
      const Key k{s.lo, static_cast<std::uint8_t>(s.rest & 0xFF)};
      find(k) = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_;
  long long size_ = 0;
};

// Open states by f, then by g; within an f the deepest come first, which finds
// the tiling early in the last layer without changing what is proved.
class OpenList {
 public:
  explicit OpenList(int limit) : buckets_(limit + 1, std::vector<std::vector<Key>>(limit + 1)) {}
  void push(int f, int g, const Key& k) {
    buckets_[f][g].push_back(k);
    if (f < f_) f_ = f;
  }
  // False when nothing is left.
  bool pop(Key& k, int& f, int& g) {
    for (; f_ < static_cast<int>(buckets_.size()); ++f_) {
      auto& layer = buckets_[f_];
      for (int depth = static_cast<int>(layer.size()) - 1; depth >= 0; --depth) {
        if (layer[depth].empty()) continue;
        k = layer[depth].back();
        layer[depth].pop_back();
        f = f_;
        g = depth;
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::vector<std::vector<Key>>> buckets_;
  int f_ = 0;
};

std::vector<SearchMove> pathTo(const SolverBoard& board, StateTable& table, Position p) {
  std::vector<SearchMove> moves;
  for (;;) {
    const StateTable::Slot& s = table.find(keyOf(p));
    const int m = StateTable::move(s);
    if (m == START_MOVE) break;
    const SearchMove move{m / MOVE_KINDS, m % MOVE_KINDS};
    moves.push_back(move);
    p[move.piece] = static_cast<std::uint8_t>(board.moveSource(move.piece, p[move.piece], move.kind));
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace

TilingSearchResult searchTiling(const SolverBoard& board, const TilingBound& bound, const Position& start, int limit,
                                const TilingSearchControl& control) {
  TilingSearchResult result;
  const Key target = keyOf(bound.tiling());
  const int h0 = bound(start);
  if (keyOf(start) == target) {
    result.outcome = SearchOutcome::Reached;
    return result;
  }
  if (h0 > limit) {
    result.closed = h0 >= TilingBound::NO_WAY;
    return result;
  }

  StateTable table;
  OpenList open(limit);
  table.put(table.find(keyOf(start)), keyOf(start), 0, START_MOVE);
  open.push(h0, 0, keyOf(start));

  TilingBound::Parts parts;
  bool cut = false;  // some state was left out for its f alone
  long long pending = 0;  // expansions not yet added to the shared counter
  auto flush = [&] {
    if (control.expanded != nullptr) control.expanded->fetch_add(pending, std::memory_order_relaxed);
    pending = 0;
  };

  Key k;
  int f = 0, g = 0;
  while (open.pop(k, f, g)) {
    StateTable::Slot& slot = table.find(k);
    if (StateTable::g(slot) != g || StateTable::expanded(slot)) continue;  // reached again more cheaply
    StateTable::markExpanded(slot);
    ++result.expanded;
    if (++pending == 4096) {
      flush();
      if ((control.stop != nullptr && control.stop->load(std::memory_order_relaxed)) ||
          (control.abort != nullptr && control.abort->load(std::memory_order_relaxed))) {
        result.outcome = SearchOutcome::Stopped;
        break;
      }
      if (table.size() > control.maxStates) {
        result.outcome = SearchOutcome::Stopped;
        break;
      }
    }

    const Position p = positionOf(k);
    bound.parts(p, parts);
    const CellSet occupied = board.occupied(p);
    for (int piece = 0; piece < PIECES; ++piece) {
      for (int m = 0; m < MOVE_KINDS; ++m) {
        const int to = board.moveTarget(p, occupied, piece, m);
        if (to == NO_PLACEMENT) continue;
        Position next = p;
        next[piece] = static_cast<std::uint8_t>(to);
        const int h = bound.afterMove(parts, next, piece, p[piece]);
        if (g + 1 + h > limit) {
          cut |= h < TilingBound::NO_WAY;
          continue;
        }
        const Key nk = keyOf(next);
        StateTable::Slot& s = table.find(nk);
        if (StateTable::used(s) && StateTable::g(s) <= g + 1) continue;
        table.put(s, nk, g + 1, piece * MOVE_KINDS + m);
        if (nk == target) {
          result.outcome = SearchOutcome::Reached;
          result.moves = pathTo(board, table, next);
          result.stored = table.size();
          flush();
          return result;
        }
        open.push(g + 1 + h, g + 1, nk);
      }
    }
  }
  result.stored = table.size();
  result.closed = result.outcome == SearchOutcome::Exhausted && !cut;
  flush();
  return result;
}
