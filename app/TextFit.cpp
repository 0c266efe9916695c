/*
 * Grows a window's controls to the room their texts need in the current font. designControl and
 * placeLabel store a designed size as a dynamic property on the control, and designedControls
 * later finds the control by that property. fitToText weighs the designed size against textRoom.
 * TextFitter runs this for the whole window at its first Show and for a single control after a
 * font or style change; it must be made after the controls, since it watches only those already
 * there.
 */
#include "app/TextFit.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "app/RadioGroup.h"

namespace talvo::ui {

namespace {

const char* const kDesigned = "designedSize";
const char* const kFitted = "controlsFitted";  // on a window whose controls were measured

// The style draws the caption inside the button's label area; the rest is frame and margin.
QSize buttonRoom(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
  option.text = button->text();
  const QRect label = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
  // What the style puts around the caption is added to the text: for a button 100 wide with a
  // label area of 88, the text's width plus 12.
  return {text.width() + option.rect.width() - label.width(),
          text.height() + option.rect.height() - label.height()};
}

// The style's frame around the text area, and the edit's own margin of one pixel above and
// below the line and two beside it (what QLineEdit keeps clear).
QSize editRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QMargins margins = edit->textMargins();
  const QFontMetrics fm = edit->fontMetrics();
  return {fm.horizontalAdvance(edit->text()) + 2 * 2 + 1 + margins.left() + margins.right() +
              option.rect.width() - area.width(),
          fm.height() + 2 * 1 + margins.top() + margins.bottom() + option.rect.height() - area.height()};
}

// The whole text; a wrapped label's at its designed width.
QSize labelRoom(const QLabel* label) {
  const QSize designed = designedSize(label);
  if (label->wordWrap() && designed.width() > 0)
    return {designed.width(), label->heightForWidth(designed.width())};
  return label->sizeHint();
}

// Each dimension takes the larger value: designed 75 by 25 with a need of 90 by 17 gives 90 by 25.
// A negative designed size means the text alone decides, so such a label can also shrink.
void fitToText(QWidget* control) {
  const QSize designed = designedSize(control);
  const QSize need = textRoom(control);
  if (designed.width() < 0 || designed.height() < 0)
    control->resize(need);
  else
    control->resize(std::max(designed.width(), need.width()), std::max(designed.height(), need.height()));
  if (auto* group = qobject_cast<RadioGroup*>(control)) group->layOut();
}

}  // namespace

void designControl(QWidget* control, int left, int top, int width, int height) {
  // Clamped at zero because a negative size stands for a control sized to its text.
  control->setProperty(kDesigned, QSize(std::max(width, 0), std::max(height, 0)));
  control->setGeometry(left, top, width, height);
}

void placeLabel(QLabel* label, int left, int top) {
  // The stored size is invalid but the property itself is set, so designedControls still finds the
  // label.
  label->setProperty(kDesigned, QSize(-1, -1));
  label->move(left, top);
}

QSize designedSize(const QWidget* control) {
  const QVariant v = control->property(kDesigned);
  return v.isValid() ? v.toSize() : QSize(-1, -1);
}

QSize textRoom(const QWidget* control) {
  if (const auto* b = qobject_cast<const QPushButton*>(control)) return buttonRoom(b);
  if (const auto* l = qobject_cast<const QLabel*>(control)) return labelRoom(l);
  if (const auto* e = qobject_cast<const QLineEdit*>(control)) return editRoom(e);
  if (const auto* g = qobject_cast<const RadioGroup*>(control)) return g->itemsRoom();
  return {};
}

std::vector<QWidget*> designedControls(const QWidget* window) {
  std::vector<QWidget*> out;
  // Controls inside a dialog owned by this window have another window() and are left to that
  // dialog.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && w->property(kDesigned).isValid()) out.push_back(w);
  return out;
}

void fitControls(QWidget* window) {
  // Also keeps TextFitter from fitting again at the first Show when a caller has fitted the window
  // earlier.
  window->setProperty(kFitted, true);
  for (QWidget* control : designedControls(window))
    if (textRoom(control).isValid() || designedSize(control).width() < 0) fitToText(control);
}

TextFitter::TextFitter(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
  for (QWidget* control : designedControls(window)) control->installEventFilter(this);
}

bool TextFitter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::Show && !window_->property(kFitted).toBool()) {
      fitControls(window_);
      emit fitted();
    }
    return false;
  }
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return false;
  // The control takes the change first (a label forgets the size its old font gave it).
  watched->event(event);
  if (window_->property(kFitted).toBool()) {
    fitToText(static_cast<QWidget*>(watched));
    emit fitted();
  }
  // The control already had the event by the direct call, which does not pass through event
  // filters; returning true keeps Qt from delivering it twice.
  return true;
}

}  // namespace talvo::ui
