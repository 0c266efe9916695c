#include "solver/TilingSearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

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
  const Slot& find(const Key& k) const { return const_cast<StateTable*>(this)->find(k); }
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
  const std::vector<Slot>& all() const { return slots_; }
  // A slot copied from another table, flags and all.
  void copy(const Slot& from) {
    Slot& s = find({from.lo, static_cast<std::uint8_t>(from.rest & 0xFF)});
    const bool fresh = !used(s);
    s = from;
    if (fresh && ++size_ * 10 > static_cast<long long>(slots_.size()) * 7) grow();
  }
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
  // Every entry, as f, g and key.
  template <class F>
  void forEach(F&& f) const {
    for (std::size_t at = 0; at < buckets_.size(); ++at)
      for (std::size_t depth = 0; depth < buckets_[at].size(); ++depth)
        for (const Packed& p : buckets_[at][depth])
          f(static_cast<int>(at), static_cast<int>(depth), unpack(p));
  }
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

// What the threads of a split search share: each one's mail, the count that tells when
// nothing is left, and how it ended.
struct TilingSearch::Team {
  struct Message {
    std::uint64_t lo;
    std::uint8_t last, g, h, move;
  };
  struct Mailbox {
    std::mutex mutex;
    std::vector<Message> messages;
    std::atomic<bool> any{false};
  };
  explicit Team(int threads)
      : owners(threads), mail(std::make_unique<Mailbox[]>(threads)), outboxes(threads) {
    for (auto& out : outboxes) out.resize(threads);
  }
  // The high bits: the tables' slots come from the low ones.
  int ownerOf(const Key& k) const { return owners == 1 ? 0 : static_cast<int>((hashOf(k) >> 40) % owners); }
  bool hasMail(int self) const { return mail[self].any.load(std::memory_order_acquire); }
  void take(int self, std::vector<Message>& into) {
    Mailbox& box = mail[self];
    std::lock_guard<std::mutex> lock(box.mutex);
    into.swap(box.messages);
    box.any.store(false, std::memory_order_release);
  }
  // Counted before it is posted, so that `work` never reads 0 while a message is on its way.
  void post(int to, std::vector<Message>& batch) {
    work.fetch_add(static_cast<long long>(batch.size()));
    Mailbox& box = mail[to];
    {
      std::lock_guard<std::mutex> lock(box.mutex);
      box.messages.insert(box.messages.end(), batch.begin(), batch.end());
      box.any.store(true, std::memory_order_release);
    }
    batch.clear();
  }
  void postAll(int self) {
    for (int to = 0; to < owners; ++to)
      if (!outboxes[self][to].empty()) post(to, outboxes[self][to]);
  }
  // A thread with nothing open: out of the work until mail comes for it; the search is over
  // once no thread works and no message is on its way.
  void idle(int self) {
    work.fetch_sub(1);
    for (int spins = 0;; ++spins) {
      if (over.load()) return;
      if (hasMail(self)) {
        work.fetch_add(1);
        return;
      }
      if (work.load() == 0) {
        over = true;
        return;
      }
      if (spins < 64)
        std::this_thread::yield();
      else
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  }

  int owners;
  std::unique_ptr<Mailbox[]> mail;
  std::vector<std::vector<std::vector<Message>>> outboxes;  // [from][to], batched
  // Threads at work plus messages posted and not yet taken in: once 0, it stays 0, and
  // every state within the limit has been expanded with its shortest distance.
  std::atomic<long long> work{0};
  std::atomic<bool> over{false};
  std::atomic<bool> stopped{false};
  std::atomic<bool> outOfMemory{false};
  std::atomic<long long> stored{0};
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
  handedOver_ = false;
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
    if ((expanded_ & 15) == 0 && control.handOver && control.handOver(table_->size())) {
      flush();
      handedOver_ = true;
      return SearchOutcome::Stopped;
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
    bool own;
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
      const bool own = team_ == nullptr || team_->ownerOf(nk) == self_;
      nexts[count] = {nk, h, piece * MOVE_KINDS + m, own};
      if (own) table_->prefetch(nk);
      ++count;
    }
    next[piece] = p[piece];
  }
  for (int n = 0; n < count; ++n) {
    const Key& nk = nexts[n].key;
    if (!nexts[n].own) {
      team_->outboxes[self_][team_->ownerOf(nk)].push_back({nk.lo, nk.last, static_cast<std::uint8_t>(g + 1),
                                                            static_cast<std::uint8_t>(nexts[n].h),
                                                            static_cast<std::uint8_t>(nexts[n].move)});
      continue;
    }
    StateTable::Slot& s = table_->find(nk);
    if (StateTable::used(s) && StateTable::g(s) <= g + 1) continue;
    table_->put(s, nk, g + 1, nexts[n].move);
    if (nk == target_) {
      reached_ = reached = true;
      // The way back goes through the other threads' tables: found once all have stopped.
      if (team_ != nullptr) return;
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

TilingSearch::TilingSearch(const SolverBoard& board, std::shared_ptr<const TilingBound> bound, int maxLength,
                           Team& team, int self)
    : board_(board),
      bound_(std::move(bound)),
      maxLength_(maxLength),
      weight_(1),
      target_(keyOf(bound_->tiling())),
      table_(std::make_unique<StateTable>()),
      open_(std::make_unique<OpenList>()),
      team_(&team),
      self_(self) {}

// A state this thread owns, reached with distance g (its bound h, by the move `move`):
// kept unless it is known as close already; a state reached more cheaply than when it
// was expanded is open again.
void TilingSearch::takeIn(const Key& k, int g, int h, int move) {
  StateTable::Slot& s = table_->find(k);
  if (StateTable::used(s) && StateTable::g(s) <= g) return;
  table_->put(s, k, g, move);
  if (k == target_)
    reached_ = true;
  else
    open_->push(g + h, g, k);
}

int TilingSearch::moveOf(const Key& k) const { return StateTable::move(table_->find(k)); }

// One thread of a split search: its mail taken in, its own open states expanded up to the
// limit in batches, the children it does not own posted to their owners between batches;
// with nothing to do it waits for mail until no thread works and nothing is on its way.
void TilingSearch::work(int limit, const TilingSearchControl& control) {
  Team& team = *team_;
  if (control.pool != nullptr) pool_ = control.pool;
  long long pending = 0;
  long long counted = 0;  // states added to team.stored
  bool full = false;
  auto flush = [&] {
    if (control.expanded != nullptr) control.expanded->fetch_add(pending, std::memory_order_relaxed);
    pending = 0;
    const long long now = table_->size();
    team.stored.fetch_add(now - counted);
    counted = now;
    if (pool_ != nullptr) {
      full = pool_->fetch_add(now - inPool_) + (now - inPool_) > control.poolLimit;
      inPool_ = now;
    }
  };
  auto stopAll = [&](bool stopped) {
    if (stopped) team.stopped = true;
    team.over = true;
  };
  constexpr int BATCH = 256;
  std::vector<Team::Message> mail;
  Key k;
  int f = 0, g = 0;
  while (!team.over.load(std::memory_order_relaxed)) {
    if (team.hasMail(self_)) {
      team.take(self_, mail);
      for (const Team::Message& m : mail) takeIn({m.lo, m.last}, m.g, m.h, m.move);
      team.work.fetch_sub(static_cast<long long>(mail.size()));
      mail.clear();
      if (reached_) {
        stopAll(false);
        break;
      }
    }
    int popped = 0;
    for (bool reached = false; popped < BATCH && !reached && open_->pop(limit, k, f, g);) {
      if (const Key* after = open_->following()) table_->prefetch(*after);
      StateTable::Slot& slot = table_->find(k);
      if (StateTable::g(slot) != g || StateTable::expanded(slot)) continue;
      StateTable::markExpanded(slot);
      ++expanded_;
      ++pending;
      ++popped;
      expand(k, g, StateTable::move(slot), reached);
    }
    if (reached_) {
      stopAll(false);
      break;
    }
    if (pending >= 4096) {
      flush();
      if ((control.stop != nullptr && control.stop->load(std::memory_order_relaxed)) ||
          (control.abort != nullptr && control.abort->load(std::memory_order_relaxed)) ||
          team.stored.load() > control.maxStates || full) {
        stopAll(true);
        break;
      }
    }
    team.postAll(self_);
    if (popped > 0) continue;
    // Nothing open here within the limit: wait for mail, or for the end.
    flush();
    team.idle(self_);
  }
  flush();
}

ParallelTilingSearch::ParallelTilingSearch(const SolverBoard& board, std::shared_ptr<const TilingBound> bound,
                                           const Position& start, int limit, int threads)
    : board_(board),
      bound_(std::move(bound)),
      start_(start),
      limit_(limit),
      team_(std::make_unique<TilingSearch::Team>(std::max(1, threads))) {
  for (int t = 0; t < team_->owners; ++t)
    parts_.push_back(std::unique_ptr<TilingSearch>(new TilingSearch(board_, bound_, limit_, *team_, t)));
}

ParallelTilingSearch::ParallelTilingSearch(std::unique_ptr<TilingSearch> from, int limit, int threads)
    : ParallelTilingSearch(from->board_, from->bound_, positionOf(from->target_), limit, threads) {
  from_ = std::move(from);
}

// The states of the single search, each to its owner, flags and all; its memory goes as
// soon as they are.
void ParallelTilingSearch::deal() {
  TilingSearch& first = *parts_[0];
  first.expanded_ = from_->expanded_;
  first.cut_ = from_->cut_;
  for (const auto& slot : from_->table_->all())
    if (TilingSearch::StateTable::used(slot))
      parts_[team_->ownerOf({slot.lo, static_cast<std::uint8_t>(slot.rest & 0xFF)})]->table_->copy(slot);
  from_->table_.reset();
  from_->open_->forEach(
      [&](int f, int g, const PositionKey& k) { parts_[team_->ownerOf(k)]->open_->push(f, g, k); });
  // Its share of the pool goes with its table: the threads count theirs as they go.
  if (from_->pool_ != nullptr) from_->pool_->fetch_sub(from_->inPool_);
  from_->pool_ = nullptr;
  from_.reset();
}

ParallelTilingSearch::~ParallelTilingSearch() = default;

SearchOutcome ParallelTilingSearch::run(const TilingSearchControl& control) {
  const Key k = keyOf(start_);
  int h0 = 0;
  if (from_ == nullptr) {
    if (k == keyOf(bound_->tiling())) return outcome_ = SearchOutcome::Reached;
    h0 = (*bound_)(start_);
    if (h0 >= TilingBound::NO_WAY) return outcome_ = SearchOutcome::Exhausted;
    if (h0 > limit_) {
      parts_[0]->cut_ = true;
      return outcome_ = SearchOutcome::Exhausted;
    }
  }
  TilingSearch::Team& team = *team_;
  // The owners are fixed before the first state is handed out: a thread that cannot be
  // started owns nothing.
  std::atomic<bool> go{false};
  std::vector<std::thread> helpers;
  auto share = [&](int self) {
    try {
      parts_[self]->work(limit_, control);
    } catch (const std::bad_alloc&) {
      team.outOfMemory = true;
      team.over = true;
    }
  };
  try {
    for (int t = 1; t < team.owners; ++t)
      helpers.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        if (t < team.owners) share(t);
      });
  } catch (const std::system_error&) {
  }
  team.owners = static_cast<int>(helpers.size()) + 1;
  team.work = team.owners;
  if (from_ != nullptr)
    deal();
  else
    parts_[team.ownerOf(k)]->takeIn(k, 0, h0, START_MOVE);
  go = true;
  share(0);
  for (auto& t : helpers) t.join();
  if (team.outOfMemory.load()) throw std::bad_alloc();
  int reachedBy = -1;
  for (int t = 0; t < team.owners; ++t)
    if (parts_[t]->reached_) reachedBy = t;
  if (reachedBy >= 0) {
    // The way back, move by move, each state from its owner's table.
    Position at = bound_->tiling();
    for (;;) {
      const Key key = keyOf(at);
      const int move = parts_[team.ownerOf(key)]->moveOf(key);
      if (move == START_MOVE) break;
      const int piece = move / MOVE_KINDS;
      moves_.push_back({piece, kindAt(move % MOVE_KINDS)});
      at[piece] = static_cast<std::uint8_t>(board_.sourceAt(piece, at[piece], move % MOVE_KINDS));
    }
    std::reverse(moves_.begin(), moves_.end());
    return outcome_ = SearchOutcome::Reached;
  }
  return outcome_ = team.stopped.load() ? SearchOutcome::Stopped : SearchOutcome::Exhausted;
}

bool ParallelTilingSearch::closed() const {
  return outcome_ == SearchOutcome::Exhausted &&
         std::none_of(parts_.begin(), parts_.end(), [](const auto& p) { return p->cut_; });
}

long long ParallelTilingSearch::expanded() const {
  long long n = 0;
  for (const auto& p : parts_) n += p->expanded();
  return n;
}

long long ParallelTilingSearch::stored() const {
  long long n = 0;
  for (const auto& p : parts_) n += p->stored();
  return n;
}

int ParallelTilingSearch::threads() const { return team_->owners; }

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
