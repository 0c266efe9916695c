// A bitmap of random colours from a seed, for the raster tests: a drawn pixel tells which
// source pixel it came from with near certainty.
#pragma once
#include <random>

#include "view/Raster.h"

inline talvo::view::PixelImage randomBitmap(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  talvo::view::PixelImage b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, static_cast<talvo::view::Rgb>(rng() & 0xFFFFFF));
  return b;
}
