// Pixel surfaces and the raster operations the board is painted with.
// Plain C++: no toolkit types, so the renderer can be tested and benchmarked alone.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace talvo::view {

using Rgb = std::uint32_t;  // 0xRRGGBB

// Raster operation codes (values of the Windows graphics interface).
constexpr std::uint32_t SRCCOPY = 0x00CC0020;    // dst = src
constexpr std::uint32_t SRCERASE = 0x00440328;   // dst = src AND NOT dst
constexpr std::uint32_t SRCINVERT = 0x00660046;  // dst = src XOR dst

// Left/Top inclusive, Right/Bottom exclusive.
struct PixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const PixelRect&) const = default;
};

// 32-bit pixels, stored 0xFFRRGGBB (opaque) row by row.
class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Rgb fill = 0xFFFFFF);
  // Takes the pixels (0xFFRRGGBB, row by row); an empty bitmap unless they are width x height.
  PixelImage(int width, int height, std::vector<std::uint32_t> pixels);
  void SetSize(int width, int height, Rgb fill = 0xFFFFFF);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  Rgb Pixel(int x, int y) const;  // 0xRRGGBB; out of range gives 0
  void SetPixel(int x, int y, Rgb c);
  std::uint32_t* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* ScanLine(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Bits() const { return pixels_.data(); }
  bool operator==(const PixelImage&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

class Picture {
 public:
  PixelImage Bitmap;
  int Width() const { return Bitmap.Width(); }
  int Height() const { return Bitmap.Height(); }
};

// Draws on one bitmap. Every destination pixel of a StretchDraw rectangle takes the
// source pixel (sx, sy) = ((x - Left) * srcW / dstW, (y - Top) * srcH / dstH), the same
// rule for every picture, so two pictures of one size always cover the same pixels.
// Pixels outside the bitmap are clipped.
class RasterCanvas {
 public:
  explicit RasterCanvas(PixelImage& target) : target_(&target) {}
  std::uint32_t CopyMode = SRCCOPY;
  void StretchDraw(const PixelRect& dst, const PixelImage& src);
  void StretchDraw(const PixelRect& dst, const Picture& src) { StretchDraw(dst, src.Bitmap); }
  void FillRect(const PixelRect& dst, Rgb c);  // SRCCOPY of a plain colour
  // The draw StretchDraw(dst, src) makes, made again at num / den (num >= den >= 1): over
  // dst with every edge scaled to floor(edge * num / den), each pixel X taking the picture's
  // pixel that the rule above gives at the point X * den / num of dst, moved up to the start
  // of the unscaled pixel that covers X (the largest x with floor(x * num / den) <= X). So a
  // pixel shows only what the unscaled draw put on the pixel that covers it, in more detail
  // where the picture has more. Tells OnChange, not OnDraw.
  void StretchDrawScaled(const PixelRect& dst, const PixelImage& src, int num, int den);
  PixelImage& Bitmap() { return *target_; }
  // Called after every change, so that a widget showing the bitmap can repaint.
  std::function<void(const PixelRect&)> OnChange;
  // Called after every draw that changed the bitmap, with what was drawn: the rectangle as
  // asked for (unclipped), the copy mode, and the picture, or nullptr for a FillRect of
  // `colour`. A ScaledCanvas replays the board's draws through it.
  std::function<void(const PixelRect& dst, std::uint32_t mode, const PixelImage* src, Rgb colour)> OnDraw;

 private:
  PixelImage* target_;
};

}  // namespace talvo::view
