#pragma once

#include "model/GamePosition.h"

namespace talvo::model {

// What a move changed on the board: the piece taken off its cells (none where a replayed
// turn names no type before it) and the piece put on its new ones, turned or not.
struct MoveChange {
  bool erases = true;
  PieceAt erased;
  PieceAt drawn;
  bool turned = false;
  bool operator==(const MoveChange&) const = default;
};

// What the move API and the move record need from the main window. The window implements
// it with the board renderer and its move counter, so the rules stay free of any toolkit.
class MoveView {
 public:
  // Shows the change: the erased piece's floor stamped at its old origin, then the drawn
  // piece at its new one.
  virtual void showMove(const MoveChange& change) = 0;
  // Shows the move count in the move counter.
  virtual void showMoveCount(int moveCount) = 0;

 protected:
  ~MoveView() = default;
};

}  // namespace talvo::model
