// Each sample record, a shortest solution the solver wrote, opened by the game and replayed
// tick by tick ends with all nine pieces drawn in the goal area of the board's picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "records/RecordFile.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverBoard.h"
#include "view/BoardImages.h"
#include "view/tests/SolvedPicture.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

// The game tells nothing this test needs: it reads the game's controls and picture.
class Unheard final : public talvo::game::GameObserver {
 public:
  void boardDrawn() override {}
  void moveCountShown(int) override {}
  void controlSet(talvo::game::Control, const talvo::game::ControlStates&) override {}
  void moveTried(const talvo::game::MoveAttempt&) override {}
  void recordFilesOffered() override {}
  void statusChanged() override {}
};

// The parameter is the puzzle number. The game paints into an image in memory, so the test can
// drive it through its controls and then read the pixels back.
class SampleReplay : public ::testing::TestWithParam<int> {
 protected:
  SampleReplay() {
    // The game is already constructed here but has not started; the canvas and pictures are put in
    // place before startUp.
    images.surface = &canvas;
    useBoardPictures(images);
    game.startUp();
  }

  std::string path() const {
    return std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(GetParam()) + "-shortest.txt";
  }

  // The board at the end of the record, as the game's model plays it.
  void playInTheModel() {
    // A puzzle state of its own, apart from the fixture's game, so the expected board does not
    // come from the replay under test.
    auto played = std::make_unique<PuzzleState>(0);
    SilentView view;
    MoveRecord record(*played, view);
    ASSERT_TRUE(loadRecordFile(*played, record, path()));
    const SolverBoard board(GetParam());
    std::vector<SearchMove> moves;
    std::string error;
    ASSERT_TRUE(movesOfRecord(board, played->moveRecord, RECORD_LENGTH, moves, error)) << error;
    PlayedGame game(board);
    ASSERT_TRUE(game.playAll(moves)) << game.failure();
    ASSERT_TRUE(game.goalTest());
    moveCount = static_cast<int>(moves.size());
    // Copied out because the played game is local and ends with this method.
    for (int r = 0; r < BOX_ROWS; ++r)
      for (int c = 0; c < BOX_COLUMNS; ++c) finalBoard[r][c] = game.state().board[r][c];
  }

  int cellCentreX(int col) const { return game.state().cellX[0][col] + game.cellPixels() / 2; }
  int cellCentreY(int row) const { return game.state().cellY[row][0] + game.cellPixels() / 2; }

  // Members are built in the order declared: canvas takes surface, and game takes images and
  // unheard, so each has to stand above its user.
  PixelImage surface{BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT, 0xFFFFFF};
  RasterCanvas canvas{surface};
  BoardImages images;
  Unheard unheard;
  talvo::game::Game game{images, unheard};
  int moveCount = 0;
  int finalBoard[BOX_ROWS][BOX_COLUMNS] = {};
};

TEST_P(SampleReplay, EndsWithAllNinePiecesDrawnInTheGoalArea) {
  playInTheModel();
  // A failed ASSERT in playInTheModel leaves only that method, so the test has to stop here itself
  // or it would go on with an empty finalBoard.
  if (HasFatalFailure()) return;

  ASSERT_TRUE(game.openRecord(path())) << "record not accepted";
  ASSERT_TRUE(game.controls().replayShown);
  game.startReplay();
  ASSERT_TRUE(game.controls().replayTimerOn);
  int ticks = 0;
  // The cap ends the loop if the timer never goes off; the check after it then fails instead of
  // the test hanging.
  while (game.controls().replayTimerOn && ticks < 1000) {
    game.tick();
    ++ticks;
  }
  // A record of 80 moves, for example, takes 81 ticks.
  EXPECT_EQ(ticks, moveCount + 1) << "one tick per move, then the end mark";
  EXPECT_FALSE(game.controls().replayTimerOn);

  // The half cell added by the centre helpers is taken off again, so the picture check gets each
  // cell's left and top edge.
  talvo_test::expectSolvedPicture([this](int x, int y) { return surface.Pixel(x, y); },
                                  [this](int col) { return cellCentreX(col) - game.cellPixels() / 2; },
                                  [this](int row) { return cellCentreY(row) - game.cellPixels() / 2; },
                                  game.cellPixels(), finalBoard);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReplay, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
