// Controls grow to fit their text in the font they are shown in: each keeps its designed
// place and size, and takes more only where its text, in that font, needs more. A window's
// controls are measured when it is first shown (or asked to fit), and each again when its
// font changes; a hidden window measures nothing, so that start-up loads no font it need not.
#pragma once
#include <QObject>
#include <QSize>
#include <vector>

class QLabel;
class QWidget;

namespace talvo::ui {

// The control at its designed place and size.
void designControl(QWidget* control, int left, int top, int width, int height);
// A label at its designed place, as large as its text.
void placeLabel(QLabel* label, int left, int top);
// The designed size; (-1, -1) for a label sized to its text.
QSize designedSize(const QWidget* control);
// The room the control's text or items need in its font: the least size it takes.
QSize textRoom(const QWidget* control);
// The designed controls of `window`, in the order they were made.
std::vector<QWidget*> designedControls(const QWidget* window);
// Every designed control of `window` takes its designed size, grown to its text's room.
void fitControls(QWidget* window);

// Fits the controls of `window` when it is first shown, and a control again when its font
// or style changes after the window was first fitted.
class TextFitter : public QObject {
  Q_OBJECT

 public:
  explicit TextFitter(QWidget* window);

 signals:
  // Controls took new sizes: what stands beside or below them may have to make room.
  void fitted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace talvo::ui
