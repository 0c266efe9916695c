// The generator: the time to one more puzzle of a seed's sequence (every start judged on the
// way, the proof of the one kept included) and its shortest, one repetition per puzzle, so
// that the aggregates give the median and the spread of both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "solver/PuzzleGenerator.h"

namespace {

using namespace talvo::solver;

constexpr int PROOF_THREADS = 2;
constexpr int PUZZLES = 30;

// One sequence per range, taken on across the repetitions.
PuzzleGenerator& generatorFor(int minMoves, int maxMoves) {
  static std::map<std::pair<int, int>, std::unique_ptr<PuzzleGenerator>> generators;
  auto& g = generators[{minMoves, maxMoves}];
  if (!g) {
    GeneratorOptions options;
    options.threads = PROOF_THREADS;
    options.minMoves = minMoves;
    options.maxMoves = maxMoves;
    g = std::make_unique<PuzzleGenerator>(2027, options);
  }
  return *g;
}

double percentile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_NextPuzzle(benchmark::State& state) {
  PuzzleGenerator& generator =
      generatorFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const long long before = generator.candidates();
  int shortest = 0;
  for (auto _ : state) {
    const auto found = generator.next();
    if (!found) {
      state.SkipWithError(generator.failure().c_str());
      return;
    }
    shortest = found->shortest;
  }
  state.counters["shortest"] = shortest;
  state.counters["starts"] = static_cast<double>(generator.candidates() - before);
  state.counters["threads"] = PROOF_THREADS;
}
BENCHMARK(BM_NextPuzzle)
    ->Args({1, 100})
    ->Args({80, 90})
    ->Iterations(1)
    ->Repetitions(PUZZLES)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("p90", [](const std::vector<double>& v) { return percentile(v, 0.9); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The puzzle of the day, found from nothing (a new generator each day), for days in a row.
void BM_PuzzleOfTheDay(benchmark::State& state) {
  static int day = 0;
  int shortest = 0;
  for (auto _ : state) {
    GeneratorOptions options;
    options.threads = PROOF_THREADS;
    const auto found = puzzleOfTheDay(2027, 1 + day / 28, 1 + day % 28, options);
    ++day;
    if (!found) {
      state.SkipWithError("no puzzle");
      return;
    }
    shortest = found->shortest;
  }
  state.counters["shortest"] = shortest;
}
BENCHMARK(BM_PuzzleOfTheDay)
    ->Iterations(1)
    ->Repetitions(14)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
