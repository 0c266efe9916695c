#include "app/BoardWidget.h"

#include <QMouseEvent>
#include <optional>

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
  setPicture(PixelImage(width, height, 0xFFFFFF));
  resize(width, height);
  // Keyboard play goes to the board; a click on it gives it the focus.
  setFocusPolicy(Qt::StrongFocus);
}

void BoardWidget::press(QMouseEvent* e) {
  const auto button = pointerButton(e->button());
  if (!isEnabled() || !button) return;
  setFocus(Qt::MouseFocusReason);  // the keys then play on the board the mouse picked on
  if (*button == PointerButton::Left) clickPending_ = leftHeld_ = true;
  const QPoint p = picturePixel(e->position().toPoint());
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
  const QPoint p = picturePixel(e->position().toPoint());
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
  const QPoint p = picturePixel(e->position().toPoint());
  emit released(*button, p.x(), p.y());
}

}  // namespace talvo::ui

namespace talvo::ui {

// Qt sends moves with a button held also without tracking; only the left button drags.
void BoardWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!isEnabled() || !leftHeld_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint p = picturePixel(e->position().toPoint());
  emit dragged(p.x(), p.y());
}

}  // namespace talvo::ui
