#include "view/Zoom.h"

namespace talvo::view {

using namespace talvo::model;

ZoomCaption zoomBoard(PuzzleState& s, BoardRenderer& renderer) {
  ZoomCaption caption = ZoomCaption::Enlarge;
  if (s.scale < 2) {
    s.enlarge();
    caption = ZoomCaption::Reduce;
  } else {
    // Cleared with the scale-2 rectangle, before the geometry shrinks.
    renderer.clearBoardWhite();
    s.reduce();
    caption = ZoomCaption::Enlarge;
  }
  renderer.drawBackground();
  renderer.drawAllActivePieces();
  return caption;
}

}  // namespace talvo::view
