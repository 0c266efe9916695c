#include "app/ProgramIcon.h"

#include <algorithm>

#include "view/PictureResources.h"

using namespace talvo::view;

namespace {

TBitmap iconOfThisRun;

}  // namespace

// Built in: picgen painted it from the same pictures when the program was built.
void makeProgramIcon(const BoardImages&) { unpackPicture(builtInProgramIcon(), iconOfThisRun); }

const TBitmap& programIcon() { return iconOfThisRun; }
