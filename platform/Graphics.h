// Pixel surfaces and the raster operations the board is painted with.
// Plain C++: no toolkit types, so the renderer can be tested and benchmarked alone.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

using TColor = std::uint32_t;  // 0xRRGGBB

// Raster operation codes (values of the Windows graphics interface).
constexpr std::uint32_t SRCCOPY = 0x00CC0020;    // dst = src
constexpr std::uint32_t SRCERASE = 0x00440328;   // dst = src AND NOT dst
constexpr std::uint32_t SRCINVERT = 0x00660046;  // dst = src XOR dst

// Left/Top inclusive, Right/Bottom exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

// 32-bit pixels, stored 0xFFRRGGBB (opaque) row by row.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, TColor fill = 0xFFFFFF);
  // Takes the pixels (0xFFRRGGBB, row by row); an empty bitmap unless they are width x height.
  TBitmap(int width, int height, std::vector<std::uint32_t> pixels);
  void SetSize(int width, int height, TColor fill = 0xFFFFFF);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TColor Pixel(int x, int y) const;  // 0xRRGGBB; out of range gives 0
  void SetPixel(int x, int y, TColor c);
  std::uint32_t* ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* ScanLine(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Bits() const { return pixels_.data(); }
  bool operator==(const TBitmap&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

class TPicture {
 public:
  TBitmap Bitmap;
  int Width() const { return Bitmap.Width(); }
  int Height() const { return Bitmap.Height(); }
};

// Draws on one bitmap. Every destination pixel of a StretchDraw rectangle takes the
// source pixel (sx, sy) = ((x - Left) * srcW / dstW, (y - Top) * srcH / dstH), the same
// rule for every picture, so two pictures of one size always cover the same pixels.
// Pixels outside the bitmap are clipped.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& target) : target_(&target) {}
  std::uint32_t CopyMode = SRCCOPY;
  void StretchDraw(const TRect& dst, const TBitmap& src);
  void StretchDraw(const TRect& dst, const TPicture& src) { StretchDraw(dst, src.Bitmap); }
  void FillRect(const TRect& dst, TColor c);  // SRCCOPY of a plain colour
  TBitmap& Bitmap() { return *target_; }
  // Called after every change, so that a widget showing the bitmap can repaint.
  std::function<void(const TRect&)> OnChange;

 private:
  TBitmap* target_;
};
