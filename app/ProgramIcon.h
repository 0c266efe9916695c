// The program's icon (ProgramIconArt.h: how it is painted). Taken built in at start-up;
// every window shows it.
#pragma once
#include "BoardImages.h"
#include "Graphics.h"
#include "ProgramIconArt.h"

// The icon of this run; empty until makeProgramIcon has run.
void makeProgramIcon(const BoardImages& pictures);
const TBitmap& programIcon();
