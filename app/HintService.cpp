#include "app/HintService.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace talvo::ui {

using talvo::solver::GamePosition;
using talvo::solver::HintEngine;
using talvo::solver::HintLine;
using talvo::solver::HintOptions;
using talvo::solver::HintOutcome;
using talvo::solver::HintProgress;
using talvo::solver::HintResult;

namespace {

// Runs f on the user-interface thread, after the events already queued.
template <class F>
void onUiThread(F f) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

// What a hint may take before it gives up: the window says so and the player plays on.
constexpr double HINT_TIME_LIMIT = 60;
// Proofs kept, for the positions the player goes back and forth between.
constexpr std::size_t PROOFS_KEPT = 8;

}  // namespace

// One proof (or count of moves to undo) on the worker thread, and what the user-interface
// thread wants of it. A request attached to a background proof replaces its callbacks; a
// result posted for an earlier request finds `request` changed and drops itself.
struct HintService::Job {
  std::optional<GamePosition> at;
  std::atomic<bool> cancel{false};
  std::atomic<bool> dropped{false};     // nothing of it is wanted any more
  std::atomic<bool> background{false};  // no hint waits for it: its threads run lower
  std::atomic<unsigned> request{0};
  bool delivered = false;  // the end was handed to the user-interface thread (that thread only)
  std::mutex mutex;
  // Under mutex.
  bool asked = false;  // a hint waits for it
  Done done;
  Progress progress;
  Line line;
  Done thought;
  std::optional<HintLine> best;
  bool finished = false;
};

HintService::HintService(std::unique_ptr<HintSearch> search) : search_(std::move(search)) {}

HintService::~HintService() {
  cancel();
  if (worker_.joinable()) worker_.join();
}

std::optional<HintResult> HintService::proven(const GamePosition& at) const {
  for (const HintResult& r : proven_)
    if (r.from == at) return r;
  return std::nullopt;
}

void HintService::keep(const HintResult& r) {
  if (r.outcome != HintOutcome::Solved && r.outcome != HintOutcome::Locked) return;
  proven_.push_front(r);
  if (proven_.size() > PROOFS_KEPT) proven_.pop_back();
}

void HintService::cancel() {
  if (job_) {
    job_->dropped = true;
    job_->cancel = true;
  }
  shared_->busy = false;
}

bool HintService::thinking() const {
  if (!job_ || job_->dropped || !job_->at) return false;
  std::lock_guard lock(job_->mutex);
  return !job_->asked && !job_->finished;
}

template <class Work>
void HintService::start(std::shared_ptr<Job> job, Work work) {
  cancel();
  // One search at a time: the one cancelled above checks its flag often and ends soon
  // (building a puzzle's engine the first time is the longest wait, a fraction of a second).
  if (worker_.joinable()) worker_.join();
  job_ = job;
  worker_ = std::thread([search = search_.get(), job = std::move(job), work = std::move(work)] {
    HintOptions options;
    options.cancel = &job->cancel;
    work(*search, options);
  });
}

void HintService::startProof(const GamePosition& at, std::shared_ptr<Job> job, double seconds) {
  job->at = at;
  start(job, [this, at, job, seconds, shared = shared_](HintSearch& search, HintOptions options) {
    options.timeLimit = seconds;
    options.lowPriority = &job->background;
    // Posts f for the request attached now, dropped when another has replaced it.
    auto post = [job](auto f) {
      const unsigned request = job->request;
      onUiThread([job, request, f = std::move(f)] {
        if (!job->dropped && job->request == request) f();
      });
    };
    options.progress = [job, post](const HintProgress& p) {
      std::lock_guard lock(job->mutex);
      if (job->progress) post([progress = job->progress, p] { progress(p); });
    };
    options.lineFound = [job, post](const HintLine& l) {
      std::lock_guard lock(job->mutex);
      job->best = l;
      if (job->line) post([line = job->line, l] { line(l); });
    };
    HintResult result = search.solve(at, options);
    std::lock_guard lock(job->mutex);
    job->finished = true;
    // The callbacks are read when the result arrives: a request attached meanwhile gets it.
    onUiThread([this, job, shared, result = std::move(result)] {
      if (job->dropped) return;
      job->delivered = true;
      keep(result);
      Done done, thought;
      {
        std::lock_guard lock(job->mutex);
        done = job->asked ? job->done : Done{};
        thought = job->thought;
      }
      if (done) {
        shared->busy = false;
        done(result);
      } else if (thought) {
        thought(result);
      }
    });
  });
}

void HintService::solve(const GamePosition& from, Done done, Progress progress, Line line) {
  shared_->busy = true;
  if (std::optional<HintResult> known = proven(from)) {
    cancel();
    shared_->busy = true;
    auto job = std::make_shared<Job>();
    job_ = job;
    onUiThread([job, shared = shared_, done = std::move(done), r = *known] {
      if (job->dropped) return;
      shared->busy = false;
      done(r);
    });
    return;
  }
  if (job_ && job_->at == from && !job_->dropped && !job_->delivered) {
    // The background proof of this very position: the request takes it over.
    std::lock_guard lock(job_->mutex);
    ++job_->request;
    job_->asked = true;
    job_->background = false;
    job_->done = std::move(done);
    job_->progress = std::move(progress);
    job_->line = std::move(line);
    if (job_->best && job_->line)
      onUiThread([job = job_, request = job_->request.load(), l = *job_->best, f = job_->line] {
        if (!job->dropped && job->request == request) f(l);
      });
    return;
  }
  auto job = std::make_shared<Job>();
  job->asked = true;
  job->done = std::move(done);
  job->progress = std::move(progress);
  job->line = std::move(line);
  startProof(from, std::move(job), HINT_TIME_LIMIT);
  shared_->busy = true;
}

void HintService::think(const GamePosition& at, Done thought) {
  if (!thinkingAllowed_ || shared_->busy) return;
  if (std::optional<HintResult> known = proven(at)) {
    cancel();
    auto job = std::make_shared<Job>();
    job_ = job;
    if (thought)
      onUiThread([job, thought = std::move(thought), r = *known] {
        if (!job->dropped) thought(r);
      });
    return;
  }
  if (job_ && job_->at == at && !job_->dropped && !job_->delivered) return;
  auto job = std::make_shared<Job>();
  job->thought = std::move(thought);
  job->background = true;
  startProof(at, std::move(job), BACKGROUND_SECONDS);
}

void HintService::setThinkingAllowed(bool allowed) {
  thinkingAllowed_ = allowed;
  if (!allowed && thinking()) {
    job_->dropped = true;
    job_->cancel = true;
  }
}

void HintService::movesToUndo(std::vector<GamePosition> history, std::function<void(int)> done) {
  if (history.empty()) return;
  auto job = std::make_shared<Job>();
  start(job, [job, shared = shared_, history = std::move(history), done = std::move(done)](
                 HintSearch& search, HintOptions options) {
    const int count = search.movesToUndo(history, options);
    onUiThread([job, shared, done, count] {
      if (job->dropped) return;
      shared->busy = false;
      done(count);
    });
  });
  shared_->busy = true;
}

}  // namespace talvo::ui
