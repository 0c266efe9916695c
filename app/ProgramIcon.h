// The program's icon (ProgramIconArt.h: how it is painted). Taken built in at start-up;
// every window shows it.
#pragma once
#include "view/BoardImages.h"
#include "platform/Graphics.h"
#include "view/ProgramIconArt.h"

// The icon of this run; empty until makeProgramIcon has run.
void makeProgramIcon(const talvo::view::BoardImages& pictures);
const TBitmap& programIcon();
