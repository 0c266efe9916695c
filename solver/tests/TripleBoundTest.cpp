// The tables of three pieces and the bound that holds them beside the pairs: exact
// tables, never above the true distance, never below the pair bound, carried from
// move to move as a full evaluation gives them, and proofs as short as without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "solver/LowerBound.h"
#include "solver/PairTableCache.h"
#include "solver/ShortestSolver.h"
#include "solver/SolutionRecord.h"
#include "solver/tests/BoundTestSupport.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

using namespace solvertest;

int tableIndex(const SolverBoard& board, int triple, int a, int b, int c) {
  const auto& [i, j, k] = triplePieces[triple];
  return (a * static_cast<int>(board.placements(j).size()) + b) *
             static_cast<int>(board.placements(k).size()) +
         c;
}

// Moves the three pieces of `triple` alone need from (a, b, c) to (ta, tb, tc), by a
// plain forwards breadth-first search; UNREACHABLE when none.
int forwardsTripleDistance(const SolverBoard& board, int triple, std::array<int, 3> from,
                           const std::array<int, 3>& to) {
  const auto& pieces = triplePieces[triple];
  std::vector<char> seen(board.placements(pieces[0]).size() * board.placements(pieces[1]).size() *
                         board.placements(pieces[2]).size());
  std::vector<std::array<int, 3>> layer{from};
  seen[tableIndex(board, triple, from[0], from[1], from[2])] = 1;
  for (int d = 0; !layer.empty(); ++d) {
    std::vector<std::array<int, 3>> next;
    for (const auto& at : layer) {
      if (at == to) return d;
      for (int n = 0; n < 3; ++n)
        for (int m = 0; m < MOVE_KINDS; ++m) {
          const int moved = board.placement(pieces[n], at[n]).next[m];
          if (moved == NO_PLACEMENT) continue;
          bool clear = true;
          for (int o = 0; o < 3; ++o)
            if (o != n &&
                board.placement(pieces[n], moved).cells.intersects(board.placement(pieces[o], at[o]).cells))
              clear = false;
          if (!clear) continue;
          std::array<int, 3> q = at;
          q[n] = moved;
          char& s = seen[tableIndex(board, triple, q[0], q[1], q[2])];
          if (s) continue;
          s = 1;
          next.push_back(q);
        }
    }
    layer.swap(next);
  }
  return UNREACHABLE;
}

// The best total over every split of the nine pieces into singles, pairs and the
// bound's triples, by trying them all.
int bruteForceSplit(const TilingBound& bound, const TilingBound::Parts& parts, int used = 0) {
  int first = 0;
  while (first < PIECES && (used & (1 << first))) ++first;
  if (first == PIECES) return 0;
  int best = bruteForceSplit(bound, parts, used | (1 << first));
  for (int k = 0; k < PAIRS; ++k) {
    const int bits = 1 << pairPieces[k][0] | 1 << pairPieces[k][1];
    if ((bits & (1 << first)) && !(bits & used & ~(1 << first)))
      best = std::max(best, parts.excess[k] + bruteForceSplit(bound, parts, used | bits));
  }
  for (int at = 0; at < bound.triples(); ++at) {
    const auto& [i, j, k] = triplePieces[bound.tripleNumber(at)];
    const int bits = 1 << i | 1 << j | 1 << k;
    if ((bits & (1 << first)) && !(bits & used))
      best = std::max(best, parts.tripleExcess[at] + bruteForceSplit(bound, parts, used | bits));
  }
  return best;
}

// The pair bound of t with the triples that gain most over the positions `at`, by the
// small three-piece search (at most MAX_TRIPLES; some may gain nothing).
TilingBound withGainingTriples(const SolverBoard& board, const TilingBound& pairs, TripleTableCache& cache,
                               const std::vector<Position>& at) {
  std::vector<std::pair<int, int>> gain;  // {-gain, triple}
  for (int triple = 0; triple < TRIPLES; ++triple) {
    int sum = 0;
    for (const Position& p : at) {
      const auto& [i, j, k] = triplePieces[triple];
      const int pairsSay = std::max({pairs.single(i, p[i]) + pairs.single(j, p[j]) + pairs.single(k, p[k]),
                                     pairs.pair(i, j, p[i], p[j]) + pairs.single(k, p[k]),
                                     pairs.pair(i, k, p[i], p[k]) + pairs.single(j, p[j]),
                                     pairs.pair(j, k, p[j], p[k]) + pairs.single(i, p[i])});
      if (pairsSay >= UNREACHABLE) continue;
      sum += tripleDistanceAt(board, pairs, triple, p, 300) - pairsSay;
    }
    gain.emplace_back(-sum, triple);
  }
  std::sort(gain.begin(), gain.end());
  std::vector<TilingBound::TripleTable> tables;
  const Tiling& t = pairs.tiling();
  for (int n = 0; n < MAX_TRIPLES; ++n) {
    const int triple = gain[n].second;
    const auto& [i, j, k] = triplePieces[triple];
    tables.push_back({triple, cache.get(triple, t[i], t[j], t[k])});
  }
  return TilingBound(pairs, tables);
}

class TriplesOfEachPuzzle : public ::testing::TestWithParam<int> {};

TEST_P(TriplesOfEachPuzzle, TableIsTheForwardsDistanceOfTheThreeAloneAndCoversThePairs) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 13);
  const Tiling& t = tilings[rng() % tilings.size()];
  const int triple = static_cast<int>(rng() % TRIPLES);
  const auto& [i, j, k] = triplePieces[triple];
  const std::vector<std::uint8_t> table = tripleDistancesTo(board, i, j, k, t[i], t[j], t[k]);
  const TilingBound pairs(board, distances, t);
  int checked = 0, reachable = 0, above = 0;
  // Each piece's places from the start's walks, so that the three stand apart.
  for (int walk = 0; checked < 4; ++walk) {
    ASSERT_LT(walk, 100);
    const Position p = randomWalk(board, board.start(), 10 + 15 * walk, rng);
    const int value = table[tableIndex(board, triple, p[i], p[j], p[k])];
    ASSERT_EQ(value, forwardsTripleDistance(board, triple, {p[i], p[j], p[k]}, {t[i], t[j], t[k]}))
        << "walk " << walk;
    ++checked;
    if (value == UNREACHABLE) continue;
    ++reachable;
    for (const int together : {pairs.pair(i, j, p[i], p[j]) + pairs.single(k, p[k]),
                               pairs.pair(i, k, p[i], p[k]) + pairs.single(j, p[j]),
                               pairs.pair(j, k, p[j], p[k]) + pairs.single(i, p[i])})
      EXPECT_GE(value, together);
    above += value > pairs.pair(i, j, p[i], p[j]) + pairs.single(k, p[k]);
  }
  EXPECT_GT(reachable, 0);
  EXPECT_EQ(table[tableIndex(board, triple, t[i], t[j], t[k])], 0);
  RecordProperty("above_a_pair", above);
}

TEST_P(TriplesOfEachPuzzle, SmallSearchIsTheTablesValueOrBelowItWhenCut) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 17);
  const Tiling& t = tilings[rng() % tilings.size()];
  const TilingBound pairs(board, distances, t);
  TripleTableCache cache(board, std::size_t{64} << 20);
  int exact = 0, cut = 0;
  for (int round = 0; round < 12; ++round) {
    const int triple = static_cast<int>(rng() % TRIPLES);
    const auto& [i, j, k] = triplePieces[triple];
    const auto table = cache.get(triple, t[i], t[j], t[k]);
    const Position p = randomWalk(board, round % 2 ? board.start() : t, 5 + 4 * round, rng);
    const int value = (*table)[tableIndex(board, triple, p[i], p[j], p[k])];
    const int small = tripleDistanceAt(board, pairs, triple, p, 20);
    EXPECT_LE(small, value) << "round " << round;
    cut += small < value;
    if (value == UNREACHABLE) continue;
    EXPECT_EQ(tripleDistanceAt(board, pairs, triple, p, 1 << 22), value) << "round " << round;
    ++exact;
  }
  EXPECT_GT(exact, 3);
  RecordProperty("cut_below", cut);
}

// The bound with triples against the exact distance of every position within ten
// moves of a few tilings, and against the pair bound.
TEST_P(TriplesOfEachPuzzle, BoundNeverExceedsTheDistanceToItsTilingNorFallsBelowThePairs) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  TripleTableCache cache(board, std::size_t{96} << 20);
  int used = 0, checked = 0, higher = 0;
  for (int k = 0; k < 64 && used < 2; ++k) {
    const Tiling& t = tilings[(tilings.size() - 1) * k / 63];
    const Distances d = distancesTo(board, {t}, 10);
    if (d.size() < 500) continue;
    ++used;
    const TilingBound pairs(board, distances, t);
    std::vector<Position> far;
    for (const auto& [p, dist] : d)
      if (dist >= 8 && far.size() < 24) far.push_back(p);
    const TilingBound triples = withGainingTriples(board, pairs, cache, far);
    ASSERT_EQ(triples.triples(), MAX_TRIPLES);
    for (const auto& [p, dist] : d) {
      const int h = triples(p);
      ASSERT_LE(h, dist);
      ASSERT_GE(h, pairs(p));
      higher += h > pairs(p);
      ++checked;
    }
  }
  EXPECT_EQ(used, 2);
  EXPECT_GT(checked, 1000);
  RecordProperty("above_the_pairs", higher);
}

// Along long walks from the start the parts are carried move after move as the search
// carries them; every move's bound is the full evaluation's, drops by at most one, and
// the best split is the best of all splits into singles, pairs and the triples.
TEST_P(TriplesOfEachPuzzle, CarriedPartsAndMovesBoundsAreThoseOfAFullEvaluation) {
  const SolverBoard board(GetParam());
  const PieceDistances distances(board);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::mt19937 rng(GetParam() * 19);
  TripleTableCache cache(board, std::size_t{96} << 20);
  Position p = randomWalk(board, board.start(), 30, rng);
  const std::vector<int> ranked = tilingBoundsAt(board, distances, tilings, p);
  // A tiling the position can still reach by the pairs' word, the most promising one.
  const int best = static_cast<int>(std::min_element(ranked.begin(), ranked.end()) - ranked.begin());
  const TilingBound pairs(board, distances, tilings[best]);
  std::vector<Position> along{p};
  for (int n = 0; n < 11; ++n) along.push_back(randomWalk(board, along.back(), 7, rng));
  const TilingBound bound = withGainingTriples(board, pairs, cache, along);
  TilingBound::Parts carried;
  bound.parts(p, carried);
  int gaining = 0, moves = 0;
  for (int step = 0; step < 200; ++step) {
    std::vector<std::pair<int, Position>> next;
    board.forEachMove(p, [&](int piece, MoveKind, const Position& q) { next.emplace_back(piece, q); });
    ASSERT_FALSE(next.empty());
    const int h = bound(p);
    for (const auto& [piece, q] : next) {
      TilingBound::Parts one, fresh;
      bound.partsAfterMove(carried, q, piece, one);
      bound.parts(q, fresh);
      expectSameParts(one, fresh, "a move from step " + std::to_string(step));
      const int after = bound(q);
      EXPECT_EQ(bound.afterMove(carried, q, piece, p[piece]), after) << "step " << step;
      EXPECT_LE(h, after + 1) << "step " << step;
      ++moves;
    }
    const auto& [piece, q] = next[rng() % next.size()];
    bound.partsAfterMove(carried, q, piece, carried);
    p = q;
    TilingBound::Parts fresh;
    bound.parts(p, fresh);
    expectSameParts(carried, fresh, "step " + std::to_string(step));
    EXPECT_EQ(fresh.best, bruteForceSplit(bound, fresh)) << "step " << step;
    int tripleGain = 0;
    for (int at = 0; at < bound.triples(); ++at) tripleGain |= fresh.tripleExcess[at] > 0;
    gaining += tripleGain;
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(moves, 400);
  EXPECT_GT(gaining, 0);
}

TEST(TripleTableCache, SharesEachTableAndKeepsWithinItsLimit) {
  const SolverBoard board(3);
  const std::vector<Tiling> tilings = goalTilings(board);
  const Tiling& t = tilings.front();
  const int triple = 0;  // pieces 0, 1, 2
  const std::size_t one =
      board.placements(0).size() * board.placements(1).size() * board.placements(2).size();
  TripleTableCache cache(board, 2 * one);
  EXPECT_EQ(cache.find(triple, t[0], t[1], t[2]), nullptr);
  const TripleTableCache::Table a = cache.get(triple, t[0], t[1], t[2]);
  EXPECT_EQ(*a, tripleDistancesTo(board, 0, 1, 2, t[0], t[1], t[2]));
  EXPECT_EQ(cache.get(triple, t[0], t[1], t[2]), a);
  EXPECT_EQ(cache.find(triple, t[0], t[1], t[2]), a);
  EXPECT_EQ(cache.builds(), 1);
  std::set<std::array<int, 3>> others;
  for (std::size_t k = 1; k < tilings.size() && others.size() < 3; ++k) {
    const std::array<int, 3> places{tilings[k][0], tilings[k][1], tilings[k][2]};
    if (places != std::array<int, 3>{t[0], t[1], t[2]} && others.insert(places).second) {
      cache.get(triple, places[0], places[1], places[2]);
      EXPECT_LE(cache.bytes(), 2 * one);
    }
  }
  EXPECT_EQ(others.size(), 3u);
  EXPECT_EQ(cache.find(triple, t[0], t[1], t[2]), nullptr);  // pushed out; its holder keeps it
  EXPECT_EQ(*a, tripleDistancesTo(board, 0, 1, 2, t[0], t[1], t[2]));
}

INSTANTIATE_TEST_SUITE_P(Puzzles, TriplesOfEachPuzzle, ::testing::Values(1, 2, 3, 4, 5));

// Walks from the start whose proofs need searches of thousands of states: with triples
// taken early (after a thousand states of a pair search) the proof gives the length the
// pairs alone give, the game plays it to a full goal area, and the triple bounds of the
// tiling it ends in (the tables' and the small searches') never exceed the moves left
// along it.
struct WalkCase {
  int puzzle;
  unsigned seed;
  int walk;
};

class ProofWithTriples : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ProofWithTriples, IsAsLongAsWithThePairsAloneAndItsTilingsBoundNeverAboveTheMovesLeft) {
  const WalkCase c = GetParam();
  const SolverBoard board(c.puzzle);
  const ShortestSolver solver(board);
  std::mt19937 rng(c.seed);
  const Position start = randomWalk(board, board.start(), c.walk, rng);
  SolveOptions options;
  options.threads = 2;
  options.tripleAfterStates = 1000;
  const SolveResult with = solver.solve(start, options);
  options.triples = false;
  const SolveResult without = solver.solve(start, options);
  ASSERT_TRUE(with.solved());
  ASSERT_TRUE(without.solved());
  EXPECT_EQ(with.moves.size(), without.moves.size());
  EXPECT_GT(with.tripleBounds, 0);
  EXPECT_EQ(without.tripleBounds, 0);
  EXPECT_EQ(without.tripleFloors, 0);
  RecordProperty("length", static_cast<int>(with.moves.size()));
  RecordProperty("kept_out_by_the_floor", with.tripleFloors);

  PlayedGame game(board, start);
  ASSERT_TRUE(game.playAll(with.moves)) << game.failure();
  EXPECT_TRUE(game.goalTest());

  std::vector<Position> along{start};
  for (const SearchMove& m : with.moves) {
    Position p = along.back();
    p[m.piece] = static_cast<std::uint8_t>(board.placement(m.piece, p[m.piece]).after(m.kind));
    along.push_back(p);
  }
  const auto end = std::find(solver.tilings().begin(), solver.tilings().end(), along.back());
  ASSERT_NE(end, solver.tilings().end());
  const int tiling = static_cast<int>(end - solver.tilings().begin());
  const std::shared_ptr<const TilingBound> pairs = solver.boundOf(tiling);
  const std::shared_ptr<const TilingBound> triples = solver.tripleBoundOf(tiling, along, 12);
  const int length = static_cast<int>(with.moves.size());
  int higher = 0;
  for (int k = 0; k <= length; ++k) {
    ASSERT_LE((*triples)(along[k]), length - k) << "after move " << k;
    ASSERT_GE((*triples)(along[k]), (*pairs)(along[k])) << "after move " << k;
    // The split with the small searches' values in place of tables, the tight and the cut.
    for (const int states : {20, 2000}) {
      const int floor = tripleSplitAt(board, *pairs, along[k], states);
      ASSERT_LE(floor, length - k) << "after move " << k;
      ASSERT_GE(floor, (*pairs)(along[k])) << "after move " << k;
      higher += floor > (*pairs)(along[k]);
    }
  }
  RecordProperty("split_above_the_pairs", higher);
}

INSTANTIATE_TEST_SUITE_P(Walks, ProofWithTriples,
                         ::testing::Values(WalkCase{1, 3, 40}, WalkCase{2, 4, 60}, WalkCase{3, 4, 40},
                                           WalkCase{4, 4, 40}, WalkCase{5, 5, 40}),
                         [](const auto& info) {
                           return "Puzzle" + std::to_string(info.param.puzzle) + "Walk" +
                                  std::to_string(info.param.walk);
                         });

}  // namespace
