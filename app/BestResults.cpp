#include "BestResults.h"

#include <QSettings>
#include <QString>

#include "GameRules.h"

namespace {

constexpr int kShortest[] = {0, 80, 85, 77, 84, 79};

// The program's one settings file (the dialogs keep their folders there too), in the user's
// configuration folder; tests move the folder with QSettings::setPath.
QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }

QString key(int puzzle, bestresults::Help help) {
  return (help == bestresults::Help::None ? QStringLiteral("best/puzzle%1") : QStringLiteral("bestWithHelp/puzzle%1"))
      .arg(puzzle);
}

}  // namespace

int shortestSolution(int puzzle) { return isPuzzleNo(puzzle) ? kShortest[puzzle] : 0; }

namespace bestresults {

std::optional<int> best(int puzzle, Help help) {
  if (!isPuzzleNo(puzzle)) return std::nullopt;
  bool ok = false;
  const int moves = settings().value(key(puzzle, help)).toInt(&ok);
  // A hand-edited or broken entry counts as no result.
  if (!ok || moves <= 0) return std::nullopt;
  return moves;
}

bool offer(int puzzle, int moves, Help help) {
  if (!isPuzzleNo(puzzle) || moves <= 0) return false;
  const std::optional<int> before = best(puzzle, help);
  if (before && *before <= moves) return false;
  QSettings s = settings();
  s.setValue(key(puzzle, help), moves);
  s.sync();
  return true;
}

}  // namespace bestresults
