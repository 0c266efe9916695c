#include "HintService.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Runs f on the user-interface thread, after the events already queued.
template <class F>
void onUiThread(F f) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

// What a hint may take before it gives up: the window says so and the player plays on.
constexpr double HINT_TIME_LIMIT = 60;

}  // namespace

HintService::HintService() = default;

HintService::~HintService() {
  cancel();
  if (worker_.joinable()) worker_.join();
}

const talvo::solver::HintEngine& HintService::engine(int puzzle) {
  std::lock_guard lock(enginesMutex_);
  auto& e = engines_[puzzle];
  if (!e) e = std::make_unique<talvo::solver::HintEngine>(puzzle);
  return *e;
}

void HintService::cancel() {
  ++shared_->generation;
  if (cancel_) cancel_->store(true);
  cancel_.reset();
  shared_->busy = false;
}

template <class Work>
void HintService::start(int puzzle, Work work) {
  cancel();
  // One search at a time: the one cancelled above checks its flag often and ends soon
  // (building a puzzle's engine the first time is the longest wait, a fraction of a second).
  if (worker_.joinable()) worker_.join();
  auto flag = std::make_shared<std::atomic<bool>>(false);
  cancel_ = flag;
  shared_->busy = true;
  const unsigned generation = shared_->generation;
  worker_ = std::thread([this, puzzle, flag, generation, shared = shared_, work = std::move(work)] {
    talvo::solver::HintOptions options;
    options.cancel = flag.get();
    options.timeLimit = HINT_TIME_LIMIT;
    auto current = [flag, generation, shared] { return !*flag && shared->generation == generation; };
    work(engine(puzzle), options, current, shared);
  });
}

void HintService::solve(const talvo::solver::GamePosition& from, Done done, Progress progress) {
  start(from.puzzle, [from, done = std::move(done), progress = std::move(progress)](
                         const talvo::solver::HintEngine& e, talvo::solver::HintOptions options, auto current, auto shared) {
    if (progress)
      options.progress = [current, progress](const talvo::solver::HintProgress& p) {
        if (current()) onUiThread([current, progress, p] { if (current()) progress(p); });
      };
    talvo::solver::HintResult result = e.solve(from, options);
    if (!current()) return;
    onUiThread([current, shared, done, result = std::move(result)] {
      if (!current()) return;
      shared->busy = false;
      done(result);
    });
  });
}

void HintService::movesToUndo(std::vector<talvo::solver::GamePosition> history, std::function<void(int)> done) {
  if (history.empty()) return;
  const int puzzle = history.front().puzzle;
  start(puzzle, [history = std::move(history), done = std::move(done)](
                    const talvo::solver::HintEngine& e, talvo::solver::HintOptions options, auto current, auto shared) {
    const int count = e.movesToUndo(history, options);
    if (!current()) return;
    onUiThread([current, shared, done, count] {
      if (!current()) return;
      shared->busy = false;
      done(count);
    });
  });
}
