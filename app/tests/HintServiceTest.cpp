// The hint search runs off the user-interface thread and its answer arrives on it; a
// cancelled or replaced request never answers.
#include <chrono>
#include <thread>

#include "AppFixture.h"
#include "HintService.h"
#include "MainWindow.h"
#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"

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

}  // namespace
