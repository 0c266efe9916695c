// The board: the surface the renderer paints on, shown in the main window, and the pointer
// on it turned into the game's gestures, in the order the game relies on. For a left double
// click: press 1 -> pressed; release 1 -> clicked, released; press 2 (Qt's double-click
// event) -> doubleClicked, pressed; release 2 -> released. A right click is pressed and
// released with no click. A move with the left button held since a left press is a drag,
// told with every position it reaches. A disabled board gives nothing. It grows with the
// room it is given, drawn again at its size, never enlarged pixel by pixel.
#pragma once
#include <functional>
#include <vector>

#include "app/AccessibleBoard.h"
#include "app/PictureView.h"
#include "model/MoveEngine.h"
#include "view/ScaledCanvas.h"

namespace talvo::ui {

class BoardWidget : public PictureView {
  Q_OBJECT

 public:
  // A white surface of width x height pixels, shown at that size.
  BoardWidget(int width, int height, QWidget* parent);

  // Grown to the largest size that fits `room` (logical pixels) at a whole number of device
  // pixels per cell and drawn at that size, never below its own size. The device pixel ratio
  // is the widget's unless given. At its own size and a ratio of 1 every pixel is the
  // surface's.
  void fitInto(QSize room, qreal devicePixelRatio = 0);
  // Device pixels per cell at scale 1 (a cell is 20 pixels of the surface).
  int cellPixels() const;
  // What is shown, in device pixels: the surface drawn again at the fitted size.
  const view::PixelImage& shownImage() const { return scaled_.image(); }
  qreal fittedRatio() const { return ratio_; }
  // A widget position (logical pixels) as a pixel of the surface.
  QPoint surfacePixel(QPointF widgetPosition) const;
  // The middle of where a pixel of the surface shows, in logical pixels of the widget.
  QPointF widgetPoint(QPoint surfacePixel) const;

  // The pieces a screen reader finds on the board, as `pieces` tells them; none until set.
  void setAccessiblePieces(std::function<std::vector<AccessiblePiece>()> pieces) {
    pieces_ = std::move(pieces);
  }
  std::vector<AccessiblePiece> accessiblePieces() const {
    return pieces_ ? pieces_() : std::vector<AccessiblePiece>{};
  }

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
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void press(QMouseEvent* event);
  bool clickPending_ = false;  // a left press inside, not yet released
  bool leftHeld_ = false;      // a left press on the board, not yet released
  view::ScaledCanvas scaled_{canvas()};
  qreal ratio_ = 1;
  QSize room_;  // the room last fitted into
  std::function<std::vector<AccessiblePiece>()> pieces_;
};

}  // namespace talvo::ui
