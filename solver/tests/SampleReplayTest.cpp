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
#include "view/SpriteTable.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

constexpr Rgb FLOOR = 0x0080FF;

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

class SampleReplay : public ::testing::TestWithParam<int> {
 protected:
  SampleReplay() {
    images.surface = &canvas;
    useBoardPictures(images);
    game.startUp();
  }

  std::string path() const {
    return std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(GetParam()) + "-shortest.txt";
  }

  // The board at the end of the record, as the game's model plays it.
  void playInTheModel() {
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
    for (int r = 0; r < BOX_ROWS; ++r)
      for (int c = 0; c < BOX_COLUMNS; ++c) finalBoard[r][c] = game.state().board[r][c];
  }

  int cellCentreX(int col) const { return game.state().cellX[0][col] + game.cellPixels() / 2; }
  int cellCentreY(int row) const { return game.state().cellY[row][0] + game.cellPixels() / 2; }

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
  if (HasFatalFailure()) return;

  ASSERT_TRUE(game.openRecord(path())) << "record not accepted";
  ASSERT_TRUE(game.controls().replayShown);
  game.startReplay();
  ASSERT_TRUE(game.controls().replayTimerOn);
  int ticks = 0;
  while (game.controls().replayTimerOn && ticks < 1000) {
    game.tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, moveCount + 1) << "one tick per move, then the end mark";
  EXPECT_FALSE(game.controls().replayTimerOn);

  int pieces[LAST_PIECE_TYPE + 1] = {};
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < BOX_COLUMNS; ++c) {
      const Rgb got = surface.Pixel(cellCentreX(c), cellCentreY(r));
      if (c >= 5) {
        const int type = finalBoard[r][c];
        ASSERT_TRUE(type >= 1 && type <= LAST_PIECE_TYPE) << r << ", " << c;
        ++pieces[type];
        // Most of the cell in the piece's colour (type 26 carries glasses on two
        // of its cells) and none of it floor.
        int own = 0, floor = 0;
        const int size = game.cellPixels();
        const int left = cellCentreX(c) - size / 2, top = cellCentreY(r) - size / 2;
        for (int y = top; y < top + size; ++y)
          for (int x = left; x < left + size; ++x) {
            const Rgb p = surface.Pixel(x, y);
            own += p == spriteTable[type].colour;
            floor += p == FLOOR;
          }
        EXPECT_GE(own, size * size / 4) << "goal cell " << r << ", " << c << " type " << type;
        if (spriteTable[type].colour != FLOOR) {
          EXPECT_EQ(floor, 0) << "goal cell " << r << ", " << c << " shows the floor";
        }
      } else if (c < 4 || r == 3 || r == 4) {
        EXPECT_EQ(got, FLOOR) << "cell " << r << ", " << c << " should be empty";
      }
    }
  int distinct = 0;
  for (int t = 1; t <= LAST_PIECE_TYPE; ++t) distinct += pieces[t] > 0;
  EXPECT_EQ(distinct, 9);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReplay, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
