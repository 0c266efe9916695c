#include "view/Zoom.h"

namespace talvo::view {

using namespace talvo::model;

std::string zoomBoard(PuzzleState& s, BoardRenderer& renderer) {
  std::string caption;
  if (s.scale < 2) {
    s.enlarge();
    caption = REDUCE_CAPTION;
  } else {
    // Cleared with the scale-2 rectangle, before the geometry shrinks.
    renderer.clearBoardWhite();
    s.reduce();
    caption = ENLARGE_CAPTION;
  }
  renderer.drawBackground();
  renderer.drawAllActivePieces();
  return caption;
}

}  // namespace talvo::view
