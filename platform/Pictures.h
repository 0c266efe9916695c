// Pictures embedded in the program, and PNG files for people to look at.
#pragma once
#include <string>

#include "platform/Graphics.h"

// Loads the embedded picture of that name ("Image2"); false when there is none.
bool LoadPictureResource(const std::string& name, TBitmap& out);
bool LoadPictureFile(const std::string& path, TBitmap& out);
bool SavePictureFile(const TBitmap& bitmap, const std::string& path);  // PNG
