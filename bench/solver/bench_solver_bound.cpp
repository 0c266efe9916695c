// What the bound costs: per position, per move, per tiling's tables, per ranking.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "solver/LowerBound.h"
#include "solver/ShortestSolver.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

struct Setup {
  SolverBoard board{1};
  ShortestSolver solver{board};
  TilingBound bound{board, solver.distances(), solver.tilings().front()};
  std::vector<Position> positions;

  Setup() {
    // Positions along random walks from the start: what the search meets.
    std::mt19937 rng(1);
    Position p = board.start();
    while (positions.size() < 4096) {
      std::vector<Position> next;
      board.forEachMove(p, [&](int, MoveKind, const Position& q) { next.push_back(q); });
      p = next[rng() % next.size()];
      positions.push_back(p);
    }
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_BoundOfAPosition(benchmark::State& state) {
  Setup& s = setup();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.bound(s.positions[k]));
    k = (k + 1) % s.positions.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoundOfAPosition);

// What the search pays per generated state: the bound after one move, from the
// parts of the position before it.
void BM_BoundAfterAMove(benchmark::State& state) {
  Setup& s = setup();
  std::vector<TilingBound::Parts> parts(s.positions.size() - 1);
  std::vector<int> moved(parts.size());
  for (std::size_t k = 0; k + 1 < s.positions.size(); ++k) {
    s.bound.parts(s.positions[k], parts[k]);
    for (int i = 0; i < PIECES; ++i)
      if (s.positions[k][i] != s.positions[k + 1][i]) moved[k] = i;
  }
  std::size_t k = 0;
  for (auto _ : state) {
    const int piece = moved[k];
    benchmark::DoNotOptimize(s.bound.afterMove(parts[k], s.positions[k + 1], piece, s.positions[k][piece]));
    k = (k + 1) % parts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoundAfterAMove);

// The same with triples beside the pairs: those tripleBoundOf keeps for these positions.
void BM_BoundAfterAMoveWithTriples(benchmark::State& state) {
  Setup& s = setup();
  const std::vector<Position> at(s.positions.begin(), s.positions.begin() + 256);
  const std::shared_ptr<const TilingBound> bound = s.solver.tripleBoundOf(0, at, 16);
  std::vector<TilingBound::Parts> parts(s.positions.size() - 1);
  std::vector<int> moved(parts.size());
  for (std::size_t k = 0; k + 1 < s.positions.size(); ++k) {
    bound->parts(s.positions[k], parts[k]);
    for (int i = 0; i < PIECES; ++i)
      if (s.positions[k][i] != s.positions[k + 1][i]) moved[k] = i;
  }
  std::size_t k = 0;
  for (auto _ : state) {
    const int piece = moved[k];
    benchmark::DoNotOptimize(bound->afterMove(parts[k], s.positions[k + 1], piece, s.positions[k][piece]));
    k = (k + 1) % parts.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["triples"] = bound->triples();
}
BENCHMARK(BM_BoundAfterAMoveWithTriples);

// One table of three pieces, as a search that grows large builds a few.
void BM_TripleTable(benchmark::State& state) {
  Setup& s = setup();
  std::size_t k = 0;
  int triple = 0;
  for (auto _ : state) {
    const Tiling& t = s.solver.tilings()[k];
    const auto& [i, j, l] = triplePieces[triple];
    benchmark::DoNotOptimize(tripleDistancesTo(s.board, i, j, l, t[i], t[j], t[l]).data());
    k = (k + 7919) % s.solver.tilings().size();
    triple = (triple + 37) % TRIPLES;
  }
}
BENCHMARK(BM_TripleTable)->Unit(benchmark::kMillisecond);

// Choosing the triples for a search at 256 of its states: the small three-piece searches
// at twelve of them for each of the 84 triples, no table built.
void BM_ChooseTriples(benchmark::State& state) {
  Setup& s = setup();
  const std::vector<Position> at(s.positions.begin(), s.positions.begin() + 256);
  for (auto _ : state) benchmark::DoNotOptimize(s.solver.tripleBoundOf(0, at, 0));
}
BENCHMARK(BM_ChooseTriples)->Unit(benchmark::kMillisecond);

// The 36 pair tables of one tiling, built before its search.
void BM_TablesOfATiling(benchmark::State& state) {
  Setup& s = setup();
  std::size_t k = 0;
  for (auto _ : state) {
    TilingBound b(s.board, s.solver.distances(), s.solver.tilings()[k]);
    benchmark::DoNotOptimize(b.single(0, 0));
    k = (k + 7919) % s.solver.tilings().size();
  }
}
BENCHMARK(BM_TablesOfATiling)->Unit(benchmark::kMillisecond);

// Every tiling's bound at the start, to choose and order the tilings.
void BM_RankAllTilingsAtTheStart(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        tilingBoundsAt(s.board, s.solver.distances(), s.solver.tilings(), s.board.start()));
  state.counters["tilings"] = static_cast<double>(s.solver.tilings().size());
}
BENCHMARK(BM_RankAllTilingsAtTheStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
