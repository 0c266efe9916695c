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
//
// The searches run on a worker of their own thread (HintWorker). A request never waits for
// the search under way: it raises that search's cancel flag and queues itself behind it;
// whatever comes back carries the generation of the request it was for, and only the
// current one's is taken.
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/HintSearch.h"
#include "app/HintWorker.h"
#include "solver/Hint.h"

namespace talvo::ui {

class HintService : public QObject {
  Q_OBJECT

 public:
  // The most one position is thought about in the background, in seconds.
  static constexpr double BACKGROUND_SECONDS = 30;

  // `search` is what runs off the user-interface thread.
  explicit HintService(std::unique_ptr<HintSearch> search = engineSearch());
  // Ends the search under way, then waits for its thread to end.
  ~HintService() override;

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
  // Makes the puzzle's tables ready on the worker's thread (read from the cache folder, or
  // built and kept there), once per puzzle; think() does it first for its puzzle. A hint
  // asked meanwhile stops it (its proof builds what it needs), and a later call does it again.
  void prepare(int puzzle);
  // Off: the background proof ends at once and no other starts until it is on again.
  void setThinkingAllowed(bool allowed);
  // A background proof is under way.
  bool thinking() const;
  // How many moves to undo along `history` (start to now, one move apart) to reach a
  // solvable position; -1 when it cannot be decided. `done` gets the count.
  void movesToUndo(std::vector<talvo::solver::GamePosition> history, std::function<void(int)> done);
  // Drops the request under way and the background proof; their results never arrive.
  void cancel();
  bool busy() const { return busy_; }

 private:
  // The request whose answers are wanted. `generation` names the worker's search it takes
  // answers from (a hint that takes a background proof over keeps it); `id` the calls this
  // service queued to itself for it. 0: none.
  struct Request {
    unsigned id = 0;
    unsigned generation = 0;
    std::shared_ptr<HintWorker::Flags> flags;
    std::optional<talvo::solver::GamePosition> at;  // a proof's position
    bool asked = false;                             // a hint waits for it, else it is thinking
    bool ended = false;                             // its end came back
    Done done;
    Progress progress;
    Line line;
    Done thought;
    std::function<void(int)> counted;
    std::optional<talvo::solver::HintLine> best;  // the shortest line found so far
    bool bestTold = false;                        // `line` has had it
  };
  // Ends the request under way (its search is told to stop) and begins a new one.
  void renew();
  void drop();
  void sendProof(const talvo::solver::GamePosition& at, double seconds, bool background);
  // Runs f on this thread after the events already queued, unless the request has changed.
  template <class F>
  void later(F f);

  void progressed(unsigned generation, const talvo::solver::HintProgress& progress);
  void lineFound(unsigned generation, const talvo::solver::HintLine& line);
  void proved(unsigned generation, const talvo::solver::HintResult& result);
  void counted(unsigned generation, int movesToUndo);

  std::optional<talvo::solver::HintResult> proven(const talvo::solver::GamePosition& at) const;
  void keep(const talvo::solver::HintResult& r);

  Request request_;
  unsigned lastId_ = 0;
  bool busy_ = false;
  bool thinkingAllowed_ = true;
  std::deque<talvo::solver::HintResult> proven_;
  std::vector<int> prepared_;  // puzzles whose tables were made ready, or are under way
  int preparing_ = 0;          // the puzzle whose preparation preparingFlags_ stops
  std::shared_ptr<HintWorker::Flags> preparingFlags_;
  std::shared_ptr<std::atomic<bool>>
      preparingOver_;  // raised by the worker  // the last few proofs, newest first
  QThread thread_;
  std::unique_ptr<HintWorker> worker_;  // lives on thread_
};

}  // namespace talvo::ui
