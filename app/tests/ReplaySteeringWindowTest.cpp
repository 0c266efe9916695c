// The replay steered from the main window's row below 時, on the real widgets: a pause holds
// the board, a step moves it by one move either way, the jumps go to the start and the end,
// the speed sets the timer's interval, and the status bar follows.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/BoardWidget.h"
#include "app/PlayStatus.h"
#include "app/ReplayIntervalWindow.h"

using namespace talvo::model;
using namespace talvo::view;
using talvo::ui::MainWindow;

namespace {

class ReplaySteeringWindow : public AppFixture {
 protected:
  const MainWindow::Widgets& w() { return mainWindow().widgets(); }
  std::string pickField() { return mainWindow().playStatus().pickField->text().toStdString(); }
  std::string message() { return mainWindow().playStatus().message().toStdString(); }
  const PixelImage& picture() { return w().board->picture(); }
  // The 77 moves of puzzle 3, opened and replayed; the picture after each tick of the timer
  // (shots[k] after k ticks), up to `ticks`.
  void replaySample(int ticks) {
    prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle3-shortest.txt");
    click(w().openItem);
    ASSERT_FALSE(isShown(w().steering)) << "nothing to steer before the replay";
    click(w().replayButton);
    ASSERT_TRUE(w().replayTimer->isActive());
    shots = {picture()};
    for (int k = 0; k < ticks; ++k) {
      tickReplay();
      shots.push_back(picture());
    }
  }
  std::vector<PixelImage> shots;
};

TEST_F(ReplaySteeringWindow, APauseHoldsTheBoardAndAResumeGoesOn) {
  replaySample(3);
  ASSERT_TRUE(isShown(w().steering));
  EXPECT_EQ(caption(w().pauseButton), "一時停止");
  click(w().pauseButton);
  EXPECT_FALSE(w().replayTimer->isActive()) << "no ticks while paused";
  EXPECT_EQ(caption(w().pauseButton), "再開");
  EXPECT_EQ(pickField(), "再生 3 / 77 手");
  EXPECT_TRUE(w().stopButton->isEnabled());
  EXPECT_FALSE(w().resetButton->isEnabled());
  processEvents();
  EXPECT_TRUE(picture() == shots[3]);

  // Space resumes, as the button does.
  mainWindow().activateWindow();
  QTest::keyClick(&mainWindow(), Qt::Key_Space);
  // A key presses the button, which clicks a moment later.
  EXPECT_TRUE(waitUntil([&] { return w().replayTimer->isActive(); }));
  EXPECT_EQ(caption(w().pauseButton), "一時停止");
  tickReplay();
  EXPECT_EQ(pickField(), "再生 4 / 77 手");
}

// Each step moves the board by one move: the picture the timer showed there, the count.
TEST_F(ReplaySteeringWindow, AStepEitherWayMovesTheBoardByOneMove) {
  replaySample(6);
  click(w().stepBackButton);
  EXPECT_FALSE(w().replayTimer->isActive()) << "a step pauses the replay";
  EXPECT_EQ(pickField(), "再生 5 / 77 手");
  EXPECT_TRUE(picture() == shots[5]);
  mainWindow().activateWindow();
  QTest::keyClick(&mainWindow(), Qt::Key_Left);
  EXPECT_TRUE(waitUntil([&] { return pickField() == "再生 4 / 77 手"; })) << pickField();
  EXPECT_TRUE(picture() == shots[4]);
  click(w().stepForwardButton);
  EXPECT_EQ(pickField(), "再生 5 / 77 手");
  EXPECT_TRUE(picture() == shots[5]);
  QTest::keyClick(&mainWindow(), Qt::Key_Right);
  EXPECT_TRUE(waitUntil([&] { return pickField() == "再生 6 / 77 手"; })) << pickField();
  EXPECT_TRUE(picture() == shots[6]);
  EXPECT_FALSE(w().replayTimer->isActive());
  EXPECT_EQ(text(w().moveCounter), "0") << "the counter is the game's, as during any replay";
}

TEST_F(ReplaySteeringWindow, ToTheStartAndToTheEndWithTheMessageThere) {
  replaySample(77);
  const PixelImage last = shots[77];
  click(w().toStartButton);
  EXPECT_EQ(pickField(), "再生 0 / 77 手");
  EXPECT_TRUE(picture() == shots[0]);
  EXPECT_FALSE(w().stepBackButton->isEnabled());
  EXPECT_FALSE(w().toStartButton->isEnabled());
  EXPECT_EQ(message(), "");

  click(w().toEndButton);
  EXPECT_TRUE(picture() == last);
  EXPECT_EQ(message(), "再生が終わりました");
  // The controls as the timer's own end leaves them, the steering back in reach.
  EXPECT_FALSE(w().replayTimer->isActive());
  EXPECT_FALSE(w().stopButton->isEnabled());
  EXPECT_TRUE(isShown(w().replayButton));
  EXPECT_TRUE(w().resetButton->isEnabled());
  EXPECT_TRUE(isShown(w().steering));
  EXPECT_FALSE(w().stepForwardButton->isEnabled());
  EXPECT_FALSE(w().pauseButton->isEnabled());

  // A step back from the end takes the replay up again, paused.
  click(w().stepBackButton);
  EXPECT_EQ(pickField(), "再生 76 / 77 手");
  EXPECT_EQ(message(), "");
  EXPECT_FALSE(isShown(w().replayButton));
  EXPECT_TRUE(w().stopButton->isEnabled());
  EXPECT_EQ(caption(w().pauseButton), "再開");
}

// The timer's own end says so too; 中止 says nothing and leaves nothing to steer.
TEST_F(ReplaySteeringWindow, TheTimersEndIsSaidAndAStopHidesTheSteering) {
  replaySample(77);
  EXPECT_EQ(message(), "");
  tickReplay();
  EXPECT_FALSE(w().replayTimer->isActive());
  EXPECT_EQ(message(), "再生が終わりました");

  click(w().replayButton);
  EXPECT_EQ(message(), "");
  tickReplay();
  click(w().stopButton);
  EXPECT_EQ(message(), "");
  EXPECT_FALSE(isShown(w().steering));
}

TEST_F(ReplaySteeringWindow, TheSpeedSetsTheTimersIntervalAndFollowsTheIntervalWindow) {
  replaySample(1);
  EXPECT_EQ(w().speedBox->value(), 1.0);
  w().speedBox->setValue(0.3);
  EXPECT_EQ(w().replayTimer->interval(), 300);
  EXPECT_TRUE(w().replayTimer->isActive());
  w().speedBox->setValue(0.1);
  EXPECT_EQ(w().replayTimer->interval(), 100);
  w().speedBox->setValue(5.0);  // held at the box's end
  EXPECT_EQ(w().replayTimer->interval(), 2000);
  EXPECT_EQ(w().speedBox->value(), 2.0);
  // The interval window's choice shows in the box.
  mainWindow().game().setReplayInterval(1500);
  EXPECT_EQ(w().speedBox->value(), 1.5);
  EXPECT_EQ(w().replayTimer->interval(), 1500);
}

// While a game is played the row is hidden, and the arrows and Space are the game's.
TEST_F(ReplaySteeringWindow, HiddenWhileAGameIsPlayed) {
  EXPECT_FALSE(isShown(w().steering));
  mainWindow().activateWindow();
  leftClick(cellCentreX(0), cellCentreY(3));  // the 4 x 1 piece of row 3
  QTest::keyClick(w().board, Qt::Key_Right);
  EXPECT_EQ(text(w().moveCounter), "1");
}

}  // namespace
