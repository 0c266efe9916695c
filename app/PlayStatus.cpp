/*
 * Keeps the status bar's permanent labels and its passing message in step with the play. show()
 * turns one set of facts into the labels' texts and notes which optional ones are wanted;
 * fitFields() then decides which labels stay visible beside the message. The same fitting runs
 * again when the bar is resized or its message changes, so callers of say() and clearMessage()
 * need not ask for it. solvedMessage() stands apart and only builds a text.
 */
#include "app/PlayStatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"

namespace talvo::ui {

using namespace talvo::model;

namespace {

QLabel* field(QStatusBar* bar) {
  auto* label = new QLabel(bar);
  // Plain text, so a puzzle name holding markup characters is shown as written.
  label->setTextFormat(Qt::PlainText);
  bar->addPermanentWidget(label);
  return label;
}

QString statusText(const char* text) { return QCoreApplication::translate("PlayStatus", text); }
// A text that counts moves: %n is `count`, and the translation takes the form for it.
QString statusText(const char* text, int count) {
  // %n is filled here, before a caller's arg() fills %1 and %2, so the count is never passed to
  // arg().
  return QCoreApplication::translate("PlayStatus", text, nullptr, count);
}

// Type 0 means no pick and returns before the extent is looked up; a piece 2 wide and 1 high gives
// 横2×縦1.
QString pickText(int type) {
  if (type == 0) return statusText(QT_TRANSLATE_NOOP("PlayStatus", "選択 なし"));
  const PieceExtent e = pieceExtent(type);
  return statusText(QT_TRANSLATE_NOOP("PlayStatus", "選択 横%1×縦%2")).arg(e.width).arg(e.height);
}

}  // namespace

PlayStatus::PlayStatus(QStatusBar* bar) {
  // Only the program's main window has a bar; another MainWindow (a test's) writes to one
  // that is never shown.
  if (!bar) ownBar_ = std::make_unique<QStatusBar>();
  bar_ = bar ? bar : ownBar_.get();
  bar_->show();  // the main window's bar is hidden until a window uses it
  puzzleField = field(bar_);
  movesField = field(bar_);
  gaugeField = field(bar_);
  gaugeField->setObjectName(QStringLiteral("Gauge"));
  gaugeField->hide();
  pickField = field(bar_);
  hintsField = field(bar_);
  hintsField->hide();
  bar_->installEventFilter(this);
  // Also emitted when a timed message runs out, which brings back the fields it had pushed out.
  QObject::connect(bar_, &QStatusBar::messageChanged, this, [this] { fitFields(); });
}

// Only watches: the event goes on to the bar, whose width() is already the new one here.
bool PlayStatus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_ && event->type() == QEvent::Resize) fitFields();
  return QObject::eventFilter(watched, event);
}

// The bar's message starts a few pixels in; each field takes its width and the spacing
// before it; the size grip its corner.
void PlayStatus::fitFields() {
  constexpr int kMessageInset = 8, kFieldSpacing = 8, kGripRoom = 20;
  const QString message = bar_->currentMessage();
  int room = bar_->width() - (bar_->isSizeGripEnabled() ? kGripRoom : 0);
  if (!message.isEmpty()) room -= kMessageInset + bar_->fontMetrics().horizontalAdvance(message);
  QLabel* const byNeed[] = {puzzleField, movesField, gaugeField, pickField, hintsField};
  bool fits = true;
  // The first field that does not fit hides all after it, even narrower ones. With 172 pixels
  // left, needs of 88 and 78 leave 6, so a third of 60 is hidden. Without a message every wanted
  // field shows, whatever the room.
  for (QLabel* f : byNeed) {
    const bool wanted = (f != hintsField || hintsWanted_) && (f != gaugeField || gaugeWanted_);
    if (!wanted) {
      f->setVisible(false);
      continue;
    }
    const int need = f->sizeHint().width() + kFieldSpacing;
    fits = fits && (message.isEmpty() || need <= room);
    if (fits) room -= need;
    f->setVisible(fits || message.isEmpty());
  }
}

PlayStatus::~PlayStatus() = default;

void PlayStatus::show(const Facts& f) {
  hintsWanted_ = f.hintsUsed > 0;
  hintsField->setText(statusText(QT_TRANSLATE_NOOP("PlayStatus", "ヒント %1 回")).arg(f.hintsUsed));
  const QString puzzle = f.puzzleName.isEmpty() ? QString::number(f.puzzle) : f.puzzleName;
  if (f.record) {
    puzzleField->setText(statusText(QT_TRANSLATE_NOOP("PlayStatus", "記録 パズル %1")).arg(puzzle));
    movesField->setText(statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "%n 手"), f.moves));
  } else {
    puzzleField->setText(statusText(QT_TRANSLATE_NOOP("PlayStatus", "パズル %1")).arg(puzzle));
    movesField->setText(statusText(QT_TRANSLATE_NOOP("PlayStatus", "手数 %1")).arg(f.moves));
  }
  gaugeWanted_ = f.gauged;
  // No value means the distance is not known yet, a negative one that no solution exists. With 12
  // left and 3 over, the text reads あと 12 手（最短より +3）.
  if (!f.left)
    gaugeField->setText(QStringLiteral("…"));
  else if (*f.left < 0)
    gaugeField->setText(statusText(QT_TRANSLATE_NOOP("PlayStatus", "解けない局面")));
  else if (f.over)
    gaugeField->setText(
        statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "あと %n 手（最短より +%1）"), *f.left).arg(*f.over));
  else
    gaugeField->setText(statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "あと %n 手"), *f.left));
  // A replay takes over the pick's field from 0 shown moves on; a negative replayShown means none.
  // %n is the replay's length, %1 the moves shown.
  if (f.replayShown >= 0)
    pickField->setText(
        statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "再生 %1 / %n 手"), f.replayLength).arg(f.replayShown));
  else
    pickField->setText(pickText(f.pickedType));
  // Comes last, since the fitting measures the new texts and reads both wanted flags.
  fitFields();
}

// With ms 0 the message stays until it is replaced or cleared.
void PlayStatus::say(const QString& message, int ms) { bar_->showMessage(message, ms); }

void PlayStatus::clearMessage() { bar_->clearMessage(); }

QString PlayStatus::message() const { return bar_->currentMessage(); }

QString solvedMessage(int moves, int shortest, int best, bool newBest) {
  // A puzzle file may come with no proven shortest: none is said rather than a 0.
  if (shortest <= 0)
    return (newBest
                ? statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "完成 %n手（自己最高 %1手 新記録）"), moves)
                : statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "完成 %n手（自己最高 %1手）"), moves))
        .arg(best);
  const QString solved =
      newBest ? statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "完成 %n手（最短 %1手・自己最高 %2手 新記録）"),
                           moves)
              : statusText(QT_TRANSLATE_N_NOOP("PlayStatus", "完成 %n手（最短 %1手・自己最高 %2手）"), moves);
  // Each arg() fills the lowest marker left, so the shortest must come before the best: 30, 25 and
  // 28 give 完成 30手（最短 25手・自己最高 28手）.
  return solved.arg(shortest).arg(best);
}

}  // namespace talvo::ui
