// Pictures embedded in the program, and PNG files for people to look at.
#pragma once
#include <string>

#include "view/Raster.h"

namespace talvo::view {

// Loads the embedded picture of that name ("Image2"); false when there is none.
bool loadPictureResource(const std::string& name, PixelImage& out);
bool loadPictureFile(const std::string& path, PixelImage& out);
bool savePictureFile(const PixelImage& bitmap, const std::string& path);  // PNG

}  // namespace talvo::view
