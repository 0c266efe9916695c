// The windowless game the fuzz targets drive, and its checks after every handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/CheckedGame.h"
#include "fuzz/EngineInput.h"
#include "fuzz/ReaderInput.h"

using namespace talvo::fuzz;
using namespace talvo::fuzz::engine_input;

using namespace talvo::model;

namespace {

using namespace engine_input;
namespace fs = std::filesystem;

int centreX(int col, int cellSize = 20) { return cellSize + col * cellSize + cellSize / 2; }
int centreY(int row, int cellSize = 20) { return cellSize + row * cellSize + cellSize / 2; }

std::string moveOp(int pickRow, int pickCol, int row, int col, int cellSize = 20) {
  std::string bytes(1, static_cast<char>(Move));
  appendPoint(bytes, centreX(pickCol, cellSize), centreY(pickRow, cellSize));
  appendPoint(bytes, centreX(col, cellSize), centreY(row, cellSize));
  return bytes;
}

std::string play(const std::string& bytes) {
  return playEngineInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(CheckedGame, StartUpIsSoundAndAGameKeepsTheInvariants) {
  GameSession session;
  CheckedGame g(session);
  g.startUp();
  ASSERT_TRUE(g.ok()) << g.failure;
  // 11 right from (3, 0) to (3, 5), then 13 up and turned into 14.
  for (int col = 0; col <= 4; ++col) {
    g.step(3, col, 3, 8);
  }
  g.zoom();
  g.step(4, 0, 0, 0);
  g.leftClickCell(3, 0);
  g.dblClick();
  ASSERT_TRUE(g.ok()) << g.failure;
  EXPECT_EQ(g.acceptedMoves, 7);
  EXPECT_EQ(session.state().activePieces[4], 14);
  EXPECT_EQ(session.shownCount, 7);
  g.reset(false);
  g.start();
  ASSERT_TRUE(g.ok()) << g.failure;
  EXPECT_EQ(g.acceptedMoves, 0);
  EXPECT_EQ(session.record().moveCount, 0);
}

// Breaking an invariant on purpose: the stored origin of type 11 no longer matches
// its cells, so a move of 11 would lift it from the wrong origin. The checks the fuzz
// targets run after every handler report it at the next event.
TEST(CheckedGame, ReportsALiftFromAWrongOrigin) {
  GameSession session;
  CheckedGame g(session);
  g.startUp();
  ASSERT_TRUE(g.ok());
  session.state().positions[11][1] = 1;
  g.step(3, 2, 3, 8);
  EXPECT_FALSE(g.ok());
  EXPECT_NE(g.failure.find("piece 11"), std::string::npos) << g.failure;
}

// The game of the first test made through the move API: the same moves, checked the
// same way, and the same board at the end.
TEST(CheckedGame, MovesThroughTheApiAreCheckedAsGesturesAre) {
  GameSession bySteps, byApi;
  CheckedGame gestures(bySteps), api(byApi);
  gestures.startUp();
  api.startUp();
  for (int col = 0; col <= 4; ++col) {
    gestures.step(3, col, 3, 8);
    EXPECT_EQ(api.move(GameMove::step(11, MoveKind::Right)), MoveOutcome::Moved);
  }
  gestures.step(4, 0, 0, 0);
  EXPECT_EQ(api.move(GameMove::step(13, MoveKind::Up)), MoveOutcome::Moved);
  gestures.leftClickCell(3, 0);
  gestures.dblClick();
  EXPECT_EQ(api.move(GameMove::turn(13)), MoveOutcome::Moved);
  ASSERT_TRUE(gestures.ok()) << gestures.failure;
  ASSERT_TRUE(api.ok()) << api.failure;
  EXPECT_EQ(api.acceptedMoves, 7);
  EXPECT_EQ(byApi.shownCount, 7);
  EXPECT_EQ(std::memcmp(byApi.state().board, bySteps.state().board, sizeof byApi.state().board), 0);
  EXPECT_EQ(
      std::memcmp(byApi.state().moveRecord, bySteps.state().moveRecord, sizeof byApi.state().moveRecord), 0);

  // Refusals change nothing and are sound.
  EXPECT_EQ(api.move(GameMove::step(9, MoveKind::Down)), MoveOutcome::Blocked);
  EXPECT_EQ(api.move(GameMove::turn(2)), MoveOutcome::NotInPlay);
  EXPECT_EQ(api.move(GameMove::turn(15)), MoveOutcome::DoesNotTurn);
  EXPECT_TRUE(api.ok()) << api.failure;
  EXPECT_EQ(api.acceptedMoves, 7);

  // A broken origin is reported at the next move, as after a gesture.
  byApi.state().positions[14][1] = 1;
  api.move(GameMove::step(14, MoveKind::Down));
  EXPECT_FALSE(api.ok());
  EXPECT_NE(api.failure.find("step of 14"), std::string::npos) << api.failure;
}

TEST(CheckedGame, ReportsABoardEventThatChangesAFrozenGame) {
  GameSession session;
  CheckedGame g(session);
  g.startUp();
  // An accepted record freezes the game; with every event delivered, the board's
  // gestures reach it and nothing refuses them.
  const fs::path path = fs::temp_directory_path() / ("talvo-checked-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << puzzle3RecordFile();
  ASSERT_EQ(session.open(path.string()), "");
  fs::remove(path);
  ASSERT_TRUE(g.frozen());
  session.ignoreEnabled = true;
  g.probeEveryPiece();
  EXPECT_FALSE(g.ok());
  EXPECT_NE(g.failure.find("after a replay changed the game"), std::string::npos) << g.failure;
}

TEST(CheckedGame, ReportsAPickThatDisagreesWithTheBoard) {
  GameSession session;
  CheckedGame g(session);
  g.startUp();
  // The board says 9 at (2, 0), the pick must take it; a board edited behind the
  // engine's back is caught by the board check of the same event.
  session.state().board[2][0] = 0;
  g.mouseDown(PointerButton::Left, g.cellCentreX(0), g.cellCentreY(2));
  EXPECT_FALSE(g.ok());
}

// With every event delivered, a gesture on the disabled board image (after a reset,
// before the start) leaves the game's rules: the pick of the old board then lifts a
// piece the reset took out of play. Only such an event ends the invariant checks; the
// same gestures on an enabled board are still judged.
TEST(CheckedGame, AGestureTheGameWouldNotDeliverEndsTheChecksAndNothingElseDoes) {
  GameSession session;
  session.ignoreEnabled = true;
  CheckedGame g(session);
  g.startUp();
  g.mouseDown(PointerButton::Left, g.cellCentreX(0), g.cellCentreY(3));  // 11 picked
  g.mouseDown(PointerButton::Right, g.cellCentreX(8), g.cellCentreY(3));
  EXPECT_FALSE(g.unguarded);
  session.state().positions[11][1] = 1;  // broken while the board is enabled: reported
  g.mouseUp(PointerButton::Right, g.cellCentreX(8), g.cellCentreY(3));
  EXPECT_FALSE(g.ok());

  CheckedGame h(session);
  h.startUp();
  h.reset(false);
  ASSERT_TRUE(h.ok()) << h.failure;
  ASSERT_FALSE(session.controls().boardEnabled);
  h.mouseDown(PointerButton::Left, h.cellCentreX(0), h.cellCentreY(3));
  EXPECT_TRUE(h.unguarded);
  h.zoom();
  h.reset(false);
  h.start();
  h.zoom();
  EXPECT_TRUE(h.unguarded);  // for the rest of the input
  EXPECT_TRUE(h.ok()) << h.failure;
}

TEST(EngineInput, AHandMadeGamePlaysClean) {
  std::string bytes(1, '\0');
  for (int col = 0; col <= 4; ++col) bytes += moveOp(3, col, 3, 8);
  bytes += static_cast<char>(Zoom);
  bytes += moveOp(4, 0, 0, 0, 40);
  bytes += static_cast<char>(DoubleClick);
  appendPoint(bytes, centreX(0, 40), centreY(3, 40));
  bytes += static_cast<char>(0x24);  // the second press on the same pixel
  bytes += static_cast<char>(Reset | 16);
  bytes += static_cast<char>(Start);
  EXPECT_EQ(play(bytes), "");
  bytes[0] = 1;  // every event reaches the model
  EXPECT_EQ(play(bytes), "");
}

TEST(EngineInput, TruncatedAndEmptyInputsPlayClean) {
  EXPECT_EQ(play(""), "");
  EXPECT_EQ(play(std::string(1, '\x01')), "");
  EXPECT_EQ(play(std::string("\0\x0f\x20", 3)), "");
}

}  // namespace
