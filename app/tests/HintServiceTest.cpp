// The hint search runs off the user-interface thread and its answer arrives on it; a
// cancelled or replaced request never answers.
#include <chrono>
#include <thread>

#include "AppFixture.h"
#include "app/HintService.h"
#include "app/MainWindow.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"

using namespace talvo::model;

namespace {

class HintServiceTest : public AppFixture {
 protected:
  // The start of puzzle 3, which the search proves fastest.
  static talvo::solver::GamePosition puzzle3Start() {
    PuzzleState s(0);
    loadShapes(s);
    loadRotateNext(s);
    loadRotatePrev(s);
    s.puzzleNo = 3;
    loadPuzzle(s);
    return talvo::solver::positionOf(s);
  }
  // Lets the event loop run until `done` or about a hundred seconds have passed (a search
  // in a sanitizer build is slow).
  template <class Pred>
  bool waitFor(Pred done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
};

TEST_F(HintServiceTest, AnswersOnTheInterfaceThreadWithAProvenLine) {
  HintService service;
  const std::thread::id ui = std::this_thread::get_id();
  bool answered = false;
  std::thread::id answeredOn;
  talvo::solver::HintResult got;
  service.solve(puzzle3Start(), [&](const talvo::solver::HintResult& r) {
    answered = true;
    answeredOn = std::this_thread::get_id();
    got = r;
  });
  EXPECT_TRUE(service.busy());
  ASSERT_TRUE(waitFor([&] { return answered; }));
  EXPECT_EQ(answeredOn, ui);
  EXPECT_FALSE(service.busy());
  ASSERT_EQ(got.outcome, talvo::solver::HintOutcome::Solved);
  EXPECT_EQ(got.length(), 77);  // puzzle 3's start
}

TEST_F(HintServiceTest, ACancelledOrReplacedRequestNeverAnswers) {
  HintService service;
  int first = 0, second = 0;
  service.solve(puzzle3Start(), [&](const talvo::solver::HintResult&) { ++first; });
  service.cancel();
  EXPECT_FALSE(service.busy());
  service.solve(puzzle3Start(), [&](const talvo::solver::HintResult&) { ++first; });
  service.solve(puzzle3Start(), [&](const talvo::solver::HintResult&) { ++second; });
  ASSERT_TRUE(waitFor([&] { return second == 1; }));
  for (int i = 0; i < 20; ++i) processEvents();
  EXPECT_EQ(first, 0);
}

// The start of puzzle 1, whose proof comes after a first line.
talvo::solver::GamePosition puzzle1Start() {
  PuzzleState s(0);
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.puzzleNo = 1;
  loadPuzzle(s);
  return talvo::solver::positionOf(s);
}

TEST_F(HintServiceTest, AFirstLineArrivesBeforeTheProofAndIsNoShorter) {
  HintService service;
  std::vector<talvo::solver::HintLine> lines;
  int linesAtDone = -1;
  talvo::solver::HintResult got;
  service.solve(
      puzzle1Start(),
      [&](const talvo::solver::HintResult& r) {
        got = r;
        linesAtDone = static_cast<int>(lines.size());
      },
      {}, [&](const talvo::solver::HintLine& l) { lines.push_back(l); });
  ASSERT_TRUE(waitFor([&] { return linesAtDone >= 0; }));
  ASSERT_EQ(got.outcome, talvo::solver::HintOutcome::Solved);
  EXPECT_EQ(got.length(), 80);
  ASSERT_GE(linesAtDone, 1);
  EXPECT_GE(lines.front().length(), got.length());
  EXPECT_EQ(lines.front().from, puzzle1Start());
}

TEST_F(HintServiceTest, ABackgroundProofAnswersTheHintAskedAfterIt) {
  HintService service;
  service.think(puzzle3Start());
  EXPECT_TRUE(service.thinking());
  EXPECT_FALSE(service.busy());
  ASSERT_TRUE(waitFor([&] { return !service.thinking(); }));
  // Proved already: the answer is the next event, no search.
  bool answered = false;
  service.solve(puzzle3Start(), [&](const talvo::solver::HintResult& r) {
    answered = true;
    EXPECT_EQ(r.length(), 77);
  });
  EXPECT_FALSE(service.thinking());
  for (int i = 0; i < 5 && !answered; ++i) processEvents();
  EXPECT_TRUE(answered);
}

TEST_F(HintServiceTest, AHintAskedWhileThinkingTakesTheProofOver) {
  HintService service;
  service.think(puzzle1Start());
  ASSERT_TRUE(service.thinking());
  talvo::solver::HintResult got;
  bool answered = false;
  service.solve(puzzle1Start(), [&](const talvo::solver::HintResult& r) {
    got = r;
    answered = true;
  });
  EXPECT_TRUE(service.busy());
  EXPECT_FALSE(service.thinking());  // it is the hint's proof now
  ASSERT_TRUE(waitFor([&] { return answered; }));
  EXPECT_EQ(got.length(), 80);
}

TEST_F(HintServiceTest, NoThinkingWhileItIsNotAllowed) {
  HintService service;
  service.think(puzzle1Start());
  ASSERT_TRUE(service.thinking());
  service.setThinkingAllowed(false);
  EXPECT_FALSE(service.thinking());
  service.think(puzzle3Start());
  EXPECT_FALSE(service.thinking());
  // A hint is still answered.
  bool answered = false;
  service.solve(puzzle3Start(), [&](const talvo::solver::HintResult&) { answered = true; });
  EXPECT_TRUE(waitFor([&] { return answered; }));
  service.setThinkingAllowed(true);
  service.think(puzzle1Start());
  EXPECT_TRUE(service.thinking());
}

}  // namespace
