// Starts that are not built in, and the generator: a board from pieces is the built-in
// board for the same pieces, generated starts keep the rules, their shortest is proved
// again and played through the game's model, and a seed gives the same puzzles with any
// number of threads.
#include "solver/PuzzleGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverBoard.h"
#include "solver/TableFile.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

class PiecesOfEachPuzzle : public ::testing::TestWithParam<int> {};

// A start is as the search sees it whatever it came from: every placement, move and the
// start itself are the built-in board's.
TEST_P(PiecesOfEachPuzzle, MakeTheBuiltInBoard) {
  const SolverBoard builtIn(GetParam());
  const SolverBoard fromPieces(builtInStart(GetParam()));
  EXPECT_EQ(fromPieces.puzzle(), NOT_BUILT_IN);
  EXPECT_EQ(fromPieces.startPieces(), builtInStart(GetParam()));
  EXPECT_EQ(fromPieces.start(), builtIn.start());
  EXPECT_EQ(fromPieces.goalArea(), builtIn.goalArea());
  EXPECT_EQ(fromPieces.walls(), builtIn.walls());
  for (int piece = 0; piece < PIECES; ++piece) {
    ASSERT_EQ(fromPieces.placements(piece).size(), builtIn.placements(piece).size());
    for (std::size_t k = 0; k < builtIn.placements(piece).size(); ++k) {
      const Placement& a = fromPieces.placement(piece, static_cast<int>(k));
      const Placement& b = builtIn.placement(piece, static_cast<int>(k));
      ASSERT_TRUE(a.type == b.type && a.row == b.row && a.col == b.col && a.cells == b.cells &&
                  a.next == b.next);
    }
  }
  // The game played on it starts from the same position, its record numbered 0.
  const PlayedGame game(fromPieces);
  EXPECT_EQ(game.state().puzzleNo, NOT_BUILT_IN);
  EXPECT_EQ(game.state().moveRecord[0], NOT_BUILT_IN);
  EXPECT_EQ(game.state().position().pieces, PlayedGame(builtIn).state().position().pieces);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PiecesOfEachPuzzle, ::testing::Range(1, PUZZLE_COUNT + 1));

TEST(SeededRandom, DrawsTheSameNumbersEverywhere) {
  // SplitMix64's published first outputs for seed 0.
  SeededRandom random(0);
  EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ULL);
  SeededRandom a(42), b(42);
  std::vector<int> seen(7, 0);
  for (int k = 0; k < 7000; ++k) {
    const std::uint32_t v = a.below(7);
    ASSERT_EQ(v, b.below(7));
    ASSERT_LT(v, 7u);
    ++seen[v];
  }
  for (const int n : seen) EXPECT_GT(n, 800);
  EXPECT_EQ(a.below(1), 0u);
}

TEST(RandomStart, FillsTheCompartmentWithNinePiecesOfNineFamilies) {
  SeededRandom random(5);
  std::set<std::string> different;
  for (int k = 0; k < 300; ++k) {
    const StartPieces pieces = randomStart(random);
    const StartCheck check = checkStart(pieces);
    ASSERT_TRUE(check.ok()) << "start " << k << ": fault " << static_cast<int>(check.fault) << " piece "
                            << check.piece;
    std::set<int> families;
    int cells = 0;
    for (const PieceAt& p : pieces) {
      families.insert(turnFamily(p.type));
      for (const auto& row : shapeTable[p.type])
        for (const int c : row) cells += c != 0;
    }
    EXPECT_EQ(families.size(), 9u);
    EXPECT_EQ(cells, COMPARTMENT_CELLS);
    different.insert(likenessKey(pieces));
  }
  // Random, not one start again and again.
  EXPECT_GT(different.size(), 290u);
}

// The pieces mirrored top to bottom, when every mirrored piece is a type of the game.
std::optional<StartPieces> mirroredTopToBottom(const StartPieces& pieces) {
  StartPieces out{};
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    const PieceAt& p = pieces[i];
    const PieceExtent e = pieceExtent(p.type);
    int type = 0;
    for (int t = FIRST_PIECE_TYPE; t <= LAST_PIECE_TYPE && type == 0; ++t) {
      bool same = true;
      for (int a = 0; a < MASK_SIZE; ++a)
        for (int b = 0; b < MASK_SIZE; ++b) {
          const bool mirrored = a < e.height && shapeTable[p.type][e.height - 1 - a][b] != 0;
          same = same && (shapeTable[t][a][b] != 0) == mirrored;
        }
      if (same) type = t;
    }
    if (type == 0) return std::nullopt;
    out[i] = {type, BOX_ROWS - (p.row + e.height), p.col};
  }
  return out;
}

TEST(Likeness, TheSamePiecesInAnyOrderAreAlike) {
  SeededRandom random(1);
  const StartPieces start = randomStart(random);
  StartPieces reordered = start;
  std::reverse(reordered.begin(), reordered.end());
  EXPECT_EQ(likenessKey(reordered), likenessKey(start));
  EXPECT_NE(likenessKey(randomStart(random)), likenessKey(start));
  EXPECT_NE(likenessKey(builtInStart(1)), likenessKey(builtInStart(3)));
}

HintOptions proofOptions(int threads) {
  HintOptions options;
  options.threads = threads;
  options.timeLimit = 1e9;
  options.maxRounds = 1 << 20;
  return options;
}

// Why a mirror is not alike: the first start of seed 1 whose pieces all have mirror images
// among the types is solvable one way up and not the other, or needs another number of moves.
TEST(Likeness, AMirroredStartIsAnotherPuzzle) {
  SeededRandom random(1);
  StartPieces start{};
  std::optional<StartPieces> mirror;
  while (!mirror) mirror = mirroredTopToBottom(start = randomStart(random));
  ASSERT_TRUE(checkStart(*mirror).ok());
  ASSERT_NE(likenessKey(*mirror), likenessKey(start));
  EXPECT_EQ(*mirroredTopToBottom(*mirror), start);
  const HintEngine engine(start), mirrored(*mirror);
  const HintResult a = engine.solve(engine.start(), proofOptions(2));
  const HintResult b = mirrored.solve(mirrored.start(), proofOptions(2));
  EXPECT_TRUE(a.outcome != b.outcome || a.length() != b.length());
}

std::vector<GeneratedPuzzle> generate(std::uint64_t seed, int count, int threads, int minMoves = 1,
                                      int maxMoves = 100, std::vector<StartPieces> known = {}) {
  GeneratorOptions options;
  options.known = std::move(known);
  options.threads = threads;
  options.minMoves = minMoves;
  options.maxMoves = maxMoves;
  PuzzleGenerator generator(seed, options);
  std::vector<GeneratedPuzzle> out;
  for (int k = 0; k < count; ++k) {
    auto found = generator.next();
    EXPECT_TRUE(found) << generator.failure();
    if (!found) break;
    out.push_back(std::move(*found));
  }
  return out;
}

TEST(Generator, PuzzlesAreProvedAgainAndTheirSolutionsReachTheGoalInTheGame) {
  const std::vector<GeneratedPuzzle> puzzles = generate(11, 3, 2, 81, 84);
  ASSERT_EQ(puzzles.size(), 3u);
  std::set<std::string> keys;
  long long lastCandidate = 0;
  for (const GeneratedPuzzle& p : puzzles) {
    SCOPED_TRACE(p.candidate);
    ASSERT_TRUE(checkStart(p.pieces).ok());
    EXPECT_GE(p.shortest, 81);
    EXPECT_LE(p.shortest, 84);
    EXPECT_GT(p.candidate, lastCandidate);
    lastCandidate = p.candidate;
    keys.insert(likenessKey(p.pieces));
    // A proof of its own, on one thread, finds the same length.
    const HintEngine engine(p.pieces);
    const HintResult again = engine.solve(engine.start(), proofOptions(1));
    ASSERT_EQ(again.outcome, HintOutcome::Solved);
    EXPECT_EQ(again.length(), p.shortest);
    // The line played through the game's move API fills the goal area after its last move.
    const SolverBoard board(p.pieces);
    PlayedGame game(board);
    std::vector<SearchMove> moves;
    for (const HintMove& m : p.solution) moves.push_back({m.piece, m.kind});
    ASSERT_EQ(static_cast<int>(moves.size()), p.shortest);
    ASSERT_TRUE(game.playAll(moves)) << game.failure();
    EXPECT_TRUE(game.goalTest());
  }
  EXPECT_EQ(keys.size(), puzzles.size()) << "two alike";
}

TEST(Generator, TheSameSeedGivesTheSamePuzzlesWithAnyNumberOfThreads) {
  const std::vector<GeneratedPuzzle> one = generate(3, 3, 1);
  const std::vector<GeneratedPuzzle> three = generate(3, 3, 3);
  ASSERT_EQ(one.size(), three.size());
  for (std::size_t k = 0; k < one.size(); ++k) {
    EXPECT_EQ(one[k].pieces, three[k].pieces);
    EXPECT_EQ(one[k].shortest, three[k].shortest);
    EXPECT_EQ(one[k].candidate, three[k].candidate);
  }
  EXPECT_NE(generate(4, 1, 2).front().pieces, one.front().pieces);
}

// A start alike a puzzle kept (here one the player has) is judged and passed over: the
// sequence goes on with the next puzzle, as if the first had been generated already.
TEST(Generator, AStartAlikeOneKeptIsPassedOver) {
  const std::vector<GeneratedPuzzle> plain = generate(3, 2, 2);
  ASSERT_EQ(plain.size(), 2u);
  const std::vector<GeneratedPuzzle> knowingTheFirst = generate(3, 1, 2, 1, 100, {plain[0].pieces});
  ASSERT_EQ(knowingTheFirst.size(), 1u);
  EXPECT_EQ(knowingTheFirst[0].pieces, plain[1].pieces);
  EXPECT_EQ(knowingTheFirst[0].candidate, plain[1].candidate);
  // Its pieces in another order are the same puzzle.
  StartPieces reordered = plain[0].pieces;
  std::rotate(reordered.begin(), reordered.begin() + 4, reordered.end());
  EXPECT_EQ(generate(3, 1, 2, 1, 100, {reordered})[0].pieces, plain[1].pieces);
}

TEST(Generator, StopsWhenCancelled) {
  std::atomic<bool> cancel{true};
  GeneratorOptions options;
  options.cancel = &cancel;
  PuzzleGenerator generator(1, options);
  EXPECT_FALSE(generator.next());
  EXPECT_EQ(generator.outcome(), GeneratorOutcome::Cancelled);
}

TEST(PuzzleOfTheDay, IsTheSameForEveryoneAndOtherTheNextDay) {
  EXPECT_EQ(dailySeed(2027, 1, 3), 20270103u);
  EXPECT_EQ(dailyName(2027, 1, 3), "2027-01-03");
  const auto today = puzzleOfTheDay(2027, 1, 3);
  ASSERT_TRUE(today);
  EXPECT_GE(today->shortest, DAILY_MIN_MOVES);
  EXPECT_LE(today->shortest, DAILY_MAX_MOVES);
  GeneratorOptions fourThreads;
  fourThreads.threads = 4;
  const auto again = puzzleOfTheDay(2027, 1, 3, fourThreads);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pieces, today->pieces);
  EXPECT_EQ(again->shortest, today->shortest);
  const auto tomorrow = puzzleOfTheDay(2027, 1, 4);
  ASSERT_TRUE(tomorrow);
  EXPECT_NE(tomorrow->pieces, today->pieces);
}

}  // namespace
