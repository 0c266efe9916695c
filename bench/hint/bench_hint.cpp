// A hint from the positions a player reaches, on two cores: per puzzle the median,
// 90th percentile and largest time and the peak memory, and how many positions were
// answered (a proven next move or a proven lock); the next hint after following
// one; and each puzzle's start.
//
// The program keeps to two of the cores it may use (TALVO_BENCH_CPUS=all lifts
// that). TALVO_HINT_SECONDS caps each hint (default 30); TALVO_HINT_CSV names a
// file for one line per position.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/TwoCores.h"
#include "bench/hint/HintPositions.h"
#include "solver/Hint.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverPosition.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

using Clock = std::chrono::steady_clock;

constexpr int HINT_THREADS = 2;

double hintSeconds() {
  const char* v = std::getenv("TALVO_HINT_SECONDS");
  return v != nullptr && std::atof(v) > 0 ? std::atof(v) : 30.0;
}

// Resident memory: the peak since the last reset, in MiB.
double peakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

const std::vector<BenchPosition>& positions() {
  static const std::vector<BenchPosition> all = readPositions(TALVO_HINT_POSITIONS);
  return all;
}

// The engine of one puzzle at a time, as the game keeps it: the peak memory of a
// hint is then its own engine's and its own.
HintEngine& engine(int puzzle) {
  static std::unique_ptr<HintEngine> e;
  if (!e || e->puzzle() != puzzle) {
    e.reset();
    e = std::make_unique<HintEngine>(puzzle);
  }
  return *e;
}

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t at = static_cast<std::size_t>(q * (v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

std::ofstream& csv() {
  static std::ofstream out = [] {
    const char* name = std::getenv("TALVO_HINT_CSV");
    std::ofstream f;
    if (name != nullptr) {
      f.open(name);
      f << "puzzle,group,index,outcome,length,seconds,first_seconds,first_length,peak_mib,states\n";
    }
    return f;
  }();
  return out;
}

const char* outcomeName(HintOutcome o) {
  switch (o) {
    case HintOutcome::Solved:
      return "solved";
    case HintOutcome::Locked:
      return "locked";
    case HintOutcome::Cancelled:
      return "cancelled";
    case HintOutcome::GaveUp:
      return "gave-up";
    case HintOutcome::OutOfMemory:
      return "out-of-memory";
    case HintOutcome::Invalid:
      return "invalid";
  }
  return "?";
}

// The game's own check of an answer: the moves made with the player's gestures
// from the position, each accepted, the goal area full after exactly all of them.
bool playsToTheGoal(const SolverBoard& board, const HintResult& r) {
  Position p;
  if (!solverPositionOf(board, r.from, p).empty()) return false;
  PlayedGame game(board, p);
  for (const HintMove& m : r.moves)
    if (!game.play({m.piece, m.kind})) return false;
  return game.goalTest() && game.record().moveCount == r.length();
}

// Random walks of 20, 40, ... 140 moves from the start, three of each, from fixed seeds.
std::vector<BenchPosition> randomWalks(int puzzle) {
  const SolverBoard board(puzzle);
  std::vector<BenchPosition> out;
  for (int length = 20; length <= 140; length += 20)
    for (int index = 0; index < 3; ++index) {
      std::mt19937 rng(static_cast<unsigned>(puzzle * 7'000'000 + length * 1000 + index));
      Position p = board.start();
      for (int k = 0; k < length; ++k) {
        std::vector<Position> next;
        board.forEachMove(p, [&](int, MoveKind, const Position& q) { next.push_back(q); });
        p = next[rng() % next.size()];
      }
      out.push_back({"random" + std::to_string(length), index, gamePositionOf(board, p)});
    }
  return out;
}

// One hint per position on a warm engine (the game keeps one per puzzle; building it is
// timed apart): the first answer (the first checked line, or the proof when it comes
// first), the proof, and the hint asked after a 2 s pause, which the background proof
// started at the move has then had 2 s for. Every solution and first line is played
// through the game's model afterwards (not timed).
void hintPositions(benchmark::State& state, int puzzle, const std::vector<BenchPosition>& set) {
  const auto built = Clock::now();
  HintEngine& e = engine(puzzle);
  const double buildSeconds = std::chrono::duration<double>(Clock::now() - built).count();
  HintOptions options;
  options.threads = HINT_THREADS;
  options.timeLimit = hintSeconds();
  const SolverBoard board(puzzle);
  std::vector<double> times, firsts, afterPause;
  double peak = 0;
  int answered = 0, locked = 0, asked = 0, refused = 0, firstFromLine = 0;
  for (auto _ : state) {
    for (const BenchPosition& b : set) {
      if (b.position.puzzle != puzzle) continue;
      std::optional<HintLine> first;
      options.lineFound = [&](const HintLine& line) {
        if (!first) first = line;
      };
      resetPeak();
      const auto began = Clock::now();
      const HintResult r = e.solve(b.position, options);
      const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
      const double mib = peakMiB();
      ++asked;
      times.push_back(seconds);
      const bool proven = r.outcome == HintOutcome::Solved || r.outcome == HintOutcome::Locked;
      const double firstSeconds = first ? first->seconds : proven ? seconds : hintSeconds();
      firsts.push_back(firstSeconds);
      firstFromLine += first.has_value();
      afterPause.push_back(proven ? std::max(0.0, seconds - 2.0) : hintSeconds());
      peak = std::max(peak, mib);
      answered += proven;
      HintResult asLine;
      if (first) {
        asLine.outcome = HintOutcome::Solved;
        asLine.from = first->from;
        asLine.moves = first->moves;
      }
      if ((r.outcome == HintOutcome::Solved && !playsToTheGoal(board, r)) ||
          (first && !playsToTheGoal(board, asLine)) || (first && first->length() < r.length())) {
        ++refused;
        std::fprintf(stderr,
                     "bench_hint: puzzle %d %s #%d: the game does not play the solution or the line\n",
                     puzzle, b.group.c_str(), b.index);
      }
      locked += r.outcome == HintOutcome::Locked;
      if (csv().is_open())
        csv() << puzzle << ',' << b.group << ',' << b.index << ',' << outcomeName(r.outcome) << ','
              << r.length() << ',' << seconds << ',' << firstSeconds << ',' << (first ? first->length() : 0)
              << ',' << mib << ',' << r.states << std::endl;
    }
  }
  state.counters["positions"] = asked;
  state.counters["answered"] = answered;
  state.counters["locked"] = locked;
  state.counters["refused_by_game"] = refused;
  state.counters["median_s"] = percentile(times, 0.5);
  state.counters["p90_s"] = percentile(times, 0.9);
  state.counters["max_s"] = percentile(times, 1.0);
  state.counters["first_median_s"] = percentile(firsts, 0.5);
  state.counters["first_p90_s"] = percentile(firsts, 0.9);
  state.counters["first_max_s"] = percentile(firsts, 1.0);
  state.counters["first_by_line"] = firstFromLine;
  state.counters["paused_p90_s"] = percentile(afterPause, 0.9);
  state.counters["peak_MiB"] = peak;
  state.counters["build_s"] = buildSeconds;
}

void BM_HintPuzzle(benchmark::State& state) {
  const int puzzle = static_cast<int>(state.range(0));
  hintPositions(state, puzzle, positions());
}
BENCHMARK(BM_HintPuzzle)->DenseRange(1, 5)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HintRandomWalk(benchmark::State& state) {
  const int puzzle = static_cast<int>(state.range(0));
  hintPositions(state, puzzle, randomWalks(puzzle));
}
BENCHMARK(BM_HintRandomWalk)->DenseRange(1, 5)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The next hint once the player has made the hinted move: the rest of the
// solution already proven, for the position the game now shows.
void BM_HintAfterFollowing(benchmark::State& state) {
  const int puzzle = static_cast<int>(state.range(0));
  HintEngine& e = engine(puzzle);
  const BenchPosition& b = *std::find_if(positions().begin(), positions().end(), [&](const BenchPosition& x) {
    return x.position.puzzle == puzzle && x.group == "line30";
  });
  HintOptions options;
  options.threads = HINT_THREADS;
  const HintResult first = e.solve(b.position, options);
  if (first.outcome != HintOutcome::Solved || first.length() == 0) {
    state.SkipWithError("no solution to follow");
    return;
  }
  GamePosition next = first.from;
  next.pieces[first.moves[0].piece] = first.moves[0].after;
  int left = 0;
  for (auto _ : state) {
    const HintResult rest = first.restFrom(next);
    left = rest.length();
    benchmark::DoNotOptimize(rest.moves.data());
  }
  state.counters["moves_left"] = left;
}
BENCHMARK(BM_HintAfterFollowing)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The proof from each puzzle's start, as talvo-solve makes it, on two threads.
void BM_StartOfPuzzle(benchmark::State& state) {
  const int puzzle = static_cast<int>(state.range(0));
  HintEngine& e = engine(puzzle);
  HintOptions options;
  options.threads = HINT_THREADS;
  options.timeLimit = 600;
  int length = 0;
  for (auto _ : state) {
    const HintResult r = e.solve(e.start(), options);
    length = r.outcome == HintOutcome::Solved ? r.length() : -1;
  }
  state.counters["moves"] = length;
}
BENCHMARK(BM_StartOfPuzzle)->DenseRange(1, 5)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The game's first hint of a puzzle, on an engine just built: from the start and from the
// set's walks of 5 and 20 moves, each on a fresh engine, with no tables made ready (0), or
// with the puzzle's pair tables read from a table file written before (1), as the game's
// hint worker does before its first proof. Reading the file is timed in read_s.
void BM_FirstHintOfPuzzle(benchmark::State& state) {
  const int puzzle = static_cast<int>(state.range(0));
  const bool tables = state.range(1) != 0;
  const std::string folder = "/tmp/talvo-bench-tables-" + std::to_string(::getpid());
  if (tables) HintEngine(puzzle).prepare(folder);
  std::vector<GamePosition> from{HintEngine(puzzle).start()};
  for (const BenchPosition& b : positions())
    if (b.position.puzzle == puzzle && (b.group == "walk5" || b.group == "walk20"))
      from.push_back(b.position);
  HintOptions options;
  options.threads = HINT_THREADS;
  options.timeLimit = hintSeconds();
  std::vector<double> firsts, proofs, reads;
  for (auto _ : state)
    for (const GamePosition& p : from) {
      const HintEngine e(puzzle);
      const auto began = Clock::now();
      if (tables && e.prepare(folder) != TablesReady::Read) state.SkipWithError("no table file read");
      const auto asked = Clock::now();
      reads.push_back(std::chrono::duration<double>(asked - began).count());
      std::optional<double> first;
      options.lineFound = [&](const HintLine&) {
        if (!first) first = std::chrono::duration<double>(Clock::now() - asked).count();
      };
      e.solve(p, options);
      const double proof = std::chrono::duration<double>(Clock::now() - asked).count();
      proofs.push_back(proof);
      firsts.push_back(first.value_or(proof));
    }
  std::remove((folder + "/pair-tables-" + std::to_string(puzzle) + ".bin").c_str());
  std::remove(folder.c_str());
  state.counters["positions"] = static_cast<double>(firsts.size());
  state.counters["first_median_s"] = percentile(firsts, 0.5);
  state.counters["first_p90_s"] = percentile(firsts, 0.9);
  state.counters["proof_median_s"] = percentile(proofs, 0.5);
  state.counters["proof_p90_s"] = percentile(proofs, 0.9);
  state.counters["read_s"] = percentile(reads, 0.5);
}
BENCHMARK(BM_FirstHintOfPuzzle)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  talvo::bench::keepToTwoCores("bench_hint");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
