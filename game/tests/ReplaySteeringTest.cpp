// The replay steered beside its timer: a pause holds it, a step shows one move either way,
// the jumps go to its start and its end, and every place shows the pixels and the control
// states the timer's own ticks give there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "view/BoardImages.h"

using namespace talvo::view;
using namespace talvo::model;

namespace {

using talvo::game::Control;
using talvo::game::ControlStates;
using talvo::game::Game;
using talvo::game::Mode;

class Told final : public talvo::game::GameObserver {
 public:
  void boardDrawn() override { ++drawn; }
  void moveCountShown(int) override {}
  void controlSet(Control c, const ControlStates& states) override {
    controls = states;
    set.push_back(c);
  }
  void moveTried(const talvo::game::MoveAttempt&) override {}
  void recordFilesOffered() override {}
  void statusChanged() override {}

  ControlStates controls;
  std::vector<Control> set;
  int drawn = 0;
};

const std::string kThreeMoves = RECORDS_TEST_DATA "/solved-three-moves.txt";
const std::string kPuzzle3 = SAMPLES_DIR "/puzzle3-shortest.txt";  // 77 moves

// A game with a record opened and its replay started, on a surface of its own.
struct Rig {
  PixelImage surface{BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT, 0xFFFFFF};
  RasterCanvas canvas{surface};
  BoardImages images;
  Told told;
  Game game{images, told};

  // `ticks` of the timer; kToTheEnd for all, as the timer leaves it once the replay ended.
  static constexpr int kToTheEnd = -1;
  explicit Rig(const std::string& record, int ticks = 0) {
    images.surface = &canvas;
    useBoardPictures(images);
    game.startUp();
    EXPECT_TRUE(game.openRecord(record));
    game.startReplay();
    if (ticks == kToTheEnd) tickToTheEnd();
    for (int k = 0; k < ticks; ++k) EXPECT_TRUE(game.tick());
  }
  void tickToTheEnd() {
    while (game.tick()) {
    }
  }
};

TEST(ReplaySteering, APauseHoldsTheReplayAndAResumeGoesOn) {
  Rig r(kThreeMoves, 1);
  r.told.set.clear();
  r.game.pauseReplay();
  EXPECT_TRUE(r.game.replayPaused());
  EXPECT_EQ(r.told.set, std::vector<Control>{Control::ReplayTimer}) << "the shell stops its timer";
  // Everything but the timer's beat is as while it runs.
  Rig running(kThreeMoves, 1);
  EXPECT_EQ(r.game.controls(), running.game.controls());
  EXPECT_EQ(r.game.mode(), Mode::Replaying);
  ASSERT_TRUE(r.game.replayProgress());
  EXPECT_EQ(r.game.replayProgress()->shown, 1);
  EXPECT_FALSE(r.game.newGameAllowed()) << "a paused replay is still under way";
  EXPECT_TRUE(r.surface == running.surface);

  r.game.resumeReplay();
  EXPECT_FALSE(r.game.replayPaused());
  EXPECT_TRUE(r.game.tick());
  EXPECT_EQ(r.game.replayShown(), 2);
}

// Each step lands where the timer's ticks land: the same moves shown, the same pixels.
TEST(ReplaySteering, AStepEitherWayShowsWhatTheTimerShowsThere) {
  struct Case {
    int from;
    bool forward;
  };
  const Case cases[] = {{0, true},  {1, true},  {40, true},  {75, true},
                        {1, false}, {2, false}, {41, false}, {77, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.forward ? " forward" : " back"));
    Rig r(kPuzzle3, c.from);
    if (c.forward)
      r.game.stepReplayForward();
    else
      r.game.stepReplayBack();
    const int to = c.from + (c.forward ? 1 : -1);
    EXPECT_EQ(r.game.replayShown(), to);
    EXPECT_TRUE(r.game.replayPaused());
    Rig timer(kPuzzle3, to);
    EXPECT_TRUE(r.surface == timer.surface);
    EXPECT_EQ(r.game.controls(), timer.game.controls());
    for (int type = 0; type < TYPE_SLOTS; ++type) EXPECT_EQ(r.game.pieceAt(type), timer.game.pieceAt(type));
    EXPECT_EQ(r.game.piecesInPlay(), timer.game.piecesInPlay());
  }
}

// The step onto the last move ends the replay there, as the timer's next tick would.
TEST(ReplaySteering, TheLastStepAndTheJumpToTheEndEndTheReplayAsTheTimerDoes) {
  Rig timer(kPuzzle3, Rig::kToTheEnd);
  Rig stepped(kPuzzle3, 76), jumped(kPuzzle3, 5);
  stepped.game.stepReplayForward();
  jumped.game.replayToEnd();
  for (Rig* r : {&stepped, &jumped}) {
    EXPECT_EQ(r->game.mode(), Mode::Replayed);
    EXPECT_TRUE(r->game.replayAtEnd());
    EXPECT_EQ(r->game.controls(), timer.game.controls());
    EXPECT_EQ(r->game.replayPos(), timer.game.replayPos());
    EXPECT_TRUE(r->surface == timer.surface);
    EXPECT_FALSE(r->game.replayPaused());
  }
  // Nothing further: the end is the end.
  stepped.game.stepReplayForward();
  stepped.game.replayToEnd();
  EXPECT_EQ(stepped.game.replayPos(), timer.game.replayPos());
}

// From the end a step back or the start takes the replay up again, paused, as it was there.
TEST(ReplaySteering, BackFromTheEndAndToTheStartTakeTheReplayUpPaused) {
  Rig back(kPuzzle3, Rig::kToTheEnd), start(kPuzzle3, Rig::kToTheEnd);
  back.game.stepReplayBack();
  start.game.replayToStart();
  Rig at76(kPuzzle3, 76), at0(kPuzzle3, 0);
  const std::pair<Rig*, Rig*> pairs[] = {{&back, &at76}, {&start, &at0}};
  for (const auto& [steered, timer] : pairs) {
    EXPECT_EQ(steered->game.mode(), Mode::Replaying);
    EXPECT_TRUE(steered->game.replayPaused());
    EXPECT_EQ(steered->game.controls(), timer->game.controls());
    EXPECT_EQ(steered->game.replayShown(), timer->game.replayShown());
    EXPECT_TRUE(steered->surface == timer->surface);
  }
  // Resumed, the ticks go on from there to the timer's own end.
  back.game.resumeReplay();
  back.tickToTheEnd();
  Rig timer(kPuzzle3, Rig::kToTheEnd);
  EXPECT_TRUE(back.surface == timer.surface);
  EXPECT_EQ(back.game.controls(), timer.game.controls());
}

// A jump to any move, forward or back, from a replay under way or at its end: paused where
// the timer's ticks show that move, with its pixels, pieces and control states.
TEST(ReplaySteering, AJumpToAMoveShowsWhatTheTimerShowsThere) {
  struct Case {
    int from;  // ticks before the jump; Rig::kToTheEnd for a replay at its end
    int to;
    int shown;  // where it lands
  };
  const Case cases[] = {{0, 12, 12},  {5, 40, 40}, {40, 5, 5},
                        {40, 40, 40}, {10, 0, 0},  {Rig::kToTheEnd, 11, 11},
                        {3, 200, 77}, {3, -4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Rig r(kPuzzle3, c.from);
    r.game.replayTo(c.to);
    EXPECT_EQ(r.game.replayShown(), c.shown);
    EXPECT_TRUE(r.game.replayPaused());
    EXPECT_EQ(r.game.mode(), Mode::Replaying);
    Rig timer(kPuzzle3, c.shown);
    EXPECT_TRUE(r.surface == timer.surface);
    EXPECT_EQ(r.game.controls(), timer.game.controls());
    EXPECT_EQ(r.game.position(), timer.game.position());
  }
}

// 中止 ends the replay for good, and the replay button starts one that runs.
TEST(ReplaySteering, AStoppedReplayTakesNoStepsAndANewReplayRuns) {
  Rig r(kThreeMoves, 2);
  r.game.pauseReplay();
  r.game.stopReplay();
  const PixelImage before = r.surface;
  const ControlStates controls = r.game.controls();
  EXPECT_FALSE(r.game.replaySteerable());
  r.game.stepReplayBack();
  r.game.replayToStart();
  r.game.stepReplayForward();
  r.game.replayToEnd();
  r.game.resumeReplay();
  EXPECT_TRUE(r.surface == before);
  EXPECT_EQ(r.game.controls(), controls);
  EXPECT_EQ(r.game.replayShown(), 2);

  r.game.startReplay();
  EXPECT_FALSE(r.game.replayPaused()) << "a new replay starts running";
  EXPECT_TRUE(r.game.replaySteerable());
}

// A game being played, or a record only opened, has no replay to steer.
TEST(ReplaySteering, NothingIsSteeredWithoutAReplay) {
  Rig r(kThreeMoves);
  r.game.start();
  const PixelImage before = r.surface;
  r.game.pauseReplay();
  r.game.stepReplayForward();
  r.game.stepReplayBack();
  r.game.replayToStart();
  r.game.replayToEnd();
  EXPECT_FALSE(r.game.replayPaused());
  EXPECT_EQ(r.game.mode(), Mode::Playing);
  EXPECT_TRUE(r.surface == before);
  EXPECT_TRUE(r.game.takesMoves());
}

TEST(ReplaySteering, TheSpeedIsHeldBetweenATenthAndTwoSeconds) {
  const std::pair<int, int> cases[] = {{0, 100},   {99, 100},    {100, 100},
                                       {700, 700}, {2000, 2000}, {2001, 2000}};
  for (const auto& [asked, taken] : cases) {
    Rig r(kThreeMoves);
    r.game.setReplaySpeed(asked);
    EXPECT_EQ(r.game.controls().replayIntervalMs, taken) << asked;
    EXPECT_EQ(r.told.controls.replayIntervalMs, taken) << asked;
  }
}

}  // namespace
