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
#include "view/tests/SolvedPicture.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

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

  talvo_test::expectSolvedPicture([this](int x, int y) { return surfacePixel(x, y); },
                                  [this](int col) { return cellCentreX(col) - state().cellSize / 2; },
                                  [this](int row) { return cellCentreY(row) - state().cellSize / 2; },
                                  state().cellSize, finalBoard);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReplay, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
