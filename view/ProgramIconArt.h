// The program's icon: the start of puzzle 1, painted from the board pictures and
// scaled down (drawn by picgen at build time; the program takes it built in).
#pragma once
#include "view/BoardImages.h"
#include "view/Raster.h"

namespace talvo::view {

constexpr int PROGRAM_ICON_WIDTH = 51;
constexpr int PROGRAM_ICON_HEIGHT = 50;

// Paints puzzle 1's start at scale 1 off screen and averages it down to width x height.
PixelImage renderProgramIcon(const BoardImages& pictures, int width, int height);
// The start of puzzle 1..5, painted and averaged down the same way.
PixelImage renderPuzzleStart(const BoardImages& pictures, int puzzle, int width, int height);

}  // namespace talvo::view
