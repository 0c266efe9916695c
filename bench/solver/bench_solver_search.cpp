// States expanded per second: one A* towards a tiling, and a whole puzzle solved.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <thread>

#include "solver/LowerBound.h"
#include "solver/ShortestSolver.h"
#include "solver/TilingSearch.h"

namespace {

using namespace talvo::solver;

// Puzzle 1's most promising tiling, searched to one move beyond its shortest
// way: every state with f up to the limit is expanded (about 150 000).
void BM_TilingSearchPuzzle1(benchmark::State& state) {
  const SolverBoard board(1);
  const ShortestSolver solver(board);
  const std::vector<int> bounds = tilingBoundsAt(board, solver.distances(), solver.tilings(), board.start());
  const auto best = std::min_element(bounds.begin(), bounds.end()) - bounds.begin();
  const TilingBound bound(board, solver.distances(), solver.tilings()[best]);
  long long expanded = 0;
  for (auto _ : state) {
    const TilingSearchResult r =
        searchTiling(board, bound, board.start(), *std::min_element(bounds.begin(), bounds.end()) + 3);
    expanded += r.expanded;
    benchmark::DoNotOptimize(r.outcome);
  }
  state.SetItemsProcessed(expanded);
  state.counters["expanded"] = benchmark::Counter(static_cast<double>(expanded) / state.iterations());
}
BENCHMARK(BM_TilingSearchPuzzle1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole proof for a puzzle on every core: rounds, tilings, searches.
void BM_SolvePuzzle(benchmark::State& state) {
  const SolverBoard board(static_cast<int>(state.range(0)));
  const ShortestSolver solver(board);
  SolveOptions options;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  long long expanded = 0;
  int length = 0;
  for (auto _ : state) {
    const SolveResult r = solver.solve(board.start(), options);
    expanded += r.expanded;
    length = static_cast<int>(r.moves.size());
  }
  state.SetItemsProcessed(expanded);
  state.counters["moves"] = length;
  state.counters["expanded"] = benchmark::Counter(static_cast<double>(expanded) / state.iterations());
  state.counters["threads"] = options.threads;
}
BENCHMARK(BM_SolvePuzzle)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
