// The solver's board agrees with the game's model: its goal area, its start, its
// fit test and its moves are the game's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "model/PuzzleCatalogue.h"
#include "model/SilentView.h"
#include "solver/LowerBound.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverBoard.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::model;

namespace {

using namespace talvo::solver;

using solvertest::randomWalk;

// Runs the solver's board and the game's own state side by side for one puzzle number and expects
// the same answer from both. The first tests compare fixed facts, the goal cells and the start.
// The fit and move tests take positions from samplePositions, load each into the game and put the
// same question to both sides. Two plain tests at the end cover the constructor's range and the
// turn, using the board alone.
class BoardOfEachPuzzle : public ::testing::TestWithParam<int> {};

TEST_P(BoardOfEachPuzzle, GoalAreaIsTheRightCompartment) {
  const SolverBoard board(GetParam());
  // Columns 5 to 8 over 8 rows make 4 x 8 = 32 cells, so the count below also rules out a cell set
  // beyond this loop.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(board.goalArea().has(r, c), c >= 5) << r << ", " << c;
  EXPECT_EQ(board.goalArea().count(), 32);
}

TEST_P(BoardOfEachPuzzle, StartIsThePuzzlesStartCellByCell) {
  const SolverBoard board(GetParam());
  auto s = std::make_unique<PuzzleState>(0);
  s->puzzleNo = GetParam();
  loadPuzzle(*s);
  for (int i = 0; i < PIECES; ++i) {
    // A position holds a placement index for each piece, while the game keys its positions by
    // type, hence the step through activePieces.
    const Placement& p = board.placement(i, board.start()[i]);
    const int t = s->activePieces[i];
    EXPECT_EQ(p.type, t);
    EXPECT_EQ(p.row, s->positions[t][0]);
    EXPECT_EQ(p.col, s->positions[t][1]);
    // Going over the whole box catches a shape with too many cells as well as one with too few.
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c)
        EXPECT_EQ(p.cells.has(r, c), s->board[r][c] == t) << "type " << t << " " << r << ", " << c;
  }
  EXPECT_FALSE(board.solved(board.start()));
}

// Random positions of a puzzle: walks from the start and from the solved end.
std::vector<Position> samplePositions(const SolverBoard& board, int count, unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<Tiling> tilings = goalTilings(board);
  std::vector<Position> out;
  for (int k = 0; k < count; ++k) {
    // Even k starts from the puzzle's start, odd k from a random solved tiling. With 12 samples
    // the walks ask for 10, 25, 40 and so on up to 175 moves.
    const Position from = k % 2 == 0 ? board.start() : tilings[rng() % tilings.size()];
    out.push_back(randomWalk(board, from, 10 + 15 * k, rng));
  }
  return out;
}

TEST_P(BoardOfEachPuzzle, FitTestIsTheEnginesOnRandomPositions) {
  const SolverBoard board(GetParam());
  auto s = std::make_unique<PuzzleState>(0);
  SilentView view;
  int checked = 0, fitting = 0;
  for (const Position& p : samplePositions(board, 12, 7 + GetParam())) {
    for (int piece = 0; piece < PIECES; ++piece) {
      // Set up again for every piece, because liftPiece changes the state the previous round used.
      setUpPosition(*s, board, p);
      const Placement& at = board.placement(piece, p[piece]);
      s->liftPiece(at.type);
      // Leaving out the piece's own cells matches the lift in the game: a piece must not block
      // itself.
      const CellSet others = board.occupied(p) & ~at.cells;
      // Every type of the piece's family at every origin of the box.
      std::vector<int> family;
      for (const Placement& q : board.placements(piece))
        if (std::find(family.begin(), family.end(), q.type) == family.end()) family.push_back(q.type);
      for (int type : family)
        for (int row = 0; row < 8; ++row)
          for (int col = 0; col < 9; ++col) {
            // The index has to be tested before it is used, since an origin without a placement
            // has none to look up.
            const int index = board.find(piece, type, row, col);
            const bool solverFits =
                index != NO_PLACEMENT && !board.placement(piece, index).cells.intersects(others);
            EXPECT_EQ(s->fitsAt(type, row, col), solverFits)
                << "type " << type << " at " << row << ", " << col;
            ++checked;
            fitting += solverFits;
          }
    }
  }
  // Guards against loops that hardly ran: 12 positions x 72 origins give at least 864 checks for
  // each piece.
  EXPECT_GT(checked, 1000);
  EXPECT_GT(fitting, 10);
}

TEST_P(BoardOfEachPuzzle, MovesAreTheGamesOnRandomPositions) {
  const SolverBoard board(GetParam());
  int accepted = 0, refused = 0;
  for (const Position& p : samplePositions(board, 12, 11 + GetParam())) {
    const CellSet occupied = board.occupied(p);
    for (int piece = 0; piece < PIECES; ++piece)
      for (const MoveKind kind : MOVE_KINDS_IN_ORDER) {
        const int to = board.moveTarget(p, occupied, piece, kind);
        // A new game for every move, so no move builds on an earlier one and moveCount can only be
        // 0 or 1.
        PlayedGame game(board, p);
        const bool played = game.play({piece, kind});
        // Stops here on a disagreement, because the accepted branch stores the target as a
        // placement index.
        ASSERT_EQ(played, to != NO_PLACEMENT)
            << "piece " << piece << " move " << static_cast<int>(kind) << ": " << game.failure();
        if (played) {
          Position want = p;
          want[piece] = static_cast<std::uint8_t>(to);
          // Comparing whole positions also catches a move that shifts some other piece.
          EXPECT_EQ(game.position(), want);
          EXPECT_EQ(game.record().moveCount, 1);
          ++accepted;
        } else {
          EXPECT_EQ(game.record().moveCount, 0);
          ++refused;
        }
      }
  }
  EXPECT_GT(accepted, 20);
  EXPECT_GT(refused, 20);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BoardOfEachPuzzle, ::testing::Values(1, 2, 3, 4, 5));

TEST(SolverBoard, RefusesPuzzleNumbersOutsideOneToFive) {
  EXPECT_THROW(SolverBoard(0), std::invalid_argument);
  EXPECT_THROW(SolverBoard(6), std::invalid_argument);
}

TEST(SolverBoard, TurnKeepsTheOriginAndFollowsTheTurnOrder) {
  // Puzzle 1's piece 17 (2 x 3) turns into 16 (3 x 2) about its top-left cell.
  const SolverBoard board(1);
  // Pieces are numbered apart from their types, so the piece is found by its start type.
  int piece = -1;
  for (int i = 0; i < PIECES; ++i)
    if (board.startType(i) == 17) piece = i;
  ASSERT_GE(piece, 0);
  const int at = board.find(piece, 17, 0, 5);
  ASSERT_NE(at, NO_PLACEMENT);
  // The turn is asked of the placement alone; no occupied cells are passed, so other pieces play
  // no part.
  const int turned = board.placement(piece, at).after(MoveKind::Turn);
  ASSERT_NE(turned, NO_PLACEMENT);
  EXPECT_EQ(board.placement(piece, turned).type, 16);
  EXPECT_EQ(board.placement(piece, turned).row, 0);
  EXPECT_EQ(board.placement(piece, turned).col, 5);
  // Undoing the turn must lead back to the placement it began from.
  EXPECT_EQ(board.moveSource(piece, turned, MoveKind::Turn), at);
  // The 2 x 2 square does not turn.
  for (int i = 0; i < PIECES; ++i) {
    if (board.startType(i) != 15) continue;
    for (const Placement& p : board.placements(i)) EXPECT_EQ(p.after(MoveKind::Turn), NO_PLACEMENT);
  }
}

}  // namespace
