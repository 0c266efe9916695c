// The committed sample records: legal move by move in the game's model, ending
// with the goal area full, in the game's exact file format.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "records/RecordFile.h"
#include "solver/ShortestSolver.h"
#include "solver/SolutionRecord.h"

using namespace talvo::records;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

std::string samplePath(int puzzle) {
  return std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(puzzle) + "-shortest.txt";
}

// Binary mode keeps the carriage return and line feeds as stored, since the tests compare exact
// bytes. A file that cannot be opened gives an empty string, which SetUp reports.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Sample : public ::testing::TestWithParam<int> {
 protected:
  // A fatal failure here keeps the test body from running. Whether the record loads is only noted
  // in accepted, so the format test can still run on a file the loader refuses.
  void SetUp() override {
    bytes = readBytes(samplePath(GetParam()));
    ASSERT_FALSE(bytes.empty()) << samplePath(GetParam());
    state = std::make_unique<PuzzleState>(0);
    view = std::make_unique<SilentView>();
    record = std::make_unique<MoveRecord>(*state, *view);
    accepted = loadRecordFile(*state, *record, samplePath(GetParam()));
  }
  // The record is built on the state and the view, so it is declared after them and destroyed
  // first.
  std::string bytes;
  std::unique_ptr<PuzzleState> state;
  std::unique_ptr<SilentView> view;
  std::unique_ptr<MoveRecord> record;
  bool accepted = false;
};

TEST_P(Sample, IsOneLineOf606NumbersEachFollowedByASpace) {
  // Guards the subtractions below, which would wrap round on a shorter file.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(" \n\r\n"));
  // Takes off three of the four closing bytes and leaves the space, so that the last number is
  // followed by one like the others.
  const std::string line = bytes.substr(0, bytes.size() - 3);
  int numbers = 0;
  for (std::size_t k = 0; k < line.size();) {
    const std::size_t space = line.find(' ', k);
    ASSERT_NE(space, std::string::npos);
    const std::string run = line.substr(k, space - k);
    ASSERT_FALSE(run.empty()) << "two spaces at " << k;
    for (char ch : run) ASSERT_TRUE(ch >= '0' && ch <= '9') << run;
    EXPECT_TRUE(run == "0" || run[0] != '0') << "leading zero: " << run;
    ++numbers;
    k = space + 1;
  }
  EXPECT_EQ(numbers, 606);
  // Searching backwards from position 0 can match only there, so this is a test of the prefix.
  EXPECT_EQ(bytes.rfind(std::to_string(GetParam()) + " ", 0), 0u) << "entry 0 is the puzzle number";
}

TEST_P(Sample, IsAcceptedWithItsEndMarkAfterTheLastMove) {
  ASSERT_TRUE(accepted);
  EXPECT_EQ(state->moveRecord[0], GetParam());
  const int end = record->recordEnd;
  EXPECT_EQ(state->moveRecord[end], END_MARK);
  // Entry 0 is the puzzle number and each move takes four entries, so n moves put the mark at 4n +
  // 1: two moves give 9, and 9 % 4 is 1.
  EXPECT_EQ(end % 4, 1);
  for (int k = end + 1; k < RECORD_LENGTH; ++k) ASSERT_EQ(state->moveRecord[k], 0) << "entry " << k;
}

TEST_P(Sample, PlaysMoveByMoveThroughTheGameAndFillsTheGoalArea) {
  ASSERT_TRUE(accepted);
  const SolverBoard board(GetParam());
  std::vector<SearchMove> moves;
  std::string error;
  ASSERT_TRUE(movesOfRecord(board, state->moveRecord, RECORD_LENGTH, moves, error)) << error;
  // The same layout read backwards: a mark at entry 9 means (9 - 1) / 4 = 2 moves.
  EXPECT_EQ(static_cast<int>(moves.size()), (record->recordEnd - 1) / 4);
  EXPECT_LE(static_cast<int>(moves.size()), LONGEST_RECORD);

  PlayedGame game(board);
  ASSERT_TRUE(game.playAll(moves)) << game.failure();
  EXPECT_TRUE(game.goalTest());
  // The game's own record of that play is the file, byte for byte.
  EXPECT_EQ(recordLine(game.state()) + "\n\r\n", bytes);
}

TEST_P(Sample, IsNoShorterThanTheBoundAtTheStart) {
  ASSERT_TRUE(accepted);
  const SolverBoard board(GetParam());
  const ShortestSolver solver(board);
  // The bound is a lower limit on the moves needed, so a real solution below it would show the
  // bound to be too high.
  EXPECT_GE((record->recordEnd - 1) / 4, solver.bound(board.start()));
}

// Whatever remains of a legal solution is a way to the goal, so no bound may
// exceed it; along a shortest solution it is the true distance itself.
TEST_P(Sample, BoundNeverExceedsTheMovesLeftAlongIt) {
  ASSERT_TRUE(accepted);
  const SolverBoard board(GetParam());
  const ShortestSolver solver(board);
  std::vector<SearchMove> moves;
  std::string error;
  ASSERT_TRUE(movesOfRecord(board, state->moveRecord, RECORD_LENGTH, moves, error)) << error;
  // Holds one position more than there are moves: along[k] is the position after k moves, with the
  // start at 0.
  std::vector<Position> along{board.start()};
  for (const SearchMove& m : moves) {
    Position p = along.back();
    // A move changes only its own piece's entry, to the placement that the move leads to.
    p[m.piece] = static_cast<std::uint8_t>(board.placement(m.piece, p[m.piece]).after(m.kind));
    along.push_back(p);
  }
  ASSERT_TRUE(board.solved(along.back()));
  const int length = static_cast<int>(moves.size());
  // This bound is for the very tiling the record ends in, so the length - k moves left are a real
  // way there from along[k].
  const TilingBound toTheEnd(board, solver.distances(), along.back());
  int tight = 0;
  for (int k = 0; k <= length; ++k) {
    const int h = toTheEnd(along[k]);
    ASSERT_LE(h, length - k) << "after move " << k;
    tight += h == length - k;
    if (k % 10 == 0) {
      // This bound is given no tiling to aim at, yet the rest of the record still reaches a goal
      // and so limits it too. It is checked at every tenth position only.
      EXPECT_LE(solver.bound(along[k]), length - k) << "after move " << k;
    }
  }
  EXPECT_GT(tight, 0);
}

// Each number needs its sample file in the samples folder, or SetUp fails for it.
INSTANTIATE_TEST_SUITE_P(Puzzles, Sample, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
