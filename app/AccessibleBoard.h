// The board to a screen reader: the board widget's accessible interface, with each piece in
// play as a child of its own, named by its shape and place, selected while picked, and
// standing where the piece is drawn.
#pragma once
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace talvo::ui {

class BoardWidget;

struct AccessiblePiece {
  QString name;       // its shape and place
  QRect surfaceRect;  // the cells it covers, in pixels of the board's surface
  bool picked = false;
};

// The boards' interface from now on: before a board's first interface is asked for. It asks
// the board for its pieces (BoardWidget::accessiblePieces).
void useAccessibleBoards();
// The pieces changed (a move, a pick, a new game): a screen reader is told.
void accessiblePiecesChanged(BoardWidget* board);

}  // namespace talvo::ui
