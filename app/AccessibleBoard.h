// The board to a screen reader: the board widget's accessible interface, with each piece in
// play as a child of its own, named by its shape and place, selected while picked, standing
// where the piece is drawn and offering its moves as actions. What happens in play is said
// through the accessible focus, which a screen reader speaks: the picked piece takes it, and
// words of the board (a move, a refusal, a hint, the solve) take it in turn, while the
// keyboard stays where it is.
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

// What a piece's accessible actions ask of the game.
enum class PieceAction { Pick, StepUp, StepDown, StepLeft, StepRight, Turn };

// The boards' interface from now on: before a board's first interface is asked for. It asks
// the board for its pieces (BoardWidget::accessiblePieces) and hands it their actions
// (BoardWidget::pieceAction).
void useAccessibleBoards();
// The pieces changed (a move, a pick, a new game): a screen reader is told.
void accessiblePiecesChanged(BoardWidget* board);
// `words` said once: a child of the board named by them takes the accessible focus. Two such
// children take turns, so that words said twice in a row are said again. What one command
// gives to say is said together once it is over; words of a `topic` replace those of the
// same topic given before in it (a hint's first answer and its proof).
void sayOnBoard(BoardWidget* board, const QString& words, const QString& topic = {});
// The picked piece takes the accessible focus; nothing when none is picked.
void focusPickedPiece(BoardWidget* board);
// The board's own focus again (the keyboard came back to it): the picked piece, if any, is
// its focused child.
void boardFocusReturned(BoardWidget* board);
// The words said last, or empty.
QString wordsSaid(BoardWidget* board);

}  // namespace talvo::ui
