#pragma once

namespace talvo::model {

// What the move engine and the move record need from the main window. The
// window implements it with the board renderer and its move-count box, so
// the rules stay free of any toolkit.
class MoveView {
 public:
  // Erases the sprite of currentType at positions[currentType]; always sets
  // picked back to 0.
  virtual void erasePieceAtPosition() = 0;
  // Draws the sprite of currentType at (targetRow, targetCol); always sets
  // placePending back to 0.
  virtual void drawPieceAtTarget() = 0;
  // Shows the move count in the move-count box (Edit1).
  virtual void showMoveCount(int moveCount) = 0;

 protected:
  ~MoveView() = default;
};

}  // namespace talvo::model
