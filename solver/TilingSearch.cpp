#include "solver/TilingSearch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace talvo::solver {

namespace {

using Key = PositionKey;

constexpr int START_MOVE = 255;

}  // namespace

// Open addressing on 16-byte slots: the key, the distance from the start, the
// move that reached the state (its parent is found by undoing it) and flags.
class TilingSearch::StateTable {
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
  // Every `step`-th slot in use, at most `count` of them.
  std::vector<Key> every(std::size_t step, int count) const {
    std::vector<Key> out;
    for (std::size_t at = 0; at < slots_.size() && static_cast<int>(out.size()) < count; at += step)
      for (std::size_t in = at; in < std::min(at + step, slots_.size()); ++in)
        if (used(slots_[in])) {
          out.push_back({slots_[in].lo, static_cast<std::uint8_t>(slots_[in].rest & 0xFF)});
          break;
        }
    return out;
  }
  std::size_t slots() const { return slots_.size(); }
  // Starts loading the slot where k's search begins.
  void prefetch(const Key& k) const { __builtin_prefetch(&slots_[hash(k) & mask_]); }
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
    if (fresh && ++size_ * 10 > static_cast<long long>(slots_.size()) * 7) grow();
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

// Open states by f, then by g; within an f the deepest come first. Layers are
// made as f and g grow. Keys are kept in 9 bytes: the open list holds about as
// many entries as the table.
class TilingSearch::OpenList {
 public:
  void push(int f, int g, const Key& k) {
    if (f >= static_cast<int>(buckets_.size())) buckets_.resize(f + 1);
    auto& layer = buckets_[f];
    if (g >= static_cast<int>(layer.size())) layer.resize(g + 1);
    Packed p;
    std::memcpy(p.bytes, &k.lo, sizeof k.lo);
    p.bytes[sizeof k.lo] = k.last;
    layer[g].push_back(p);
    ++size_;
    f_ = std::min(f_, f);
  }
  // The deepest state of the least f, when that f is at most limit.
  bool pop(int limit, Key& k, int& f, int& g) {
    for (; f_ <= limit && f_ < static_cast<int>(buckets_.size()); ++f_) {
      auto& layer = buckets_[f_];
      for (int depth = static_cast<int>(layer.size()) - 1; depth >= 0; --depth) {
        if (layer[depth].empty()) continue;
        k = unpack(layer[depth].back());
        layer[depth].pop_back();
        --size_;
        hasFollowing_ = !layer[depth].empty();
        if (hasFollowing_) following_ = unpack(layer[depth].back());
        f = f_;
        g = depth;
        return true;
      }
      std::vector<std::vector<Packed>>().swap(layer);
    }
    return false;
  }
  bool empty() const { return size_ == 0; }
  // The state most likely popped next, if known.
  const Key* following() const { return hasFollowing_ ? &following_ : nullptr; }

 private:
  struct Packed {
    unsigned char bytes[sizeof(std::uint64_t) + 1];
  };
  static Key unpack(const Packed& p) {
    Key k;
    std::memcpy(&k.lo, p.bytes, sizeof k.lo);
    k.last = p.bytes[sizeof k.lo];
    return k;
  }

  std::vector<std::vector<std::vector<Packed>>> buckets_;
  int f_ = INT_MAX;
  long long size_ = 0;
  Key following_;
  bool hasFollowing_ = false;
};

TilingSearch::TilingSearch(const SolverBoard& board, std::shared_ptr<const TilingBound> bound,
                           const Position& start, int maxLength, int weight)
    : board_(board),
      bound_(std::move(bound)),
      maxLength_(maxLength),
      weight_(weight),
      target_(keyOf(bound_->tiling())),
      table_(std::make_unique<StateTable>()),
      open_(std::make_unique<OpenList>()) {
  const Key k = keyOf(start);
  if (k == target_) {
    reached_ = true;
    return;
  }
  const int h0 = (*bound_)(start);
  if (h0 >= TilingBound::NO_WAY) return;
  if (h0 > maxLength_) {
    cut_ = true;
    return;
  }
  table_->put(table_->find(k), k, 0, START_MOVE);
  open_->push(weight_ * h0, 0, k);
}

TilingSearch::~TilingSearch() {
  if (pool_ != nullptr) pool_->fetch_sub(inPool_);
}

bool TilingSearch::closed() const { return !reached_ && !cut_ && open_->empty(); }

long long TilingSearch::stored() const { return table_->size(); }

std::vector<Position> TilingSearch::sample(int count) const {
  std::vector<Position> out;
  if (count <= 0) return out;
  for (const Key& k : table_->every(std::max<std::size_t>(1, table_->slots() / count), count))
    out.push_back(positionOf(k));
  return out;
}

SearchOutcome TilingSearch::advance(int limit, const TilingSearchControl& control) {
  if (reached_) return SearchOutcome::Reached;
  if (weight_ == 1) limit = std::min(limit, maxLength_);
  long long pending = 0;  // expansions not yet added to the shared counter
  if (control.pool != nullptr && pool_ != control.pool) {
    if (pool_ != nullptr) pool_->fetch_sub(inPool_);
    inPool_ = 0;
    pool_ = control.pool;
  }
  bool full = false;
  auto flush = [&] {
    if (control.expanded != nullptr) control.expanded->fetch_add(pending, std::memory_order_relaxed);
    pending = 0;
    if (pool_ != nullptr) {
      const long long now = table_->size();
      full = pool_->fetch_add(now - inPool_) + (now - inPool_) > control.poolLimit;
      inPool_ = now;
    }
  };
  Key k;
  int f = 0, g = 0;
  for (;;) {
    if (pending >= 4096) {
      flush();
      if ((control.stop != nullptr && control.stop->load(std::memory_order_relaxed)) ||
          (control.abort != nullptr && control.abort->load(std::memory_order_relaxed)) ||
          table_->size() > control.maxStates || full)
        return SearchOutcome::Stopped;
    }
    if (!open_->pop(limit, k, f, g)) break;
    if (const Key* after = open_->following()) table_->prefetch(*after);
    StateTable::Slot& slot = table_->find(k);
    if (StateTable::g(slot) != g || StateTable::expanded(slot)) continue;  // reached again more cheaply
    StateTable::markExpanded(slot);
    ++expanded_;
    ++pending;
    bool reached = false;
    expand(k, g, StateTable::move(slot), reached);
    if (reached) {
      flush();
      return SearchOutcome::Reached;
    }
  }
  flush();
  return SearchOutcome::Exhausted;
}

void TilingSearch::expand(const Key& k, int g, int move, bool& reached) {
  const Position p = positionOf(k);
  const TilingBound::Parts& parts = partsOf(p, k, g, move);
  const CellSet occupied = board_.occupied(p);
  // First every successor's bound, each one's slot fetched meanwhile; then the table.
  struct Next {
    Key key;
    int h;
    int move;
  };
  std::array<Next, PIECES * MOVE_KINDS> nexts;
  int count = 0;
  // The move back leads to the parent, stored with a smaller g: not worth a probe.
  const int backPiece = move == START_MOVE ? -1 : move / MOVE_KINDS;
  const int backTo =
      backPiece < 0 ? NO_PLACEMENT : board_.sourceAt(backPiece, p[backPiece], move % MOVE_KINDS);
  Position next = p;
  for (int piece = 0; piece < PIECES; ++piece) {
    const Placement& from = board_.placement(piece, p[piece]);
    const CellSet others = occupied & ~from.cells;
    const int back = piece == backPiece ? backTo : NO_PLACEMENT;
    for (int m = 0; m < MOVE_KINDS; ++m) {
      const int to = from.next[m];
      if (to == NO_PLACEMENT || to == back || board_.placement(piece, to).cells.intersects(others)) continue;
      next[piece] = static_cast<std::uint8_t>(to);
      const int h = bound_->afterMove(parts, next, piece, p[piece]);
      if (h >= TilingBound::NO_WAY) continue;
      if (g + 1 + h > maxLength_) {
        cut_ = true;
        continue;
      }
      Key nk = k;
      if (piece < PIECES_IN_LO)
        nk.lo = (k.lo & ~(std::uint64_t{0xFF} << (8 * piece))) | static_cast<std::uint64_t>(to)
                                                                     << (8 * piece);
      else
        nk.last = static_cast<std::uint8_t>(to);
      nexts[count] = {nk, h, piece * MOVE_KINDS + m};
      table_->prefetch(nk);
      ++count;
    }
    next[piece] = p[piece];
  }
  for (int n = 0; n < count; ++n) {
    const Key& nk = nexts[n].key;
    StateTable::Slot& s = table_->find(nk);
    if (StateTable::used(s) && StateTable::g(s) <= g + 1) continue;
    table_->put(s, nk, g + 1, nexts[n].move);
    if (nk == target_) {
      reached_ = reached = true;
      // The way back, move by move, from the table.
      Position at = positionOf(nk);
      for (;;) {
        const int move = StateTable::move(table_->find(keyOf(at)));
        if (move == START_MOVE) break;
        const int piece = move / MOVE_KINDS;
        moves_.push_back({piece, kindAt(move % MOVE_KINDS)});
        at[piece] = static_cast<std::uint8_t>(board_.sourceAt(piece, at[piece], move % MOVE_KINDS));
      }
      std::reverse(moves_.begin(), moves_.end());
      return;
    }
    open_->push(g + 1 + weight_ * nexts[n].h, g + 1, nk);
  }
}

// Deepest first, the state expanded next is most often a child of the one just
// expanded, or of one above it on the way there: the parts of the last state
// expanded at each depth are kept, and a child's are carried over from its parent's.
const TilingBound::Parts& TilingSearch::partsOf(const Position& p, const Key& k, int g, int move) {
  if (g >= static_cast<int>(depthParts_.size())) {
    depthParts_.resize(std::max<std::size_t>(g + 1, depthParts_.size() * 2));
    depthKeys_.resize(depthParts_.size());
    depthKnown_.resize(depthParts_.size(), 0);
  }
  TilingBound::Parts& out = depthParts_[g];
  if (move != START_MOVE && g > 0) {
    const int piece = move / MOVE_KINDS;
    Position parent = p;
    parent[piece] = static_cast<std::uint8_t>(board_.sourceAt(piece, p[piece], move % MOVE_KINDS));
    if (depthKnown_[g - 1] && depthKeys_[g - 1] == keyOf(parent)) {
      bound_->partsAfterMove(depthParts_[g - 1], p, piece, out);
      depthKeys_[g] = k;
      depthKnown_[g] = 1;
      return out;
    }
  }
  bound_->parts(p, out);
  depthKeys_[g] = k;
  depthKnown_[g] = 1;
  return out;
}

TilingSearchResult searchTiling(const SolverBoard& board, const TilingBound& bound, const Position& start,
                                int limit, const TilingSearchControl& control) {
  // The caller keeps the bound alive for the call.
  TilingSearch search(board, std::shared_ptr<const TilingBound>(&bound, [](const TilingBound*) {}), start,
                      limit);
  TilingSearchResult r;
  r.outcome = search.advance(limit, control);
  r.moves = search.moves();
  r.expanded = search.expanded();
  r.stored = search.stored();
  r.closed = search.closed();
  return r;
}

}  // namespace talvo::solver
