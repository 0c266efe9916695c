// A widget over the board image, never drawn into its picture: a child covering the board,
// taking no mouse event and no focus, following the board's size and kept above it. The
// pick mark and the solve's banner are drawn on such overlays.
#pragma once
#include <QRectF>
#include <QWidget>

#include "app/BoardWidget.h"

class QPainter;

namespace talvo::ui {

class BoardOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit BoardOverlay(BoardWidget& board);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Covers the board again and stands above its other children.
  void follow();
  // Painting in pixels of the board's surface, shown stretched over the board as it is.
  void scaleToSurface(QPainter& painter) const;
  QRectF shownRect(const QRect& surfaceRect) const;

  BoardWidget& board_;

 private:
  double scaleX() const;
  double scaleY() const;
};

}  // namespace talvo::ui
