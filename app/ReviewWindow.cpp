/*
 * Reviews a finished or unfinished game on a worker thread and shows the result as a summary and a
 * list of detours. review() stops the worker before it, clears the window and starts a new one,
 * which makes the job, prepares the engine and posts the result. reviewed() takes that result on
 * the window's thread, if it belongs to the latest review. Clicks on rows are then answered from
 * result_.
 */
#include "app/ReviewWindow.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QStandardPaths>

#include "app/MoveFeedback.h"
#include "app/WindowDefinition.h"
#include "solver/UsableCores.h"

namespace talvo::ui {

using talvo::solver::GameReview;
using talvo::solver::ReviewDetour;
using talvo::solver::ReviewOutcome;

// The cancel flag exists from the start because stop() uses it without a null test, also when the
// window ends before a first review.
ReviewWindow::ReviewWindow(QWidget* mainWindow)
    : SmallWindow(mainWindow, "ReviewWindow", tr("振り返り"), 12),
      cancel_(std::make_shared<std::atomic<bool>>()) {
  setClientSize(440, 320);
  summary = new QLabel(client());
  summary->setObjectName(QStringLiteral("ReviewSummary"));
  summary->setWordWrap(true);
  summary->setTextFormat(Qt::PlainText);
  summary->setGeometry(8, 8, 424, 40);
  detours = new QListWidget(client());
  detours->setObjectName(QStringLiteral("ReviewDetours"));
  detours->setAccessibleName(tr("寄り道"));
  detours->setGeometry(8, 52, 424, 226);
  //                             name      left top  w   h   caption
  closeButton = makeButton(client(), "Button1", 182, 286, 75, 25, tr("閉じる"));
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  // Clearing the list can report row -1, and no result is held while a review runs; neither may
  // reach the main window. A row number serves as the index because reviewed() adds one row for
  // each detour, in order.
  connect(detours, &QListWidget::currentRowChanged, this, [this](int row) {
    if (result_ && row >= 0 && row < static_cast<int>(result_->detours.size())) emit detourChosen(row);
  });
  controlsMade();
}

ReviewWindow::~ReviewWindow() { stop(); }

// Blocks the caller until the worker has ended; with no worker it only sets the flag.
void ReviewWindow::stop() {
  cancel_->store(true);
  if (worker_.joinable()) worker_.join();
}

void ReviewWindow::review(std::function<Job()> make) {
  stop();
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  // A result already queued when its worker was stopped still arrives. If review 2 starts while
  // the result of review 1 waits, reviewed() sees 1 against 2 and drops it.
  const unsigned generation = ++generation_;
  busy_ = true;
  result_.reset();
  detours->clear();
  summary->setText(tr("振り返っています…"));
  // The puzzles' tables are read from the cache folder the hints keep them in.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  const std::string folder = cache.isEmpty()
                                 ? std::string()
                                 : QFile::encodeName(cache + QStringLiteral("/talvo-puzzle")).toStdString();
  // The worker gets copies of all it needs and uses `this` only as the target of the posted call,
  // so it shares no member with the window's thread.
  worker_ = std::thread([this, generation, make = std::move(make), cancel = cancel_, folder] {
    GameReview r;
    try {
      Job job = make();
      // The job's own reason goes first; the fixed text serves when it gives none.
      if (!job.engine || job.line.empty()) {
        r.message = job.problem.empty() ? "no game to review" : job.problem;
      } else {
        job.engine->prepare(folder, cancel.get());
        talvo::solver::HintOptions options;
        options.threads = talvo::solver::usableCores();
        options.cancel = cancel.get();
        r = talvo::solver::reviewGame(*job.engine, job.line, options);
      }
    } catch (const std::exception& e) {
      r = GameReview{};
      r.message = e.what();
    }
    // A cancelled worker posts nothing: the window is ending, or a newer review will report
    // instead.
    if (cancel->load()) return;
    QMetaObject::invokeMethod(
        this, [this, generation, r] { reviewed(generation, r); }, Qt::QueuedConnection);
  });
}

void ReviewWindow::reviewed(unsigned generation, const GameReview& review) {
  if (generation != generation_) return;
  busy_ = false;
  // Posting was the worker's last step, so this wait is short.
  if (worker_.joinable()) worker_.join();
  result_ = review;
  summary->setText(summaryText(review));
  detours->clear();
  for (const ReviewDetour& d : review.detours) detours->addItem(detourText(d));
}

// distances.front() belongs to the start and distances.back() to the position reached, so a solved
// or unfinished review must have at least one. With 90 moves, a front of 84 and over 6 it says 90
// 手、最短 84 手、+6.
QString ReviewWindow::summaryText(const GameReview& r) {
  const int moves = r.moves();
  switch (r.outcome) {
    case ReviewOutcome::Solved:
      return tr("%n 手、最短 %1 手、+%2", nullptr, moves).arg(r.distances.front()).arg(r.over);
    case ReviewOutcome::Unfinished:
      return tr("%n 手、未完成、ゴールまであと %1 手", nullptr, moves).arg(r.distances.back());
    case ReviewOutcome::Locked:
      return tr("%n 手、未完成、%1 手目で詰み", nullptr, moves).arg(r.lockedAfter);
    case ReviewOutcome::OutOfMemory:
      return tr("振り返りができませんでした（メモリ不足）");
    case ReviewOutcome::Cancelled:
    case ReviewOutcome::Failed:
      break;
  }
  return tr("振り返りができませんでした（%1）").arg(QString::fromStdString(r.message));
}

// A detour from move 12 to 15 that cost 4 reads 12–15 手目: +4; one of a single move names that move
// alone. A locked one has no cost to show, and the shortest move is added only where there is one.
QString ReviewWindow::detourText(const ReviewDetour& d) {
  const QString moves =
      d.first == d.last ? tr("%1 手目").arg(d.first) : tr("%1–%2 手目").arg(d.first).arg(d.last);
  QString text = d.locked ? tr("%1: 詰み").arg(moves) : tr("%1: +%2").arg(moves).arg(d.cost);
  if (d.shortest)
    text += tr("（最短は %1 を%2）").arg(pieceWords(d.shortest->before), moveWords(d.shortest->kind));
  return text;
}

}  // namespace talvo::ui
