// The review of a game: the distances along its line against a full proof of each
// position, the detours the definition gives from them, and the shortest move at each.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "solver/GameReview.h"
#include "solver/SolverPosition.h"
#include "solver/tests/ReviewTestSupport.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;
using namespace reviewtest;

HintOptions twoThreads() {
  HintOptions o;
  o.threads = 2;
  o.timeLimit = 600;
  return o;
}

// Each position's distance by a proof of its own from nothing.
std::vector<int> provenDistances(const HintEngine& engine, const std::vector<GamePosition>& line) {
  std::vector<int> d;
  for (const GamePosition& p : line) {
    const HintResult r = engine.solve(p, twoThreads());
    if (r.outcome == HintOutcome::Locked)
      d.push_back(LOCKED_DISTANCE);
    else if (r.outcome == HintOutcome::Solved)
      d.push_back(r.length());
    else
      ADD_FAILURE() << "no proof at position " << d.size() << ": " << r.message;
  }
  return d;
}

struct Stretch {
  int first, last, cost;
  bool locked;
  bool operator==(const Stretch&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stretch& r) {
  return out << r.first << "-" << r.last << (r.locked ? " locked" : "") << " +" << r.cost;
}

// The detours as the definition reads on the distances: runs of moves i whose d(i) is not
// d(i-1) - 1, each costing d(i) - d(i-1) + 1 while both are finite.
std::vector<Stretch> runsOf(const std::vector<int>& d) {
  std::vector<Stretch> runs;
  for (int i = 1; i < static_cast<int>(d.size()); ++i) {
    const bool locked = d[i] == LOCKED_DISTANCE;
    if (!locked && d[i] == d[i - 1] - 1) continue;
    if (runs.empty() || runs.back().last != i - 1) runs.push_back({i, i, 0, false});
    runs.back().last = i;
    runs.back().locked |= locked;
    if (!locked) runs.back().cost += d[i] - d[i - 1] + 1;
  }
  return runs;
}

std::vector<Stretch> runsOf(const GameReview& review) {
  std::vector<Stretch> runs;
  for (const ReviewDetour& d : review.detours) runs.push_back({d.first, d.last, d.cost, d.locked});
  return runs;
}

// The shortest move of each detour, played where it starts, brings the goal one move nearer.
void expectShortestMovesAreShortest(const HintEngine& engine, const SolverBoard& board,
                                    const std::vector<GamePosition>& line, const GameReview& review) {
  for (const ReviewDetour& detour : review.detours) {
    SCOPED_TRACE("detour at move " + std::to_string(detour.first));
    const int before = review.distances[detour.first - 1];
    ASSERT_EQ(detour.shortest.has_value(), before > 0);
    if (!detour.shortest) continue;
    const HintMove& m = *detour.shortest;
    const GamePosition& from = line[detour.first - 1];
    EXPECT_EQ(from.pieces[m.piece], m.before);
    Position p;
    ASSERT_EQ(solverPositionOf(board, from, p), "");
    const int to = board.moveTarget(p, board.occupied(p), m.piece, m.kind);
    ASSERT_NE(to, NO_PLACEMENT) << "not a legal move";
    p[m.piece] = static_cast<std::uint8_t>(to);
    const HintResult after = engine.solve(gamePositionOf(board, p), twoThreads());
    ASSERT_EQ(after.outcome, HintOutcome::Solved);
    EXPECT_EQ(after.length(), before - 1);
    // The move the player did not make.
    EXPECT_NE(gamePositionOf(board, p), line[detour.first]);
  }
}

struct LineCase {
  const char* name;
  int puzzle;
  int prefix;  // moves of the sample first
  int walk;    // then this many random legal moves
  unsigned seed;
  std::vector<int> pairsAfter;  // a step there and back put in after these moves of the sample
  int turnAroundAfter = -1;     // and piece 0 turned all the way round after this one
};

class ReviewAgainstProofs : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReviewAgainstProofs, DistancesAreTheProvenOnesAndTheDetoursFollowFromThem) {
  const LineCase& c = GetParam();
  const HintEngine engine(c.puzzle);
  const SolverBoard board(c.puzzle);
  std::vector<SearchMove> moves = sampleMoves(c.puzzle);
  ASSERT_GE(static_cast<int>(moves.size()), c.prefix);
  moves.resize(c.prefix);
  if (c.turnAroundAfter >= 0) {
    const std::size_t before = moves.size();
    moves = withTurnAround(board, moves, c.turnAroundAfter, 0);
    ASSERT_GT(moves.size(), before) << "the turns do not fit";
  }
  for (auto at = c.pairsAfter.rbegin(); at != c.pairsAfter.rend(); ++at)
    moves = withStepAndBack(board, moves, *at);
  Position p = board.start();
  for (const SearchMove& m : moves)
    p[m.piece] = static_cast<std::uint8_t>(board.placement(m.piece, p[m.piece]).after(m.kind));
  std::mt19937 rng(c.seed);
  for (int k = 0; k < c.walk; ++k) {
    std::vector<SearchMove> legal;
    board.forEachMove(p, [&](int piece, MoveKind kind, const Position&) { legal.push_back({piece, kind}); });
    const SearchMove m = legal[rng() % legal.size()];
    p[m.piece] = static_cast<std::uint8_t>(board.moveTarget(p, board.occupied(p), m.piece, m.kind));
    moves.push_back(m);
  }
  const std::vector<GamePosition> line = positionsAlong(board, moves);
  ASSERT_EQ(line.size(), moves.size() + 1);

  const GameReview review = reviewGame(engine, line, twoThreads());
  ASSERT_NE(review.outcome, ReviewOutcome::Failed) << review.message;
  const std::vector<int> proven = provenDistances(engine, line);
  EXPECT_EQ(review.distances, proven);
  EXPECT_EQ(runsOf(review), runsOf(proven));
  int over = 0;
  for (const Stretch& r : runsOf(proven)) over += r.cost;
  EXPECT_EQ(review.over, over);
  const int end = proven.back();
  EXPECT_EQ(review.outcome, end == 0                 ? ReviewOutcome::Solved
                            : end == LOCKED_DISTANCE ? ReviewOutcome::Locked
                                                     : ReviewOutcome::Unfinished);
  if (end != LOCKED_DISTANCE) {
    EXPECT_EQ(over, review.moves() + end - proven.front());
  }
  expectShortestMovesAreShortest(engine, board, line, review);
}

// Random tails take steps and turns, some of them shortest; the pairs and the turns leave a
// solved line.
INSTANTIATE_TEST_SUITE_P(Lines, ReviewAgainstProofs,
                         ::testing::Values(LineCase{"Puzzle3RandomTail", 3, 20, 10, 1, {}},
                                           LineCase{"Puzzle1RandomTail", 1, 50, 10, 7, {}},
                                           LineCase{"Puzzle5RandomTailAfterAPair", 5, 30, 8, 3, {12}},
                                           LineCase{"Puzzle3SolvedWithTwoPairs", 3, 77, 0, 0, {10, 40}},
                                           // The first of these turns takes the goal three moves further.
                                           LineCase{"Puzzle3SolvedWithATurnAround", 3, 77, 0, 0, {}, 39}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shortest game: every distance follows from the start's, one proof in all.
TEST(Review, OfAShortestGameNeedsOneProof) {
  const HintEngine engine(3);
  const SolverBoard board(3);
  const std::vector<GamePosition> line = positionsAlong(board, sampleMoves(3));
  const GameReview review = reviewGame(engine, line, twoThreads());
  ASSERT_EQ(review.outcome, ReviewOutcome::Solved) << review.message;
  ASSERT_EQ(review.moves(), 77);
  for (int i = 0; i <= 77; ++i) EXPECT_EQ(review.distances[i], 77 - i) << i;
  EXPECT_TRUE(review.detours.empty());
  EXPECT_EQ(review.over, 0);
  EXPECT_EQ(review.searches, 1);
}

// The lock and every position after it: no distance, one detour from where the line left
// the shortest to its end, and the move after which nothing was left.
TEST(Review, OfALockedGameSaysAfterWhichMove) {
  const SolverBoard board(1);
  const HintEngine engine(1);
  const std::vector<Position> walk = solvertest::lockedWalk(board, 60, 25, 200);
  ASSERT_FALSE(walk.empty());
  std::vector<GamePosition> line;
  for (const Position& p : walk) line.push_back(gamePositionOf(board, p));
  // And a move on from the lock.
  std::vector<Position> on = solvertest::successors(board, walk.back());
  ASSERT_FALSE(on.empty());
  line.push_back(gamePositionOf(board, on.front()));

  const GameReview review = reviewGame(engine, line, twoThreads());
  ASSERT_EQ(review.outcome, ReviewOutcome::Locked) << review.message;
  const std::vector<int> proven = provenDistances(engine, line);
  EXPECT_EQ(review.distances, proven);
  int lock = 0;
  while (proven[lock] != LOCKED_DISTANCE) ++lock;
  EXPECT_EQ(review.lockedAfter, lock);
  ASSERT_FALSE(review.detours.empty());
  EXPECT_TRUE(review.detours.back().locked);
  EXPECT_EQ(review.detours.back().last, review.moves());
  EXPECT_LE(review.detours.back().first, lock);
  EXPECT_EQ(runsOf(review), runsOf(proven));
}

TEST(Review, RefusesALineThatIsNoGame) {
  const HintEngine engine(3);
  const SolverBoard board(3);
  std::vector<GamePosition> line = positionsAlong(board, sampleMoves(3));
  line.resize(12);
  struct Case {
    const char* name;
    std::vector<GamePosition> line;
    const char* message;
  };
  std::vector<Case> cases{{"empty", {}, "no positions to review"},
                          {"a move left out", line, "move 4 is no move of the game"},
                          {"the same twice", line, "move 3 is no move of the game"},
                          {"another puzzle", line, "position 0 is not of puzzle 3"}};
  cases[1].line.erase(cases[1].line.begin() + 4);
  cases[2].line.insert(cases[2].line.begin() + 2, cases[2].line[2]);
  cases[3].line[0].puzzle = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameReview review = reviewGame(engine, c.line, twoThreads());
    EXPECT_EQ(review.outcome, ReviewOutcome::Failed);
    EXPECT_EQ(review.message, c.message);
    EXPECT_TRUE(review.distances.empty());
  }
}

TEST(Review, StopsWhenCancelled) {
  const HintEngine engine(2);
  const SolverBoard board(2);
  const std::vector<GamePosition> line = positionsAlong(board, sampleMoves(2));
  const std::atomic<bool> cancel{true};
  HintOptions o = twoThreads();
  o.cancel = &cancel;
  const GameReview review = reviewGame(engine, line, o);
  EXPECT_EQ(review.outcome, ReviewOutcome::Cancelled) << review.message;
  EXPECT_TRUE(review.distances.empty());
}

}  // namespace
