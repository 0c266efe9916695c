/*
 * Animates one moved piece over a board picture that already shows the result. moveShown queues
 * changes until boardDrawn closes the operation and hands a lone erasing move to start, which
 * stores the change with its rectangles and runs clock_. Clock ticks request repaints, and
 * paintEvent uses the clock's value to rebuild the affected area from the board's picture.
 * running_ guards both painting and finish, which stops the clock and hides the overlay.
 */
#include "app/MoveAnimation.h"

#include <QImage>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <cmath>

using namespace talvo::model;
using namespace talvo::view;

namespace talvo::ui {

namespace {

// Returned without a copy, which QSettings does not allow; a written value is saved when the
// temporary is destroyed.
QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }
const QString kSetting = QStringLiteral("view/animateMoves");

PixelRect united(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

PixelRect moved(const PixelRect& r, int dx, int dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

}  // namespace

MoveAnimation::MoveAnimation(BoardWidget& board, const BoardImages& images, const game::Game& game)
    : BoardOverlay(board), images_(images), game_(game) {
  enabled_ = settings().value(kSetting, true).toBool();
  clock_.setStartValue(0.0);
  clock_.setEndValue(1.0);
  clock_.setEasingCurve(QEasingCurve::InOutQuad);
  connect(&clock_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  connect(&clock_, &QAbstractAnimation::finished, this, &MoveAnimation::finish);
  hide();
}

void MoveAnimation::setEnabled(bool on) {
  enabled_ = on;
  if (!on) finish();
}

void MoveAnimation::choose(bool on) {
  setEnabled(on);
  settings().setValue(kSetting, on);
}

void MoveAnimation::moveShown(const MoveChange& change) { pending_.push_back(change); }

void MoveAnimation::boardDrawn() {
  // The old slide must end before start replaces change_ and rects_.
  finish();
  if (enabled_ && pending_.size() == 1 && pending_[0].erases && pending_[0].erased.type != 0)
    start(pending_[0]);
  // Cleared only after start, which receives a reference into the queue.
  pending_.clear();
}

void MoveAnimation::start(const MoveChange& change) {
  change_ = change;
  rects_ = {game_.eraseRect(change.erased), game_.eraseRect(change.drawn), game_.drawRect(change.erased),
            game_.drawRect(change.drawn)};
  // Set before the clock starts, as paintEvent draws nothing while it is false.
  running_ = true;
  clock_.setDuration(change.turned ? kTurnMs : kStepMs);
  setGeometry(board_.rect());
  show();
  clock_.start();
  update();
}

void MoveAnimation::finish() {
  if (!running_) return;
  running_ = false;
  clock_.stop();
  hide();
}

void MoveAnimation::paintEvent(QPaintEvent*) {
  if (!running_) return;
  const PixelImage& shown = board_.shownImage();
  const PieceAt& from = change_.erased;
  const PieceAt& to = change_.drawn;
  PixelRect area = united(board_.shownRect(rects_.fromErase), board_.shownRect(rects_.toErase));
  // Clipped to the picture, so that the copy below never reads outside it.
  area = {std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, shown.Width()),
          std::min(area.Bottom, shown.Height())};
  if (area.Width() <= 0 || area.Height() <= 0) return;
  // The board as drawn, with the moved piece taken off its new cells.
  PixelImage under(area.Width(), area.Height());
  for (int y = 0; y < area.Height(); ++y)
    for (int x = 0; x < area.Width(); ++x) under.SetPixel(x, y, shown.Pixel(area.Left + x, area.Top + y));
  // SRCERASE leaves mask AND NOT destination, then SRCINVERT XORs the picture in. Where the mask
  // is black the picture's pixel results; where mask and picture are both white the destination is
  // inverted twice and comes back unchanged.
  const auto stamp = [&](PixelImage& on, const PixelRect& shownRect, const PixelImage* mask,
                         const PixelImage* picture) {
    if (!mask || !picture) return;
    RasterCanvas canvas(on);
    const PixelRect r = moved(shownRect, -area.Left, -area.Top);
    canvas.CopyMode = SRCERASE;
    canvas.StretchDraw(r, *mask);
    canvas.CopyMode = SRCINVERT;
    canvas.StretchDraw(r, *picture);
  };
  stamp(under, board_.shownRect(rects_.toErase), images_.mask(to.type), images_.floor(to.type));
  const double t = clock_.currentValue().toDouble();
  const PixelRect fromRect = board_.shownRect(rects_.fromDraw);
  const PixelRect toRect = board_.shownRect(rects_.toDraw);
  const qreal ratio = board_.fittedRatio();
  const QPointF at(area.Left / ratio, area.Top / ratio);
  // The QImage constructor borrows the pixels instead of copying them, so p must outlive the
  // drawing.
  const auto image = [ratio](const PixelImage& p) {
    QImage i(reinterpret_cast<const uchar*>(p.Bits()), p.Width(), p.Height(), p.Width() * 4,
             QImage::Format_RGB32);
    i.setDevicePixelRatio(ratio);
    return i;
  };
  QPainter painter(this);
  if (change_.turned) {
    // Both pictures start from the board without the piece; the new one goes over the opaque old
    // one, so t = 0 shows only the old.
    PixelImage before = under, after = under;
    stamp(before, fromRect, images_.mask(from.type), images_.sprite(from.type));
    stamp(after, toRect, images_.mask(to.type), images_.sprite(to.type));
    painter.drawImage(at, image(before));
    painter.setOpacity(t);
    painter.drawImage(at, image(after));
    return;
  }
  // The piece between its old place and its new one, on whole device pixels.
  const int dx = static_cast<int>(std::lround((toRect.Left - fromRect.Left) * (t - 1)));
  // The offset counts back from the new place: with 40 pixels to cover, t = 0.25 gives -30 and t =
  // 1 gives 0.
  const int dy = static_cast<int>(std::lround((toRect.Top - fromRect.Top) * (t - 1)));
  stamp(under, moved(toRect, dx, dy), images_.mask(to.type), images_.sprite(to.type));
  painter.drawImage(at, image(under));
}

}  // namespace talvo::ui
