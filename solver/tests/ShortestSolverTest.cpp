// The solver's shortest length equals a plain breadth-first search's on positions a
// few moves from the goal, and its moves are the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>

#include "solver/ShortestSolver.h"
#include "solver/SolutionRecord.h"
#include "solver/tests/SolverTestSupport.h"

namespace {

using namespace talvo::solver;

using namespace solvertest;

struct NearCase {
  int puzzle;
  unsigned seed;
  int walk;  // moves from a solved position
  bool quickFirst = true;
  int rankMargin = 10;
};

class NearTheGoal : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearTheGoal, ShortestLengthIsTheBreadthFirstOne) {
  const NearCase c = GetParam();
  const SolverBoard board(c.puzzle);
  const ShortestSolver solver(board);
  std::mt19937 rng(c.seed);
  const Position p = positionNear(board, solver.tilings(), c.walk, rng);
  const int want = distanceToGoal(board, p, c.walk);
  ASSERT_GE(want, 1);
  RecordProperty("breadth_first_length", want);

  SolveOptions options;
  options.threads = 2;
  options.quickFirst = c.quickFirst;
  options.rankMargin = c.rankMargin;
  const SolveResult r = solver.solve(p, options);
  ASSERT_TRUE(r.solved());
  EXPECT_EQ(static_cast<int>(r.moves.size()), want);
  EXPECT_LE(r.startBound, want);
  if (!c.quickFirst) {
    EXPECT_EQ(r.knownLength, 0);
    // The rounds climb from the least bound: with no margin, past the tilings ranked first.
    if (c.rankMargin == 0) {
      EXPECT_EQ(r.rankedAll, want > r.startBound);
    }
  }

  PlayedGame game(board, p);
  ASSERT_TRUE(game.playAll(r.moves)) << game.failure();
  EXPECT_TRUE(game.goalTest());
  EXPECT_EQ(game.record().moveCount, want);
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, NearTheGoal,
    ::testing::Values(NearCase{1, 1, 6}, NearCase{1, 2, 12}, NearCase{2, 3, 10}, NearCase{3, 4, 10},
                      NearCase{4, 5, 10}, NearCase{5, 6, 12}, NearCase{1, 2, 12, false},
                      NearCase{2, 3, 10, false}, NearCase{4, 5, 10, false}, NearCase{5, 6, 12, false},
                      NearCase{1, 2, 12, false, 0}, NearCase{2, 3, 10, false, 0},
                      NearCase{3, 7, 14, false, 0}, NearCase{4, 5, 10, false, 0},
                      NearCase{5, 6, 12, false, 0}, NearCase{5, 8, 16, true, 0},
                      NearCase{4, 9, 14, false, 1}),
    [](const auto& info) {
      return "Puzzle" + std::to_string(info.param.puzzle) + "Walk" + std::to_string(info.param.walk) +
             "Seed" + std::to_string(info.param.seed) + (info.param.quickFirst ? "" : "RoundsOnly") +
             (info.param.rankMargin == 10 ? "" : "Margin" + std::to_string(info.param.rankMargin));
    });

TEST(ShortestSolver, SolvedPositionNeedsNoMove) {
  const SolverBoard board(2);
  const ShortestSolver solver(board);
  // The tilings are the solved positions themselves, so any of them serves as a start with nothing
  // left to do.
  const SolveResult r = solver.solve(solver.tilings().back(), SolveOptions{});
  EXPECT_TRUE(r.solved());
  EXPECT_TRUE(r.moves.empty());
}

TEST(ShortestSolver, SameSolutionWhateverTheThreads) {
  const SolverBoard board(4);
  const ShortestSolver solver(board);
  std::mt19937 rng(9);
  const Position p = positionNear(board, solver.tilings(), 12, rng);
  // A solved position would give two empty solutions, which are equal whatever the threads do.
  ASSERT_FALSE(board.solved(p));
  SolveOptions one, many;
  one.threads = 1;
  many.threads = 6;
  const SolveResult a = solver.solve(p, one);
  const SolveResult b = solver.solve(p, many);
  ASSERT_TRUE(a.solved());
  ASSERT_TRUE(b.solved());
  // Compares the moves and not just their number: a position may have several shortest solutions,
  // and the choice among them must not depend on which thread finishes first.
  EXPECT_EQ(a.moves, b.moves);
}

// A proof in the background runs its search threads lower, and finds the same
// solution; once the flag is down the threads started run as usual.
TEST(ShortestSolver, BackgroundThreadsRunLowerAndFindTheSameSolution) {
  const SolverBoard board(4);
  const ShortestSolver solver(board);
  std::mt19937 rng(9);
  const Position p = positionNear(board, solver.tilings(), 12, rng);
  // The options keep only a pointer to this flag, so it must outlive each solve call that uses
  // them.
  std::atomic<bool> low{true};
  SolveOptions usual, background;
  usual.threads = background.threads = 2;
  background.lowPriority = &low;
  const SolveResult a = solver.solve(p, usual);
  const SolveResult b = solver.solve(p, background);
  ASSERT_TRUE(a.solved());
  ASSERT_TRUE(b.solved());
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.loweredThreads, 0);
  EXPECT_GE(b.loweredThreads, 2);
  // The background options still point at the flag, so changing it is enough for the next solve.
  low = false;
  EXPECT_EQ(solver.solve(p, background).loweredThreads, 0);
}

TEST(ShortestSolver, ProgressReportsTheRoundsLimit) {
  const SolverBoard board(3);
  const ShortestSolver solver(board);
  std::mt19937 rng(4);
  const Position p = positionNear(board, solver.tilings(), 10, rng);
  ASSERT_FALSE(board.solved(p));
  for (const bool quickFirst : {true, false}) {
    SolveOptions options;
    // An interval this small lets even a short search report its progress.
    options.progressEvery = 0.0001;
    options.quickFirst = quickFirst;
    std::vector<SolveProgress> seen;
    options.progress = [&](const SolveProgress& progress) { seen.push_back(progress); };
    const SolveResult r = solver.solve(p, options);
    ASSERT_TRUE(r.solved());
    const int length = static_cast<int>(r.moves.size());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().limit, r.startBound);
    EXPECT_EQ(seen.back().limit, length);
    // The rounds go from the bound to the length, or to one below it when the
    // quick first solution has that length already.
    const int lastRound = r.knownLength == length ? length - 1 : length;
    if (!quickFirst) {
      EXPECT_EQ(lastRound, length);
    }
    // With bound 8 and length 10, the rounds are 8, 9 and 10, or just 8 and 9 when the quick
    // search already found 10. If the bound is 10 as well, the last round would be 9, below the
    // first, so no round runs.
    if (lastRound >= r.startBound) {
      ASSERT_FALSE(r.rounds.empty());
      EXPECT_EQ(r.rounds.front().limit, r.startBound);
      EXPECT_EQ(r.rounds.back().limit, lastRound);
    } else {
      EXPECT_TRUE(r.rounds.empty());
    }
    for (const SolveProgress& s : seen) EXPECT_LE(s.tilingsDone, s.tilingsInRound);
  }
}

TEST(TilingSearch, WeightedFindsSomeWayNoShorterThanTheShortest) {
  const SolverBoard board(5);
  const ShortestSolver solver(board);
  std::mt19937 rng(31);
  const Position p = positionNear(board, solver.tilings(), 10, rng);
  const int shortest = distanceToGoal(board, p, 10);
  ASSERT_GE(shortest, 1);
  // The tilings nearest by the bound first.
  const std::vector<int> bounds = tilingBoundsAt(board, solver.distances(), solver.tilings(), p);
  std::vector<int> order(bounds.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return bounds[a] < bounds[b]; });
  int reached = 0;
  for (int k = 0; k < 40 && reached < 3; ++k) {
    const int t = order[k];
    TilingSearch search(board, solver.boundOf(t), p, 255, 3);
    TilingSearchControl control;
    control.maxStates = 20'000;
    if (search.advance(1 << 20, control) != SearchOutcome::Reached) continue;
    ++reached;
    EXPECT_EQ(playedFrom(board, p, search.moves()), std::optional<Position>(solver.tilings()[t]));
    EXPECT_GE(static_cast<int>(search.moves().size()), shortest);
  }
  EXPECT_GT(reached, 0);
}

// Far from a tiling, where the search reaches many a state again by a shorter way: limit by
// limit it proves every limit below the breadth-first distance to the tiling short, and
// reaches the tiling in exactly that many moves, with the singles' bound the rounds start
// with and with the pairs'. Every move changes the parity of the pieces' rows, columns and
// turns, so a state is only ever reached again two or more moves sooner.
TEST(TilingSearch, FarFromItsTilingReachesItInTheBreadthFirstDistance) {
  constexpr int FAR = 14;
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    const SolverBoard board(puzzle);
    const ShortestSolver solver(board);
    const std::vector<Tiling>& tilings = solver.tilings();
    std::mt19937 rng(puzzle);
    int tried = 0;
    for (int attempt = 0; attempt < 40 && tried < 30; ++attempt) {
      const int t = static_cast<int>(rng() % tilings.size());
      const std::vector<Position> ring = positionsAt(board, tilings[t], FAR);
      if (ring.empty()) continue;
      for (int n = 0; n < 5 && tried < 30; ++n, ++tried) {
        const Position& p = ring[rng() % ring.size()];
        for (const bool pairs : {false, true}) {
          SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " tiling " + std::to_string(t) +
                       (pairs ? " pairs" : " singles"));
          TilingSearch search(board,
                              pairs ? solver.boundOf(t)
                                    : std::make_shared<const TilingBound>(
                                          TilingBound::singlesOnly(board, solver.distances(), tilings[t])),
                              p);
          for (int limit = 0; limit < FAR; ++limit)
            ASSERT_EQ(search.advance(limit), SearchOutcome::Exhausted);
          ASSERT_EQ(search.advance(FAR), SearchOutcome::Reached);
          EXPECT_EQ(static_cast<int>(search.moves().size()), FAR);
          EXPECT_EQ(playedFrom(board, p, search.moves()), std::optional<Position>(tilings[t]));
        }
      }
    }
    EXPECT_GE(tried, 20) << "puzzle " << puzzle << ": too few positions far from a tiling";
  }
}

// The same split over threads: each limit below the breadth-first distance proved short,
// the tiling reached in exactly that many moves by legal moves, whatever the threads.
TEST(ParallelTilingSearch, FarFromItsTilingReachesItInTheBreadthFirstDistance) {
  constexpr int FAR = 14;
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    const SolverBoard board(puzzle);
    const ShortestSolver solver(board);
    const std::vector<Tiling>& tilings = solver.tilings();
    std::mt19937 rng(puzzle + 50);
    int tried = 0;
    for (int attempt = 0; attempt < 40 && tried < 8; ++attempt) {
      const int t = static_cast<int>(rng() % tilings.size());
      const std::vector<Position> ring = positionsAt(board, tilings[t], FAR);
      if (ring.empty()) continue;
      for (int n = 0; n < 2 && tried < 8; ++n, ++tried) {
        const Position& p = ring[rng() % ring.size()];
        for (const auto& [threads, pairs] : {std::pair{2, true}, std::pair{3, true}, std::pair{8, false}}) {
          SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " tiling " + std::to_string(t) + " threads " +
                       std::to_string(threads) + (pairs ? " pairs" : " singles"));
          const auto bound = pairs ? solver.boundOf(t)
                                   : std::make_shared<const TilingBound>(
                                         TilingBound::singlesOnly(board, solver.distances(), tilings[t]));
          for (int limit = 0; limit < FAR; ++limit) {
            ParallelTilingSearch search(board, bound, p, limit, threads);
            ASSERT_EQ(search.run(), SearchOutcome::Exhausted) << "limit " << limit;
          }
          ParallelTilingSearch search(board, bound, p, FAR, threads);
          ASSERT_EQ(search.run(), SearchOutcome::Reached);
          EXPECT_EQ(search.threads(), threads);
          EXPECT_EQ(static_cast<int>(search.moves().size()), FAR);
          EXPECT_EQ(playedFrom(board, p, search.moves()), std::optional<Position>(tilings[t]));
        }
      }
    }
    EXPECT_GE(tried, 6) << "puzzle " << puzzle << ": too few positions far from a tiling";
  }
}

// A single search stopped on its way and taken on split over threads, limit by limit as
// the rounds go (with the singles' weak bound, so that the searches are not tiny): the
// same outcome at each limit as the single search's, and the tiling reached in exactly
// the breadth-first distance, by legal moves.
TEST(ParallelTilingSearch, TakenOverFromASingleSearchEndsAsItWould) {
  constexpr int FAR = 14;
  int handed = 0, reached = 0;
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    const SolverBoard board(puzzle);
    const ShortestSolver solver(board);
    const std::vector<Tiling>& tilings = solver.tilings();
    std::mt19937 rng(puzzle + 70);
    int tried = 0;
    for (int attempt = 0; attempt < 40 && tried < 4; ++attempt) {
      const int t = static_cast<int>(rng() % tilings.size());
      const std::vector<Position> ring = positionsAt(board, tilings[t], FAR);
      if (ring.empty()) continue;
      ++tried;
      const Position& p = ring[rng() % ring.size()];
      SCOPED_TRACE("puzzle " + std::to_string(puzzle) + " tiling " + std::to_string(t));
      const auto singles = std::make_shared<const TilingBound>(
          TilingBound::singlesOnly(board, solver.distances(), tilings[t]));
      for (int limit = FAR - 2; limit <= FAR; ++limit) {
        TilingSearch alone(board, singles, p, limit);
        const SearchOutcome want = alone.advance(limit);
        ASSERT_EQ(want, limit < FAR ? SearchOutcome::Exhausted : SearchOutcome::Reached);
        auto first = std::make_unique<TilingSearch>(board, singles, p, limit);
        TilingSearchControl control;
        control.handOver = [](long long) { return true; };
        if (first->advance(limit, control) != SearchOutcome::Stopped) continue;  // too small to hand over
        ASSERT_TRUE(first->handedOver());
        ++handed;
        ParallelTilingSearch split(std::move(first), limit, 2);
        ASSERT_EQ(split.run(), want) << "limit " << limit;
        if (want != SearchOutcome::Reached) continue;
        ++reached;
        EXPECT_EQ(static_cast<int>(split.moves().size()), FAR);
        EXPECT_EQ(playedFrom(board, p, split.moves()), std::optional<Position>(tilings[t]));
      }
    }
  }
  EXPECT_GE(handed, 10) << "too few searches were large enough to be handed over";
  EXPECT_GE(reached, 3);
}

// Proofs whose searches go on split over the threads from their first states: the same
// length as on one thread, and the solution plays to the goal in the game.
TEST(ShortestSolver, SearchesSplitOverTheThreadsProveTheSameLength) {
  struct Case {
    int puzzle;
    unsigned seed;
    int walk;  // random moves from the start
  };
  int split = 0;
  for (const Case c : {Case{2, 17, 20}, Case{4, 16, 50}, Case{5, 18, 80}}) {
    SCOPED_TRACE("puzzle " + std::to_string(c.puzzle) + " seed " + std::to_string(c.seed));
    const SolverBoard board(c.puzzle);
    const ShortestSolver solver(board);
    std::mt19937 rng(c.seed);
    Position p = board.start();
    for (int k = 0; k < c.walk; ++k) {
      const std::vector<Position> next = successors(board, p);
      p = next[rng() % next.size()];
    }
    SolveOptions one, splitting;
    one.threads = 1;
    splitting.threads = 2;
    splitting.splitAfterStates = 1;
    const SolveResult a = solver.solve(p, one);
    const SolveResult b = solver.solve(p, splitting);
    ASSERT_TRUE(a.solved());
    ASSERT_TRUE(b.solved());
    EXPECT_EQ(a.splitSearches, 0);
    split += b.splitSearches;
    EXPECT_EQ(a.moves.size(), b.moves.size());
    PlayedGame game(board, p);
    ASSERT_TRUE(game.playAll(b.moves)) << game.failure();
    EXPECT_TRUE(game.goalTest());
    RecordProperty("split_" + std::to_string(c.puzzle) + "_" + std::to_string(c.seed), b.splitSearches);
  }
  EXPECT_GE(split, 2) << "too few searches were split for the comparison to mean much";
}

// Puzzle 3 twelve moves from a tiling (seed 10): the quick searches find a line of 12 where
// the shortest has 11. When the round cap stops the proof before the round of 11, that line is
// no proof: the result is the shortest or not solved at all, and it never claims more.
TEST(ShortestSolver, ARoundCapNeverTurnsALongerLineIntoTheShortest) {
  const SolverBoard board(3);
  const ShortestSolver solver(board);
  std::mt19937 rng(10);
  const Position p = positionNear(board, solver.tilings(), 12, rng);
  const int shortest = distanceToGoal(board, p, 12);
  ASSERT_EQ(shortest, 11);
  for (int cap = 0; cap <= 3; ++cap) {
    SCOPED_TRACE("maxRounds " + std::to_string(cap));
    SolveOptions options;
    options.threads = 2;
    options.maxRounds = cap;
    const SolveResult r = solver.solve(p, options);
    ASSERT_EQ(r.knownLength, shortest + 1) << "the quick line this case is about";
    EXPECT_LE(r.atLeast, shortest);
    if (r.solved()) {
      EXPECT_EQ(static_cast<int>(r.moves.size()), shortest);
    } else {
      EXPECT_EQ(r.outcome, SolveOutcome::OutOfRounds);
    }
  }
}

TEST(ShortestSolver, SearchesThatRunOutOfSharedRoomProveNothing) {
  const SolverBoard board(2);
  const ShortestSolver solver(board);
  SolveOptions options;
  options.threads = 2;
  options.maxStatesAtOnce = 5000;
  const SolveResult r = solver.solve(board.start(), options);
  EXPECT_FALSE(r.solved());
  // Locked would be a statement about the position, that no solution can be reached; a search cut
  // short has no grounds for it.
  EXPECT_NE(r.outcome, SolveOutcome::Locked);
  EXPECT_EQ(r.outcome, SolveOutcome::OutOfRoom);
  EXPECT_LT(r.atLeast, 85);
}

TEST(ShortestSolver, SearchThatRunsOutOfRoomProvesNothing) {
  const SolverBoard board(2);
  const ShortestSolver solver(board);
  SolveOptions options;
  // This limit holds for each search by itself, where the test above limits the states held by all
  // of them together.
  options.maxStatesPerSearch = 10;
  const SolveResult r = solver.solve(board.start(), options);
  EXPECT_FALSE(r.solved());
  EXPECT_EQ(r.outcome, SolveOutcome::OutOfRoom);
}

}  // namespace
