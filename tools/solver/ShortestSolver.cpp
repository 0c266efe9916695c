#include "ShortestSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Runs job(0), job(1), ... job(count - 1) on `threads` threads, each index
// once; the calling thread waits, calling watch(done) every `tick` seconds and
// once when all are done.
template <class Job, class Watch>
void runPool(int count, int threads, Job&& job, Watch&& watch, double tick) {
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto worker = [&] {
    for (int at; (at = next.fetch_add(1)) < count;) {
      job(at);
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
      }
      finished.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::min(threads, count); ++t) pool.emplace_back(worker);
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
// After a round this long, quick searches on the next round's tilings, one per so many seconds of it.
constexpr double QUICK_AFTER_SECONDS = 0.1;
constexpr double QUICK_SECONDS_PER_TILING = 0.04;
// States a round's search may store with the singles alone before it builds the pair tables.
constexpr long long SINGLES_STATES = 3000;
// States a backward walk from a tiling may store: at first, and when its search turns out long.
constexpr int SCREEN_STATES = 300;
constexpr int BASIN_STATES = 20'000;

}  // namespace

ShortestSolver::ShortestSolver(const SolverBoard& board, std::size_t cacheBytes)
    : board_(board),
      distances_(board),
      tilings_(goalTilings(board)),
      pairTables_(std::make_unique<PairTableCache>(board, cacheBytes / 4 * 3)),
      basins_(std::make_unique<TilingBasins>(board, tilings_, cacheBytes / 4)) {}

int ShortestSolver::bound(const Position& p) const {
  const std::vector<int> bounds = tilingBoundsAt(board_, distances_, tilings_, p);
  return bounds.empty() ? TilingBound::NO_WAY : *std::min_element(bounds.begin(), bounds.end());
}

std::shared_ptr<const TilingBound> ShortestSolver::boundOf(int tiling) const {
  return std::make_shared<const TilingBound>(board_, distances_, tilings_[tiling], *pairTables_);
}

SolveResult ShortestSolver::solve(const Position& start, const SolveOptions& options) const {
  const auto began = Clock::now();
  SolveResult result;
  result.tilingsTotal = static_cast<int>(tilings_.size());
  result.plainBound = sumOfNearest(distances_, start);
  result.tilingSumBound = leastTilingSum(distances_, tilings_, start);
  if (board_.solved(start)) {
    result.solved = true;
    return result;
  }

  // Tilings in order of their bound at the start; ties by their number, so the
  // solution chosen does not depend on the threads. A tiling no way reaches
  // takes part in no round.
  const std::vector<int> startBounds = tilingBoundsAt(board_, distances_, tilings_, start);
  std::vector<int> order(tilings_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return startBounds[a] < startBounds[b]; });
  while (!order.empty() && startBounds[order.back()] >= TilingBound::NO_WAY) order.pop_back();
  if (order.empty()) {
    result.locked = true;
    result.seconds = since(began);
    return result;
  }
  result.startBound = startBounds[order[0]];
  result.atLeast = std::max(result.startBound, options.knownAtLeast);

  std::atomic<long long> expanded{0};
  std::atomic<long long> storedAtOnce{0};
  std::atomic<bool> abort{false};
  const int threads = std::max(1, options.threads);
  auto stopRaised = [&] { return options.stop != nullptr && options.stop->load(); };
  auto checkAbort = [&] {
    if (!abort.load() && (stopRaised() || (options.timeLimit > 0 && since(began) >= options.timeLimit))) abort = true;
  };
  const double tick = std::min(options.progressEvery, 0.02);
  double lastReport = -1;
  auto report = [&](int limit, int done, int inRound, bool last) {
    const double now = since(began);
    if (!options.progress || (!last && now - lastReport < options.progressEvery)) return;
    lastReport = now;
    SolveProgress p;
    p.limit = limit;
    p.tilingsDone = done;
    p.tilingsInRound = inRound;
    p.expanded = expanded.load();
    p.seconds = now;
    options.progress(p);
  };

  // The shortest solution known so far; the rounds need go no further than
  // one move below it.
  std::vector<SearchMove> known;
  auto offer = [&](const std::vector<SearchMove>& way) {
    if ((known.empty() || way.size() < known.size()) && solves(board_, start, way)) known = way;
  };
  // Tilings whose basin is closed leave the order: those p cannot reach, and
  // those whose shortest way the basin gives. order[0..screened) are open.
  int screened = 0;
  auto screen = [&](int upTo) {
    upTo = std::min<int>(upTo, order.size());
    if (screened >= upTo || abort.load()) return;
    const int count = upTo - screened;
    std::vector<TilingBasins::Reach> verdict(count);
    std::vector<std::vector<SearchMove>> ways(count);
    runPool(
        count, threads, [&](int k) { verdict[k] = basins_->from(order[screened + k], start, SCREEN_STATES, &ways[k]); },
        [&](int, bool) { checkAbort(); }, tick);
    std::vector<int> kept(order.begin(), order.begin() + screened);
    for (int k = 0; k < count; ++k) {
      if (verdict[k] == TilingBasins::Reach::Open) kept.push_back(order[screened + k]);
      if (verdict[k] == TilingBasins::Reach::Exactly) offer(ways[k]);
    }
    const int nowScreened = static_cast<int>(kept.size());
    kept.insert(kept.end(), order.begin() + upTo, order.end());
    order.swap(kept);
    screened = nowScreened;
  };
  // The tilings a round with this limit searches, screened.
  auto inRoundOf = [&](int limit) {
    for (;;) {
      int n = 0;
      while (n < static_cast<int>(order.size()) && startBounds[order[n]] <= limit) ++n;
      if (n <= screened || abort.load()) return std::min(n, screened);
      screen(n);
    }
  };

  // Solutions found quickly, not necessarily shortest: when the rounds below
  // prove that nothing shorter exists, the shortest of them is the answer and
  // the last round, usually the longest, is never run. Each open tiling is
  // tried once, the first few at once, more before each round that follows
  // a long one.
  std::vector<char> tried(tilings_.size(), 0);  // 1 tried, 2 reached
  auto quickSearch = [&](int upTo, int count) {
    std::vector<int> picked;
    for (int at = 0; at < std::min(upTo, screened) && static_cast<int>(picked.size()) < count; ++at)
      if (!tried[order[at]]) {
        tried[order[at]] = 1;
        picked.push_back(order[at]);
      }
    std::vector<std::vector<SearchMove>> ways(picked.size());
    runPool(
        static_cast<int>(picked.size()), threads,
        [&](int k) {
          if (abort.load()) return;
          TilingSearch search(board_, boundOf(picked[k]), start, options.maxLength, QUICK_WEIGHT);
          TilingSearchControl control;
          control.abort = &abort;
          control.expanded = &expanded;
          control.maxStates = QUICK_STATES;
          if (search.advance(1 << 20, control) == SearchOutcome::Reached) {
            ways[k] = search.moves();
            tried[picked[k]] = 2;
          }
        },
        [&](int done, bool over) {
          checkAbort();
          report(result.atLeast, done, static_cast<int>(picked.size()), over);
        },
        tick);
    for (const auto& way : ways)
      if (!way.empty()) offer(way);
  };
  if (options.quickFirst || options.someWayOnly) {
    screen(QUICK_TILINGS);
    quickSearch(QUICK_TILINGS, QUICK_TILINGS);
    result.knownLength = known.empty() ? 0 : static_cast<int>(known.size());
  }
  if (options.someWayOnly) {
    result.moves = known;
    result.locked = known.empty() && order.empty() && !abort.load();
    result.expanded = expanded.load();
    result.seconds = since(began);
    return result;
  }
  double lastRoundSeconds = 0;

  auto lastLimit = [&] { return known.empty() ? options.maxLength : std::min<int>(options.maxLength, known.size() - 1); };

  for (int limit = result.atLeast, round = 0; limit <= lastLimit() && !abort.load(); ++limit, ++round) {
    if (round >= options.maxRounds) {
      result.outOfRounds = true;
      break;
    }
    const auto roundBegan = Clock::now();
    const long long expandedBefore = expanded.load();
    const int inRound = inRoundOf(limit);
    if (options.quickFirst && lastRoundSeconds > QUICK_AFTER_SECONDS && (known.empty() || known.size() > limit + 0u))
      quickSearch(inRound, std::max(2 * threads, static_cast<int>(lastRoundSeconds / QUICK_SECONDS_PER_TILING)));
    if (limit > lastLimit() || order.empty()) break;  // the ways found are as short as this round's
    // Tilings known to be reachable first: when this round is the last, the
    // search that reaches one ends it.
    std::stable_partition(order.begin(), order.begin() + inRound, [&](int t) { return tried[t] == 2; });

    std::atomic<int> reachedAt{inRound};  // least place in `order` whose tiling was reached
    std::atomic<bool> gaveUp{false};
    std::atomic<long long> largest{0};
    std::vector<std::atomic<bool>> stop(inRound);
    std::vector<char> closed(inRound, 0);
    std::vector<std::vector<SearchMove>> found(inRound);
    std::vector<std::vector<SearchMove>> exact(inRound);  // shortest ways longer than the limit
    auto reach = [&](int at) {
      int seen = reachedAt.load();
      while (at < seen && !reachedAt.compare_exchange_weak(seen, at)) {
      }
      // Searches further down the order can no longer matter.
      for (int later = at + 1; later < inRound; ++later) stop[later] = true;
    };

    runPool(
        inRound, threads,
        [&](int at) {
          if (at > reachedAt.load() || gaveUp.load() || abort.load()) return;
          TilingSearchControl control;
          control.stop = &stop[at];
          control.abort = &abort;
          control.expanded = &expanded;
          // First with the singles alone, which need no tables: most tilings
          // of a round are done within a few states. Then with the pairs.
          control.maxStates = SINGLES_STATES;
          auto search = std::make_unique<TilingSearch>(
              board_,
              std::make_shared<const TilingBound>(TilingBound::singlesOnly(board_, distances_, tilings_[order[at]])),
              start, limit);
          SearchOutcome outcome = search->advance(limit, control);
          if (outcome == SearchOutcome::Stopped && !stop[at].load() && !abort.load()) {
            // A long search: first a closer look at whether the tiling can be reached at all.
            std::vector<SearchMove> way;
            switch (basins_->from(order[at], start, BASIN_STATES, &way)) {
              case TilingBasins::Reach::Never:
                closed[at] = true;
                return;
              case TilingBasins::Reach::Exactly:
                (static_cast<int>(way.size()) <= limit ? found : exact)[at] = way;
                if (static_cast<int>(way.size()) <= limit) reach(at);
                return;
              case TilingBasins::Reach::Open:
                break;
            }
            search = std::make_unique<TilingSearch>(board_, boundOf(order[at]), start, limit);
            control.maxStates = options.maxStatesPerSearch;
            control.pool = &storedAtOnce;
            control.poolLimit = options.maxStatesAtOnce;
            outcome = search->advance(limit, control);
          }
          const long long stored = search->stored();
          for (long long seen = largest.load(); stored > seen && !largest.compare_exchange_weak(seen, stored);) {
          }
          if (outcome == SearchOutcome::Reached) {
            found[at] = search->moves();
            reach(at);
          } else if (outcome == SearchOutcome::Stopped && at < reachedAt.load() && !abort.load() && !stop[at].load()) {
            gaveUp = true;
            for (auto& s : stop) s = true;
          }
          closed[at] = search->closed();
        },
        [&](int done, bool over) {
          checkAbort();
          report(limit, done, inRound, over);
        },
        tick);

    lastRoundSeconds = since(roundBegan);
    result.rounds.push_back({limit, inRound, expanded.load() - expandedBefore, largest.load(), lastRoundSeconds});
    for (const auto& way : exact)
      if (!way.empty()) offer(way);
    if (reachedAt.load() < inRound) {
      result.solved = true;
      result.moves = std::move(found[reachedAt.load()]);
      // The round before found nothing of limit - 1 moves (or the bound ruled
      // it out), so whatever this round found has exactly `limit` moves.
      if (static_cast<int>(result.moves.size()) != limit)
        throw std::logic_error("a round found a solution shorter than its limit");
      result.atLeast = limit;
      break;
    }
    if (abort.load()) break;
    if (gaveUp) {
      result.gaveUp = true;
      break;
    }
    result.atLeast = limit + 1;
    // Tilings whose search met no limit can never be reached.
    std::vector<int> kept;
    kept.reserve(order.size());
    for (int at = 0; at < static_cast<int>(order.size()); ++at)
      if (at >= inRound || !closed[at]) kept.push_back(order[at]);
    screened -= static_cast<int>(order.size() - kept.size());
    order.swap(kept);
    if (options.betweenRounds && !order.empty() && options.betweenRounds(limit + 1)) {
      result.stoppedBetweenRounds = true;
      break;
    }
  }
  if (!result.solved && !result.gaveUp && !abort.load() && !result.stoppedBetweenRounds && !known.empty() &&
      (result.atLeast >= static_cast<int>(known.size()) || order.empty())) {
    // Every round below the known solution's length was searched in vain, or
    // no tiling is left that the known ways do not account for.
    result.solved = true;
    result.moves = known;
    result.atLeast = static_cast<int>(known.size());
  }
  if (!result.solved && !result.gaveUp && !abort.load() && !result.stoppedBetweenRounds && order.empty())
    result.locked = true;
  if (result.solved) report(result.atLeast, 0, 0, true);
  if (!result.solved && abort.load()) {
    result.cancelled = stopRaised();
    result.timedOut = !result.cancelled;
  }
  result.expanded = expanded.load();
  result.seconds = since(began);
  return result;
}
