// Runs the hint search off the user-interface thread: one proof at a time, the newest
// wins. Results and progress come back on the user-interface thread through the toolkit's
// event queue, so the window stays responsive while a proof takes its time.
//
// Between requests it thinks: the position on the board is proved in the background, so
// that a hint asked after a pause is there at once; a request for that position takes the
// proof under way over, and a move or a request elsewhere ends it at once. To spare a
// laptop's battery it thinks only while the window is active (setThinkingAllowed), and
// for at most BACKGROUND_SECONDS on one position; what it proved is kept for the last
// few positions.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/HintSearch.h"
#include "solver/Hint.h"

namespace talvo::ui {

class HintService {
 public:
  // The most one position is thought about in the background, in seconds.
  static constexpr double BACKGROUND_SECONDS = 30;

  // `search` is what runs off the user-interface thread.
  explicit HintService(std::unique_ptr<HintSearch> search = engineSearch());
  ~HintService();
  HintService(const HintService&) = delete;
  HintService& operator=(const HintService&) = delete;

  using Done = std::function<void(const talvo::solver::HintResult&)>;
  using Progress = std::function<void(const talvo::solver::HintProgress&)>;
  using Line = std::function<void(const talvo::solver::HintLine&)>;
  // A proof from `from`: `line` gets the first answer and every shorter line found before
  // the proof ends, `done` the proof; both on the user-interface thread, unless the request
  // is cancelled or replaced first. A proof of this position already made or under way in
  // the background is used.
  void solve(const talvo::solver::GamePosition& from, Done done, Progress progress = {}, Line line = {});
  // Proves `at` in the background when thinking is allowed and nothing is asked; `thought`
  // gets the result on the user-interface thread. Ends a proof of any other position.
  void think(const talvo::solver::GamePosition& at, Done thought = {});
  // Off: the background proof ends at once and no other starts until it is on again.
  void setThinkingAllowed(bool allowed);
  bool thinkingAllowed() const { return thinkingAllowed_; }
  // A background proof is under way.
  bool thinking() const;
  // How many moves to undo along `history` (start to now, one move apart) to reach a
  // solvable position; -1 when it cannot be decided. `done` gets the count.
  void movesToUndo(std::vector<talvo::solver::GamePosition> history, std::function<void(int)> done);
  // Drops the request under way and the background proof; their results never arrive.
  void cancel();
  bool busy() const { return shared_->busy; }

 private:
  struct Job;
  template <class Work>
  void start(std::shared_ptr<Job> job, Work work);
  void startProof(const talvo::solver::GamePosition& at, std::shared_ptr<Job> job, double seconds);
  std::optional<talvo::solver::HintResult> proven(const talvo::solver::GamePosition& at) const;
  void keep(const talvo::solver::HintResult& r);

  std::unique_ptr<HintSearch> search_;
  std::shared_ptr<Job> job_;  // the proof under way or last made
  bool thinkingAllowed_ = true;
  std::deque<talvo::solver::HintResult> proven_;  // the last few proofs, newest first
  // What the queued results check when they arrive; it outlives this service, so a result
  // queued before the service went away finds it and drops itself.
  struct Shared {
    std::atomic<bool> busy{false};
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
};

}  // namespace talvo::ui
