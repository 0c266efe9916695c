#include "app/PlayAssist.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/BestResults.h"
#include "app/MoveFeedback.h"
#include "app/PickMarkOverlay.h"
#include "app/PlayStatus.h"

namespace talvo::ui {

using namespace talvo::model;

namespace {

// How long the player pauses before the background proof starts.
constexpr int kThinkAfterMs = 300;

// 解答 plays briskly, apart from the replay's interval; the settings file may slow it down
// ("play/solutionMoveMs", 1 to 5000 ms).
int solutionMoveMs() {
  constexpr int kDefaultMs = 300;
  bool ok = false;
  const int ms = QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle"))
                     .value(QStringLiteral("play/solutionMoveMs"), kDefaultMs)
                     .toInt(&ok);
  return ok ? std::clamp(ms, 1, 5000) : kDefaultMs;
}

// A search that takes longer than this shows its progress in the status bar.
constexpr double kShowProgressAfter = 0.3;
constexpr int kNoticeMs = 5000;

QString seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return QString::fromLatin1(text);
}

// A status text in the interface's language, its %1, %2... filled in order.
template <typename... Args>
QString say(const char* source, const Args&... args) {
  QString text = QCoreApplication::translate("PlayAssist", source);
  ((text = text.arg(args)), ...);
  return text;
}

// One that counts moves: %n is `count`, and the translation takes the form for it ("1 move").
template <typename... Args>
QString sayCount(const char* source, int count, const Args&... args) {
  QString text = QCoreApplication::translate("PlayAssist", source, nullptr, count);
  ((text = text.arg(args)), ...);
  return text;
}

const QString kLockWarningSetting = QStringLiteral("play/lockWarning");

QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }

}  // namespace

PlayAssist::PlayAssist(talvo::game::Game& game, PlayStatus& status, PickMarkOverlay& marks)
    : game_(game), status_(status), marks_(marks) {
  lockWarning_ = settings().value(kLockWarningSetting, true).toBool();
  connect(&solutionTimer_, &QTimer::timeout, this, &PlayAssist::solutionTick);
  thinkTimer_.setSingleShot(true);
  connect(&thinkTimer_, &QTimer::timeout, this, &PlayAssist::startThinking);
  // No thinking while the game is not the active program: a laptop in the background
  // keeps its battery.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    service_.setThinkingAllowed(s == Qt::ApplicationActive);
    thinkAhead();
  });
}

PlayAssist::~PlayAssist() = default;

talvo::solver::GamePosition PlayAssist::position() const { return game_.position(); }

void PlayAssist::stopHelping() {
  thinkTimer_.stop();
  service_.cancel();
  solutionTimer_.stop();
  hintShown_.reset();
  hintShownAt_.reset();
  hintLeft_ = -1;
  hintGrade_ = 0;
  countedThisHint_ = false;
  marks_.showHint(0, MoveKind::Turn);
}

void PlayAssist::stopSolution() {
  stopHelping();
  status_.say(QCoreApplication::translate("PlayAssist", "解答を止めました"));
  refresh();
}

void PlayAssist::gameStarted() {
  stopHelping();
  line_.reset();
  known_.reset();
  startDistance_.reset();
  hintsUsed_ = 0;
  helped_ = false;
  verdict_ = Verdict::None;
  lockedUndo_ = -1;
  refresh();
}

void PlayAssist::moveMade() {
  stopHelping();
  verdict_ = Verdict::None;
  thinkAhead();
}

bool PlayAssist::makeHintMove(const talvo::solver::HintMove& move) {
  const bool playing = solutionTimer_.isActive();
  hintShown_.reset();
  hintShownAt_.reset();
  marks_.showHint(0, MoveKind::Turn);
  // A first answer's move made while its proof goes on: the proof was of the position before.
  if (verdict_ == Verdict::Checking) {
    service_.cancel();
    verdict_ = Verdict::None;
  }
  // The game tells this move as any other (moveMade stops the play); the line it was made
  // from holds, so a move of the solution goes on playing.
  solutionMove_ = playing;
  const bool made = game_.makeMove(move.move()) == MoveOutcome::Moved;
  solutionMove_ = false;
  if (playing && made) solutionTimer_.start();
  return made;
}

bool PlayAssist::keyPressed(int key) {
  if (key == Qt::Key_Escape && playingSolution()) {
    stopSolution();
    return true;
  }
  if (key == Qt::Key_Escape && (searching() || hintShown_)) {
    stopHelping();
    status_.clearMessage();
    refresh();
    return true;
  }
  if (!game_.takesMoves()) return false;
  // Without a pick the arrows and Space are left to the window (its buttons, its menus).
  const bool picked = game_.pickedType() != 0;
  const bool needsPick = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                         key == Qt::Key_Down || key == Qt::Key_Space || key == Qt::Key_Escape;
  if (needsPick && !picked) return false;
  // A key step or turn keeps the piece picked, so that the keys go on moving it; a refused
  // one gives the cue a refused click gives.
  switch (key) {
    case Qt::Key_Left:
      stopHelping();
      game_.stepPicked(MoveKind::Left);
      break;
    case Qt::Key_Right:
      stopHelping();
      game_.stepPicked(MoveKind::Right);
      break;
    case Qt::Key_Up:
      stopHelping();
      game_.stepPicked(MoveKind::Up);
      break;
    case Qt::Key_Down:
      stopHelping();
      game_.stepPicked(MoveKind::Down);
      break;
    case Qt::Key_Space:
      stopHelping();
      game_.turnPicked();
      break;
    // Tab and Shift+Tab are left to the focus, so that every control stays in reach.
    case Qt::Key_N:
    case Qt::Key_BracketRight:
      game_.cyclePick(1);
      break;
    case Qt::Key_P:
    case Qt::Key_BracketLeft:
      game_.cyclePick(-1);
      break;
    case Qt::Key_Escape:
      game_.dropPick();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter makes the shown hint's move at any grade.
      if (!hintShown_) return false;
      makeShownHint();
      break;
    default:
      return false;
  }
  refresh();
  return true;
}

void PlayAssist::undo() {
  stopHelping();
  if (!game_.takesMoves()) return;
  if (game_.undo()) status_.clearMessage();
  verdict_ = Verdict::None;
  refresh();
}

void PlayAssist::redo() {
  stopHelping();
  if (!game_.takesMoves()) return;
  if (game_.redo()) emit redone();
  verdict_ = Verdict::None;
  refresh();
}

void PlayAssist::undoToSolvable() {
  const int count = lockedUndo_;
  stopHelping();
  if (!game_.takesMoves() || count <= 0) return;
  for (int i = 0; i < count && game_.undo(); ++i) {
  }
  verdict_ = Verdict::None;
  lockedUndo_ = -1;
  status_.say(say(QT_TRANSLATE_NOOP("PlayAssist", "解ける局面に戻しました")), kNoticeMs);
  emit said(status_.message(), QString());
  refresh();
}

std::optional<talvo::solver::HintMove> PlayAssist::lineMoveHere() const {
  if (!line_) return std::nullopt;
  const int played = line_->movesPlayed(position());
  if (played < 0 || played >= line_->length()) return std::nullopt;
  return line_->moves[static_cast<std::size_t>(played)];
}

void PlayAssist::showHint(const talvo::solver::HintMove& move, int left, bool proven) {
  // A proof that upgrades the first answer is the same hint, at the grade it has reached.
  const bool upgrade = countedThisHint_ && hintShown_ && hintShown_->before == move.before;
  hintShown_ = move;
  hintShownAt_ = position();
  hintLeft_ = left;
  if (!countedThisHint_) ++hintsUsed_;
  if (!upgrade) hintGrade_ = 1;
  countedThisHint_ = !proven;
  verdict_ = proven ? Verdict::Hinted : Verdict::Checking;
  helped_ = true;
  tellHint();
}

void PlayAssist::tellHint() {
  if (!hintShown_) return;
  const talvo::solver::HintMove& move = *hintShown_;
  const QString leftWords =
      verdict_ == Verdict::Hinted
          ? sayCount(QT_TRANSLATE_N_NOOP("PlayAssist", "ヒント: あと %n 手（最短）"), hintLeft_)
          : sayCount(QT_TRANSLATE_N_NOOP("PlayAssist", "ヒント: あと最大 %n 手（最短を確認中…）"), hintLeft_);
  if (hintGrade_ < 2) {
    marks_.showHintPiece(move.before.type);
    const QString piece = say(QT_TRANSLATE_NOOP("PlayAssist", "この駒を動かします"));
    status_.say(say(QT_TRANSLATE_NOOP("PlayAssist", "%1　%2"), leftWords, piece));
    emit said(say(QT_TRANSLATE_NOOP("PlayAssist", "%1：%2"), piece, pieceWords(move.before)),
              QStringLiteral("hint"));
    return;
  }
  marks_.showHint(move.before.type, move.kind);
  status_.say(leftWords);
  emit said(say(QT_TRANSLATE_NOOP("PlayAssist", "%1：%2 を%3"), leftWords, pieceWords(move.before),
                moveWords(move.kind)),
            QStringLiteral("hint"));
}

void PlayAssist::makeShownHint() {
  if (!hintShown_ || !hintShownAt_ || *hintShownAt_ != position() || !canHint()) return;
  makeHintMove(*hintShown_);
}

void PlayAssist::firstAnswer(const talvo::solver::HintLine& line) {
  if (line.moves.empty() || line.from != position()) return;
  showHint(line.moves.front(), line.length(), false);
  refresh();
}

// The proof in the background starts once the player has paused a moment: not on the way to
// the window's first paint, and not for every position of a quick run of moves.
void PlayAssist::thinkAhead() { thinkTimer_.start(kThinkAfterMs); }

void PlayAssist::startThinking() {
  if (!game_.takesMoves() || verdict_ == Verdict::Locked || service_.busy() || solutionTimer_.isActive())
    return;
  if (game_.isSolved() || lineMoveHere()) return;
  // Proved already: the gauge has it, and a lock was said with it.
  if (known_ && known_->first == position() && (known_->second != LOCKED || !lockWarning_)) return;
  service_.think(position(), [this](const talvo::solver::HintResult& r) { thought(r); });
}

void PlayAssist::learn(const talvo::solver::HintResult& result) {
  if (result.from != position() || !game_.takesMoves()) return;
  int d = 0;
  if (result.outcome == talvo::solver::HintOutcome::Solved)
    d = result.length();
  else if (result.outcome == talvo::solver::HintOutcome::Locked)
    d = LOCKED;
  else
    return;
  known_.emplace(result.from, d);
  if (game_.record().moveCount == 0) startDistance_ = d;
}

std::optional<int> PlayAssist::distance() const {
  if (!game_.takesMoves()) return std::nullopt;
  if (game_.isSolved()) return 0;
  if (known_ && known_->first == position()) return known_->second;
  // On a proven shortest line, the rest of it is shortest from here.
  if (line_) {
    const int played = line_->movesPlayed(position());
    if (played >= 0) return line_->length() - played;
  }
  if (verdict_ == Verdict::Locked) return LOCKED;
  return std::nullopt;
}

std::optional<int> PlayAssist::startDistance() const {
  if (startDistance_) return startDistance_;
  // A puzzle's own start: its proven shortest.
  const int shortest = shortestSolution(game_.puzzle());
  if (shortest > 0) return shortest;
  return std::nullopt;
}

void PlayAssist::thought(const talvo::solver::HintResult& result) {
  learn(result);
  emit changed();
  // The warning, when it is on: the lock said as a hint would say it, with the moves to undo.
  if (!lockWarning_ || result.outcome != talvo::solver::HintOutcome::Locked || result.from != position() ||
      verdict_ == Verdict::Locked || !game_.takesMoves())
    return;
  searched(result, false);
}

void PlayAssist::setLockWarning(bool on) {
  lockWarning_ = on;
  settings().setValue(kLockWarningSetting, on);
  thinkAhead();
}

void PlayAssist::hint() {
  if (!canHint()) return;
  // The hint shown for this very position: H again shows its way, then makes it.
  if (hintShown_ && hintShownAt_ && *hintShownAt_ == position()) {
    if (hintGrade_ < 2) {
      hintGrade_ = 2;
      tellHint();
    } else {
      makeHintMove(*hintShown_);
    }
    refresh();
    return;
  }
  solutionTimer_.stop();
  if (std::optional<talvo::solver::HintMove> next = lineMoveHere()) {
    showHint(*next, line_->length() - line_->movesPlayed(position()));
    refresh();
    return;
  }
  search(false);
}

void PlayAssist::showSolution() {
  if (!canHint()) return;
  helped_ = true;
  hintShown_.reset();
  marks_.showHint(0, MoveKind::Turn);
  if (lineMoveHere()) {
    solutionTimer_.start(solutionMoveMs());
    status_.say(sayCount(QT_TRANSLATE_N_NOOP("PlayAssist", "解答: あと %n 手"),
                         line_->length() - line_->movesPlayed(position())));
    refresh();
    return;
  }
  search(true);
}

void PlayAssist::solutionTick() {
  std::optional<talvo::solver::HintMove> next = lineMoveHere();
  if (!next || !game_.takesMoves()) {
    solutionTimer_.stop();
    refresh();
    return;
  }
  const int left = line_->length() - line_->movesPlayed(position()) - 1;
  if (!makeHintMove(*next)) solutionTimer_.stop();
  if (left <= 0)
    solutionTimer_.stop();
  else
    status_.say(sayCount(QT_TRANSLATE_N_NOOP("PlayAssist", "解答: あと %n 手"), left));
  refresh();
}

void PlayAssist::search(bool thenPlay) {
  if (game_.isSolved()) {
    status_.say(say(QT_TRANSLATE_NOOP("PlayAssist", "完成しています")), kNoticeMs);
    return;
  }
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  countedThisHint_ = false;
  status_.say(say(QT_TRANSLATE_NOOP("PlayAssist", "ヒントを探しています…")));
  service_.solve(
      position(), [this, thenPlay](const talvo::solver::HintResult& r) { searched(r, thenPlay); },
      [this, clock](const talvo::solver::HintProgress& p) {
        // Once a first answer is shown the status bar keeps it.
        if (clock->elapsed() < kShowProgressAfter * 1000 || verdict_ == Verdict::Checking) return;
        // A bound of 0 says nothing (the search's first rounds).
        status_.say(
            p.bound > 0
                ? sayCount(QT_TRANSLATE_N_NOOP("PlayAssist", "ヒントを探しています… %1 秒（%n 手以上）"),
                           p.bound, seconds(p.seconds))
                : say(QT_TRANSLATE_NOOP("PlayAssist", "ヒントを探しています… %1 秒"), seconds(p.seconds)));
      },
      [this, thenPlay](const talvo::solver::HintLine& line) {
        if (!thenPlay) firstAnswer(line);
      });
  refresh();
}

void PlayAssist::searched(const talvo::solver::HintResult& result, bool thenPlay) {
  learn(result);
  switch (result.outcome) {
    case talvo::solver::HintOutcome::Solved:
      line_ = result;
      if (result.length() == 0) break;
      if (thenPlay) {
        solutionTimer_.start(solutionMoveMs());
        status_.say(sayCount(QT_TRANSLATE_N_NOOP("PlayAssist", "解答: あと %n 手"), result.length()));
      } else {
        showHint(result.moves.front(), result.length());
      }
      break;
    case talvo::solver::HintOutcome::Locked: {
      verdict_ = Verdict::Locked;
      lockedUndo_ = -1;
      status_.say(say(QT_TRANSLATE_NOOP("PlayAssist", "この局面からは解けません")));
      emit said(status_.message(), QString());
      // How far back the game was last solvable: the positions before each move, then now.
      std::vector<GamePosition> played = game_.positionsBeforeMoves();
      played.push_back(position());
      service_.movesToUndo(std::move(played), [this](int count) {
        lockedUndo_ = count;
        if (count > 0) {
          status_.say(sayCount(
              QT_TRANSLATE_N_NOOP(
                  "PlayAssist",
                  "この局面からは解けません。%n 手戻すと解ける局面です（編集 → 解ける局面まで戻す）"),
              count));
          emit said(status_.message(), QString());
        }
        refresh();
      });
      break;
    }
    case talvo::solver::HintOutcome::GaveUp:
    case talvo::solver::HintOutcome::OutOfMemory:
      if (verdict_ == Verdict::Checking && hintShown_) {
        // The first answer's line stays good; only its being the shortest is not proved.
        status_.say(sayCount(
            QT_TRANSLATE_N_NOOP("PlayAssist", "ヒント: あと最大 %n 手（最短は確認できませんでした）"),
            hintLeft_));
        break;
      }
      verdict_ = Verdict::GaveUp;
      status_.say(result.outcome == talvo::solver::HintOutcome::GaveUp
                      ? say(QT_TRANSLATE_NOOP("PlayAssist", "ヒントを見つけられませんでした（時間切れ）"))
                      : say(QT_TRANSLATE_NOOP("PlayAssist", "ヒントを見つけられませんでした（メモリ不足）")),
                  kNoticeMs);
      break;
    case talvo::solver::HintOutcome::Cancelled:
    case talvo::solver::HintOutcome::Invalid:
      status_.clearMessage();
      break;
  }
  refresh();
}

bool PlayAssist::canUndo() const { return game_.takesMoves() && game_.history().canUndo(); }
bool PlayAssist::canRedo() const { return game_.takesMoves() && game_.history().canRedo(); }
bool PlayAssist::canHint() const { return game_.takesMoves() && verdict_ != Verdict::Locked; }
bool PlayAssist::canUndoToSolvable() const {
  return game_.takesMoves() && verdict_ == Verdict::Locked && lockedUndo_ > 0;
}

void PlayAssist::refresh() {
  emit changed();
  thinkAhead();
}

}  // namespace talvo::ui
