#include "Zoom.h"

std::string zoomBoard(PuzzleState& s, BoardRenderer& renderer) {
  std::string caption;
  if (s.scale < 2) {
    // scaleUp multiplies by the new scale, so it is set first.
    s.scale = s.scale + 1;
    s.scaleUp();
    s.fillCellOrigins(40, 40);
    caption = REDUCE_CAPTION;
  } else {
    s.scale = 1;
    // Cleared with the scale-2 rectangle, before scaleDown shrinks it.
    renderer.clearBoardWhite();
    s.scaleDown();
    s.fillCellOrigins(20, 20);
    caption = ENLARGE_CAPTION;
  }
  renderer.drawBackground();
  renderer.drawAllActivePieces();
  return caption;
}
