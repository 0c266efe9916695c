// Paints the board on the board image's surface from the pictures. Keeps no state of its
// own and writes none: a move is drawn from what it changed, the whole board from the
// positions of the pieces in play, at the scale the state's geometry gives.
#pragma once

#include "model/MoveView.h"
#include "model/PuzzleState.h"
#include "view/BoardImages.h"

namespace talvo::view {

class BoardRenderer {
 public:
  BoardRenderer(talvo::model::PuzzleState& s, const BoardImages& images);

  // SRCCOPY of the background over (0, 0, boardRight + 1, boardBottom + 1).
  void drawBackground();
  // What a move changed: the floor of the erased piece stamped at its old origin, then the
  // sprite of the drawn piece at its new one.
  void showMove(const talvo::model::MoveChange& change);
  // The floor of a piece of `type` stamped with its origin at (row, col), which takes the
  // piece off the picture; the sprite of `type` stamped there, which draws it. Nothing for a
  // type outside 1..36.
  void erasePiece(int type, int row, int col);
  void drawPiece(int type, int row, int col);
  // Draws activePieces[0..8] at their positions; the pick is untouched.
  void drawAllActivePieces();
  // loadStartPositionsForPuzzle, then the loop of drawAllActivePieces.
  void loadStartPositionsAndDraw();
  // SRCCOPY of the white picture over (0, 0, boardRight + 1, boardBottom + 1).
  void clearBoardWhite();

  // The rectangles a piece of `type` is stamped over with its origin at (row, col),
  // at the current scale; empty for a type outside 1..36 or an origin off the box.
  PixelRect eraseRect(int type, int row, int col) const;
  PixelRect drawRect(int type, int row, int col) const;

 private:
  int extent(int cells) const;
  PixelRect pieceRect(int type, int row, int col, int extra) const;
  void stamp(const PixelRect& r, const PixelImage* mask, const PixelImage* second);
  void copyOver(const PixelImage* picture);

  talvo::model::PuzzleState& s_;
  const BoardImages& images_;
};

}  // namespace talvo::view
