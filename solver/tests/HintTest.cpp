// The hint library: positions taken from the game's state, proven shortest
// solutions checked against breadth-first search and replayed through the game's
// model, locks, following a hint, cancelling and the caps.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <thread>

#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "solver/Hint.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverPosition.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

using namespace solvertest;

// Plays the hint's moves with the player's gestures from p. Each move must be
// the game's: the piece where the hint says before it and after it; the goal
// area full after exactly result.length() moves.
void expectReplaysToTheGoal(const SolverBoard& board, const Position& p, const HintResult& result) {
  ASSERT_EQ(result.outcome, HintOutcome::Solved);
  PlayedGame game(board, p);
  ASSERT_EQ(game.state().position(), result.from);
  for (int k = 0; k < result.length(); ++k) {
    const HintMove& m = result.moves[k];
    EXPECT_EQ(game.state().position().pieces[m.piece], m.before) << "move " << k + 1;
    EXPECT_EQ(placeAfter(m.before, m.kind), m.after) << "move " << k + 1;
    ASSERT_TRUE(game.play({m.piece, m.kind})) << "move " << k + 1 << ": " << game.failure();
    EXPECT_EQ(game.state().position().pieces[m.piece], m.after) << "move " << k + 1;
    ASSERT_EQ(result.movesPlayed(game.state().position()), k + 1);
  }
  EXPECT_TRUE(game.goalTest());
  EXPECT_EQ(game.record().moveCount, result.length());
}

struct NearCase {
  int puzzle;
  unsigned seed;
  int walk;  // moves from a solved position
};

class HintNearTheGoal : public ::testing::TestWithParam<NearCase> {};

// The lines offered before the proof ends: each played by the game from p to a full
// goal area, each shorter than the one before, none shorter than the shortest.
void expectLinesReplayToTheGoal(const SolverBoard& board, const Position& p,
                                const std::vector<HintLine>& lines, int shortest) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    HintResult asResult;
    asResult.outcome = HintOutcome::Solved;
    asResult.from = lines[k].from;
    asResult.moves = lines[k].moves;
    expectReplaysToTheGoal(board, p, asResult);
    EXPECT_GE(lines[k].length(), shortest) << "line " << k;
    if (k > 0) {
      EXPECT_LT(lines[k].length(), lines[k - 1].length()) << "line " << k;
      EXPECT_GE(lines[k].seconds, lines[k - 1].seconds);
    }
  }
}

TEST_P(HintNearTheGoal, IsABreadthFirstShortestSolutionTheGamePlays) {
  const NearCase c = GetParam();
  const SolverBoard board(c.puzzle);
  const HintEngine engine(c.puzzle);
  std::mt19937 rng(c.seed);
  const std::vector<Tiling> tilings = goalTilings(board);
  const Position p = positionNear(board, {tilings.begin(), tilings.end()}, c.walk, rng);
  const int want = distanceToGoal(board, p, c.walk);
  ASSERT_GE(want, 1);
  HintOptions options;
  std::vector<HintLine> lines;
  options.lineFound = [&](const HintLine& line) { lines.push_back(line); };
  const HintResult r = engine.solve(gamePositionOf(board, p), options);
  ASSERT_EQ(r.outcome, HintOutcome::Solved) << r.message;
  EXPECT_EQ(r.length(), want);
  EXPECT_EQ(r.atLeast, want);
  expectReplaysToTheGoal(board, p, r);
  expectLinesReplayToTheGoal(board, p, lines, want);
  for (const HintLine& line : lines) EXPECT_LE(line.seconds, r.seconds);
}

// Far from the goal the first line comes before the proof, and the proof is as long
// as without the lines being asked for.
TEST(Hint, AFirstLineComesBeforeTheProofFromAPuzzlesStart) {
  for (int puzzle : {1, 5}) {
    const SolverBoard board(puzzle);
    const HintEngine engine(puzzle);
    HintOptions options;
    options.timeLimit = 600;  // a sanitizer build is slow
    std::vector<HintLine> lines;
    options.lineFound = [&](const HintLine& line) { lines.push_back(line); };
    const HintResult r = engine.solve(gamePositionOf(board, board.start()), options);
    ASSERT_EQ(r.outcome, HintOutcome::Solved) << r.message;
    EXPECT_EQ(r.length(), (std::array<int, 6>{0, 80, 85, 77, 84, 79}[puzzle])) << "puzzle " << puzzle;
    ASSERT_FALSE(lines.empty()) << "puzzle " << puzzle;
    EXPECT_LT(lines.front().seconds, r.seconds) << "puzzle " << puzzle;
    expectLinesReplayToTheGoal(board, board.start(), lines, r.length());
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, HintNearTheGoal,
                         ::testing::Values(NearCase{1, 11, 8}, NearCase{2, 12, 10}, NearCase{3, 13, 12},
                                           NearCase{4, 14, 10}, NearCase{5, 15, 10}),
                         [](const auto& info) {
                           return "Puzzle" + std::to_string(info.param.puzzle) + "Walk" +
                                  std::to_string(info.param.walk);
                         });

// A game's state at the start of puzzle p, as the main window has it.
std::unique_ptr<PuzzleState> startedGame(int puzzle) {
  auto s = std::make_unique<PuzzleState>(0);
  loadShapes(*s);
  loadRotateNext(*s);
  loadRotatePrev(*s);
  s->puzzleNo = puzzle;
  loadPuzzle(*s);
  return s;
}

TEST(Hint, FromTheGamesStateOfAnEasyStart) {
  const auto s = startedGame(3);
  const HintEngine engine(3);
  EXPECT_EQ(engine.check(*s), "");
  const HintResult r = engine.solve(*s);
  ASSERT_EQ(r.outcome, HintOutcome::Solved) << r.message;
  EXPECT_EQ(r.length(), 77);  // the sample's length, proved by talvo-solve
  const SolverBoard board(3);
  expectReplaysToTheGoal(board, board.start(), r);
}

// What is wrong with a position is said, and nothing is searched.
struct BadCase {
  const char* name;
  std::function<void(PuzzleState&)> spoil;
  const char* message;  // part of what check() says
};

class HintRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(HintRefuses, APositionThatIsNotThePuzzles) {
  auto s = startedGame(1);
  GetParam().spoil(*s);
  const HintEngine engine(1);
  const std::string why = engine.check(*s);
  EXPECT_NE(why.find(GetParam().message), std::string::npos) << why;
  const HintResult r = engine.solve(*s);
  EXPECT_EQ(r.outcome, HintOutcome::Invalid);
  EXPECT_EQ(r.message, why);
  EXPECT_EQ(r.states, 0);
}

// Puzzle 1's start: type 22 (one cell) at (6, 2), type 18 at (5, 2) covering (6, 3).
INSTANTIATE_TEST_SUITE_P(Cases, HintRefuses,
                         ::testing::Values(BadCase{"OtherPuzzle", [](PuzzleState& s) { s.puzzleNo = 2; },
                                                   "a position of puzzle 2, not of puzzle 1"},
                                           BadCase{"ForeignType",
                                                   [](PuzzleState& s) { s.activePieces[8] = 11; },
                                                   "is not one of its orientations"},
                                           BadCase{"IntoTheWall",
                                                   [](PuzzleState& s) {
                                                     s.positions[22][0] = 0;
                                                     s.positions[22][1] = 4;
                                                   },
                                                   "does not fit the box at (0, 4)"},
                                           BadCase{"OnAnotherPiece",
                                                   [](PuzzleState& s) {
                                                     s.positions[22][0] = 6;
                                                     s.positions[22][1] = 3;
                                                   },
                                                   "overlap"},
                                           BadCase{"GridDisagrees", [](PuzzleState& s) { s.board[6][2] = 0; },
                                                   "board cell (6, 2) holds 0 where 22"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hint, FollowingTheHintNeedsNoNewSearch) {
  const SolverBoard board(5);
  const HintEngine engine(5);
  std::mt19937 rng(21);
  const std::vector<Tiling> tilings = goalTilings(board);
  const Position p = positionNear(board, {tilings.begin(), tilings.end()}, 9, rng);
  const HintResult r = engine.solve(gamePositionOf(board, p));
  ASSERT_EQ(r.outcome, HintOutcome::Solved);
  ASSERT_GE(r.length(), 3);

  // Two moves along the hint: the rest is the line's tail, of the length a
  // new search finds.
  Position q = p;
  for (int k = 0; k < 2; ++k)
    q[r.moves[k].piece] = board.placement(r.moves[k].piece, q[r.moves[k].piece]).after(r.moves[k].kind);
  const GamePosition there = gamePositionOf(board, q);
  EXPECT_EQ(r.movesPlayed(r.from), 0);
  EXPECT_EQ(r.movesPlayed(there), 2);
  const HintResult rest = r.restFrom(there);
  ASSERT_EQ(rest.outcome, HintOutcome::Solved);
  EXPECT_EQ(rest.length(), r.length() - 2);
  EXPECT_EQ(rest.moves.front(), r.moves[2]);
  EXPECT_EQ(engine.solve(there).length(), rest.length());
  expectReplaysToTheGoal(board, q, rest);

  // Off the line: some other legal move from p.
  std::vector<Position> others = successors(board, p);
  Position q1 = p;
  q1[r.moves[0].piece] = board.placement(r.moves[0].piece, p[r.moves[0].piece]).after(r.moves[0].kind);
  for (const Position& o : others)
    if (o != q1) {
      EXPECT_EQ(r.movesPlayed(gamePositionOf(board, o)), -1);
      EXPECT_EQ(r.restFrom(gamePositionOf(board, o)).outcome, HintOutcome::Invalid);
      break;
    }
}

TEST(Hint, ALockIsProvedAndTheMovesToUndoCounted) {
  const SolverBoard board(1);
  const HintEngine engine(1);
  const std::vector<Position> walk = lockedWalk(board, 60, 25, 200);
  ASSERT_FALSE(walk.empty()) << "no locked walk found";
  const GamePosition locked = gamePositionOf(board, walk.back());
  const HintResult r = engine.solve(locked);
  EXPECT_EQ(r.outcome, HintOutcome::Locked);
  EXPECT_EQ(engine.solvability(locked), Solvability::Locked);

  std::vector<GamePosition> history;
  for (const Position& p : walk) history.push_back(gamePositionOf(board, p));
  const int undo = engine.movesToUndo(history);
  ASSERT_GE(undo, 1);
  ASSERT_LT(undo, static_cast<int>(walk.size()));
  // The position reached by undoing is solvable (a solution the game plays)
  // and the one after it, on the way to the lock, is locked for good.
  const Position& back = walk[walk.size() - 1 - undo];
  const HintResult from = engine.solve(gamePositionOf(board, back));
  expectReplaysToTheGoal(board, back, from);
  const Reachable after = reachableFrom(board, walk[walk.size() - undo], 100000);
  ASSERT_FALSE(after.positions.empty());
  EXPECT_FALSE(after.anySolved);
}

// Puzzle 1 after 150 random moves (the hint benchmark's walk150 #4): locked,
// with far more reachable positions than the first look at them takes.
TEST(Hint, ALockWithManyPositionsIsProvedAsTheProofGoesOn) {
  const SolverBoard board(1);
  const HintEngine engine(1);
  GamePosition p;
  p.puzzle = 1;
  p.pieces = {{{3, 0, 0},
               {5, 1, 2},
               {10, 2, 0},
               {12, 4, 5},
               {14, 4, 6},
               {15, 3, 1},
               {17, 5, 0},
               {18, 6, 2},
               {22, 4, 4}}};
  ASSERT_EQ(engine.check(p), "");
  Position pos;
  ASSERT_EQ(solverPositionOf(board, p, pos), "");
  const Reachable all = reachableFrom(board, pos, 600'000);
  ASSERT_FALSE(all.positions.empty());
  ASSERT_FALSE(all.anySolved);
  ASSERT_GT(all.positions.size(), 100'000u);

  HintOptions options;
  options.timeLimit = 900;  // the walk takes a share of the time; slow builds need more of it
  const HintResult r = engine.solve(p, options);
  EXPECT_EQ(r.outcome, HintOutcome::Locked) << r.message;
  EXPECT_EQ(r.stats.lockCheckStates, static_cast<long long>(all.positions.size()));
}

// A line checked to a full goal area proves the position is no lock: once the quick
// searches have one, the lock walk goes no further than its first look, and the
// proof still ends in the shortest solution.
TEST(Hint, NoLockWalkBeyondTheFirstLookOnceALineIsKnown) {
  const SolverBoard board(1);
  const HintEngine engine(1);
  const Position start = board.start();
  ASSERT_TRUE(reachableFrom(board, start, 60'000).positions.empty());  // more than the walk ever took
  HintOptions options;
  int lines = 0;
  options.lineFound = [&](const HintLine&) { ++lines; };
  const HintResult r = engine.solve(gamePositionOf(board, start), options);
  ASSERT_EQ(r.outcome, HintOutcome::Solved) << r.message;
  EXPECT_GT(lines, 0);
  EXPECT_GT(r.stats.lockCheckStates, 0);
  EXPECT_LE(r.stats.lockCheckStates, 4'000);
  EXPECT_EQ(r.length(), r.atLeast);
}

TEST(Hint, ASolvedPositionNeedsNoMove) {
  const SolverBoard board(4);
  const HintEngine engine(4);
  const HintResult r = engine.solve(gamePositionOf(board, goalTilings(board).front()));
  EXPECT_EQ(r.outcome, HintOutcome::Solved);
  EXPECT_EQ(r.length(), 0);
  EXPECT_EQ(engine.solvability(r.from), Solvability::Solvable);
}

TEST(Hint, CancelledFromAnotherThread) {
  const SolverBoard board(2);
  const HintEngine engine(2);
  std::atomic<bool> cancel{false};
  HintOptions options;
  options.cancel = &cancel;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    cancel = true;
  });
  const HintResult r = engine.solve(gamePositionOf(board, board.start()), options);
  canceller.join();
  EXPECT_EQ(r.outcome, HintOutcome::Cancelled);
  EXPECT_TRUE(r.moves.empty());
}

// Raised before the call: nothing is proved and no line is given, whether the proof would be
// long (a start), short (a few moves off the goal) or taken by the lock walk (a small lock).
TEST(Hint, CancelledBeforeOrWhileSolvingProvesNothing) {
  std::atomic<bool> cancel{true};
  HintOptions options;
  options.cancel = &cancel;
  int lines = 0;
  options.lineFound = [&](const HintLine&) { ++lines; };
  for (const int puzzle : {1, 2, 4}) {
    const SolverBoard board(puzzle);
    const HintEngine engine(puzzle);
    std::mt19937 rng(puzzle);
    const std::vector<Tiling> tilings = goalTilings(board);
    std::vector<Position> from{board.start(), positionNear(board, {tilings.begin(), tilings.end()}, 3, rng)};
    if (puzzle == 1) {
      const std::vector<Position> walk = lockedWalk(board, 60, 25, 200);
      ASSERT_FALSE(walk.empty());
      from.push_back(walk.back());
    }
    for (const Position& p : from) {
      const HintResult r = engine.solve(gamePositionOf(board, p), options);
      EXPECT_EQ(r.outcome, HintOutcome::Cancelled) << "puzzle " << puzzle;
      EXPECT_TRUE(r.moves.empty()) << "puzzle " << puzzle;
    }
  }
  EXPECT_EQ(lines, 0);

  // Raised while solving, as soon as the first line is known (puzzle 2's proof takes far longer):
  // that line is no proof either.
  const SolverBoard board(2);
  const HintEngine engine(2);
  std::atomic<bool> later{false};
  HintOptions raisedLater;
  raisedLater.cancel = &later;
  raisedLater.lineFound = [&](const HintLine&) { later = true; };
  const HintResult r = engine.solve(gamePositionOf(board, board.start()), raisedLater);
  ASSERT_TRUE(later.load()) << "no line before the proof";
  EXPECT_EQ(r.outcome, HintOutcome::Cancelled);
  EXPECT_TRUE(r.moves.empty());
}

TEST(Hint, CapsEndTheProofWithWhatItProved) {
  const SolverBoard board(2);
  const HintEngine engine(2);
  HintOptions oneRound;
  oneRound.maxRounds = 1;
  const HintResult r = engine.solve(gamePositionOf(board, board.start()), oneRound);
  EXPECT_EQ(r.outcome, HintOutcome::GaveUp);
  EXPECT_NE(r.message.find("rounds"), std::string::npos) << r.message;
  EXPECT_GT(r.atLeast, 0);
  EXPECT_LT(r.atLeast, 85);  // the shortest has 85 moves

  HintOptions noTime;
  noTime.timeLimit = 1e-9;
  const HintResult t = engine.solve(gamePositionOf(board, board.start()), noTime);
  EXPECT_EQ(t.outcome, HintOutcome::GaveUp);
  EXPECT_NE(t.message.find("no proof within"), std::string::npos) << t.message;
}

// A check of a narrow range of lengths, as a review runs it: the rounds start at what is
// known and end at maxLength (no more proved than that), the quick searches run only when
// asked, and a caller that knows of a line spends nothing on the lock walk beyond its
// first look.
TEST(Hint, ABoundedCheckProvesWithinItsRangeOnly) {
  const SolverBoard board(2);
  const HintEngine engine(2);
  struct Case {
    int knownAtLeast, maxLength;
    bool knownSolvable, quickFirst;
    HintOutcome outcome;
    int atLeast;  // and the length when solved
  };
  // clang-format off
  const Case cases[] = {
      {84, 85,  true,  false, HintOutcome::Solved, 85},
      {83, 84,  true,  false, HintOutcome::GaveUp, 85},
      {83, 84,  false, false, HintOutcome::GaveUp, 85},
      {0,  255, true,  false, HintOutcome::Solved, 85},
      {84, 84,  true,  true,  HintOutcome::GaveUp, 85},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.knownAtLeast) + ".." + std::to_string(c.maxLength) +
                 (c.knownSolvable ? " solvable" : "") + (c.quickFirst ? " quick" : ""));
    HintOptions o;
    o.threads = 2;
    o.knownAtLeast = c.knownAtLeast;
    o.maxLength = c.maxLength;
    o.knownSolvable = c.knownSolvable;
    o.quickFirst = c.quickFirst;
    const HintResult r = engine.solve(gamePositionOf(board, board.start()), o);
    ASSERT_EQ(r.outcome, c.outcome) << r.message;
    EXPECT_EQ(r.atLeast, c.atLeast);
    if (c.outcome == HintOutcome::Solved) {
      EXPECT_EQ(r.length(), c.atLeast);
      expectReplaysToTheGoal(board, board.start(), r);
    } else {
      EXPECT_EQ(r.message, "no solution of at most " + std::to_string(c.maxLength) + " moves");
    }
    ASSERT_FALSE(r.stats.rounds.empty());
    long long inRounds = 0;
    for (const HintRound& round : r.stats.rounds) inRounds += round.expanded;
    // Whatever the rounds and the walk did not expand, the quick searches did.
    const long long quick = r.states - r.stats.lockCheckStates - inRounds;
    if (c.quickFirst) {
      EXPECT_GT(quick, 1'000);
    } else {
      EXPECT_LT(quick, 1'000);
    }
    EXPECT_EQ(r.stats.rounds.front().limit, std::max(c.knownAtLeast, r.stats.pairBound));
    EXPECT_LE(r.stats.rounds.back().limit, c.maxLength);
    // No line was known before the rounds: only the caller's word spares the walk.
    if (c.knownSolvable) {
      EXPECT_LE(r.stats.lockCheckStates, 4'000);
    } else {
      EXPECT_GT(r.stats.lockCheckStates, 4'000);
    }
  }
}

// A budget far below a MiB still lets each search store its floor of states; the message
// names that room, never "0 MiB".
TEST(Hint, OutOfRoomNamesTheRoomTheSearchWasGiven) {
  const SolverBoard board(2);
  const HintEngine engine(2);
  HintOptions tiny;
  tiny.threads = 2;
  tiny.memoryLimit = 100'000;
  const HintResult r = engine.solve(gamePositionOf(board, board.start()), tiny);
  ASSERT_EQ(r.outcome, HintOutcome::OutOfMemory) << r.message;
  const std::regex said("a search needed more than the ([1-9][0-9]*) (MiB|KiB) of memory it may use");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.message, m, said)) << r.message;
  EXPECT_EQ(m[1].str() + " " + m[2].str(), "5 MiB");  // 65 536 states of 80 bytes
}

TEST(Hint, ProgressComesRoundByRound) {
  const SolverBoard board(1);
  const HintEngine engine(1);
  HintOptions options;
  options.progressEvery = 0.0001;
  std::vector<HintProgress> seen;
  options.progress = [&](const HintProgress& p) { seen.push_back(p); };
  const HintResult r = engine.solve(gamePositionOf(board, board.start()), options);
  ASSERT_EQ(r.outcome, HintOutcome::Solved);
  ASSERT_FALSE(seen.empty());
  int bound = 0;
  for (const HintProgress& p : seen) {
    if (p.phase != HintPhase::Search) continue;
    EXPECT_GE(p.bound, bound);
    EXPECT_LE(p.tilingsDone, p.tilingsInRound);
    bound = p.bound;
  }
  EXPECT_EQ(bound, r.length());
}

}  // namespace
