// The program's icon (ProgramIconArt.h: how it is painted). Taken built in at start-up;
// every window shows it.
#pragma once
#include "BoardImages.h"
#include "Graphics.h"
#include "ProgramIconArt.h"

// Pads a picture with white to a square of its larger side, centred (for icon themes).
TBitmap squareOnWhite(const TBitmap& picture);

// The icon of this run; empty until makeProgramIcon has run.
void makeProgramIcon(const BoardImages& pictures);
const TBitmap& programIcon();
