// Each sample record opened on the real main window through its open dialog and
// replayed tick by tick ends with all nine pieces drawn in the goal area.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <memory>
#include <string>

#include "app/tests/AppFixture.h"
#include "records/RecordFile.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverBoard.h"
#include "view/SpriteTable.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

constexpr Rgb FLOOR = 0x0080FF;

class SampleReplay : public AppFixture, public ::testing::WithParamInterface<int> {
 protected:
  std::string name() const { return "puzzle" + std::to_string(GetParam()) + "-shortest.txt"; }

  // The board at the end of the record, as the game's model plays it.
  void playInTheModel() {
    auto s = std::make_unique<PuzzleState>(0);
    SilentView view;
    MoveRecord record(*s, view);
    ASSERT_TRUE(loadRecordFile(*s, record, std::string(TALVO_SAMPLES_DIR) + "/" + name()));
    const SolverBoard board(GetParam());
    std::vector<SearchMove> moves;
    std::string error;
    ASSERT_TRUE(movesOfRecord(board, s->moveRecord, RECORD_LENGTH, moves, error)) << error;
    PlayedGame game(board);
    ASSERT_TRUE(game.playAll(moves)) << game.failure();
    ASSERT_TRUE(game.goalTest());
    moveCount = static_cast<int>(moves.size());
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c) finalBoard[r][c] = game.state().board[r][c];
  }

  int moveCount = 0;
  int finalBoard[8][9] = {};
};

TEST_P(SampleReplay, EndsWithAllNinePiecesDrawnInTheGoalArea) {
  playInTheModel();
  if (HasFatalFailure()) return;

  // The player's way: the open dialog, in the samples folder, the name typed
  // without its extension (the dialog adds "txt"), under the text-file filter.
  bool listed = false;
  prompts().queueDialogAction([&](QWidget& w) {
    auto* d = qobject_cast<QFileDialog*>(&w);
    ASSERT_NE(d, nullptr);
    d->setDirectory(QString::fromStdString(TALVO_SAMPLES_DIR));
    listed = QDir::match(QStringLiteral("*.txt"), QString::fromStdString(name())) &&
             d->selectedNameFilter().contains(QStringLiteral("*.txt"));
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(name().substr(0, name().size() - 4)));
    QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
  });
  click(mainWindow().widgets().openItem);
  EXPECT_TRUE(listed);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton)) << "record not accepted";
  click(mainWindow().widgets().replayButton);
  ASSERT_TRUE(mainWindow().widgets().replayTimer->isActive());

  int ticks = 0;
  while (mainWindow().widgets().replayTimer->isActive() && ticks < 1000) {
    tickReplay();
    ++ticks;
  }
  EXPECT_EQ(ticks, moveCount + 1) << "one tick per move, then the end mark";
  EXPECT_FALSE(mainWindow().widgets().replayTimer->isActive());

  int pieces[37] = {};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) {
      const Rgb got = surfacePixel(cellCentreX(c), cellCentreY(r));
      if (c >= 5) {
        const int type = finalBoard[r][c];
        ASSERT_TRUE(type >= 1 && type <= 36) << r << ", " << c;
        ++pieces[type];
        // Most of the cell in the piece's colour (type 26 carries glasses on two
        // of its cells) and none of it floor.
        int own = 0, floor = 0;
        const int size = state().cellSize;
        const int left = cellCentreX(c) - size / 2, top = cellCentreY(r) - size / 2;
        for (int y = top; y < top + size; ++y)
          for (int x = left; x < left + size; ++x) {
            const Rgb p = surfacePixel(x, y);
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
  for (int t = 1; t <= 36; ++t) distinct += pieces[t] > 0;
  EXPECT_EQ(distinct, 9);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReplay, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
