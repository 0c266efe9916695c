// New puzzles found off the user-interface thread: the generator, and the puzzle of the
// day, run on a thread of their own; what they find comes back as a queued signal, so that
// the event loop never waits for a proof.
#pragma once

#include <QObject>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "records/PuzzleFile.h"
#include "solver/PuzzleGenerator.h"

namespace talvo::ui {

// The choice of difficulty by the shortest solution's length. Random starts need 72 to 95
// moves (most 78 to 89), so the bands split that range in about three equal shares.
struct Difficulty {
  const char* caption;  // translated in the context "talvo::ui::MainWindow"
  int minMoves;
  int maxMoves;  // also the proofs' work limit
};
const std::array<Difficulty, 3>& difficulties();

class PuzzleMaker : public QObject {
  Q_OBJECT

 public:
  explicit PuzzleMaker(QObject* parent = nullptr);
  // Cancels a search under way and waits for its thread.
  ~PuzzleMaker() override;

  // The first puzzle of the seed's sequence the options allow, searched on the maker's
  // thread; one search at a time (false while one runs).
  bool generate(std::uint64_t seed, talvo::solver::GeneratorOptions options);
  // The day's puzzle, the same way.
  bool makePuzzleOfTheDay(int year, int month, int day);
  // The search under way stops soon; it then ends without a puzzle.
  void cancel();
  bool running() const { return running_; }

 signals:
  // Starts judged so far.
  void progressed(long long candidates);
  // The search's end: the puzzle, or none (cancelled, or nothing found: `why`, in English).
  void found(const talvo::records::PuzzleDescription& puzzle);
  void failed(bool cancelled, const QString& why);

 private:
  // What a search is given: its cancel flag and where it tells its progress.
  using Search = std::function<std::optional<talvo::solver::GeneratedPuzzle>(
      const std::atomic<bool>* cancel,
      std::function<void(const talvo::solver::GeneratorProgress&)> progress)>;
  using Naming = std::function<std::string(const talvo::solver::GeneratedPuzzle&)>;
  bool run(Search search, Naming name);
  void join();

  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  bool running_ = false;
};

}  // namespace talvo::ui
