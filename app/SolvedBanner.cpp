/*
 * Shows the end-of-game banner and blinks the goal area, driven by one timer and an event filter
 * on the whole application. showSolved() stores the text, the areas and the phase count and starts
 * both; paintEvent() draws from that state, and close() undoes it. A non-empty text_ is what marks
 * the banner as up, so the filter and the painting both test it.
 */
#include "app/SolvedBanner.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace talvo::ui {

// Transparent for the mouse: the board sees the click that closes it.
SolvedBanner::SolvedBanner(BoardWidget& board) : BoardOverlay(board) {
  flashTimer_.setInterval(kFlashPhaseMs);
  QObject::connect(&flashTimer_, &QTimer::timeout, this, [this] {
    // The count runs 6, 5, 4, 3, 2, 1, 0 and the even phases are lit, which gives three flashes of
    // 150 ms. At 0 the timer stops, but the banner stays.
    if (--flashesLeft_ <= 0) flashTimer_.stop();
    update();
  });
  hide();
}

void SolvedBanner::showSolved(const QString& text, const QRect& goalArea, const QRect& drawnArea) {
  text_ = text;
  goal_ = goalArea;
  drawn_ = drawnArea;
  flashesLeft_ = 2 * kFlashes;
  flashTimer_.start();
  qApp->installEventFilter(this);  // a key anywhere in the program closes it
  follow();
  show();
  update();
}

void SolvedBanner::close() {
  if (!isVisible() && text_.isEmpty()) return;
  text_.clear();
  flashesLeft_ = 0;
  flashTimer_.stop();
  qApp->removeEventFilter(this);
  hide();
}

bool SolvedBanner::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (!text_.isEmpty() && (t == QEvent::KeyPress || (watched == &board_ && t == QEvent::MouseButtonPress)))
    close();
  return BoardOverlay::eventFilter(watched, event);
}

// Larger and bold: the one text over the board.
QFont SolvedBanner::bannerFont() const {
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 1.6);
  f.setBold(true);
  return f;
}

QRect SolvedBanner::bannerRect() const {
  const QFontMetrics m(bannerFont());
  const int w = m.horizontalAdvance(text_) + 2 * m.height(), h = 2 * m.height();
  // In the middle of the board as it is drawn, inside the widget.
  const QPointF c = shownRect(drawn_).center();
  QRect r(static_cast<int>(c.x()) - w / 2, static_cast<int>(c.y()) - h / 2, w, h);
  // The inner std::max keeps the upper bound from falling below 0, which std::clamp does not
  // allow. In a widget 400 wide, a banner of 300 may start at 0 to 100; one of 500 starts at 0.
  r.moveLeft(std::clamp(r.left(), 0, std::max(0, width() - w)));
  r.moveTop(std::clamp(r.top(), 0, std::max(0, height() - h)));
  return r;
}

void SolvedBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (goalLit()) painter.fillRect(shownRect(goal_), QColor(255, 255, 160, 150));
  if (text_.isEmpty()) return;
  painter.setFont(bannerFont());
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect r = bannerRect();
  QPainterPath panel;
  panel.addRoundedRect(QRectF(r), r.height() / 4.0, r.height() / 4.0);
  painter.fillPath(panel, QColor(20, 40, 90, 225));
  painter.setPen(QPen(QColor(255, 215, 0), 2));
  painter.drawPath(panel);
  painter.setPen(Qt::white);
  painter.drawText(r, Qt::AlignCenter, text_);
}

}  // namespace talvo::ui
