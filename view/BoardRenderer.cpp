#include "view/BoardRenderer.h"

#include "model/PuzzleCatalogue.h"
#include "view/SpriteTable.h"

namespace talvo::view {

using namespace talvo::model;

BoardRenderer::BoardRenderer(PuzzleState& s, const BoardImages& images) : s_(s), images_(images) {}

int BoardRenderer::extent(int cells) const {
  switch (cells) {
    case 1:
      return s_.extent1;
    case 2:
      return s_.extent2;
    case 3:
      return s_.extent3;
    case 4:
      return s_.extent4;
    default:
      return -1;
  }
}

PixelRect BoardRenderer::pieceRect(int type, int row, int col, int extra) const {
  if (!isSpriteType(type) || !isGridOrigin(row, col)) return {};
  const SpriteEntry& e = spriteTable[type];
  const int left = s_.cellX[row][col];
  const int top = s_.cellY[row][col];
  return {left, top, left + extent(e.width) + extra, top + extent(e.height) + extra};
}

// The full span of the piece's bounding box.
PixelRect BoardRenderer::eraseRect(int type, int row, int col) const { return pieceRect(type, row, col, 1); }

// One pixel narrower and shorter: the box's last column and row keep what is beneath.
PixelRect BoardRenderer::drawRect(int type, int row, int col) const { return pieceRect(type, row, col, 0); }

void BoardRenderer::stamp(const PixelRect& r, const PixelImage* maskPicture,
                          const PixelImage* secondPicture) {
  RasterCanvas* canvas = images_.surface;
  if (!canvas || !maskPicture || !secondPicture || r.Width() <= 0 || r.Height() <= 0) return;
  // Black mask pixels become black, white ones invert the surface; the XOR then
  // leaves the second picture on black and restores the surface on white.
  canvas->CopyMode = SRCERASE;
  canvas->StretchDraw(r, *maskPicture);
  canvas->CopyMode = SRCINVERT;
  canvas->StretchDraw(r, *secondPicture);
}

void BoardRenderer::copyOver(const PixelImage* source) {
  RasterCanvas* canvas = images_.surface;
  if (!canvas || !source) return;
  canvas->CopyMode = SRCCOPY;
  canvas->StretchDraw({0, 0, s_.boardRight + 1, s_.boardBottom + 1}, *source);
}

void BoardRenderer::drawBackground() { copyOver(images_.background()); }

void BoardRenderer::clearBoardWhite() { copyOver(images_.white()); }

void BoardRenderer::showMove(const MoveChange& change) {
  if (change.erases) erasePiece(change.erased.type, change.erased.row, change.erased.col);
  drawPiece(change.drawn.type, change.drawn.row, change.drawn.col);
}

void BoardRenderer::erasePiece(int type, int row, int col) {
  if (isSpriteType(type)) stamp(eraseRect(type, row, col), images_.mask(type), images_.floor(type));
}

void BoardRenderer::drawPiece(int type, int row, int col) {
  if (isSpriteType(type)) stamp(drawRect(type, row, col), images_.mask(type), images_.sprite(type));
}

// Each piece drawn at its origin; the pick and the target stay as they were.
void BoardRenderer::drawAllActivePieces() {
  for (const int t : s_.activePieces) {
    // positions has entries 0..37 only; any other value draws nothing.
    if (isTypeIndex(t)) drawPiece(t, s_.positions[t][0], s_.positions[t][1]);
  }
}

void BoardRenderer::loadStartPositionsAndDraw() {
  loadStartPositionsForPuzzle(s_);
  drawAllActivePieces();
}

}  // namespace talvo::view
