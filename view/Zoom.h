// Button1Click's work: switches the board between its two scales and redraws it.
#pragma once

#include "model/PuzzleState.h"
#include "view/BoardRenderer.h"

namespace talvo::view {

// The zoom button's caption names what its next click does; the shell words it.
enum class ZoomCaption { Enlarge, Reduce };

// Returns the new caption of the zoom button: Reduce after enlarging, Enlarge after reducing.
ZoomCaption zoomBoard(talvo::model::PuzzleState& s, BoardRenderer& renderer);

}  // namespace talvo::view
