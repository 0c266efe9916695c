// The surface and the pictures, as the main window holds them in Image1..Image111.
#pragma once
#include <array>

#include "Graphics.h"

struct BoardImages {
  TCanvas* surface = nullptr;        // Image1's canvas (441 x 401 bitmap)
  const TBitmap* picture[112] = {};  // [n] = bitmap of component ImageN, n 2..111
};

constexpr int FIRST_PICTURE = 2;
constexpr int LAST_PICTURE = 111;
constexpr int BACKGROUND_PICTURE = 2;
constexpr int WHITE_PICTURE = 69;

// Unpacks the built-in picture of component ImageN; false for a number without one.
bool loadBoardPicture(int imageNumber, TBitmap& out);

// Every built-in picture, unpacked once for the life of the process: [n] is ImageN's.
const std::array<TBitmap, 112>& boardPictures();
// Points images.picture at boardPictures(); the surface is left as it is.
void useBoardPictures(BoardImages& images);
