/*
 * Keeps a transparent child widget exactly over the board by watching the board's resize events,
 * and gives subclasses the factors from surface pixels to widget pixels.
 */
#include "app/BoardOverlay.h"

#include <QEvent>
#include <QPainter>

namespace talvo::ui {

BoardOverlay::BoardOverlay(BoardWidget& board) : QWidget(&board), board_(board) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // The board takes its size when its window is laid out, and again when it grows.
  board.installEventFilter(this);
  follow();
}

bool BoardOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &board_ && event->type() == QEvent::Resize) follow();
  return QWidget::eventFilter(watched, event);
}

void BoardOverlay::follow() {
  if (geometry() != board_.rect()) setGeometry(board_.rect());
  // Raised even when the geometry is unchanged, since a sibling may have been added above it.
  raise();
}

double BoardOverlay::scaleX() const {
  const int w = board_.picture().Width();
  // A 400-wide overlay on a 200-wide picture gives 2.0; an empty picture gives 1.0 instead of a
  // division by zero.
  return w > 0 ? static_cast<double>(width()) / w : 1.0;
}

double BoardOverlay::scaleY() const {
  const int h = board_.picture().Height();
  return h > 0 ? static_cast<double>(height()) / h : 1.0;
}

void BoardOverlay::scaleToSurface(QPainter& painter) const { painter.scale(scaleX(), scaleY()); }

QRectF BoardOverlay::shownRect(const QRect& r) const {
  return QRectF(r.x() * scaleX(), r.y() * scaleY(), r.width() * scaleX(), r.height() * scaleY());
}

}  // namespace talvo::ui
