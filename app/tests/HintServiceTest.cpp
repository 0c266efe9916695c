// The hint search runs off the user-interface thread and its answer arrives on it; a
// cancelled or replaced request never answers.
#include <QSemaphore>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "AppFixture.h"
#include "app/HintService.h"
#include "app/MainWindow.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"

using namespace talvo::model;

namespace {

using talvo::solver::GamePosition;
using talvo::solver::HintLine;
using talvo::solver::HintOptions;
using talvo::solver::HintOutcome;
using talvo::solver::HintProgress;
using talvo::solver::HintResult;

// The start of puzzle `puzzle`.
GamePosition startOf(int puzzle) {
  PuzzleState s(0);
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.puzzleNo = puzzle;
  loadPuzzle(s);
  return s.position();
}
// The start of puzzle 1, whose proof comes after a first line.
GamePosition puzzle1Start() { return startOf(1); }

// How long a stand-in waits for the test before it gives up: a bound that only a failing
// test reaches.
constexpr int kFailAfterMs = 30000;

// A stand-in search whose first proof of `held` the test holds: it runs until the test lets
// it go (or, with honoursCancel, until its cancel flag rises), as a search slow to see its
// flag would. Every proof tells a line and its progress and ends Solved; the test reads
// what it saw through the state it shares.
struct HeldSearchState {
  explicit HeldSearchState(GamePosition p, bool honours = false) : held(p), honoursCancel(honours) {}
  const GamePosition held;
  const bool honoursCancel;
  QSemaphore running;  // the held proof has begun
  QSemaphore letGo;    // the test lets it end
  std::atomic<bool> releasedByTest{false};
  std::atomic<bool> sawCancel{false};
  std::mutex mutex;
  std::vector<GamePosition> started;  // under mutex
  // The puzzles of the proofs begun so far, in order.
  std::vector<int> startedSoFar() {
    std::lock_guard lock(mutex);
    std::vector<int> puzzles;
    for (const GamePosition& p : started) puzzles.push_back(p.puzzle);
    return puzzles;
  }
};

class HeldSearch : public HintSearch {
 public:
  explicit HeldSearch(std::shared_ptr<HeldSearchState> state) : state_(std::move(state)) {}
  HintResult solve(const GamePosition& from, const HintOptions& options) override {
    bool hold = false;
    {
      std::lock_guard lock(state_->mutex);
      hold = from == state_->held &&
             std::count(state_->started.begin(), state_->started.end(), state_->held) == 0;
      state_->started.push_back(from);
    }
    if (hold) {
      state_->running.release();
      if (state_->honoursCancel) {
        options.cancel->wait(false);  // until the service raises it
      } else {
        state_->releasedByTest = state_->letGo.tryAcquire(1, kFailAfterMs);
      }
      state_->sawCancel = options.cancel && options.cancel->load();
    }
    HintResult r;
    r.outcome = HintOutcome::Solved;
    r.from = from;
    if (options.lineFound) options.lineFound(HintLine{from, {}, 0});
    if (options.progress) options.progress(HintProgress{});
    return r;
  }
  int movesToUndo(const std::vector<GamePosition>&, const HintOptions&) override { return -1; }

 private:
  std::shared_ptr<HeldSearchState> state_;
};

class HintServiceTest : public AppFixture {
 protected:
  // The start of puzzle 3, which the search proves fastest.
  static GamePosition puzzle3Start() { return startOf(3); }
  // Lets the event loop run until `done` or about a hundred seconds have passed (a search
  // in a sanitizer build is slow).
  template <class Pred>
  bool waitFor(Pred done) {
    return waitUntil(done);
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

// The user-interface thread never waits for the search: a request made while a proof runs
// returns while that proof still runs (the stand-in ends only once the call has returned),
// raises the proof's cancel flag and is answered once the proof ends.
TEST_F(HintServiceTest, ARequestWhileAProofRunsReturnsWithoutWaitingForIt) {
  auto search = std::make_shared<HeldSearchState>(puzzle1Start());
  HintService service(std::make_unique<HeldSearch>(search));
  int heldAnswers = 0;
  std::optional<HintResult> got;
  service.solve(puzzle1Start(), [&](const HintResult&) { ++heldAnswers; });
  ASSERT_TRUE(search->running.tryAcquire(1, kFailAfterMs));
  service.solve(puzzle3Start(), [&](const HintResult& r) { got = r; });
  EXPECT_TRUE(service.busy());
  search->letGo.release();
  ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
  EXPECT_TRUE(search->releasedByTest) << "the request waited for the proof under way";
  EXPECT_TRUE(search->sawCancel) << "the proof under way was not told to end";
  EXPECT_EQ(got->from, puzzle3Start());
  EXPECT_FALSE(service.busy());
  EXPECT_EQ(heldAnswers, 0);
}

// What the search of an earlier request finds after it was replaced or cancelled (its line,
// its progress, its result) never arrives, nor is it kept as proved; a request replaced
// before its turn never runs. The worker answers in order, so once the last request is
// answered everything of the held proof has come back.
TEST_F(HintServiceTest, WhatAReplacedRequestsSearchFindsNeverArrives) {
  auto search = std::make_shared<HeldSearchState>(puzzle1Start());
  HintService service(std::make_unique<HeldSearch>(search));
  struct Seen {
    int answers = 0, progress = 0;
    std::vector<GamePosition> lines;
  };
  std::map<int, Seen> seen;  // by puzzle
  auto ask = [&](int puzzle) {
    Seen& s = seen[puzzle];
    service.solve(
        startOf(puzzle), [&s](const HintResult&) { ++s.answers; },
        [&s](const HintProgress&) { ++s.progress; }, [&s](const HintLine& l) { s.lines.push_back(l.from); });
  };
  ask(1);
  ASSERT_TRUE(search->running.tryAcquire(1, kFailAfterMs));
  ask(2);
  service.cancel();
  ask(3);
  search->letGo.release();
  ASSERT_TRUE(waitFor([&] { return seen[3].answers > 0; }));
  EXPECT_TRUE(search->releasedByTest) << "a request waited for the proof under way";
  for (int puzzle : {1, 2}) {
    SCOPED_TRACE(puzzle);
    EXPECT_EQ(seen[puzzle].answers, 0);
    EXPECT_EQ(seen[puzzle].progress, 0);
    EXPECT_TRUE(seen[puzzle].lines.empty());
  }
  EXPECT_EQ(seen[3].answers, 1);
  EXPECT_EQ(seen[3].progress, 1);
  EXPECT_TRUE(seen[3].lines == std::vector<GamePosition>{startOf(3)});
  EXPECT_EQ(search->startedSoFar(), (std::vector<int>{1, 3})) << "the request replaced before its turn ran";
  // The held proof's result was not kept: asking again searches again.
  ask(1);
  ASSERT_TRUE(waitFor([&] { return seen[1].answers > 0; }));
  EXPECT_EQ(search->startedSoFar().size(), 3u);
}

// Going away (the program's exit), the service ends the proof under way before it waits
// for it, and nothing it asked is answered after.
TEST_F(HintServiceTest, AServiceGoingAwayEndsItsProofAndNeverAnswers) {
  auto search = std::make_shared<HeldSearchState>(puzzle1Start(), true);
  bool answered = false;
  {
    HintService service(std::make_unique<HeldSearch>(search));
    service.solve(puzzle1Start(), [&](const HintResult&) { answered = true; });
    ASSERT_TRUE(search->running.tryAcquire(1, kFailAfterMs));
  }
  EXPECT_TRUE(search->sawCancel);
  for (int i = 0; i < 20; ++i) processEvents();
  EXPECT_FALSE(answered);
}

// A stand-in whose preparation of a puzzle's tables runs until the test lets it go or its
// cancel flag rises; it records the puzzles it was asked to prepare and how each ended.
struct PreparingState {
  QSemaphore preparing;  // a preparation has begun
  QSemaphore letGo;
  std::mutex mutex;
  std::vector<std::pair<int, bool>> prepared;  // puzzle, stopped by its flag; under mutex
  std::vector<std::pair<int, bool>> soFar() {
    std::lock_guard lock(mutex);
    return prepared;
  }
};

class PreparingSearch : public HintSearch {
 public:
  explicit PreparingSearch(std::shared_ptr<PreparingState> state) : state_(std::move(state)) {}
  HintResult solve(const GamePosition& from, const HintOptions&) override {
    HintResult r;
    r.outcome = HintOutcome::Solved;
    r.from = from;
    return r;
  }
  int movesToUndo(const std::vector<GamePosition>&, const HintOptions&) override { return -1; }
  void prepare(int puzzle, const std::atomic<bool>& cancel) override {
    state_->preparing.release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFailAfterMs);
    while (!cancel.load() && !state_->letGo.tryAcquire(1, 1) && std::chrono::steady_clock::now() < until) {
    }
    std::lock_guard lock(state_->mutex);
    state_->prepared.emplace_back(puzzle, cancel.load());
  }

 private:
  std::shared_ptr<PreparingState> state_;
};

TEST_F(HintServiceTest, ThinkingPreparesThePuzzlesTablesFirstAndOnce) {
  auto state = std::make_shared<PreparingState>();
  HintService service(std::make_unique<PreparingSearch>(state));
  bool thought = false;
  service.think(puzzle3Start(), [&](const HintResult&) { thought = true; });
  ASSERT_TRUE(state->preparing.tryAcquire(1, kFailAfterMs));
  state->letGo.release();
  ASSERT_TRUE(waitFor([&] { return thought; }));
  EXPECT_EQ(state->soFar(), (std::vector<std::pair<int, bool>>{{3, false}}));
  // Another position of the same puzzle: its tables are ready; another puzzle's are not.
  GamePosition moved = puzzle3Start();
  std::swap(moved.pieces[0], moved.pieces[1]);
  thought = false;
  service.think(moved, [&](const HintResult&) { thought = true; });
  ASSERT_TRUE(waitFor([&] { return thought; }));
  EXPECT_EQ(state->soFar().size(), 1u);
  service.prepare(5);
  ASSERT_TRUE(state->preparing.tryAcquire(1, kFailAfterMs));
  state->letGo.release();
  ASSERT_TRUE(waitFor([&] { return state->soFar().size() == 2; }));
  EXPECT_EQ(state->soFar().back(), (std::pair<int, bool>{5, false}));
}

TEST_F(HintServiceTest, AHintAskedWhileTheTablesAreBuiltStopsThem) {
  auto state = std::make_shared<PreparingState>();
  HintService service(std::make_unique<PreparingSearch>(state));
  service.think(puzzle3Start());
  ASSERT_TRUE(state->preparing.tryAcquire(1, kFailAfterMs));
  bool answered = false;
  service.solve(puzzle1Start(), [&](const HintResult&) { answered = true; });
  ASSERT_TRUE(waitFor([&] { return answered; }));
  EXPECT_EQ(state->soFar(), (std::vector<std::pair<int, bool>>{{3, true}}));
  // Stopped, so the next thought about the puzzle prepares it again.
  service.think(puzzle3Start());
  ASSERT_TRUE(state->preparing.tryAcquire(1, kFailAfterMs));
  state->letGo.release();
  ASSERT_TRUE(waitFor([&] { return state->soFar().size() == 2; }));
  EXPECT_EQ(state->soFar().back(), (std::pair<int, bool>{3, false}));
}

}  // namespace
