// Resetting, starting and leaving a game, with the goal area full and not full.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "AppFixture.h"
#include "model/PuzzleCatalogue.h"
#include "view/SpriteTable.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

constexpr Rgb kFloor = 0x0080FF;

class GameFlowTest : public AppFixture {
 protected:
  // Every cell of the board shows floor, as after drawBackground.
  void expectNoPieceDrawn() {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c)
        if (layoutTable[1][r][c] != WALL) {
          EXPECT_EQ(surfacePixel(cellCentreX(c), cellCentreY(r)), kFloor) << "cell " << r << "," << c;
        }
  }
};

// How the program is left, and how often the record-files window comes up on the way.
struct Leaving {
  const char* name;
  std::function<void(MainWindow&)> leave;
  int offersWhenFull;
};

const Leaving kLeavings[] = {
    {"ExitButton", [](MainWindow& f) { click(f.widgets().exitButton); }, 2},
    {"ExitMenuItem", [](MainWindow& f) { click(f.widgets().exitItem); }, 2},
    {"CloseBox", [](MainWindow& f) { f.close(); }, 1},
};

void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class LeaveTest : public GameFlowTest, public ::testing::WithParamInterface<std::tuple<Leaving, bool>> {};

TEST_P(LeaveTest, OffersTheRecordOnlyWhenSolvedAndStopsTheTimerAfterwards) {
  const auto& [how, full] = GetParam();
  if (full) fillGoalArea();
  setTimerOn(mainWindow().widgets().replayTimer, true);
  std::vector<bool> timerWhileOffered;
  setModalHandler([&](QDialog& form) {
    timerWhileOffered.push_back(mainWindow().widgets().replayTimer->isActive());
    form.close();
  });
  how.leave(mainWindow());
  EXPECT_EQ(modalCount("Form3"), full ? how.offersWhenFull : 0);
  EXPECT_EQ(modalLog().size(), static_cast<size_t>(modalCount("Form3")));
  // The timer stops only once the record-files window has been closed.
  if (full) {
    ASSERT_FALSE(timerWhileOffered.empty());
    EXPECT_TRUE(timerWhileOffered.front());
  }
  EXPECT_FALSE(mainWindow().widgets().replayTimer->isActive());
  EXPECT_TRUE(programEnded());
  EXPECT_FALSE(mainWindow().isVisible());
  EXPECT_EQ(state().notSolved, full ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Combine(::testing::ValuesIn(kLeavings), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Leaving, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_full" : "_notFull");
                         });

TEST_F(GameFlowTest, ResetWhileNotSolvedShowsStartAndEmptiesTheBoard) {
  playBackAndForth(3);
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(modalCount("Form3"), 0);
  EXPECT_TRUE(isShown(mainWindow().widgets().startButton));
  EXPECT_TRUE(mainWindow().widgets().startButton->isEnabled());
  EXPECT_FALSE(isShown(mainWindow().widgets().replayButton));
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());
  EXPECT_FALSE(mainWindow().widgets().zoomButton->isEnabled());
  expectNoPieceDrawn();
  // The counter keeps its value until the next start; the board holds puzzle 1's start.
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "3");
  EXPECT_EQ(mainWindow().game().record().moveCount, 3);
  for (int r = 0; r <= 8; ++r)
    for (int c = 0; c <= 9; ++c) ASSERT_EQ(state().board[r][c], layoutTable[1][r][c]);
}

TEST_F(GameFlowTest, ResetWhileSolvedOffersTheRecordAndKeepsStartHidden) {
  fillGoalArea();
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(modalCount("Form3"), 1);
  EXPECT_FALSE(isShown(mainWindow().widgets().startButton));
  EXPECT_TRUE(mainWindow().widgets().startButton->isEnabled());
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());
  expectNoPieceDrawn();
  // The end mark follows the (empty) record.
  EXPECT_EQ(state().moveRecord[1], END_MARK);
  // The puzzle loaded again is not solved: a second reset shows the start button.
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(modalCount("Form3"), 1);
  EXPECT_TRUE(isShown(mainWindow().widgets().startButton));
}

TEST_F(GameFlowTest, RecordFilesWindowClosedByItsButtonReturnsWithNothingChanged) {
  fillGoalArea();
  setModalHandler([&](QDialog& form) {
    ASSERT_EQ(&form, static_cast<QDialog*>(&recordFiles()));
    EXPECT_FALSE(recordFiles().loadButton->isEnabled());
    click(recordFiles().closeButton);
  });
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(modalCount("Form3"), 1);
  EXPECT_FALSE(recordFiles().isVisible());
  EXPECT_EQ(state().notSolved, 0);
  EXPECT_TRUE(mainWindow().widgets().startButton->isEnabled());
}

TEST_F(GameFlowTest, StartAfterAGameBeginsAFreshRecord) {
  playBackAndForth(40);
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "40");
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(mainWindow().game().record().moveCount, 0);
  EXPECT_EQ(mainWindow().game().record().recordEnd, 0);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  EXPECT_EQ(state().moveRecord[0], 1);
  for (int i = 1; i < 900; ++i) ASSERT_EQ(state().moveRecord[i], 0) << "entry " << i;
  EXPECT_TRUE(mainWindow().widgets().board->isEnabled());
  EXPECT_TRUE(mainWindow().widgets().zoomButton->isEnabled());
  // The pieces are back at their start and the next move goes into entries 1 to 4.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(surfacePixel(cellCentreX(c), cellCentreY(r)), spriteTable[layoutTable[1][r][c]].colour);
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(state().moveRecord[1], 3);
  EXPECT_EQ(state().moveRecord[2], 1);
  EXPECT_EQ(state().moveRecord[3], 11);
  EXPECT_EQ(state().moveRecord[4], 0);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
}

// After a record of puzzle 3 was accepted (its puzzle loaded, the choice cleared) and the
// board reset, a start is a game on puzzle 1.
TEST_F(GameFlowTest, StartAfterALoadedRecordIsPuzzleOne) {
  state().puzzleNo = 3;
  loadPuzzle(state());
  mainWindow().game().setPuzzleChoice(-1);
  mainWindow().widgets().startButton->setEnabled(false);
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(state().puzzleNo, 1);
  EXPECT_EQ(state().moveRecord[0], 1);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 0);
  for (int r = 0; r <= 8; ++r)
    for (int c = 0; c <= 9; ++c) ASSERT_EQ(state().board[r][c], layoutTable[1][r][c]);
}

// A replay of a refused record can leave a puzzle number that no puzzle has while the
// choice still holds puzzle 1; the start must not leave the board and the origins apart.
TEST_F(GameFlowTest, StartWithANumberNoPuzzleHasTakesTheChosenPuzzle) {
  state().puzzleNo = 6;
  state().fillPositions(0);
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(state().puzzleNo, 1);
  EXPECT_EQ(state().moveRecord[0], 1);
  for (int t = 0; t < 38; ++t) {
    EXPECT_EQ(state().positions[t][0], startPositionTable[1][t][0]) << "type " << t;
    EXPECT_EQ(state().positions[t][1], startPositionTable[1][t][1]) << "type " << t;
  }
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(state().board[3][4], 11);
  EXPECT_EQ(state().board[0][0], 1);
}

TEST_F(GameFlowTest, PuzzleChoiceOkButtonActsOnTheMainWindow) {
  playBackAndForth(2);
  click(mainWindow().widgets().resetButton);
  ASSERT_TRUE(isShown(mainWindow().widgets().startButton));
  mainWindow().widgets().replayButton->setVisible(true);
  state().notSolved = 0;
  click(puzzleChoice().okButton);
  EXPECT_FALSE(isShown(mainWindow().widgets().startButton));
  EXPECT_FALSE(isShown(mainWindow().widgets().replayButton));
  EXPECT_EQ(mainWindow().game().record().recordEnd, 0);
  EXPECT_EQ(mainWindow().game().record().moveCount, 0);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  EXPECT_EQ(state().notSolved, 1);
  EXPECT_FALSE(puzzleChoice().isVisible());
}

TEST_F(GameFlowTest, ZoomRedrawsTheBoardAtTheOtherScale) {
  click(mainWindow().widgets().zoomButton);
  EXPECT_EQ(caption(mainWindow().widgets().zoomButton), "縮小");
  EXPECT_EQ(state().cellSize, 40);
  EXPECT_EQ(surfacePixel(cellCentreX(0), cellCentreY(3)), spriteTable[11].colour);
  EXPECT_EQ(surfacePixel(cellCentreX(5), cellCentreY(3)), kFloor);
  // A move at the new scale, with the pointer on the doubled cells.
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(state().positions[11][1], 1);
  EXPECT_EQ(surfacePixel(cellCentreX(4), cellCentreY(3)), spriteTable[11].colour);
  click(mainWindow().widgets().zoomButton);
  EXPECT_EQ(caption(mainWindow().widgets().zoomButton), "拡大");
  EXPECT_EQ(state().cellSize, 20);
  EXPECT_EQ(surfacePixel(cellCentreX(4), cellCentreY(3)), spriteTable[11].colour);
  EXPECT_EQ(surfacePixel(300, 300), 0xFFFFFFu);
}

TEST_F(GameFlowTest, IntervalWindowKeepsItsChoice) {
  setModalHandler([&](QDialog& form) {
    ASSERT_EQ(&form, static_cast<QDialog*>(&replayInterval()));
    if (modalCount("Form4") == 1) {
      EXPECT_EQ(replayInterval().intervalChoice->itemIndex(), 0);
      click(replayInterval().intervalChoice->item(1));
    } else {
      EXPECT_EQ(replayInterval().intervalChoice->itemIndex(), 1);
    }
    click(replayInterval().okButton);
  });
  click(mainWindow().widgets().intervalButton);
  EXPECT_FALSE(replayInterval().isVisible());
  click(mainWindow().widgets().intervalButton);
  EXPECT_EQ(modalCount("Form4"), 2);
}

TEST_F(GameFlowTest, AboutBoxClosesByItsOkButton) {
  int result = -1;
  setModalHandler([&](QDialog& form) {
    ASSERT_EQ(&form, static_cast<QDialog*>(&aboutBox()));
    click(aboutBox().okButton);
  });
  click(mainWindow().widgets().aboutItem);
  result = aboutBox().result();
  EXPECT_EQ(modalCount("AboutBox"), 1);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FALSE(aboutBox().isVisible());
}

// A running timer keeps ticking behind a modal window.
TEST_F(GameFlowTest, TimerKeepsFiringBehindModalWindows) {
  int ticks = 0;
  QTimer* timer = mainWindow().widgets().replayTimer;
  QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);  // ticks counted instead of played
  QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
  mainWindow().widgets().replayTimer->setInterval(5);
  setTimerOn(mainWindow().widgets().replayTimer, true);
  setModalHandler([&](QDialog& form) {
    waitUntil([&] { return ticks >= 3; });
    form.close();
  });
  click(mainWindow().widgets().aboutItem);
  EXPECT_GE(ticks, 3);
  ticks = 0;
  click(mainWindow().widgets().intervalButton);
  EXPECT_GE(ticks, 3);
}

// 13 of puzzle 1 picked, then the zoom either way: the next right click moves 13, not
// the piece the redraw drew last.
TEST_F(GameFlowTest, ZoomKeepsThePlayersPick) {
  for (int zooms : {1, 2}) {
    SCOPED_TRACE(std::to_string(zooms) + " zoom(s)");
    TearDown();
    SetUp();
    pickAndStep(3, 0, 3, 8);  // 11 two cells right makes room above 13
    pickAndStep(3, 1, 3, 8);
    leftClick(cellCentreX(0), cellCentreY(4));
    ASSERT_EQ(mainWindow().game().gestures().pickedType(), 13);
    for (int i = 0; i < zooms; ++i) click(mainWindow().widgets().zoomButton);
    rightClick(cellCentreX(0), cellCentreY(3));  // up
    EXPECT_EQ(text(mainWindow().widgets().moveCounter), "3");
    EXPECT_EQ(state().board[3][0], 13);
    EXPECT_EQ(state().board[3][1], 13);
    EXPECT_EQ(state().board[4][0], 0);
    const int third[] = {3, 0, 13, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(state().moveRecord[9 + i], third[i]);
    EXPECT_EQ(surfacePixel(cellCentreX(0), cellCentreY(3)), spriteTable[13].colour);
  }
}

// A start leaves no piece picked, even one picked in the game before.
TEST_F(GameFlowTest, StartLeavesNoPiecePicked) {
  leftClick(cellCentreX(0), cellCentreY(3));  // 11 picked
  ASSERT_EQ(mainWindow().game().gestures().pickedType(), 11);
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(mainWindow().game().gestures().pickedType(), 0);
  rightClick(cellCentreX(8), cellCentreY(3));
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
}

}  // namespace
