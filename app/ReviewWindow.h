// 振り返り: a game against the shortest. A summary line, then a row for each detour with
// what it cost and the shortest move there was to make; choosing a row asks the main window
// to show the position before it. The review runs on a thread of its own, so the window
// and the game answer meanwhile; a new review or the window's end cancels the one under way.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/SmallWindow.h"
#include "solver/GameReview.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace talvo::ui {

class ReviewWindow : public SmallWindow {
  Q_OBJECT

 public:
  explicit ReviewWindow(QWidget* mainWindow);
  ~ReviewWindow() override;

  // What the worker reviews: the line of positions (the start, then one a move) and the
  // engine of its puzzle, or why there is none (in English, said as it stands).
  struct Job {
    std::vector<talvo::solver::GamePosition> line;
    std::unique_ptr<talvo::solver::HintEngine> engine;
    std::string problem;
  };
  // `make` runs on the worker's thread (reading a file, building an engine take their time).
  void review(std::function<Job()> make);
  bool busy() const { return busy_; }
  // The last review's result, once it is in.
  const std::optional<talvo::solver::GameReview>& result() const { return result_; }

  QLabel* summary;
  QListWidget* detours;
  QPushButton* closeButton;

  // The words of a review's summary and of its detours' rows.
  static QString summaryText(const talvo::solver::GameReview& review);
  static QString detourText(const talvo::solver::ReviewDetour& detour);

 signals:
  // A detour's row chosen: the index into result()->detours.
  void detourChosen(int index);

 private:
  void reviewed(unsigned generation, const talvo::solver::GameReview& review);
  void stop();

  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  unsigned generation_ = 0;
  bool busy_ = false;
  std::optional<talvo::solver::GameReview> result_;
};

}  // namespace talvo::ui
