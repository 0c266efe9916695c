// The program's icon (ProgramIconArt.h: how it is painted), built in; every window shows it.
#pragma once
#include "view/Raster.h"

class QWidget;

namespace talvo::ui {

const view::PixelImage& programIcon();
// The window's icon is the program's.
void setProgramIcon(QWidget* window);

}  // namespace talvo::ui
