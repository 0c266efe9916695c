#include "ShortestSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

ShortestSolver::ShortestSolver(const SolverBoard& board)
    : board_(board), distances_(board), tilings_(goalTilings(board)) {}

int ShortestSolver::bound(const Position& p) const {
  const std::vector<int> bounds = tilingBoundsAt(board_, distances_, tilings_, p);
  return bounds.empty() ? TilingBound::NO_WAY : *std::min_element(bounds.begin(), bounds.end());
}

SolveResult ShortestSolver::solve(const Position& start, const SolveOptions& options) const {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  auto since = [&](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };

  SolveResult result;
  result.tilingsTotal = static_cast<int>(tilings_.size());
  result.plainBound = sumOfNearest(distances_, start);
  result.tilingSumBound = leastTilingSum(distances_, tilings_, start);
  if (board_.solved(start)) {
    result.solved = true;
    return result;
  }

  // Tilings in order of their bound at the start; ties by their number, so the
  // solution chosen does not depend on the threads.
  const std::vector<int> startBounds = tilingBoundsAt(board_, distances_, tilings_, start);
  std::vector<int> order(tilings_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return startBounds[a] < startBounds[b]; });
  // A tiling no way reaches drops out of every later round.
  while (!order.empty() && startBounds[order.back()] >= TilingBound::NO_WAY) order.pop_back();
  if (order.empty()) {
    result.locked = true;
    result.seconds = since(began);
    return result;
  }
  result.startBound = startBounds[order[0]];
  result.atLeast = result.startBound;

  std::atomic<long long> expanded{0};
  std::atomic<bool> abort{false};
  const int threads = std::max(1, options.threads);
  auto overTime = [&] { return options.timeLimit > 0 && since(began) >= options.timeLimit; };
  auto stopRaised = [&] { return options.stop != nullptr && options.stop->load(); };

  for (int limit = result.startBound, round = 0; limit <= options.maxLength; ++limit, ++round) {
    if (round >= options.maxRounds) {
      result.outOfRounds = true;
      break;
    }
    const auto roundBegan = Clock::now();
    const long long expandedBefore = expanded.load();
    int inRound = 0;
    while (inRound < static_cast<int>(order.size()) && startBounds[order[inRound]] <= limit) ++inRound;

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<int> reachedAt{inRound};  // least place in `order` whose tiling was reached
    std::atomic<bool> gaveUp{false};
    std::atomic<long long> largest{0};
    std::vector<std::atomic<bool>> stop(inRound);
    std::vector<char> closed(inRound, 0);
    std::vector<std::vector<SearchMove>> found(inRound);
    std::mutex mutex;
    std::condition_variable finished;

    auto worker = [&] {
      for (;;) {
        const int at = next.fetch_add(1);
        if (at >= inRound) break;
        if (at > reachedAt.load() || gaveUp.load() || abort.load()) {
          ++done;
          continue;
        }
        const TilingBound tb(board_, distances_, tilings_[order[at]]);
        TilingSearchControl control;
        control.stop = &stop[at];
        control.abort = &abort;
        control.expanded = &expanded;
        control.maxStates = options.maxStatesPerSearch;
        TilingSearchResult r = searchTiling(board_, tb, start, limit, control);
        for (long long seen = largest.load(); r.stored > seen && !largest.compare_exchange_weak(seen, r.stored);) {
        }
        if (r.outcome == SearchOutcome::Reached) {
          found[at] = std::move(r.moves);
          int seen = reachedAt.load();
          while (at < seen && !reachedAt.compare_exchange_weak(seen, at)) {
          }
          // Searches further down the order can no longer matter.
          for (int later = at + 1; later < inRound; ++later) stop[later] = true;
        } else if (r.outcome == SearchOutcome::Stopped && at < reachedAt.load() && !abort.load()) {
          gaveUp = true;
          for (auto& s : stop) s = true;
        }
        closed[at] = r.closed;
        {
          std::lock_guard<std::mutex> lock(mutex);
          ++done;
        }
        finished.notify_all();
      }
    };

    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    {
      // At least one report per round, the last one when the round is over.
      std::unique_lock<std::mutex> lock(mutex);
      const double tick = std::min(options.progressEvery, 0.02);
      double lastReport = since(began);
      for (bool over = false; !over;) {
        finished.wait_for(lock, std::chrono::duration<double>(tick));
        over = done.load() >= inRound;
        if (!abort.load() && (stopRaised() || overTime())) abort = true;
        const double now = since(began);
        if (options.progress && (over || now - lastReport >= options.progressEvery)) {
          lastReport = now;
          SolveProgress p;
          p.limit = limit;
          p.tilingsDone = done.load();
          p.tilingsInRound = inRound;
          p.expanded = expanded.load();
          p.seconds = now;
          lock.unlock();
          options.progress(p);
          lock.lock();
        }
      }
    }
    for (auto& t : pool) t.join();

    result.rounds.push_back({limit, inRound, expanded.load() - expandedBefore, largest.load(), since(roundBegan)});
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
    if (abort.load()) {
      result.cancelled = stopRaised();
      result.timedOut = !result.cancelled;
      break;
    }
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
    order.swap(kept);
    if (order.empty()) {
      result.locked = true;
      break;
    }
  }
  result.expanded = expanded.load();
  result.seconds = since(began);
  return result;
}
