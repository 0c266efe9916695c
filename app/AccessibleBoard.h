// The board to a screen reader: the board widget's accessible interface, with each piece in
// play as a child of its own, named by its shape and place, selected while picked, and
// standing where the piece is drawn.
#pragma once
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace talvo::ui {

class BoardWidget;

struct AccessiblePiece {
  QString name;       // its shape and place
  QRect surfaceRect;  // the cells it covers, in pixels of the board's surface
  bool picked = false;
};

// The boards' interface from now on: before a board's first interface is asked for.
void useAccessibleBoards();
// Tells the board's interface what the pieces are now.
void setAccessiblePieces(BoardWidget* board, std::function<std::vector<AccessiblePiece>()> pieces);
// The pieces changed (a move, a pick, a new game): a screen reader is told.
void accessiblePiecesChanged(BoardWidget* board);

}  // namespace talvo::ui
