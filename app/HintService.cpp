/*
 * Passes proofs, undo counts and table building to a HintWorker on its own thread, and brings the
 * answers back to callbacks on the service's thread. One request is current at a time; a new one
 * raises the stop flag of the old and takes a new number, and answers with another number are
 * ignored. solve is the player's request and sets busy_, which keeps think from starting
 * background proofs. Finished proofs are kept, so a position seen again is answered without a
 * search.
 */
#include "app/HintService.h"

#include <QMetaObject>
#include <algorithm>

namespace talvo::ui {

using talvo::solver::GamePosition;
using talvo::solver::HintLine;
using talvo::solver::HintOutcome;
using talvo::solver::HintProgress;
using talvo::solver::HintResult;

namespace {

// What a hint may take before it gives up: the window says so and the player plays on.
constexpr double HINT_TIME_LIMIT = 60;
// Proofs kept, for the positions the player goes back and forth between.
constexpr std::size_t PROOFS_KEPT = 8;

}  // namespace

HintService::HintService(std::unique_ptr<HintSearch> search)
    : worker_(std::make_unique<HintWorker>(std::move(search))) {
  thread_.setObjectName(QStringLiteral("hints"));
  worker_->moveToThread(&thread_);
  // Queued, so the slots run on the service's thread; request_ and proven_ are then touched by
  // that thread alone and need no lock.
  connect(worker_.get(), &HintWorker::progressed, this, &HintService::progressed, Qt::QueuedConnection);
  connect(worker_.get(), &HintWorker::lineFound, this, &HintService::lineFound, Qt::QueuedConnection);
  connect(worker_.get(), &HintWorker::proved, this, &HintService::proved, Qt::QueuedConnection);
  connect(worker_.get(), &HintWorker::counted, this, &HintService::counted, Qt::QueuedConnection);
  thread_.start();
}

HintService::~HintService() {
  // The search under way stops soon; the requests queued behind it were dropped and are skipped.
  drop();
  thread_.quit();
  // The worker is destroyed after this body, so its thread must have ended by then.
  thread_.wait();
}

std::optional<HintResult> HintService::proven(const GamePosition& at) const {
  for (const HintResult& r : proven_)
    if (r.from == at) return r;
  return std::nullopt;
}

// Only conclusive outcomes are kept; a search that was stopped or ran out of time may be tried
// again. The newest stands first, and a ninth proof pushes out the oldest.
void HintService::keep(const HintResult& r) {
  if (r.outcome != HintOutcome::Solved && r.outcome != HintOutcome::Locked) return;
  proven_.push_front(r);
  if (proven_.size() > PROOFS_KEPT) proven_.pop_back();
}

// Raising the flag only asks the search to end; an answer it has already queued is turned away by
// the generation check in the slots.
void HintService::drop() {
  if (request_.flags) request_.flags->stop();
  request_ = Request{};
}

void HintService::renew() {
  drop();
  // lastId_ lives outside the request and is not reset by drop, so a number does not come back
  // with a later request.
  request_.id = ++lastId_;
}

template <class F>
void HintService::later(F f) {
  // Queued to this object: it goes with the service, never after it.
  QMetaObject::invokeMethod(
      this,
      [this, id = request_.id, f = std::move(f)] {
        // The number is taken when the call is queued and compared when it runs: a cancel or a new
        // request in between drops the callback.
        if (request_.id == id) f();
      },
      Qt::QueuedConnection);
}

void HintService::sendProof(const GamePosition& at, double seconds, bool background) {
  auto flags = std::make_shared<HintWorker::Flags>();
  flags->background = background;
  request_.flags = flags;
  // id names the request, generation the search that serves it. They start equal but part when
  // solve takes over a background proof: id may go from 5 to 6 while the answers still arrive
  // under 5.
  request_.generation = request_.id;
  request_.at = at;
  QMetaObject::invokeMethod(
      worker_.get(),
      [worker = worker_.get(), generation = request_.generation, at, seconds,
       flags = std::shared_ptr<const HintWorker::Flags>(flags)] {
        worker->prove(generation, at, seconds, flags);
      },
      Qt::QueuedConnection);
}

void HintService::progressed(unsigned generation, const HintProgress& progress) {
  if (generation != request_.generation || request_.ended || !request_.progress) return;
  // Called through a copy, because the callback may start or cancel a request and so replace the
  // function being run.
  const Progress f = request_.progress;
  f(progress);
}

void HintService::lineFound(unsigned generation, const HintLine& line) {
  if (generation != request_.generation || request_.ended) return;
  // Kept even when nobody listens, so that a solve taking over this proof can be given the line at
  // once.
  request_.best = line;
  request_.bestTold = static_cast<bool>(request_.line);
  if (!request_.line) return;
  const Line f = request_.line;
  f(line);
}

void HintService::proved(unsigned generation, const HintResult& result) {
  if (generation != request_.generation || request_.ended) return;
  request_.ended = true;
  keep(result);
  // Copies: what they run may make the next request.
  if (request_.asked) {
    const Done done = request_.done;
    // Cleared before the callback, which may then call think or solve itself.
    busy_ = false;
    if (done) done(result);
  } else if (request_.thought) {
    const Done thought = request_.thought;
    thought(result);
  }
}

void HintService::counted(unsigned generation, int movesToUndo) {
  if (generation != request_.generation || request_.ended) return;
  request_.ended = true;
  busy_ = false;
  const std::function<void(int)> done = request_.counted;
  if (done) done(movesToUndo);
}

// The callbacks of the dropped request are not called; the caller gets no final answer.
void HintService::cancel() {
  drop();
  busy_ = false;
}

bool HintService::thinking() const {
  // True for an unfinished proof nobody has asked for. An undo count has no position in at, so it
  // does not pass for one.
  return request_.generation != 0 && request_.at && !request_.asked && !request_.ended;
}

void HintService::prepare(int puzzle) {
  // Each puzzle is queued once, unless solve has interrupted it and taken it off this list.
  if (std::find(prepared_.begin(), prepared_.end(), puzzle) != prepared_.end()) return;
  prepared_.push_back(puzzle);
  preparing_ = puzzle;
  preparingFlags_ = std::make_shared<HintWorker::Flags>();
  // Set by the worker's thread when prepare returns, finished or stopped, so solve can tell
  // whether there is still something to interrupt.
  preparingOver_ = std::make_shared<std::atomic<bool>>(false);
  QMetaObject::invokeMethod(
      worker_.get(),
      [worker = worker_.get(), puzzle, flags = std::shared_ptr<const HintWorker::Flags>(preparingFlags_),
       over = preparingOver_] {
        worker->prepare(puzzle, flags);
        *over = true;
      },
      Qt::QueuedConnection);
}

// Three ways to an answer: a kept proof, the proof of the same position already running, or a new
// search. The first is queued as well, so done does not run before solve has returned.
void HintService::solve(const GamePosition& from, Done done, Progress progress, Line line) {
  busy_ = true;
  if (preparingFlags_ && !*preparingOver_ && !preparingFlags_->cancel) {
    // A hint waits: not behind the tables; its proof builds those it needs.
    preparingFlags_->stop();
    // Off the list again, so that a later think has the interrupted tables built after all.
    prepared_.erase(std::remove(prepared_.begin(), prepared_.end(), preparing_), prepared_.end());
  }
  if (std::optional<HintResult> known = proven(from)) {
    renew();
    later([this, done = std::move(done), r = *known] {
      busy_ = false;
      done(r);
    });
    return;
  }
  if (request_.generation != 0 && request_.at == from && !request_.ended) {
    // The proof of this very position under way: the request takes it over, and its
    // threads run at the normal priority again.
    request_.id = ++lastId_;
    request_.asked = true;
    request_.flags->background = false;
    request_.done = std::move(done);
    request_.progress = std::move(progress);
    request_.line = std::move(line);
    // The new listener has heard nothing yet. If a newer line arrives before the queued call
    // below, lineFound delivers it and sets this flag, and the queued call then stays silent.
    request_.bestTold = false;
    if (request_.best && request_.line)
      later([this] {
        if (request_.bestTold || request_.ended) return;
        request_.bestTold = true;
        const Line f = request_.line;
        f(*request_.best);
      });
    return;
  }
  renew();
  request_.asked = true;
  request_.done = std::move(done);
  request_.progress = std::move(progress);
  request_.line = std::move(line);
  sendProof(from, HINT_TIME_LIMIT, false);
}

void HintService::think(const GamePosition& at, Done thought) {
  // A background proof gives way to a request of the player: starting one here would drop that
  // request.
  if (!thinkingAllowed_ || busy_) return;
  if (std::optional<HintResult> known = proven(at)) {
    renew();
    if (thought) later([thought = std::move(thought), r = *known] { thought(r); });
    return;
  }
  // The proof under way goes on with the callback it was started with.
  if (request_.generation != 0 && request_.at == at && !request_.ended) return;
  // Queued ahead of the proof, so the worker comes to the tables first.
  prepare(at.puzzle);
  renew();
  request_.thought = std::move(thought);
  sendProof(at, BACKGROUND_SECONDS, true);
}

void HintService::setThinkingAllowed(bool allowed) {
  thinkingAllowed_ = allowed;
  // Only a background proof is dropped; a hint the player has asked for runs on.
  if (!allowed && thinking()) drop();
}

void HintService::movesToUndo(std::vector<GamePosition> history, std::function<void(int)> done) {
  // Returns without calling done, and leaves the current request alone.
  if (history.empty()) return;
  renew();
  // Set after renew and cleared by counted or cancel; until then think does nothing.
  busy_ = true;
  auto flags = std::make_shared<HintWorker::Flags>();
  request_.flags = flags;
  request_.generation = request_.id;
  request_.counted = std::move(done);
  QMetaObject::invokeMethod(
      worker_.get(),
      [worker = worker_.get(), generation = request_.generation, history = std::move(history),
       flags = std::shared_ptr<const HintWorker::Flags>(flags)] {
        worker->countMovesToUndo(generation, history, flags);
      },
      Qt::QueuedConnection);
}

}  // namespace talvo::ui
