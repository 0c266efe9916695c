// The program's icon: the start of puzzle 1, painted from the board pictures and
// scaled down (drawn by picgen at build time; the program takes it built in).
#pragma once
#include "model/PuzzleStart.h"
#include "view/BoardImages.h"
#include "view/Raster.h"

namespace talvo::view {

constexpr int PROGRAM_ICON_WIDTH = 51;
constexpr int PROGRAM_ICON_HEIGHT = 50;

// Paints puzzle 1's start at scale 1 off screen and averages it down to width x height.
PixelImage renderProgramIcon(const BoardImages& pictures, int width, int height);
// The start of puzzle 1..5, painted and averaged down the same way.
PixelImage renderPuzzleStart(const BoardImages& pictures, int puzzle, int width, int height);
// A start not built in, drawn as the five are: its pieces' own pictures on the empty box
// (every piece type has its picture, whatever puzzle it stands in). The empty box for pieces
// that break a rule of checkStart.
PixelImage renderStartPieces(const BoardImages& pictures, const talvo::model::StartPieces& pieces, int width,
                             int height);

}  // namespace talvo::view
