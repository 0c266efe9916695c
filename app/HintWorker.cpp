/*
 * Each call becomes one blocking run of the search, set up from the request's flags; prove and
 * countMovesToUndo signal the outcome under the caller's generation, while prepare signals
 * nothing.
 */
#include "app/HintWorker.h"

#include "solver/UsableCores.h"

namespace talvo::ui {

using talvo::solver::GamePosition;
using talvo::solver::HintLine;
using talvo::solver::HintOptions;
using talvo::solver::HintProgress;

HintWorker::HintWorker(std::unique_ptr<HintSearch> search)
    : search_(std::move(search)), threads_(talvo::solver::usableCores()) {}

HintWorker::~HintWorker() = default;

void HintWorker::prove(unsigned generation, const GamePosition& at, double seconds,
                       const std::shared_ptr<const Flags>& flags) {
  if (flags->cancel) return;
  HintOptions options;
  options.threads = threads_;
  // Both flags go in by address, not by value, so a change made on the service's thread can reach
  // a search already running; the shared pointer keeps them alive until solve returns.
  options.cancel = &flags->cancel;
  options.lowPriority = &flags->background;
  options.timeLimit = seconds;
  options.progress = [this, generation](const HintProgress& p) { emit progressed(generation, p); };
  options.lineFound = [this, generation](const HintLine& l) { emit lineFound(generation, l); };
  // Emitted even when cancel cut the search short, so the receiver must check the generation.
  emit proved(generation, search_->solve(at, options));
}

void HintWorker::prepare(int puzzle, const std::shared_ptr<const Flags>& flags) {
  if (flags->cancel) return;
  search_->prepare(puzzle, flags->cancel);
}

void HintWorker::countMovesToUndo(unsigned generation, const std::vector<GamePosition>& history,
                                  const std::shared_ptr<const Flags>& flags) {
  if (flags->cancel) return;
  HintOptions options;
  options.threads = threads_;
  options.cancel = &flags->cancel;
  emit counted(generation, search_->movesToUndo(history, options));
}

}  // namespace talvo::ui
