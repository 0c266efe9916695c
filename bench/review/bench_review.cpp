// The review of a whole game, as talvo-solve --review runs it: a fresh engine (cold
// caches), 2 search threads, on two cores. Per puzzle four games made from its sample:
//   Shortest   the sample itself
//   Pairs      the sample with a step there and back after moves 10 and 40
//   Wander     10 random moves after move 30, then a shortest way on from there
//   Unfinished 30 moves of the sample, then 10 random moves
//   Lost       30 moves of the sample, 40 random moves, then a shortest way on
// Counters: the game's moves, the moves over the shortest (or, unfinished, the moves
// still needed), the searches run. TALVO_BENCH_CPUS=all lifts the two cores.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/TwoCores.h"
#include "solver/GameReview.h"
#include "solver/RecordPosition.h"
#include "solver/SolverPosition.h"

using namespace talvo::model;
using namespace talvo::solver;

namespace {

constexpr int REVIEW_THREADS = 2;

HintOptions reviewOptions() {
  HintOptions o;
  o.threads = REVIEW_THREADS;
  o.timeLimit = 600;
  return o;
}

Position after(const SolverBoard& board, const std::vector<SearchMove>& moves) {
  Position p = board.start();
  for (const SearchMove& m : moves)
    p[m.piece] = static_cast<std::uint8_t>(board.placement(m.piece, p[m.piece]).after(m.kind));
  return p;
}

// `count` random legal moves from where `moves` lead, appended to them.
void wander(const SolverBoard& board, std::vector<SearchMove>& moves, int count, unsigned seed) {
  std::mt19937 rng(seed);
  Position p = after(board, moves);
  for (int k = 0; k < count; ++k) {
    std::vector<SearchMove> legal;
    board.forEachMove(p, [&](int piece, MoveKind kind, const Position&) { legal.push_back({piece, kind}); });
    const SearchMove m = legal[rng() % legal.size()];
    p[m.piece] = static_cast<std::uint8_t>(board.moveTarget(p, board.occupied(p), m.piece, m.kind));
    moves.push_back(m);
  }
}

// A step there and back after move `at`: the first step the game allows there.
void stepAndBack(const SolverBoard& board, std::vector<SearchMove>& moves, int at) {
  const std::vector<SearchMove> before(moves.begin(), moves.begin() + at);
  std::vector<SearchMove> pair;
  board.forEachMove(after(board, before), [&](int piece, MoveKind kind, const Position& q) {
    if (!pair.empty() || kind == MoveKind::Turn) return;
    const CellSet occupied = board.occupied(q);
    for (const MoveKind back : {MoveKind::Down, MoveKind::Up, MoveKind::Right, MoveKind::Left})
      if (pair.empty() && board.moveTarget(q, occupied, piece, back) == after(board, before)[piece])
        pair = {{piece, kind}, {piece, back}};
  });
  moves.insert(moves.begin() + at, pair.begin(), pair.end());
}

enum Game { Shortest, Pairs, Wander, Unfinished, Lost };

std::vector<SearchMove> gameOf(int puzzle, Game game) {
  const SolverBoard board(puzzle);
  std::vector<SearchMove> moves =
      playRecordFile(std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(puzzle) + "-shortest.txt")
          .moves;
  switch (game) {
    case Shortest:
      break;
    case Pairs:
      stepAndBack(board, moves, 40);
      stepAndBack(board, moves, 10);
      break;
    case Wander:
    case Lost: {
      moves.resize(30);
      wander(board, moves, game == Lost ? 40 : 10, static_cast<unsigned>(puzzle));
      const HintEngine engine(puzzle);
      const HintResult on = engine.solve(gamePositionOf(board, after(board, moves)), reviewOptions());
      for (const HintMove& m : on.moves) moves.push_back({m.piece, m.kind});
      break;
    }
    case Unfinished:
      moves.resize(30);
      wander(board, moves, 10, static_cast<unsigned>(puzzle));
      break;
  }
  return moves;
}

void BM_Review(benchmark::State& state) {
  const int puzzle = static_cast<int>(state.range(0));
  const Game game = static_cast<Game>(state.range(1));
  const SolverBoard board(puzzle);
  const std::vector<GamePosition> line = positionsAlong(board, gameOf(puzzle, game));
  GameReview review;
  for (auto _ : state) {
    const HintEngine engine(puzzle);
    review = reviewGame(engine, line, reviewOptions());
  }
  if (review.outcome != ReviewOutcome::Solved && review.outcome != ReviewOutcome::Unfinished) {
    state.SkipWithError(("no review: " + review.message).c_str());
    return;
  }
  state.counters["moves"] = review.moves();
  state.counters[review.outcome == ReviewOutcome::Solved ? "over" : "left"] =
      review.outcome == ReviewOutcome::Solved ? review.over : review.distances.back();
  state.counters["searches"] = review.searches;
}
BENCHMARK(BM_Review)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {Shortest, Pairs, Wander, Unfinished, Lost}})
    ->ArgNames({"puzzle", "game"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  talvo::bench::keepToTwoCores("bench_review");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
