#include "solver/ShortestSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <numeric>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace talvo::solver {

namespace {

using Clock = std::chrono::steady_clock;

// How much lower the threads of a proof in the background run: the game's own
// thread, and a hint asked meanwhile, come first.
constexpr int BACKGROUND_NICENESS = 10;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Runs job(0), job(1), ... job(count - 1) on `threads` threads, each index
// once; the calling thread waits, calling watch(done) every `tick` seconds and
// once when all are done. A job whose allocation fails raises outOfMemory and
// counts as done (the others see the flag through watch and stop); when no
// thread can be started the calling thread does the jobs itself.
// Threads started while `low` is raised run at a lower priority (they cannot be
// raised again; the next pool's threads, a round later, run as usual), and are
// counted in lowered.
template <class Job, class Watch>
void runPool(int count, int threads, Job&& job, Watch&& watch, double tick, std::atomic<bool>& outOfMemory,
             const std::atomic<bool>* low = nullptr, std::atomic<int>* lowered = nullptr) {
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto worker = [&] {
    if (low != nullptr && low->load() &&
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), BACKGROUND_NICENESS) == 0 &&
        lowered != nullptr)
      ++*lowered;
    for (int at; (at = next.fetch_add(1)) < count;) {
      try {
        job(at);
      } catch (const std::bad_alloc&) {
        outOfMemory = true;
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
      }
      finished.notify_all();
    }
  };
  std::vector<std::thread> pool;
  try {
    for (int t = 0; t < std::min(threads, count); ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
    // No room for another thread's stack: the ones started do the work.
  }
  if (pool.empty() && count > 0) {
    // The calling thread's own priority stays.
    low = nullptr;
    worker();
    watch(done.load(), true);
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex);
    for (bool over = count == 0; !over;) {
      finished.wait_for(lock, std::chrono::duration<double>(tick));
      over = done.load() >= count;
      lock.unlock();
      watch(done.load(), over);
      lock.lock();
    }
  }
  for (auto& t : pool) t.join();
}

// True when the moves are legal from `start` and end in a solved position.
bool solves(const SolverBoard& board, Position p, const std::vector<SearchMove>& moves) {
  for (const SearchMove& m : moves) {
    const int to = board.moveTarget(p, board.occupied(p), m.piece, m.kind);
    if (to == NO_PLACEMENT) return false;
    p[m.piece] = static_cast<std::uint8_t>(to);
  }
  return board.solved(p);
}

// Weight of the quick search for a first solution, and the states it may store per tiling.
constexpr int QUICK_WEIGHT = 2;
constexpr long long QUICK_STATES = 20'000;
constexpr int QUICK_TILINGS = 12;
// When those find nothing: a greedier search with more room on the first tilings.
constexpr int GREEDY_WEIGHT = 5;
constexpr long long GREEDY_STATES = 150'000;
// And when even those find nothing, quick searches further down the order until this long,
// in an eighth of the room each: a tiling far down the order is seldom reached at all, and
// one that is is mostly reached within a few thousand states.
constexpr double MORE_QUICK_SECONDS = 0.25;
constexpr long long MORE_QUICK_STATES = QUICK_STATES / 8;
// After a round this long, quick searches on the next round's tilings, one per so many seconds of it.
constexpr double QUICK_AFTER_SECONDS = 0.1;
constexpr double QUICK_SECONDS_PER_TILING = 0.04;
// States a round's search may store with the singles alone before it builds the pair tables.
constexpr long long SINGLES_STATES = 3000;
// How many triples' tables are tried for a search that grows large, and the least room
// for triple tables in which that is done at all.
constexpr int TRIPLE_TRIES = 8;
constexpr std::size_t TRIPLE_ROOM = std::size_t{32} << 20;
// A triple whose small searches gain less than a TRIPLE_GAIN_SHARE-th of the best one's gets no table.
constexpr long long TRIPLE_GAIN_SHARE = 8;
// The states of that search the triples are chosen at; at how many of them a small A*
// of each triple's pieces says which gain, and how many states each of those may expand.
constexpr int TRIPLE_SAMPLES = 256;
constexpr int TRIPLE_SCREEN_POSITIONS = 12;
constexpr int TRIPLE_SCREEN_STATES = 400;
// The states each triple's small search from the start may expand for a tiling's floor.
constexpr int FLOOR_STATES = 200;
// States a backward walk from a tiling may store: at first, and when its search turns out long.
constexpr int SCREEN_STATES = 300;
constexpr int BASIN_STATES = 20'000;

}  // namespace

ShortestSolver::ShortestSolver(const SolverBoard& board, std::size_t cacheBytes)
    : board_(board),
      distances_(board),
      tilings_(goalTilings(board)),
      pairTables_(std::make_unique<PairTableCache>(board, cacheBytes / 2)),
      tripleTables_(std::make_unique<TripleTableCache>(board, cacheBytes / 3)),
      basins_(std::make_unique<TilingBasins>(board, tilings_, cacheBytes / 6)) {}

int ShortestSolver::bound(const Position& p) const {
  const std::vector<int> bounds = tilingBoundsAt(board_, distances_, tilings_, p);
  return bounds.empty() ? TilingBound::NO_WAY : *std::min_element(bounds.begin(), bounds.end());
}

int ShortestSolver::buildPairTables(const Position& p, int count, const std::function<bool()>& stop) const {
  const std::vector<int> bounds = tilingBoundsAt(board_, distances_, tilings_, p);
  std::vector<int> order(tilings_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bounds[a] < bounds[b]; });
  int done = 0;
  for (; done < std::min<int>(count, order.size()) && bounds[order[done]] < TilingBound::NO_WAY; ++done) {
    if (stop && stop()) break;
    boundOf(order[done]);
  }
  return done;
}

std::shared_ptr<const TilingBound> ShortestSolver::boundOf(int tiling) const {
  return std::make_shared<const TilingBound>(board_, distances_, tilings_[tiling], *pairTables_);
}

namespace {

// The positions from which the pairs see a way, with the pairs' parts there.
struct OpenPositions {
  std::vector<Position> at;
  std::vector<TilingBound::Parts> parts;
};

OpenPositions openPositions(const TilingBound& pairs, const std::vector<Position>& at) {
  OpenPositions open;
  for (const Position& p : at) {
    TilingBound::Parts one;
    pairs.parts(p, one);
    if (one.blocked == 0 && one.blockedSingles == 0) {
      open.at.push_back(p);
      open.parts.push_back(one);
    }
  }
  return open;
}

// What the pairs say of a triple's three pieces at open.at[s]: their best split.
int pairsSay(const TilingBound& pairs, const OpenPositions& open, int triple, std::size_t s) {
  const auto& [i, j, k] = triplePieces[triple];
  const Position& p = open.at[s];
  const auto& single = open.parts[s].single;
  return single[i] + single[j] + single[k] +
         std::max({pairs.pair(i, j, p[i], p[j]) - single[i] - single[j],
                   pairs.pair(i, k, p[i], p[k]) - single[i] - single[k],
                   pairs.pair(j, k, p[j], p[k]) - single[j] - single[k]});
}

// The triples worth a table, from a small A* of each one's three pieces at a few of the
// open positions: most gain first, then the smallest table. A table costs as much as
// tens of thousands of states: none for a triple that gains far less than the best.
std::vector<int> triplesWorthATable(const SolverBoard& board, const TilingBound& pairs,
                                    const OpenPositions& open, const std::function<bool()>& stop) {
  std::vector<std::pair<long long, int>> screened;
  const int few = std::min<int>(TRIPLE_SCREEN_POSITIONS, open.at.size());
  for (int triple = 0; triple < TRIPLES && !(stop && stop()); ++triple) {
    long long gain = 0;
    for (int n = 0; n < few; ++n) {
      const std::size_t s = open.at.size() * n / few;
      gain += tripleDistanceAt(board, pairs, triple, open.at[s], TRIPLE_SCREEN_STATES) -
              pairsSay(pairs, open, triple, s);
    }
    if (gain > 0) screened.emplace_back(-gain, triple);
  }
  std::stable_sort(screened.begin(), screened.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    auto size = [&](int t) {
      return board.placements(triplePieces[t][0]).size() * board.placements(triplePieces[t][1]).size() *
             board.placements(triplePieces[t][2]).size();
    };
    return size(a.second) < size(b.second);
  });
  std::vector<int> candidates;
  for (const auto& [gain, triple] : screened)
    if (-gain * TRIPLE_GAIN_SHARE >= -screened.front().first) candidates.push_back(triple);
  return candidates;
}

}  // namespace

std::shared_ptr<const TilingBound> ShortestSolver::tripleBoundOf(int tiling, const std::vector<Position>& at,
                                                                 int tries, const std::function<bool()>& stop,
                                                                 int enough) const {
  std::shared_ptr<const TilingBound> pairs = boundOf(tiling);
  const OpenPositions open = openPositions(*pairs, at);
  const Tiling& t = tilings_[tiling];
  std::vector<std::pair<long long, TilingBound::TripleTable>> gaining;  // what each adds over the positions
  const std::vector<int> candidates = triplesWorthATable(board_, *pairs, open, stop);
  for (int n = 0; n < std::min<int>(tries, candidates.size()) && !(stop && stop()); ++n) {
    const int triple = candidates[n];
    const auto& [i, j, k] = triplePieces[triple];
    TilingBound::TripleTable table{triple, tripleTables_->get(triple, t[i], t[j], t[k])};
    long long gain = 0;
    for (std::size_t s = 0; s < open.at.size(); ++s) {
      const Position& p = open.at[s];
      const int together =
          (*table.table)[(p[i] * board_.placements(j).size() + p[j]) * board_.placements(k).size() + p[k]];
      // Where the three cannot reach their places at all, the triple ends the search there.
      gain += together == UNREACHABLE ? UNREACHABLE : together - pairsSay(*pairs, open, triple, s);
      // At the first position (a search's start) that ends the search at once: nothing else is needed.
      if (s == 0 && together == UNREACHABLE && p == at.front())
        return std::make_shared<const TilingBound>(*pairs, std::vector<TilingBound::TripleTable>{table});
    }
    if (gain <= 0) continue;
    gaining.emplace_back(gain, table);
    // Those so far may already put the first position (a search's start) beyond `enough`.
    if (enough < TilingBound::NO_WAY && !open.at.empty() && open.at.front() == at.front() &&
        static_cast<int>(gaining.size()) <= MAX_TRIPLES) {
      std::vector<TilingBound::TripleTable> sofar;
      for (const auto& [g, tt] : gaining) sofar.push_back(tt);
      auto bound = std::make_shared<const TilingBound>(*pairs, sofar);
      if ((*bound)(at.front()) > enough) return bound;
    }
  }
  if (gaining.empty()) return pairs;
  std::stable_sort(gaining.begin(), gaining.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TilingBound::TripleTable> kept;
  for (int n = 0; n < std::min<int>(MAX_TRIPLES, gaining.size()); ++n) kept.push_back(gaining[n].second);
  return std::make_shared<const TilingBound>(*pairs, kept);
}

// One call of solve: the tilings in play, the shortest way known so far, the counters the
// threads share, and the steps of the proof (screening, quick searches, the rounds).
class ProofRun {
 public:
  ProofRun(const ShortestSolver& solver, const Position& start, const SolveOptions& options)
      : solver_(solver),
        board_(solver.board()),
        start_(start),
        options_(options),
        threads_(std::max(1, options.threads)),
        tick_(std::min(options.progressEvery, 0.02)) {}

  SolveResult run();

 private:
  bool stopRaised() const { return options_.stop != nullptr && options_.stop->load(); }
  void checkAbort();
  void report(int limit, int done, int inRound, bool last);
  void offer(const std::vector<SearchMove>& way);
  void screen(int upTo);
  int inRoundOf(int limit);
  void rankAll();
  // Weighted searches on `count` open tilings among the first `upTo` not tried yet (or,
  // with `again`, not reached yet), each storing up to `states`.
  void quickSearch(int upTo, int count, int weight = QUICK_WEIGHT, long long states = QUICK_STATES,
                   bool again = false);
  int lastLimit() const;
  struct Round;
  // One round with this limit; false when the proof ends with it.
  bool round(int limit);
  // Searches the tiling at `at` of the order within the round's limit.
  void searchTiling(int at, int limit, Round& r);
  bool settledBeforePairs(int at, int limit, Round& r);
  SearchOutcome searchWithPairs(int at, int limit, Round& r, TilingSearchControl& control,
                                std::unique_ptr<TilingSearch>& search,
                                std::unique_ptr<ParallelTilingSearch>& split);
  template <class Search>
  void endSearch(int at, Round& r, const Search& search, SearchOutcome outcome);
  void finish();
  // The tiling's bound with triples, once one of its searches grew large (null before),
  // and the round's limit when its tables stopped short of all that gain (else NO_WAY).
  struct Stronger {
    std::shared_ptr<const TilingBound> bound;
    int cutAt = TilingBound::NO_WAY;
  };
  Stronger strongerOf(int tiling);
  // Chooses it for the positions `at` (null when the tables' room is taken); its tables
  // stop once the start is beyond `limit` by them.
  std::shared_ptr<const TilingBound> chooseStronger(int tiling, const std::vector<Position>& at, int limit);

  const ShortestSolver& solver_;
  const SolverBoard& board_;
  const Position start_;
  const SolveOptions& options_;
  const int threads_;
  const double tick_;
  const Clock::time_point began_ = Clock::now();
  SolveResult result_;
  // How the rounds ended, until finish() names the outcome.
  bool solved_ = false;
  bool gaveUp_ = false;
  bool outOfRounds_ = false;
  bool stoppedBetweenRounds_ = false;
  // Tilings in order of their bound at the start; order[0..screened_) are screened open.
  std::vector<int> startBounds_;
  int exactUpTo_ = TilingBound::NO_WAY;  // startBounds_ at most this are exact pair bounds
  std::vector<int> order_;
  int screened_ = 0;
  std::vector<SearchMove> known_;  // the shortest solution known so far
  std::vector<char> tried_;        // per tiling: 1 tried by a quick search, 2 reached by it
  double lastRoundSeconds_ = 0;
  double lastReport_ = -1;
  std::atomic<long long> expanded_{0};
  std::atomic<long long> storedAtOnce_{0};
  std::atomic<bool> abort_{false};
  std::atomic<bool> outOfMemory_{false};
  std::atomic<int> lowered_{0};
  std::atomic<int> splits_{0};
  // Per tiling, no way from the start reaches it in fewer moves (0: not looked at yet).
  std::vector<int> floors_;
  std::mutex strongerMutex_;
  std::unordered_map<int, Stronger> stronger_;
  std::size_t strongerBytes_ = 0;  // of the triple tables those hold
};

// What the searches of one round share.
struct ProofRun::Round {
  explicit Round(int inRound)
      : reachedAt(inRound), stop(inRound), closed(inRound, 0), found(inRound), exact(inRound) {}
  std::atomic<int> reachedAt;  // least place in the order whose tiling was reached
  std::atomic<bool> gaveUp{false};
  std::atomic<long long> largest{0};
  std::atomic<int> floored{0};  // tilings the triples' floor kept out
  // Searches begun and searches going on: once every one has begun, the threads not
  // searching have nothing left to do in this round.
  std::atomic<int> taken{0};
  std::atomic<int> running{0};
  std::vector<std::atomic<bool>> stop;
  std::vector<char> closed;
  std::vector<std::vector<SearchMove>> found;
  std::vector<std::vector<SearchMove>> exact;  // shortest ways longer than the limit
  // The tiling at `at` was reached: searches further down the order can no longer matter.
  void reach(int at) {
    int seen = reachedAt.load();
    while (at < seen && !reachedAt.compare_exchange_weak(seen, at)) {
    }
    for (int later = at + 1; later < static_cast<int>(stop.size()); ++later) stop[later] = true;
  }
};

void ProofRun::checkAbort() {
  if (!abort_.load() && (outOfMemory_.load() || stopRaised() ||
                         (options_.timeLimit > 0 && since(began_) >= options_.timeLimit)))
    abort_ = true;
}

void ProofRun::report(int limit, int done, int inRound, bool last) {
  const double now = since(began_);
  if (!options_.progress || (!last && now - lastReport_ < options_.progressEvery)) return;
  lastReport_ = now;
  SolveProgress p;
  p.limit = limit;
  p.tilingsDone = done;
  p.tilingsInRound = inRound;
  p.expanded = expanded_.load();
  p.seconds = now;
  options_.progress(p);
}

// The rounds need go no further than one move below the shortest way known.
void ProofRun::offer(const std::vector<SearchMove>& way) {
  if ((known_.empty() || way.size() < known_.size()) && solves(board_, start_, way)) {
    known_ = way;
    if (options_.shorterWay) options_.shorterWay(known_);
  }
}

int ProofRun::lastLimit() const {
  return known_.empty() ? options_.maxLength : std::min<int>(options_.maxLength, known_.size() - 1);
}

// Tilings whose basin is closed leave the order: those the start cannot reach, and those
// whose shortest way the basin gives.
void ProofRun::screen(int upTo) {
  upTo = std::min<int>(upTo, order_.size());
  if (screened_ >= upTo || abort_.load()) return;
  const int count = upTo - screened_;
  std::vector<TilingBasins::Reach> verdict(count);
  std::vector<std::vector<SearchMove>> ways(count);
  runPool(
      count, threads_,
      [&](int k) {
        verdict[k] = solver_.basins_->from(order_[screened_ + k], start_, SCREEN_STATES, &ways[k]);
      },
      [&](int, bool) { checkAbort(); }, tick_, outOfMemory_, options_.lowPriority, &lowered_);
  std::vector<int> kept(order_.begin(), order_.begin() + screened_);
  for (int k = 0; k < count; ++k) {
    if (verdict[k] == TilingBasins::Reach::Open) kept.push_back(order_[screened_ + k]);
    if (verdict[k] == TilingBasins::Reach::Exactly) offer(ways[k]);
  }
  const int nowScreened = static_cast<int>(kept.size());
  kept.insert(kept.end(), order_.begin() + upTo, order_.end());
  order_.swap(kept);
  screened_ = nowScreened;
}

// The tilings a round with this limit searches, screened.
// Every tiling's exact pair bound, once a round goes beyond those worked out at first; the
// order sorted again by them (a tiling screened stays so, and a later screen takes the rest).
void ProofRun::rankAll() {
  startBounds_ = tilingBoundsAt(board_, solver_.distances(), solver_.tilings(), start_, threads_);
  exactUpTo_ = TilingBound::NO_WAY;
  result_.rankedAll = true;
  std::vector<char> screened(solver_.tilings().size(), 0);
  for (int at = 0; at < screened_; ++at) screened[order_[at]] = 1;
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
    return startBounds_[a] != startBounds_[b] ? startBounds_[a] < startBounds_[b] : a < b;
  });
  while (!order_.empty() && startBounds_[order_.back()] >= TilingBound::NO_WAY) order_.pop_back();
  screened_ = 0;
  while (screened_ < static_cast<int>(order_.size()) && screened[order_[screened_]]) ++screened_;
}

int ProofRun::inRoundOf(int limit) {
  // Beyond it a tiling's place in the order may come from its singles only; and once every
  // tiling left is beyond it, the rounds would climb to it with nothing to search.
  if (exactUpTo_ < TilingBound::NO_WAY &&
      (limit > exactUpTo_ ||
       std::none_of(order_.begin(), order_.end(), [&](int t) { return startBounds_[t] <= exactUpTo_; })))
    rankAll();
  for (;;) {
    int n = 0;
    while (n < static_cast<int>(order_.size()) && startBounds_[order_[n]] <= limit) ++n;
    if (n <= screened_ || abort_.load()) return std::min(n, screened_);
    screen(n);
  }
}

// Solutions found quickly, not necessarily shortest: when the rounds prove that nothing
// shorter exists, the shortest of them is the answer and the last round, usually the
// longest, is never run. Each open tiling is tried once, the first few at once, more
// before each round that follows a long one.
void ProofRun::quickSearch(int upTo, int count, int weight, long long states, bool again) {
  std::vector<int> picked;
  for (int at = 0; at < std::min(upTo, screened_) && static_cast<int>(picked.size()) < count; ++at)
    if (tried_[order_[at]] == 0 || (again && tried_[order_[at]] == 1)) {
      tried_[order_[at]] = 1;
      picked.push_back(order_[at]);
    }
  std::vector<std::vector<SearchMove>> ways(picked.size());
  runPool(
      static_cast<int>(picked.size()), threads_,
      [&](int k) {
        if (abort_.load()) return;
        TilingSearch search(board_, solver_.boundOf(picked[k]), start_, options_.maxLength, weight);
        TilingSearchControl control;
        control.abort = &abort_;
        control.expanded = &expanded_;
        control.maxStates = states;
        if (search.advance(1 << 20, control) == SearchOutcome::Reached) {
          ways[k] = search.moves();
          tried_[picked[k]] = 2;
        }
      },
      [&](int done, bool over) {
        checkAbort();
        report(result_.atLeast, done, static_cast<int>(picked.size()), over);
      },
      tick_, outOfMemory_, options_.lowPriority, &lowered_);
  for (const auto& way : ways)
    if (!way.empty()) offer(way);
}

// First with the singles alone, which need no tables: most tilings of a round are done
// within a few states. A long one gets a closer look at whether it can be reached at all,
// then the search with the pairs.
void ProofRun::searchTiling(int at, int limit, Round& r) {
  if (at > r.reachedAt.load() || r.gaveUp.load() || abort_.load()) return;
  const int tiling = order_[at];
  // Out of this round's reach by the triples' word: not searched, not closed either.
  if (floors_[tiling] > limit) {
    ++r.floored;
    return;
  }
  TilingSearchControl control;
  control.stop = &r.stop[at];
  control.abort = &abort_;
  control.expanded = &expanded_;
  control.maxStates = SINGLES_STATES;
  auto search = std::make_unique<TilingSearch>(board_,
                                               std::make_shared<const TilingBound>(TilingBound::singlesOnly(
                                                   board_, solver_.distances(), solver_.tilings()[tiling])),
                                               start_, limit);
  SearchOutcome outcome = search->advance(limit, control);
  if (outcome == SearchOutcome::Stopped && !r.stop[at].load() && !abort_.load()) {
    if (settledBeforePairs(at, limit, r)) return;
    std::unique_ptr<ParallelTilingSearch> split;
    outcome = searchWithPairs(at, limit, r, control, search, split);
    if (split != nullptr) {
      endSearch(at, r, *split, outcome);
      return;
    }
  }
  endSearch(at, r, *search, outcome);
}

// What the tiling's basin and the triples' floor say of a long search before the pairs'
// search: true when they settle the tiling for this round.
bool ProofRun::settledBeforePairs(int at, int limit, Round& r) {
  const int tiling = order_[at];
  std::vector<SearchMove> way;
  switch (solver_.basins_->from(tiling, start_, BASIN_STATES, &way)) {
    case TilingBasins::Reach::Never:
      r.closed[at] = true;
      return true;
    case TilingBasins::Reach::Exactly:
      (static_cast<int>(way.size()) <= limit ? r.found : r.exact)[at] = way;
      if (static_cast<int>(way.size()) <= limit) r.reach(at);
      return true;
    case TilingBasins::Reach::Open:
      break;
  }
  // Before the pairs' search: what the triples say of the start, from small searches of
  // their three pieces, often puts the tiling beyond this round and the next few.
  if (options_.triples && floors_[tiling] == 0) {
    floors_[tiling] = std::max(1, tripleSplitAt(board_, *solver_.boundOf(tiling), start_, FLOOR_STATES));
    if (floors_[tiling] >= TilingBound::NO_WAY) {
      r.closed[at] = true;
      return true;
    }
    if (floors_[tiling] > limit) {
      ++r.floored;
      return true;
    }
  }
  return false;
}

// A search that grows large with the pairs starts again with triples, and the later
// rounds use that bound from the start (and choose again when it stopped short). One that
// is still at it once the round has no tiling left for the other threads goes on split
// over those: one tiling's search is often most of a round.
SearchOutcome ProofRun::searchWithPairs(int at, int limit, Round& r, TilingSearchControl& control,
                                        std::unique_ptr<TilingSearch>& search,
                                        std::unique_ptr<ParallelTilingSearch>& split) {
  const int tiling = order_[at];
  const Stronger known = strongerOf(tiling);
  const bool mayGrowStronger = options_.triples && (known.bound == nullptr || known.cutAt < limit);
  search = std::make_unique<TilingSearch>(board_, known.bound ? known.bound : solver_.boundOf(tiling), start_,
                                          limit);
  const long long tripleAfter = options_.tripleAfterStates;
  control.pool = &storedAtOnce_;
  control.poolLimit = options_.maxStatesAtOnce;
  if (mayGrowStronger) {
    control.maxStates = std::min(options_.maxStatesPerSearch, tripleAfter);
    const SearchOutcome outcome = search->advance(limit, control);
    if (outcome != SearchOutcome::Stopped || search->stored() <= tripleAfter || r.stop[at].load() ||
        abort_.load())
      return outcome;
    std::vector<Position> where{start_};
    for (const Position& p : search->sample(TRIPLE_SAMPLES)) where.push_back(p);
    const std::shared_ptr<const TilingBound> bound = chooseStronger(tiling, where, limit);
    if (bound != nullptr && bound->triples() > (known.bound ? known.bound->triples() : 0))
      search = std::make_unique<TilingSearch>(board_, bound, start_, limit);
    // Else the pairs' search goes on where it stopped.
  }
  control.maxStates = options_.maxStatesPerSearch;
  if (threads_ > 1)
    control.handOver = [this, &r](long long stored) {
      return stored >= options_.splitAfterStates && r.taken.load() >= static_cast<int>(r.stop.size()) &&
             r.running.load() < threads_;
    };
  SearchOutcome outcome = search->advance(limit, control);
  if (outcome == SearchOutcome::Stopped && search->handedOver()) {
    control.handOver = nullptr;
    const int idle = std::max(1, threads_ - r.running.load());
    split = std::make_unique<ParallelTilingSearch>(std::move(search), limit, 1 + idle);
    ++splits_;
    outcome = split->run(control);
  }
  return outcome;
}

// What the round learns from the tiling's search.
template <class Search>
void ProofRun::endSearch(int at, Round& r, const Search& search, SearchOutcome outcome) {
  const long long stored = search.stored();
  for (long long seen = r.largest.load(); stored > seen && !r.largest.compare_exchange_weak(seen, stored);) {
  }
  if (outcome == SearchOutcome::Reached) {
    r.found[at] = search.moves();
    r.reach(at);
  } else if (outcome == SearchOutcome::Stopped && at < r.reachedAt.load() && !abort_.load() &&
             !r.stop[at].load()) {
    r.gaveUp = true;
    for (auto& s : r.stop) s = true;
  }
  r.closed[at] = search.closed();
}

ProofRun::Stronger ProofRun::strongerOf(int tiling) {
  std::lock_guard<std::mutex> lock(strongerMutex_);
  const auto it = stronger_.find(tiling);
  return it == stronger_.end() ? Stronger{} : it->second;
}

std::shared_ptr<const TilingBound> ProofRun::chooseStronger(int tiling, const std::vector<Position>& at,
                                                            int limit) {
  {
    std::lock_guard<std::mutex> lock(strongerMutex_);
    // A bound's tables take up to about 28 MB: no room, no triples.
    if (solver_.tripleTables().limit() < TRIPLE_ROOM || strongerBytes_ >= solver_.tripleTables().limit())
      return nullptr;
  }
  std::shared_ptr<const TilingBound> bound = solver_.tripleBoundOf(
      tiling, at, TRIPLE_TRIES, [&] { return abort_.load() || stopRaised(); }, limit);
  // Tables may have stopped short once the start was beyond this round: a later round
  // whose search grows large may choose again.
  const bool cut = bound->triples() < MAX_TRIPLES && (*bound)(start_) > limit;
  std::lock_guard<std::mutex> lock(strongerMutex_);
  strongerBytes_ += bound->tripleTableBytes();
  auto& kept = stronger_[tiling];
  result_.tripleBounds += kept.bound == nullptr && bound->triples() > 0;
  kept = {bound, cut ? limit : TilingBound::NO_WAY};
  return bound;
}

bool ProofRun::round(int limit) {
  if (static_cast<int>(result_.rounds.size()) >= options_.maxRounds) {
    outOfRounds_ = true;
    return false;
  }
  const auto roundBegan = Clock::now();
  const long long expandedBefore = expanded_.load();
  const int inRound = inRoundOf(limit);
  if (options_.quickFirst && lastRoundSeconds_ > QUICK_AFTER_SECONDS &&
      (known_.empty() || known_.size() > limit + 0u))
    quickSearch(inRound,
                std::max(2 * threads_, static_cast<int>(lastRoundSeconds_ / QUICK_SECONDS_PER_TILING)));
  if (limit > lastLimit() || order_.empty()) return false;  // the ways found are as short as this round's
  // Tilings known to be reachable first: when this round is the last, the search that
  // reaches one ends it.
  std::stable_partition(order_.begin(), order_.begin() + inRound, [&](int t) { return tried_[t] == 2; });

  Round r(inRound);
  runPool(
      inRound, threads_,
      [&](int at) {
        ++r.running;
        ++r.taken;
        struct Done {
          std::atomic<int>& running;
          ~Done() { --running; }
        } done{r.running};
        searchTiling(at, limit, r);
      },
      [&](int done, bool over) {
        checkAbort();
        report(limit, done, inRound, over);
      },
      tick_, outOfMemory_, options_.lowPriority, &lowered_);

  lastRoundSeconds_ = since(roundBegan);
  result_.tripleFloors += r.floored.load();
  result_.rounds.push_back(
      {limit, inRound, expanded_.load() - expandedBefore, r.largest.load(), lastRoundSeconds_});
  for (const auto& way : r.exact)
    if (!way.empty()) offer(way);
  if (r.reachedAt.load() < inRound) {
    solved_ = true;
    result_.moves = std::move(r.found[r.reachedAt.load()]);
    // The round before found nothing of limit - 1 moves (or the bound ruled it out), so
    // whatever this round found has exactly `limit` moves.
    if (static_cast<int>(result_.moves.size()) != limit)
      throw std::logic_error("a round found a solution shorter than its limit");
    result_.atLeast = limit;
    return false;
  }
  if (abort_.load()) return false;
  if (r.gaveUp) {
    gaveUp_ = true;
    return false;
  }
  result_.atLeast = limit + 1;
  // Tilings whose search met no limit can never be reached.
  std::vector<int> kept;
  kept.reserve(order_.size());
  for (int at = 0; at < static_cast<int>(order_.size()); ++at)
    if (at >= inRound || !r.closed[at]) kept.push_back(order_[at]);
  screened_ -= static_cast<int>(order_.size() - kept.size());
  order_.swap(kept);
  if (options_.betweenRounds && !order_.empty() && options_.betweenRounds(limit + 1)) {
    stoppedBetweenRounds_ = true;
    return false;
  }
  return true;
}

void ProofRun::finish() {
  const bool over = !solved_ && !gaveUp_ && !abort_.load() && !stoppedBetweenRounds_;
  if (over && !known_.empty() && (result_.atLeast >= static_cast<int>(known_.size()) || order_.empty())) {
    // Every round below the known solution's length was searched in vain, or no tiling is
    // left that the known ways do not account for.
    solved_ = true;
    result_.moves = known_;
    result_.atLeast = static_cast<int>(known_.size());
  }
  if (solved_)
    result_.outcome = SolveOutcome::Solved;
  else if (over && order_.empty())
    result_.outcome = SolveOutcome::Locked;
  else if (outOfMemory_.load())
    result_.outcome = SolveOutcome::OutOfMemory;
  else if (abort_.load())
    result_.outcome = stopRaised() ? SolveOutcome::Cancelled : SolveOutcome::TimedOut;
  else if (stoppedBetweenRounds_)
    result_.outcome = SolveOutcome::StoppedBetweenRounds;
  else if (outOfRounds_)
    result_.outcome = SolveOutcome::OutOfRounds;
  else if (gaveUp_)
    result_.outcome = SolveOutcome::OutOfRoom;
  else
    result_.outcome = SolveOutcome::TooLong;
  if (solved_) report(result_.atLeast, 0, 0, true);
  result_.expanded = expanded_.load();
  result_.seconds = since(began_);
  result_.loweredThreads = lowered_.load();
  result_.splitSearches = splits_.load();
}

SolveResult ProofRun::run() {
  const std::vector<Tiling>& tilings = solver_.tilings();
  result_.tilingsTotal = static_cast<int>(tilings.size());
  result_.plainBound = sumOfNearest(solver_.distances(), start_);
  result_.tilingSumBound = leastTilingSum(solver_.distances(), tilings, start_);
  if (board_.solved(start_)) {
    result_.outcome = SolveOutcome::Solved;
    return result_;
  }
  // Ties by the tiling's number, so the tiling solved does not depend on the threads (the
  // way to it may, when its search was split over them; never its length).
  // A tiling no way reaches takes part in no round.
  TilingRanking ranking =
      rankTilingsAt(board_, solver_.distances(), tilings, start_, threads_, options_.rankMargin);
  startBounds_ = std::move(ranking.bounds);
  exactUpTo_ = ranking.exactUpTo;
  order_.resize(tilings.size());
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(),
                   [&](int a, int b) { return startBounds_[a] < startBounds_[b]; });
  while (!order_.empty() && startBounds_[order_.back()] >= TilingBound::NO_WAY) order_.pop_back();
  if (order_.empty()) {
    result_.outcome = SolveOutcome::Locked;
    result_.seconds = since(began_);
    return result_;
  }
  result_.startBound = startBounds_[order_[0]];
  result_.atLeast = std::max(result_.startBound, options_.knownAtLeast);
  tried_.assign(tilings.size(), 0);
  floors_.assign(tilings.size(), 0);

  if (options_.quickFirst || options_.someWayOnly) {
    // One tiling per thread first, so that the first way is known as soon as can be.
    screen(QUICK_TILINGS);
    quickSearch(QUICK_TILINGS, threads_);
    quickSearch(QUICK_TILINGS, QUICK_TILINGS - threads_);
    // None within their room: the first tilings again, greedier and with more room, so
    // that a first answer comes before the rounds.
    if (known_.empty()) quickSearch(QUICK_TILINGS, threads_, GREEDY_WEIGHT, GREEDY_STATES, true);
    // Often the first tilings cannot be reached at all: the next ones in turn, for a while.
    for (int upTo = 2 * QUICK_TILINGS;
         known_.empty() && !abort_.load() && upTo < 2 * static_cast<int>(order_.size()) &&
         since(began_) < MORE_QUICK_SECONDS;
         upTo += QUICK_TILINGS) {
      screen(upTo);
      quickSearch(upTo, QUICK_TILINGS, QUICK_WEIGHT, MORE_QUICK_STATES);
    }
    result_.knownLength = known_.empty() ? 0 : static_cast<int>(known_.size());
  }
  if (!options_.someWayOnly && options_.afterQuick && !abort_.load() && options_.afterQuick()) {
    stoppedBetweenRounds_ = true;
    finish();
    return result_;
  }
  if (options_.someWayOnly) {
    result_.moves = known_;
    if (!known_.empty())
      result_.outcome = SolveOutcome::SomeWay;
    else if (order_.empty() && !abort_.load())
      result_.outcome = SolveOutcome::Locked;
    else if (outOfMemory_.load())
      result_.outcome = SolveOutcome::OutOfMemory;
    else if (abort_.load())
      result_.outcome = stopRaised() ? SolveOutcome::Cancelled : SolveOutcome::TimedOut;
    else
      result_.outcome = SolveOutcome::NoWayYet;
    result_.expanded = expanded_.load();
    result_.seconds = since(began_);
    result_.loweredThreads = lowered_.load();
    return result_;
  }
  for (int limit = result_.atLeast; limit <= lastLimit() && !abort_.load(); ++limit)
    if (!round(limit)) break;
  finish();
  return result_;
}

SolveResult ShortestSolver::solve(const Position& start, const SolveOptions& options) const {
  try {
    return ProofRun(*this, start, options).run();
  } catch (const std::bad_alloc&) {
    // Before or between the pools (ranking the tilings, a round's bookkeeping): what
    // the searches held is freed again on the way here.
    SolveResult r;
    r.outcome = SolveOutcome::OutOfMemory;
    return r;
  }
}

}  // namespace talvo::solver
