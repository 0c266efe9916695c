#include "BestResults.h"

#include <QSettings>
#include <QString>

namespace {

constexpr int kShortest[] = {0, 80, 85, 77, 84, 79};
constexpr int kPuzzles = 5;

bool isPuzzle(int puzzle) { return puzzle >= 1 && puzzle <= kPuzzles; }

// An INI file in the user's configuration folder; tests move the folder with QSettings::setPath.
QSettings settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("talvo-puzzle"),
                   QStringLiteral("talvo-puzzle"));
}

QString key(int puzzle) { return QStringLiteral("best/puzzle%1").arg(puzzle); }

}  // namespace

int shortestSolution(int puzzle) { return isPuzzle(puzzle) ? kShortest[puzzle] : 0; }

namespace bestresults {

std::optional<int> best(int puzzle) {
  if (!isPuzzle(puzzle)) return std::nullopt;
  bool ok = false;
  const int moves = settings().value(key(puzzle)).toInt(&ok);
  // A hand-edited or broken entry counts as no result.
  if (!ok || moves <= 0) return std::nullopt;
  return moves;
}

bool offer(int puzzle, int moves) {
  if (!isPuzzle(puzzle) || moves <= 0) return false;
  const std::optional<int> before = best(puzzle);
  if (before && *before <= moves) return false;
  QSettings s = settings();
  s.setValue(key(puzzle), moves);
  s.sync();
  return true;
}

}  // namespace bestresults
