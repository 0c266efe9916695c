#include "app/PlayStatus.h"

#include <QLabel>
#include <QStatusBar>

#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"

using namespace talvo::model;

namespace {

QLabel* field(QStatusBar* bar) {
  auto* label = new QLabel(bar);
  label->setTextFormat(Qt::PlainText);
  bar->addPermanentWidget(label);
  return label;
}

void setText(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

std::string pickText(int type) {
  if (type == 0) return "選択 なし";
  const PieceExtent e = pieceExtent(type);
  return "選択 横" + std::to_string(e.width) + "×縦" + std::to_string(e.height);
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
  pickField = field(bar_);
  hintsField = field(bar_);
  hintsField->hide();
}

PlayStatus::~PlayStatus() = default;

void PlayStatus::show(const Facts& f) {
  hintsField->setVisible(f.hintsUsed > 0);
  setText(hintsField, "ヒント " + std::to_string(f.hintsUsed) + " 回");
  setText(puzzleField, "パズル " + std::to_string(f.puzzle));
  setText(movesField, "手数 " + std::to_string(f.moves));
  if (f.replayShown >= 0)
    setText(pickField, "再生 " + std::to_string(f.replayShown) + " / " + std::to_string(f.replayLength) + " 手");
  else
    setText(pickField, pickText(f.pickedType));
}

void PlayStatus::say(const std::string& message, int ms) { bar_->showMessage(QString::fromStdString(message), ms); }

void PlayStatus::clearMessage() { bar_->clearMessage(); }

std::string PlayStatus::message() const { return bar_->currentMessage().toStdString(); }

std::string solvedMessage(int moves, int shortest, int best, bool newBest) {
  return "完成 " + std::to_string(moves) + "手（最短 " + std::to_string(shortest) + "手・自己最高 " +
         std::to_string(best) + "手" + (newBest ? " 新記録" : "") + "）";
}
