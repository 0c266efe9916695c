#include "app/BoardWidget.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <optional>

#include "app/AccessibleBoard.h"
#include "model/GameRules.h"

using namespace talvo::view;

using namespace talvo::model;

namespace talvo::ui {

namespace {

std::optional<PointerButton> pointerButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return PointerButton::Left;
    case Qt::RightButton:
      return PointerButton::Right;
    case Qt::MiddleButton:
      return PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

BoardWidget::BoardWidget(int width, int height, QWidget* parent) : PictureView(parent) {
  useAccessibleBoards();
  setPicture(PixelImage(width, height, 0xFFFFFF));
  resize(width, height);
  // Keyboard play goes to the board; a click on it gives it the focus.
  setFocusPolicy(Qt::StrongFocus);
}

int BoardWidget::cellPixels() const { return CELL_PIXELS * scaled_.num() / scaled_.den(); }

namespace {

// A logical coordinate near `want` that falls on a whole device pixel, so the board's
// pixels are painted one to one also at a fractional ratio.
int onDevicePixel(int want, qreal ratio, int least) {
  for (int d = 0; d < 16; ++d)
    for (const int x : {want - d, want + d}) {
      const double device = x * ratio;
      if (x >= least && std::abs(device - std::round(device)) < 1e-6) return x;
    }
  return std::max(want, least);
}

}  // namespace

void BoardWidget::setBox(QSize box, int cell) {
  if (box == box_ && cell == boxCell_) return;
  box_ = box;
  boxCell_ = std::max(1, cell);
  if (room_.isValid()) fitInto(room_);
}

void BoardWidget::fitInto(QSize room, qreal ratio) {
  fitInto(QRect(room_.isValid() ? room_.topLeft() : pos(), room), ratio);
}

void BoardWidget::fitInto(QRect room, qreal ratio) {
  if (ratio <= 0) ratio = devicePixelRatioF();
  ratio_ = ratio;
  room_ = room;
  const PixelImage& surface = picture();
  if (!box_.isValid()) box_ = QSize(surface.Width(), surface.Height());
  const bool designed = designedRoom_.isValid() && room.width() <= designedRoom_.width() &&
                        room.height() <= designedRoom_.height();
  // A side of the surface at perCell device pixels a cell of `cell`, in whole pixels as the
  // scaling gives it.
  auto scaled = [](int side, int perCell, int cell) { return static_cast<long long>(side) * perCell / cell; };
  boxed_ = !designed;
  if (designed) {
    scaled_.setScale(std::max(1, static_cast<int>(std::lround(CELL_PIXELS * ratio))), CELL_PIXELS);
    const PixelImage& shown = scaled_.image();
    setGeometry(QRect(room.topLeft(), QSize(static_cast<int>(std::ceil(shown.Width() / ratio)),
                                            static_cast<int>(std::ceil(shown.Height() / ratio)))));
  } else {
    const double deviceWidth = room.width() * ratio, deviceHeight = room.height() * ratio;
    int perCell = std::max(1, static_cast<int>(std::lround(boxCell_ * ratio)));
    while (scaled(box_.width(), perCell + 1, boxCell_) <= deviceWidth &&
           scaled(box_.height(), perCell + 1, boxCell_) <= deviceHeight)
      ++perCell;
    scaled_.setScale(perCell, boxCell_);
    const QSize size(
        std::min(room.width(), static_cast<int>(std::ceil(scaled(box_.width(), perCell, boxCell_) / ratio))),
        std::min(room.height(),
                 static_cast<int>(std::ceil(scaled(box_.height(), perCell, boxCell_) / ratio))));
    setGeometry(QRect(QPoint(onDevicePixel(room.x() + (room.width() - size.width()) / 2, ratio, room.x()),
                             onDevicePixel(room.y() + (room.height() - size.height()) / 2, ratio, room.y())),
                      size));
  }
  update();
}

// Shown as the picture view shows its picture: not drawn again and not cut to the box.
bool BoardWidget::atOwnSize() const { return !scaled_.enlarged() && !boxed_; }

QPoint BoardWidget::surfacePixel(QPointF p) const {
  if (atOwnSize()) return picturePixel(p.toPoint());
  return {scaled_.sourcePixel(static_cast<int>(std::floor(p.x() * ratio_))),
          scaled_.sourcePixel(static_cast<int>(std::floor(p.y() * ratio_)))};
}

QPointF BoardWidget::widgetPoint(QPoint p) const {
  const auto middle = [this](int x) { return (scaled_.scaled(x) + scaled_.scaled(x + 1)) / 2.0 / ratio_; };
  return {middle(p.x()), middle(p.y())};
}

// Moved to a screen of another pixel ratio: drawn again for it.
bool BoardWidget::event(QEvent* e) {
  if (e->type() == QEvent::ScreenChangeInternal && room_.isValid()) fitInto(room_);
  return PictureView::event(e);
}

// At its own size the surface as it is; else the surface as it shows (drawn again when grown)
// at the device pixels it has, one to one, from the corner.
void BoardWidget::paintEvent(QPaintEvent* event) {
  if (atOwnSize()) {
    PictureView::paintEvent(event);
    return;
  }
  const PixelImage& shown = scaled_.image();
  QImage frame(reinterpret_cast<const uchar*>(shown.Bits()), shown.Width(), shown.Height(), shown.Width() * 4,
               QImage::Format_RGB32);
  frame.setDevicePixelRatio(ratio_);
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), frame);
}

void BoardWidget::focusInEvent(QFocusEvent* e) {
  switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      keyboardFocus_ = true;
      break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      break;  // back as it went
    default:
      keyboardFocus_ = false;
  }
  boardFocusReturned(this);
  PictureView::focusInEvent(e);
  emit focusRingChanged();
}

void BoardWidget::focusOutEvent(QFocusEvent* e) {
  PictureView::focusOutEvent(e);
  emit focusRingChanged();
}

void BoardWidget::press(QMouseEvent* e) {
  const auto button = pointerButton(e->button());
  if (!isEnabled() || !button) return;
  setFocus(Qt::MouseFocusReason);  // the keys then play on the board the mouse picked on
  if (*button == PointerButton::Left) clickPending_ = leftHeld_ = true;
  const QPoint p = surfacePixel(e->position());
  emit pressed(*button, p.x(), p.y());
}

void BoardWidget::mousePressEvent(QMouseEvent* e) { press(e); }

// Qt's second press of a double click. Only the left button makes a double click.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    press(e);
    return;
  }
  if (!isEnabled()) return;
  clickPending_ = false;
  leftHeld_ = true;
  emit doubleClicked();
  const QPoint p = surfacePixel(e->position());
  emit pressed(PointerButton::Left, p.x(), p.y());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* e) {
  const auto button = pointerButton(e->button());
  if (!isEnabled() || !button) return;
  if (*button == PointerButton::Left) {
    leftHeld_ = false;
    const bool click = clickPending_ && rect().contains(e->position().toPoint());
    clickPending_ = false;
    if (click) emit clicked();
  }
  const QPoint p = surfacePixel(e->position());
  emit released(*button, p.x(), p.y());
}

}  // namespace talvo::ui

namespace talvo::ui {

// Qt sends moves with a button held also without tracking; only the left button drags.
void BoardWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!isEnabled() || !leftHeld_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint p = surfacePixel(e->position());
  emit dragged(p.x(), p.y());
}

}  // namespace talvo::ui
