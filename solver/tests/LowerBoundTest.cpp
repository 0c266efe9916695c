// The bounds never exceed the true distance, measured by plain breadth-first search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "solver/LowerBound.h"
#include "solver/PairTableCache.h"
#include "solver/ShortestSolver.h"
#include "solver/tests/BoundTestSupport.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

using namespace solvertest;

// The largest total over disjoint pairs, by trying every set of pairs.
int bruteForceSplit(const int excess[PIECES][PIECES], int used = 0) {
  // Bit i of used is set once piece i has been decided. Branching on the lowest undecided piece
  // means each set of disjoint pairs is tried once, not once per order of its pairs.
  int first = 0;
  while (first < PIECES && (used & (1 << first))) ++first;
  if (first == PIECES) return 0;
  // Leaving a piece single adds nothing, so with no useful pair the total is 0. Partners j come
  // after first, so only entries excess[i][j] with i < j are read and the lower half can stay
  // zero.
  int best = bruteForceSplit(excess, used | (1 << first));  // first stays single
  for (int j = first + 1; j < PIECES; ++j)
    if (!(used & (1 << j)))
      best = std::max(best, excess[first][j] + bruteForceSplit(excess, used | (1 << first) | (1 << j)));
  return best;
}

TEST(BestPairSplit, MatchesTryingEverySplit) {
  std::mt19937 rng(5);
  for (int round = 0; round < 3000; ++round) {
    int excess[PIECES][PIECES] = {};
    // A pair gets a value when rng() % 8 is at most density: one in eight for density 0, half of
    // them for density 3. The value itself is 0 to 4, so a chosen pair may still gain nothing.
    const int density = round % 4;  // from a few pairs to many
    for (int i = 0; i < PIECES; ++i)
      for (int j = i + 1; j < PIECES; ++j)
        if (static_cast<int>(rng() % 8) <= density) excess[i][j] = static_cast<int>(rng() % 5);
    ASSERT_EQ(bestPairSplit(excess), bruteForceSplit(excess)) << "round " << round;
  }
}

// Any two of the pairs 0-1, 0-2 and 1-2 share a piece, so only the best of them counts: 3, not 3 +
// 2. Pair 3-4 touches none of these pieces, so its 1 is added and the total becomes 4.
TEST(BestPairSplit, CannotUseAPieceTwice) {
  int excess[PIECES][PIECES] = {};
  excess[0][1] = 3;
  excess[0][2] = 2;
  excess[1][2] = 2;
  EXPECT_EQ(bestPairSplit(excess), 3);
  excess[3][4] = 1;
  EXPECT_EQ(bestPairSplit(excess), 4);
}

class BoundOfEachPuzzle : public ::testing::TestWithParam<int> {};

TEST_P(BoundOfEachPuzzle, TilingsAreExactlyTheFullGoalAreas) {
  const SolverBoard board(GetParam());
  const std::vector<Tiling> tilings = goalTilings(board);
  ASSERT_FALSE(tilings.empty());
  // The set drops duplicates, so equal sizes mean that no tiling is listed twice.
  std::set<Tiling> distinct(tilings.begin(), tilings.end());
  EXPECT_EQ(distinct.size(), tilings.size());
  for (const Tiling& t : tilings) {
    CellSet covered;
    int cells = 0;
    for (int i = 0; i < PIECES; ++i) {
      const Placement& p = board.placement(i, t[i]);
      ASSERT_TRUE(p.inGoal);
      // The overlap check must come before the union, because afterwards a cell covered twice
      // looks like a cell covered once.
      ASSERT_FALSE(p.cells.intersects(covered));
      covered |= p.cells;
      cells += p.cells.count();
    }
    EXPECT_EQ(covered, board.goalArea());
    // The goal area is columns 5 to 8 over 8 rows, so 4 * 8 = 32 cells. Summing the piece sizes
    // separately confirms that the pieces fill it without sharing a cell.
    EXPECT_EQ(cells, 32);
    EXPECT_TRUE(board.solved(t));
  }
}

// Counts the tilings another way: the empty goal cell farthest left, top first,
// is covered by some unused piece in some goal placement that covers it.
long long countColumnByColumn(const SolverBoard& board, CellSet filled, int used) {
  // The break leaves only the loop over rows; the test row < 0 in the outer loop then stops the
  // search at the first empty cell. A row still at -1 afterwards means the area is full.
  int row = -1, col = -1;
  for (int c = 5; c < 9 && row < 0; ++c)
    for (int r = 0; r < 8; ++r)
      if (board.goalArea().has(r, c) && !filled.has(r, c)) {
        row = r;
        col = c;
        break;
      }
  // A full area counts only if all pieces are in it, which is when used has its PIECES lowest bits
  // set. A filling with a piece left over adds 0.
  if (row < 0) return used == (1 << PIECES) - 1 ? 1 : 0;
  long long n = 0;
  for (int piece = 0; piece < PIECES; ++piece) {
    if (used & (1 << piece)) continue;
    // In a given tiling exactly one piece in one placement covers the chosen cell, so the branches
    // share no tiling and each is counted once.
    for (const Placement& p : board.placements(piece))
      if (p.inGoal && p.cells.has(row, col) && !p.cells.intersects(filled))
        n += countColumnByColumn(board, filled | p.cells, used | (1 << piece));
  }
  return n;
}

// The test above shows that the listed tilings are valid and distinct, so an equal count from an
// independent search means that none is missing.
TEST_P(BoundOfEachPuzzle, NoTilingIsMissed) {
  const SolverBoard board(GetParam());
  EXPECT_EQ(static_cast<long long>(goalTilings(board).size()), countColumnByColumn(board, CellSet{}, 0));
}

// And a third way for one puzzle: every piece in turn on every goal placement
// clear of the pieces before it (nine disjoint pieces of 32 cells fill the area).
long long countByPlacingInTurn(const SolverBoard& board, int piece, CellSet used) {
  // Reaching this point means every piece lies in the goal area without overlap, which already
  // fills it, so no check for empty cells is needed.
  if (piece == PIECES) return 1;
  long long n = 0;
  for (const Placement& p : board.placements(piece))
    if (p.inGoal && !p.cells.intersects(used)) n += countByPlacingInTurn(board, piece + 1, used | p.cells);
  return n;
}

TEST(GoalTilings, PuzzleOneCountedPieceByPiece) {
  const SolverBoard board(1);
  EXPECT_EQ(static_cast<long long>(goalTilings(board).size()), countByPlacingInTurn(board, 0, CellSet{}));
}

TEST_P(BoundOfEachPuzzle, PairDistancesAgreeBothWaysAndCoverTheSingles) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const Tiling t = goalTilings(board).front();
  std::mt19937 rng(GetParam());
  for (int round = 0; round < 6; ++round) {
    // i stops one short of the last piece so that j always has a choice. With nine pieces, i = 7
    // leaves rng() % 1, so j = 8.
    const int i = static_cast<int>(rng() % (PIECES - 1));
    const int j = i + 1 + static_cast<int>(rng() % (PIECES - 1 - i));
    // The table is flat: the entry for piece i at a and piece j at b is at a * nj + b, where nj is
    // the number of placements of j.
    const auto to = pairDistancesTo(board, i, j, t[i], t[j]);
    const int nj = static_cast<int>(board.placements(j).size());
    for (int k = 0; k < 20; ++k) {
      const int a = static_cast<int>(rng() % board.placements(i).size());
      const int b = static_cast<int>(rng() % nj);
      // Two overlapping pieces are not a position, so such a pair of places has no distance to
      // compare.
      if (board.placement(i, a).cells.intersects(board.placement(j, b).cells)) continue;
      const auto from = pairDistancesFrom(board, i, j, a, b);
      // The first table is fixed at the goal places and read at the start places, the second the
      // other way round. Both must give the same number of moves.
      ASSERT_EQ(to[a * nj + b], from[t[i] * nj + t[j]]);
      if (to[a * nj + b] == UNREACHABLE) continue;
      // A move shifts one piece, so a path for the pair contains a full path for each piece alone.
      // The pair can need more moves when the pieces are in each other's way, but never fewer.
      EXPECT_GE(to[a * nj + b], distances.distance(i, a, t[i]) + distances.distance(j, b, t[j]));
    }
  }
}

// Positions a few moves from one tiling, with their exact distance to it.
struct Neighbourhood {
  Tiling tiling;
  Distances distance;
};

Neighbourhood around(const SolverBoard& board, const Tiling& t, int depth) {
  return {t, distancesTo(board, {t}, depth)};
}

TEST_P(BoundOfEachPuzzle, TilingBoundNeverExceedsTheDistanceToItsTiling) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  // Tilings spread over the list; many can hardly be left (or entered), so
  // the first few with a wide neighbourhood are taken.
  int exact = 0, checked = 0, used = 0, farthest = 0;
  for (int k = 0; k < 64 && used < 3; ++k) {
    // The index runs evenly from the first tiling at k = 0 to the last at k = 63. The loop ends
    // early once three tilings have been used.
    const Neighbourhood n = around(board, tilings[(tilings.size() - 1) * k / 63], 10);
    if (n.distance.size() < 500) continue;
    ++used;
    const TilingBound bound(board, distances, n.tiling);
    for (const auto& [p, d] : n.distance) {
      const int h = bound(p);
      ASSERT_LE(h, d);
      exact += h == d;
      farthest = std::max(farthest, d);
      ++checked;
    }
  }
  // These counts keep the test from passing on nothing: three tilings were used, the full depth of
  // 10 was reached, and the bound was exact at least once, so a bound that is always too low would
  // fail.
  EXPECT_EQ(used, 3);
  EXPECT_EQ(farthest, 10);
  EXPECT_GT(checked, 1500);
  EXPECT_GT(exact, 0);
}

TEST_P(BoundOfEachPuzzle, BoundsNeverExceedTheDistanceToTheGoal) {
  const SolverBoard board(GetParam());
  const ShortestSolver solver(board);
  const std::vector<Position> goals(solver.tilings().begin(), solver.tilings().end());
  // All tilings are goals at once, so each distance is to the nearest of them, which is what a
  // bound on the whole goal must not exceed.
  const Distances d = distancesTo(board, goals, 5);
  // A few positions at every distance, the farthest included.
  std::vector<int> taken(6, 0);
  int checked = 0;
  for (const auto& [p, dist] : d) {
    // Solved positions are skipped, and at most two are taken at each distance from 1 to 5, so at
    // most 10 are checked. The final expectation of 9 lets one nearer distance supply a single
    // position.
    if (dist == 0 || taken[dist] >= 2) continue;
    ++taken[dist];
    ++checked;
    EXPECT_LE(solver.bound(p), dist);
    EXPECT_LE(leastTilingSum(solver.distances(), solver.tilings(), p), dist);
    EXPECT_LE(sumOfNearest(solver.distances(), p), dist);
  }
  EXPECT_EQ(taken[5], 2);
  EXPECT_GE(checked, 9);
}

TEST_P(BoundOfEachPuzzle, BoundDropsAtMostOnePerMoveAndUpdatesLikeAFullEvaluation) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 3);
  const TilingBound bound(board, distances, tilings[rng() % tilings.size()]);
  int moves = 0;
  int dead = 0;
  for (int walk = 0; walk < 24; ++walk) {
    const Position p = randomWalk(board, walk % 2 ? board.start() : bound.tiling(), 5 + 6 * walk, rng);
    TilingBound::Parts parts;
    bound.parts(p, parts);
    const int h = bound(p);
    dead += h == TilingBound::NO_WAY;
    board.forEachMove(p, [&](int piece, MoveKind, const Position& q) {
      const int after = bound(q);
      EXPECT_EQ(bound.afterMove(parts, q, piece, p[piece]), after);
      EXPECT_LE(h, after + 1);  // a dead end leads only to dead ends
      ++moves;
    });
  }
  EXPECT_GT(moves, 60);
  EXPECT_LT(dead, 24);
}

// The search carries a state's parts over to its children: along long walks, move
// after move without ever recomputing, and in every direction from each position,
// they stay those of a full evaluation (the pair bound and the singles alone).
TEST_P(BoundOfEachPuzzle, PartsCarriedAlongAWalkEqualRecomputedOnes) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 11);
  for (int which = 0; which < 2; ++which) {
    const Tiling& t = tilings[rng() % tilings.size()];
    const TilingBound full(board, distances, t);
    const TilingBound singles = TilingBound::singlesOnly(board, distances, t);
    for (const TilingBound* bound : {&full, &singles}) {
      // A tiling itself may admit no move at all: the second walk starts off the start.
      Position p = which == 0 ? board.start() : randomWalk(board, board.start(), 40, rng);
      TilingBound::Parts carried;
      bound->parts(p, carried);
      int gaining = 0;
      for (int step = 0; step < 300; ++step) {
        std::vector<std::pair<int, Position>> next;
        board.forEachMove(p, [&](int piece, MoveKind, const Position& q) { next.emplace_back(piece, q); });
        ASSERT_FALSE(next.empty());
        for (const auto& [piece, q] : next) {
          TilingBound::Parts one, fresh;
          bound->partsAfterMove(carried, q, piece, one);
          bound->parts(q, fresh);
          expectSameParts(one, fresh, "a move from step " + std::to_string(step));
        }
        const auto& [piece, q] = next[rng() % next.size()];
        bound->partsAfterMove(carried, q, piece, carried);  // in place, as deep walks do
        p = q;
        TilingBound::Parts fresh;
        bound->parts(p, fresh);
        expectSameParts(carried, fresh, "step " + std::to_string(step));
        gaining += fresh.best > 0;
        if (::testing::Test::HasFailure()) return;
      }
      // The walks meet positions where pairs raise the bound, not only the singles.
      if (bound == &full) {
        EXPECT_GT(gaining, 0);
      }
    }
  }
}

TEST_P(BoundOfEachPuzzle, RankingAtAPositionGivesEachTilingsBound) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 5);
  const Position p = randomWalk(board, board.start(), 40, rng);
  const std::vector<int> ranked = tilingBoundsAt(board, distances, tilings, p);
  ASSERT_EQ(ranked.size(), tilings.size());
  for (int k = 0; k < 5; ++k) {
    const std::size_t which = rng() % tilings.size();
    EXPECT_EQ(ranked[which], TilingBound(board, distances, tilings[which])(p));
  }
  // Shared by threads, the ranking is the same, tiling by tiling (the last share included).
  for (const int threads : {2, 3, 7}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(tilingBoundsAt(board, distances, tilings, p, threads), ranked);
  }
}

// Ranked with a margin, a tiling whose pair bound is within it has that bound; every other
// one a lower bound of it beyond the margin, so that no round within it misses a tiling.
TEST_P(BoundOfEachPuzzle, RankingWithAMarginIsExactWithinIt) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 11);
  for (const int walk : {10, 60}) {
    const Position p = randomWalk(board, board.start(), walk, rng);
    const std::vector<int> exact = tilingBoundsAt(board, distances, tilings, p);
    const int least = *std::min_element(exact.begin(), exact.end());
    for (const int margin : {0, 2, 10}) {
      SCOPED_TRACE("walk " + std::to_string(walk) + ", margin " + std::to_string(margin));
      const TilingRanking r = rankTilingsAt(board, distances, tilings, p, 2, margin);
      ASSERT_EQ(r.bounds.size(), exact.size());
      if (least < TilingBound::NO_WAY) {
        EXPECT_GE(r.exactUpTo, least + margin);
      }
      int lower = 0;
      for (std::size_t t = 0; t < exact.size(); ++t) {
        if (exact[t] <= r.exactUpTo) {
          ASSERT_EQ(r.bounds[t], exact[t]) << "tiling " << t;
        } else {
          ASSERT_LE(r.bounds[t], exact[t]) << "tiling " << t;
          ASSERT_GT(r.bounds[t], r.exactUpTo) << "tiling " << t;
          lower += r.bounds[t] < exact[t];
        }
      }
      // Far from the goal most tilings are never worked out.
      if (walk == 60 && margin == 0 && least < TilingBound::NO_WAY) {
        EXPECT_GT(lower, 0);
      }
    }
  }
}

TEST_P(BoundOfEachPuzzle, SinglesAloneNeverExceedThePairBound) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 7);
  const Tiling& t = tilings[rng() % tilings.size()];
  const TilingBound full(board, distances, t);
  const TilingBound singles = TilingBound::singlesOnly(board, distances, t);
  int below = 0, moves = 0;
  for (int walk = 0; walk < 12; ++walk) {
    const Position p = randomWalk(board, walk % 2 ? board.start() : t, 4 + 5 * walk, rng);
    int sum = 0;
    bool blocked = false;
    for (int i = 0; i < PIECES; ++i) {
      sum += singles.single(i, p[i]);
      blocked |= singles.single(i, p[i]) == UNREACHABLE;
    }
    const int h = singles(p);
    EXPECT_EQ(h, blocked ? TilingBound::NO_WAY : sum) << "walk " << walk;
    EXPECT_LE(h, full(p));
    below += h < full(p);
    TilingBound::Parts parts;
    singles.parts(p, parts);
    board.forEachMove(p, [&](int piece, MoveKind, const Position& q) {
      EXPECT_EQ(singles.afterMove(parts, q, piece, p[piece]), singles(q));
      ++moves;
    });
  }
  EXPECT_GT(moves, 30);
  RecordProperty("pair_bound_higher", below);
}

TEST(PairTableCache, SharesEachTableAndKeepsWithinItsLimit) {
  const SolverBoard board(1);
  const std::vector<Tiling> tilings = goalTilings(board);
  const Tiling& t = tilings.front();
  // A table has one entry for each placement of piece 0 combined with each of piece 1. The limit
  // of 3 * one is compared with cache.bytes() below, so the size is counted at one byte an entry.
  const std::size_t one = board.placements(0).size() * board.placements(1).size();
  PairTableCache cache(board, 3 * one);
  const PairTableCache::Table a = cache.get(0, t[0], t[1]);
  EXPECT_EQ(*a, pairDistancesTo(board, 0, 1, t[0], t[1]));
  // This compares the handles, not the contents, so an equal table built a second time would fail.
  // The counters then show one build and one hit.
  EXPECT_EQ(cache.get(0, t[0], t[1]), a);  // the same table, not a copy
  EXPECT_EQ(cache.builds(), 1);
  EXPECT_EQ(cache.hits(), 1);
  // Tables of other places push the first out; whoever holds it keeps it.
  std::set<std::pair<int, int>> others;
  // emplace reports true only for a new pair of places, so the cache is asked for six different
  // tables, twice what the limit allows. The limit is checked after each request, not just at the
  // end.
  for (std::size_t k = 1; k < tilings.size() && others.size() < 6; ++k)
    if ((tilings[k][0] != t[0] || tilings[k][1] != t[1]) &&
        others.emplace(tilings[k][0], tilings[k][1]).second) {
      cache.get(0, tilings[k][0], tilings[k][1]);
      EXPECT_LE(cache.bytes(), 3 * one);
    }
  EXPECT_EQ(others.size(), 6u);
  // The handle a still reads correctly after its table has left the cache. The next request must
  // build the table anew, with equal contents.
  EXPECT_EQ(*a, pairDistancesTo(board, 0, 1, t[0], t[1]));
  const long long before = cache.builds();
  EXPECT_EQ(*cache.get(0, t[0], t[1]), *a);
  EXPECT_EQ(cache.builds(), before + 1);  // built again
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BoundOfEachPuzzle, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
