#include "app/BestResults.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QString>
#include <algorithm>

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

QString key(const QString& puzzle, bestresults::Help help) {
  return (help == bestresults::Help::None ? QStringLiteral("best/") : QStringLiteral("bestWithHelp/")) +
         puzzle;
}

QString builtInKey(int puzzle) { return QStringLiteral("puzzle%1").arg(puzzle); }
// Beside the five's: "own-" cannot begin a built-in puzzle's key.
QString ownKey(const std::string& key) { return QStringLiteral("own-") + QString::fromStdString(key); }

std::optional<int> storedBest(const QString& puzzle, int shortest, bestresults::Help help) {
  bool ok = false;
  const int moves = settings().value(key(puzzle, help)).toInt(&ok);
  // A hand-edited or broken entry counts as no result, and so does one below the proven
  // shortest, which no game can have played.
  if (!ok || moves < std::max(shortest, 1)) return std::nullopt;
  return moves;
}

bestresults::Offer offerBest(const QString& puzzle, int shortest, int moves, bestresults::Help help) {
  using bestresults::Offer;
  if (moves < std::max(shortest, 1)) return Offer::NotBetter;
  const QString file = settings().fileName();
  // QSettings locks "<file>.lock" only while it writes; this lock spans the read as well.
  QLockFile lock(file + QStringLiteral(".best-lock"));
  const bool locked = QDir().mkpath(QFileInfo(file).absolutePath()) && lock.tryLock(kLockWaitMs);
  // Settings made after the lock read what another game may have just written.
  const std::optional<int> before = storedBest(puzzle, shortest, help);
  if (before && *before <= moves) return Offer::NotBetter;
  if (!locked) return Offer::NotStored;
  QSettings s = settings();
  s.setValue(key(puzzle, help), moves);
  s.sync();
  return s.status() == QSettings::NoError ? Offer::NewBest : Offer::NotStored;
}

}  // namespace

int shortestSolution(int puzzle) { return isPuzzleNo(puzzle) ? kShortest[puzzle] : 0; }

namespace bestresults {

std::optional<int> best(int puzzle, Help help) {
  if (!isPuzzleNo(puzzle)) return std::nullopt;
  return storedBest(builtInKey(puzzle), shortestSolution(puzzle), help);
}

std::string settingsFile() { return settings().fileName().toStdString(); }

Offer offer(int puzzle, int moves, Help help) {
  if (!isPuzzleNo(puzzle)) return Offer::NotBetter;
  return offerBest(builtInKey(puzzle), shortestSolution(puzzle), moves, help);
}

std::optional<int> best(const std::string& key, int shortest, Help help) {
  return storedBest(ownKey(key), shortest, help);
}

Offer offer(const std::string& key, int shortest, int moves, Help help) {
  return offerBest(ownKey(key), shortest, moves, help);
}

}  // namespace bestresults

}  // namespace talvo::ui
