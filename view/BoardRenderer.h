// Paints the board on the board image's surface from the pictures. Keeps no state of its
// own and writes none: every operation reads its operands from the PuzzleState fields the
// caller set, and serves the one-shot requests through the record's own operations.
#pragma once

#include "model/PuzzleState.h"
#include "view/BoardImages.h"

namespace talvo::view {

class BoardRenderer {
 public:
  BoardRenderer(talvo::model::PuzzleState& s, const BoardImages& images);

  // SRCCOPY of the background over (0, 0, boardRight + 1, boardBottom + 1).
  void drawBackground();
  // If picked: stamps the floor of currentType at positions[currentType]. Clears picked.
  void erasePieceAtPosition();
  // If placePending: stamps the sprite of currentType at (targetRow, targetCol).
  // Clears placePending.
  void drawPieceAtTarget();
  // Draws activePieces[0..8] at their positions, as drawPieceAtTarget would each;
  // currentType and the target are untouched, so a pick survives the redraw, and no draw
  // request is left.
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
  // The sprite of `type` stamped with its origin at (row, col), for a type 1..36.
  void drawPiece(int type, int row, int col);
  PixelRect pieceRect(int type, int row, int col, int extra) const;
  void stamp(const PixelRect& r, const PixelImage* mask, const PixelImage* second);
  void copyOver(const PixelImage* picture);

  talvo::model::PuzzleState& s_;
  const BoardImages& images_;
};

}  // namespace talvo::view
