#include "app/BoardWidget.h"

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

void BoardWidget::fitInto(QSize room, qreal ratio) {
  if (ratio <= 0) ratio = devicePixelRatioF();
  const PixelImage& surface = picture();
  const double deviceWidth = room.width() * ratio, deviceHeight = room.height() * ratio;
  // Device pixels per cell: at least the surface's own size, else the most that fit.
  int cell = std::max(1, static_cast<int>(std::lround(CELL_PIXELS * ratio)));
  // A side of the surface scaled to perCell device pixels a cell, in whole pixels as the scaling gives it.
  auto scaled = [](int side, int perCell) { return static_cast<long long>(side) * perCell / CELL_PIXELS; };
  while (scaled(surface.Width(), cell + 1) <= deviceWidth &&
         scaled(surface.Height(), cell + 1) <= deviceHeight)
    ++cell;
  ratio_ = ratio;
  room_ = room;
  scaled_.setScale(cell, CELL_PIXELS);
  const PixelImage& shown = scaled_.image();
  resize(static_cast<int>(std::ceil(shown.Width() / ratio)),
         static_cast<int>(std::ceil(shown.Height() / ratio)));
  update();
}

QPoint BoardWidget::surfacePixel(QPointF p) const {
  if (!scaled_.enlarged()) return picturePixel(p.toPoint());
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

// At its own size the surface as it is; grown, the surface drawn again at the device pixels
// it has, one to one.
void BoardWidget::paintEvent(QPaintEvent* event) {
  if (!scaled_.enlarged()) {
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
