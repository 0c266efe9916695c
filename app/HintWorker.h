// The hint service's side on its own thread: runs the searches one at a time, in the order
// they were asked, and tells what they find through its signals, each carrying the
// generation of the request it serves.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

#include "app/HintSearch.h"
#include "solver/Hint.h"

namespace talvo::ui {

class HintWorker : public QObject {
  Q_OBJECT

 public:
  // What the service says to a search under way, from its own thread.
  struct Flags {
    std::atomic<bool> cancel{false};
    std::atomic<bool> background{false};  // no hint waits for it: its threads run lower
    // The search stops as soon as it looks; one waiting on the flag wakes at once.
    void stop() {
      cancel = true;
      cancel.notify_all();
    }
  };

  explicit HintWorker(std::unique_ptr<HintSearch> search);
  ~HintWorker() override;

  // On the worker's thread. A request cancelled before its turn is skipped and tells nothing.
  void prove(unsigned generation, const talvo::solver::GamePosition& at, double seconds,
             const std::shared_ptr<const Flags>& flags);
  void prepare(int puzzle, const std::shared_ptr<const Flags>& flags);
  void countMovesToUndo(unsigned generation, const std::vector<talvo::solver::GamePosition>& history,
                        const std::shared_ptr<const Flags>& flags);

 signals:
  void progressed(unsigned generation, const talvo::solver::HintProgress& progress);
  void lineFound(unsigned generation, const talvo::solver::HintLine& line);
  void proved(unsigned generation, const talvo::solver::HintResult& result);
  void counted(unsigned generation, int movesToUndo);

 private:
  std::unique_ptr<HintSearch> search_;
  // One search thread per core the game may use (its affinity and its cgroup's quota).
  const int threads_;
};

}  // namespace talvo::ui
