// Every seed of the fuzz corpus, and every input a fuzz target ever failed on, plays
// clean through the same code as the fuzz targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz/CheckedGame.h"
#include "fuzz/EngineInput.h"
#include "fuzz/ReaderInput.h"

using namespace talvo::fuzz;

using namespace talvo::model;

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Player = std::string (*)(const std::uint8_t*, std::size_t);

void playAll(const std::vector<fs::path>& files, Player player) {
  for (const fs::path& f : files) {
    const std::string bytes = bytesOf(f);
    EXPECT_EQ(player(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << f.filename().string();
  }
}

TEST(FuzzCorpus, EngineSeedsPlayClean) {
  const auto files = filesIn(fs::path(FUZZ_CORPUS_DIR) / "engine");
  ASSERT_FALSE(files.empty());
  playAll(files, playEngineInput);
}

// Inputs a fuzz target once failed on, by target.
TEST(FuzzFindings, EveryEngineFindingPlaysClean) {
  const auto files = filesIn(fs::path(FUZZ_FINDINGS_DIR) / "engine");
  ASSERT_FALSE(files.empty());
  playAll(files, playEngineInput);
}

TEST(FuzzFindings, EveryReaderFindingPlaysClean) {
  const auto files = filesIn(fs::path(FUZZ_FINDINGS_DIR) / "reader");
  ASSERT_FALSE(files.empty());
  playAll(files, playReaderInput);
}

TEST(FuzzCorpus, ReaderSeedsPlayClean) {
  const auto files = filesIn(fs::path(FUZZ_CORPUS_DIR) / "reader");
  ASSERT_FALSE(files.empty());
  playAll(files, playReaderInput);
}

// The first finding of the reader target: after a replay board still holds the
// puzzle's start while positions follow the replay, so a pick and a right click lift a
// piece from where the replay left it, not from its cells. The game refuses board
// gestures from the start of a replay until the next puzzle start.
class AfterAReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    g.startUp();
    const std::string file = puzzle3RecordFile();
    const fs::path path =
        fs::temp_directory_path() / ("talvo-fuzz-test-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << file;
    ASSERT_EQ(session.open(path.string()), "");
    fs::remove(path);
    ASSERT_TRUE(session.controls().replayShown);
    session.startReplay();
    while (session.tick()) {
    }
    ASSERT_TRUE(g.ok()) << g.failure;
    ASSERT_EQ(session.state().positions[15][1], 4);  // the replay moved 15 twice
    ASSERT_EQ(session.state().board[3][2], 15);      // board did not follow
  }
  GameSession session;
  CheckedGame g{session};
};

TEST_F(AfterAReplay, BoardGesturesChangeNothingUntilTheNextStart) {
  g.probeEveryPiece();
  EXPECT_TRUE(g.ok()) << g.failure;
  g.reset(false);
  g.probeEveryPiece();
  EXPECT_TRUE(g.ok()) << g.failure;
  g.start();
  ASSERT_TRUE(g.ok()) << g.failure;
  EXPECT_EQ(session.game().mode(), talvo::game::Mode::Playing);
  g.probeEveryPiece();  // puzzle 1 again: moves are taken and keep every invariant
  EXPECT_TRUE(g.ok()) << g.failure;
  EXPECT_GT(g.acceptedMoves, 0);
}

TEST_F(AfterAReplay, AGestureReachingTheEngineWouldCorruptBoard) {
  session.ignoreEnabled = true;  // as if the board image had stayed enabled
  // 15's cells are at (3, 2) while positions says (3, 4): a step right lifts it from
  // (3, 4), where the exclusive-or writes a second copy of it, and the refused move
  // leaves both on the board.
  g.step(3, 2, 3, 8);
  EXPECT_FALSE(g.ok());
  EXPECT_NE(g.failure.find("a board event after a replay changed the game"), std::string::npos) << g.failure;
  int cellsOf15 = 0;
  for (const auto& row : session.state().board)
    for (int v : row) cellsOf15 += v == 15;
  EXPECT_EQ(cellsOf15, 8);
}

}  // namespace

namespace {

// Writes puzzle 3's record to a scratch file and opens it through the game.
void openPuzzle3Record(GameSession& session) {
  const fs::path path =
      fs::temp_directory_path() / ("talvo-fuzz-open-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << puzzle3RecordFile();
  ASSERT_EQ(session.open(path.string()), "");
  fs::remove(path);
  ASSERT_TRUE(session.controls().replayShown);
}

// A pick that outlives its puzzle: 13 of puzzle 1 picked and turned into 14, then a
// record of puzzle 3 opened. Puzzle 3 has no 14; right clicks must not lift it.
TEST(StalePick, ARightClickAfterOpeningARecordMovesNoPieceOutOfPlay) {
  GameSession session;
  CheckedGame g(session);
  g.startUp();
  for (int col = 0; col <= 4; ++col) {  // 11 out of row 3
    g.step(3, col, 3, 8);
  }
  g.step(4, 0, 0, 0);
  g.leftClickCell(3, 0);
  g.dblClick();
  g.mouseDown(PointerButton::Left, g.cellCentreX(0), g.cellCentreY(3));  // 14 picked
  ASSERT_TRUE(g.ok()) << g.failure;
  ASSERT_EQ(session.game().gestures().pickedType(), 14);

  openPuzzle3Record(session);
  // The accepted record leaves the board taking no gestures: nothing may change.
  ASSERT_FALSE(session.controls().boardEnabled);
  ASSERT_TRUE(g.frozen());
  for (int row : {0, 7})
    for (int col : {0, 8}) {
      g.rightClickCell(row, col);
    }
  EXPECT_TRUE(g.ok()) << g.failure;
}

}  // namespace
