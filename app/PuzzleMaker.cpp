/*
 * Runs a puzzle search on a worker thread and brings its end back to the maker's own thread.
 * generate() and makePuzzleOfTheDay() each wrap a solver call as the search and a name as the
 * naming, and hand both to run(), which keeps the thread, the cancel flag and running_. The worker
 * changes no member itself: it posts lambdas to the maker, and these clear running_ and emit the
 * signals.
 */
#include "app/PuzzleMaker.h"

#include <QDateTime>
#include <QMetaObject>
#include <QString>

#include "solver/UsableCores.h"

using namespace talvo::solver;

namespace talvo::ui {

const std::array<Difficulty, 3>& difficulties() {
  // clang-format off
  static const std::array<Difficulty, 3> bands = {{
      {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "やさしい（79 手まで）"),   1, 79},
      {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "ふつう（80〜85 手）"),    80, 85},
      {QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "むずかしい（86 手以上）"), 86, 95},
  }};
  // clang-format on
  return bands;
}

PuzzleMaker::PuzzleMaker(QObject* parent) : QObject(parent) {}

// The flag is raised before the wait, so that join() need not sit out a whole search. A
// std::thread destroyed while still joinable would end the program.
PuzzleMaker::~PuzzleMaker() {
  cancel();
  join();
}

void PuzzleMaker::join() {
  if (thread_.joinable()) thread_.join();
}

// Only asks: running_ stays true until the worker's queued end arrives. cancel_ is null before the
// first run().
void PuzzleMaker::cancel() {
  if (cancel_) *cancel_ = true;
}

bool PuzzleMaker::run(Search search, Naming name) {
  if (running_) return false;
  join();  // the last search's thread, ended already
  running_ = true;
  // A fresh flag for each search, since the last one may still be true; the worker holds a share
  // of its own.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, search = std::move(search), name = std::move(name), cancel = cancel_] {
    std::optional<GeneratedPuzzle> puzzle;
    QString why;
    try {
      puzzle = search(cancel.get(), [this](const GeneratorProgress& p) {
        QMetaObject::invokeMethod(
            this, [this, n = p.candidates] { emit progressed(n); }, Qt::QueuedConnection);
      });
    } catch (const std::exception& e) {
      why = QString::fromUtf8(e.what());
    }
    // Read once, so that the test and the signal agree: a puzzle found after a cancel is dropped
    // and reported as cancelled.
    const bool cancelled = *cancel;
    if (puzzle && !cancelled) {
      const records::PuzzleDescription description = puzzle->description(name(*puzzle));
      QMetaObject::invokeMethod(
          this,
          [this, description] {
            // Cleared before the signal, so that a slot may start the next search at once.
            running_ = false;
            emit found(description);
          },
          Qt::QueuedConnection);
      return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, cancelled, why] {
          running_ = false;
          emit failed(cancelled, why);
        },
        Qt::QueuedConnection);
  });
  return true;
}

bool PuzzleMaker::generate(std::uint64_t seed, GeneratorOptions options) {
  return run(
      [seed, options](const std::atomic<bool>* cancel,
                      std::function<void(const GeneratorProgress&)> progress) {
        GeneratorOptions o = options;
        o.cancel = cancel;
        o.progress = std::move(progress);
        PuzzleGenerator generator(seed, std::move(o));
        std::optional<GeneratedPuzzle> puzzle = generator.next();
        // These two outcomes become exceptions, which run() catches and passes on as `why`; after
        // another end without a puzzle `why` stays empty.
        if (!puzzle && generator.outcome() == GeneratorOutcome::Failed)
          throw std::runtime_error(generator.failure());
        if (!puzzle && generator.outcome() == GeneratorOutcome::OutOfMemory)
          throw std::runtime_error("out of memory");
        return puzzle;
      },
      [](const GeneratedPuzzle&) {
        // Named by the time it was made: every generated puzzle has a name of its own.
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
      });
}

bool PuzzleMaker::makePuzzleOfTheDay(int year, int month, int day) {
  return run(
      [year, month, day](const std::atomic<bool>* cancel,
                         std::function<void(const GeneratorProgress&)> progress) {
        GeneratorOptions o;
        o.threads = usableCores();
        o.cancel = cancel;
        o.progress = std::move(progress);
        return puzzleOfTheDay(year, month, day, std::move(o));
      },
      [year, month, day](const GeneratedPuzzle&) { return dailyName(year, month, day); });
}

}  // namespace talvo::ui
