// The board: the surface the renderer paints on, shown in the main window, and the pointer
// on it turned into the game's gestures, in the order the game relies on. For a left double
// click: press 1 -> pressed; release 1 -> clicked, released; press 2 (Qt's double-click
// event) -> doubleClicked, pressed; release 2 -> released. A right click is pressed and
// released with no click. A move with the left button held since a left press is a drag,
// told with every position it reaches. A disabled board gives nothing.
#pragma once
#include "app/PictureView.h"
#include "model/MoveEngine.h"

namespace talvo::ui {

class BoardWidget : public PictureView {
  Q_OBJECT

 public:
  // A white surface of width x height pixels, shown at that size.
  BoardWidget(int width, int height, QWidget* parent);

 signals:
  // Positions are pixels of the surface.
  void pressed(talvo::model::PointerButton button, int x, int y);
  void released(talvo::model::PointerButton button, int x, int y);
  void clicked();
  void doubleClicked();
  void dragged(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void press(QMouseEvent* event);
  bool clickPending_ = false;  // a left press inside, not yet released
  bool leftHeld_ = false;      // a left press on the board, not yet released
};

}  // namespace talvo::ui
