// Runs the hint search off the user-interface thread: one request at a time, the newest
// wins. Results and progress come back on the user-interface thread through the toolkit's
// event queue, so the window stays responsive while a proof takes its time.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/Hint.h"

class HintService {
 public:
  HintService();
  ~HintService();
  HintService(const HintService&) = delete;
  HintService& operator=(const HintService&) = delete;

  using Done = std::function<void(const talvo::solver::HintResult&)>;
  using Progress = std::function<void(const talvo::solver::HintProgress&)>;
  // Starts a proof from `from` (cancelling one under way); `done` runs once, on the
  // user-interface thread, unless the request is cancelled or replaced first.
  void solve(const talvo::solver::GamePosition& from, Done done, Progress progress = {});
  // How many moves to undo along `history` (start to now, one move apart) to reach a
  // solvable position; -1 when it cannot be decided. `done` gets the count.
  void movesToUndo(std::vector<talvo::solver::GamePosition> history, std::function<void(int)> done);
  // Drops the request under way; its result never arrives.
  void cancel();
  bool busy() const { return shared_->busy; }

 private:
  template <class Work>
  void start(int puzzle, Work work);
  const talvo::solver::HintEngine& engine(int puzzle);

  std::mutex enginesMutex_;
  std::map<int, std::unique_ptr<talvo::solver::HintEngine>> engines_;  // built on first use per puzzle
  std::shared_ptr<std::atomic<bool>> cancel_;
  // What the queued results check when they arrive; it outlives this service, so a result
  // queued before the service went away finds it and drops itself.
  struct Shared {
    std::atomic<unsigned> generation{0};
    std::atomic<bool> busy{false};
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
};
