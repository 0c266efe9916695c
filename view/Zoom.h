// Button1Click's work: switches the board between its two scales and redraws it.
#pragma once

#include <string>

#include "model/PuzzleState.h"
#include "view/BoardRenderer.h"

namespace talvo::view {

// Returns the new caption of the zoom button: "縮小" after enlarging, "拡大" after reducing.
std::string zoomBoard(talvo::model::PuzzleState& s, BoardRenderer& renderer);

inline constexpr const char* ENLARGE_CAPTION = "拡大";
inline constexpr const char* REDUCE_CAPTION = "縮小";

}  // namespace talvo::view
