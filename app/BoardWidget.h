// The board: the surface the renderer paints on, shown in the main window, and the pointer
// on it turned into the game's gestures, in the order the game relies on. For a left double
// click: press 1 -> pressed; release 1 -> clicked, released; press 2 (Qt's double-click
// event) -> doubleClicked, pressed; release 2 -> released. A right click is pressed and
// released with no click. A move with the left button held since a left press is a drag,
// told with every position it reaches. A disabled board gives nothing. In a room larger
// than designed its box grows to fill it, centred, drawn again at its size, never enlarged
// pixel by pixel.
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

  // Laid out in `room` (logical pixels of the parent). In the designed room or a smaller one
  // the whole surface shows at its corner at the designed scale: at a ratio of 1 every pixel
  // is the surface's. In a larger room the box grows to the largest size that fits at a
  // whole number of device pixels per cell (so every cell edge falls on a device pixel and no
  // floor shows between touching pieces), never below its designed size, and the board is
  // the box, centred in the room. The device pixel ratio is the widget's unless given.
  void fitInto(QRect room, qreal devicePixelRatio = 0);
  // In a room at the corner of the last one (or of where the board stands).
  void fitInto(QSize room, qreal devicePixelRatio = 0);
  void setDesignedRoom(QSize room) { designedRoom_ = room; }
  // The drawn box, from the surface's corner, and its cell, in pixels of the surface; the
  // board is fitted again when they change. The whole surface and 20 until told.
  void setBox(QSize box, int cell);
  QSize box() const { return box_; }
  // Device pixels per cell at scale 1 (a cell is 20 pixels of the surface).
  int cellPixels() const;
  // What is shown, in device pixels: the surface drawn again at the fitted size.
  const view::PixelImage& shownImage() const { return scaled_.image(); }
  qreal fittedRatio() const { return ratio_; }
  // A rectangle of the surface as it shows, in device pixels of the shown image.
  view::PixelRect shownRect(const view::PixelRect& surfaceRect) const { return scaled_.scaled(surfaceRect); }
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
  // What a screen reader's action on the piece at `index` of accessiblePieces() does.
  void setPieceActions(std::function<void(int index, PieceAction action)> act) { act_ = std::move(act); }
  void pieceAction(int index, PieceAction action) {
    if (act_) act_(index, action);
  }

  // The board has the keyboard focus, and it came from the keyboard (Tab, Shift+Tab, a
  // shortcut): its focus ring shows. A click gives the focus without the ring, so that the
  // board looks as it did to the mouse.
  bool focusRingShown() const { return hasFocus() && keyboardFocus_; }

 signals:
  // Positions are pixels of the surface.
  void pressed(talvo::model::PointerButton button, int x, int y);
  void released(talvo::model::PointerButton button, int x, int y);
  void clicked();
  void doubleClicked();
  void dragged(int x, int y);
  // The focus came or went, or came by another way: the ring may show or go.
  void focusRingChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void press(QMouseEvent* event);
  bool atOwnSize() const;
  bool clickPending_ = false;  // a left press inside, not yet released
  bool leftHeld_ = false;      // a left press on the board, not yet released
  view::ScaledCanvas scaled_{canvas()};
  qreal ratio_ = 1;
  QRect room_;  // the room last fitted into
  QSize designedRoom_;
  QSize box_;
  int boxCell_ = 20;
  bool boxed_ = false;  // the board is the box alone, grown to fill a room larger than designed
  std::function<std::vector<AccessiblePiece>()> pieces_;
  std::function<void(int, PieceAction)> act_;
  bool keyboardFocus_ = false;  // the focus last came from the keyboard
};

}  // namespace talvo::ui
