// The board's pictures and the program icon, drawn by tools/picgen at build time and
// built into the program as runs of pixels: nothing is decoded from a picture file at
// start, and unpacking a picture is one pass of plain stores.
#pragma once
#include <cstdint>
#include <vector>

#include "view/Raster.h"

namespace talvo::view {

// Row after row, left to right; each word is one run of equal pixels,
// (length - 1) << 24 | 0xRRGGBB, a run at most 256 pixels long.
struct PackedPicture {
  int width = 0, height = 0;
  const std::uint32_t* runs = nullptr;
  int runCount = 0;
};

constexpr int LONGEST_RUN = 256;

std::vector<std::uint32_t> packPicture(const PixelImage& picture);
// The picture into out; false (out untouched) when it is empty or its runs do not cover
// width x height exactly.
bool unpackPicture(const PackedPicture& packed, PixelImage& out);

// The built-in pictures (the source picgen writes): component ImageN's picture for
// n 2..111, an empty one for any other number; and the program icon.
const PackedPicture& builtInPicture(int imageNumber);
const PackedPicture& builtInProgramIcon();

}  // namespace talvo::view
