#include "app/SolvedBanner.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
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

namespace {

// The panel around the text: a line's height of margin all round.
QSize panelSize(const QFont& font, const QString& text) {
  const QFontMetrics m(font);
  return {m.horizontalAdvance(text) + 2 * m.height(), 2 * m.height()};
}

}  // namespace

// Larger and bold: the one text over the board, 1.6 times the window's text where that fits
// the board as drawn, else as large as fits, but never smaller than the window's text. Sized
// in pixels, as the window's fonts are (their point size reads -1), and for a font given in
// points from the pixels it takes on the screen.
QFont SolvedBanner::bannerFont() const {
  constexpr double kGrowth = 1.6;
  const int windowPixels = std::max(1, QFontInfo(font()).pixelSize());
  const QSizeF room = shownRect(drawn_).size();
  QFont f = font();
  f.setBold(true);
  for (int pixels = qRound(windowPixels * kGrowth);; --pixels) {
    f.setPixelSize(pixels);
    const QSize panel = panelSize(f, text_);
    if (pixels <= windowPixels || (panel.width() <= room.width() && panel.height() <= room.height()))
      return f;
  }
}

QRect SolvedBanner::bannerRect() const {
  const QSize panel = panelSize(bannerFont(), text_);
  const int w = panel.width(), h = panel.height();
  // In the middle of the board as it is drawn, inside the widget.
  const QPointF c = shownRect(drawn_).center();
  QRect r(static_cast<int>(c.x()) - w / 2, static_cast<int>(c.y()) - h / 2, w, h);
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
