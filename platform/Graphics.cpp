#include "Graphics.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// Scratch for the source column of every destination column; reused so that
// a stamp allocates nothing once the widest rectangle has been seen.
std::vector<int>& columnScratch(std::size_t n) {
  thread_local std::vector<int> columns;
  if (columns.size() < n) columns.resize(n);
  return columns;
}

// One destination row against one source row, through the column map.
template <class Op>
void blendRow(std::uint32_t* dst, const std::uint32_t* src, const int* cols, int n, Op op) {
  for (int i = 0; i < n; ++i) dst[i] = op(src[cols[i]], dst[i]);
}

// Same without a map: the source row is read in step with the destination.
template <class Op>
void blendRowDirect(std::uint32_t* dst, const std::uint32_t* src, int n, Op op) {
  for (int i = 0; i < n; ++i) dst[i] = op(src[i], dst[i]);
}

struct CopyOp {
  std::uint32_t operator()(std::uint32_t s, std::uint32_t) const { return s | kOpaque; }
};
struct EraseOp {  // src AND NOT dst
  std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return (s & ~d & kRgb) | kOpaque; }
};
struct InvertOp {  // src XOR dst
  std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const { return ((s ^ d) & kRgb) | kOpaque; }
};

// The pixel loop for one raster operation. srcRows[k] is the source row of destination
// row k of the clipped rectangle; cols is null when columns map one to one.
template <class Op>
void blendRect(TBitmap& target, const TBitmap& src, const TRect& clip, int srcX0, const int* cols,
               const int* srcRows, Op op) {
  const int n = clip.Width();
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    std::uint32_t* d = target.ScanLine(y) + clip.Left;
    const std::uint32_t* s = src.ScanLine(srcRows[y - clip.Top]);
    if (cols)
      blendRow(d, s, cols, n, op);
    else
      blendRowDirect(d, s + srcX0, n, op);
  }
}

TRect clipTo(const TRect& r, int width, int height) {
  TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width), std::min(r.Bottom, height)};
  return c;
}

}  // namespace

TBitmap::TBitmap(int width, int height, TColor fill) { SetSize(width, height, fill); }

void TBitmap::SetSize(int width, int height, TColor fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, (fill & kRgb) | kOpaque);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & kRgb;
}

void TBitmap::SetPixel(int x, int y, TColor c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = (c & kRgb) | kOpaque;
}

void TCanvas::StretchDraw(const TRect& dst, const TBitmap& src) {
  const int dstW = dst.Width(), dstH = dst.Height();
  const int srcW = src.Width(), srcH = src.Height();
  if (dstW <= 0 || dstH <= 0 || src.Empty()) return;
  if (CopyMode != SRCCOPY && CopyMode != SRCERASE && CopyMode != SRCINVERT) return;
  TBitmap& target = *target_;
  const TRect clip = clipTo(dst, target.Width(), target.Height());
  if (clip.Width() <= 0 || clip.Height() <= 0) return;

  // Source index per destination column and row, computed once per call. Stepping an
  // accumulator gives the same floor((x - Left) * srcW / dstW) as the division would.
  const int n = clip.Width(), m = clip.Height();
  std::vector<int>& scratch = columnScratch(static_cast<std::size_t>(n) + m);
  int* cols = scratch.data();
  int* rows = cols + n;
  auto fill = [](int* out, int count, int first, int srcLen, int dstLen) {
    // q, r: quotient and remainder of first * srcLen / dstLen, then stepped by srcLen.
    const long long start = static_cast<long long>(first) * srcLen;
    int q = static_cast<int>(start / dstLen);
    int r = static_cast<int>(start % dstLen);
    const int stepQ = srcLen / dstLen, stepR = srcLen % dstLen;
    for (int i = 0; i < count; ++i) {
      out[i] = q;
      q += stepQ;
      r += stepR;
      if (r >= dstLen) {
        r -= dstLen;
        ++q;
      }
    }
  };
  fill(rows, m, clip.Top - dst.Top, srcH, dstH);
  const bool direct = srcW == dstW;
  const int srcX0 = clip.Left - dst.Left;
  if (!direct) fill(cols, n, srcX0, srcW, dstW);
  const int* colMap = direct ? nullptr : cols;

  switch (CopyMode) {
    case SRCCOPY:
      blendRect(target, src, clip, srcX0, colMap, rows, CopyOp{});
      break;
    case SRCERASE:
      blendRect(target, src, clip, srcX0, colMap, rows, EraseOp{});
      break;
    case SRCINVERT:
      blendRect(target, src, clip, srcX0, colMap, rows, InvertOp{});
      break;
  }
  if (OnChange) OnChange(clip);
}

void TCanvas::FillRect(const TRect& dst, TColor c) {
  TBitmap& target = *target_;
  const TRect clip = clipTo(dst, target.Width(), target.Height());
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  const std::uint32_t v = (c & kRgb) | kOpaque;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    std::uint32_t* d = target.ScanLine(y) + clip.Left;
    std::fill(d, d + clip.Width(), v);
  }
  if (OnChange) OnChange(clip);
}
