/*
 * Packs pictures into runs of equal pixels and unpacks them again, checking the total length
 * before building the result.
 */
#include "view/PictureResources.h"

namespace talvo::view {

std::vector<std::uint32_t> packPicture(const PixelImage& picture) {
  std::vector<std::uint32_t> runs;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* line = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint32_t colour = line[x] & 0xFFFFFFu;
      // The top byte holds length - 1: red three times is 0x02FF0000, and a fourth makes it
      // 0x03FF0000. At 255 a new run starts, as another step would overflow the word. Runs may
      // continue into the next row.
      if (!runs.empty() && (runs.back() & 0xFFFFFFu) == colour && (runs.back() >> 24) + 1 < LONGEST_RUN)
        runs.back() += 1u << 24;
      else
        runs.push_back(colour);
    }
  }
  return runs;
}

bool unpackPicture(const PackedPicture& packed, PixelImage& out) {
  if (packed.width <= 0 || packed.height <= 0 || !packed.runs) return false;
  const std::size_t size = static_cast<std::size_t>(packed.width) * packed.height;
  std::size_t covered = 0;
  for (int i = 0; i < packed.runCount; ++i) covered += (packed.runs[i] >> 24) + 1;
  // Checked before the pixels are stored, so the reserved size is exact.
  if (covered != size) return false;
  std::vector<std::uint32_t> pixels;  // each pixel written once
  pixels.reserve(size);
  for (int i = 0; i < packed.runCount; ++i) {
    const std::uint32_t run = packed.runs[i];
    pixels.insert(pixels.end(), (run >> 24) + 1, 0xFF000000u | (run & 0xFFFFFFu));
  }
  PixelImage picture(packed.width, packed.height, std::move(pixels));
  out = std::move(picture);
  return true;
}

}  // namespace talvo::view
