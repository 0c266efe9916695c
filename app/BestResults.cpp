#include "app/BestResults.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QString>

#include "model/GameRules.h"

namespace talvo::ui {

using namespace talvo::model;

namespace {

// Another game holds the lock only while it writes its best; a lock left by a killed game
// goes stale after QLockFile's 30 s.
constexpr int kLockWaitMs = 3000;

constexpr int kShortest[] = {0, 80, 85, 77, 84, 79};

// The program's one settings file (the dialogs keep their folders there too), in the user's
// configuration folder; tests move the folder with QSettings::setPath.
QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }

QString key(int puzzle, bestresults::Help help) {
  return (help == bestresults::Help::None ? QStringLiteral("best/puzzle%1")
                                          : QStringLiteral("bestWithHelp/puzzle%1"))
      .arg(puzzle);
}

}  // namespace

int shortestSolution(int puzzle) { return isPuzzleNo(puzzle) ? kShortest[puzzle] : 0; }

namespace bestresults {

std::optional<int> best(int puzzle, Help help) {
  if (!isPuzzleNo(puzzle)) return std::nullopt;
  bool ok = false;
  const int moves = settings().value(key(puzzle, help)).toInt(&ok);
  // A hand-edited or broken entry counts as no result, and so does one below the proven
  // shortest, which no game can have played.
  if (!ok || moves < shortestSolution(puzzle)) return std::nullopt;
  return moves;
}

std::string settingsFile() { return settings().fileName().toStdString(); }

Offer offer(int puzzle, int moves, Help help) {
  if (!isPuzzleNo(puzzle) || moves < shortestSolution(puzzle)) return Offer::NotBetter;
  const QString file = settings().fileName();
  // QSettings locks "<file>.lock" only while it writes; this lock spans the read as well.
  QLockFile lock(file + QStringLiteral(".best-lock"));
  const bool locked = QDir().mkpath(QFileInfo(file).absolutePath()) && lock.tryLock(kLockWaitMs);
  // Settings made after the lock read what another game may have just written.
  const std::optional<int> before = best(puzzle, help);
  if (before && *before <= moves) return Offer::NotBetter;
  if (!locked) return Offer::NotStored;
  QSettings s = settings();
  s.setValue(key(puzzle, help), moves);
  s.sync();
  return s.status() == QSettings::NoError ? Offer::NewBest : Offer::NotStored;
}

}  // namespace bestresults

}  // namespace talvo::ui
