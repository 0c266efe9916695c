#include "view/Raster.h"

#include <algorithm>
#include <cstring>

namespace talvo::view {

namespace {

// Drawing a bitmap onto itself reads from a copy, made in `copy`.
const PixelImage& readable(const PixelImage& source, const PixelImage& target, PixelImage& copy) {
  if (&source != &target) return source;
  copy = source;
  return copy;
}

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// Four pixels at a time; the raster operations are bitwise, so lanes never mix.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

struct CopyOp {
  template <class T>
  T operator()(T s, T) const {
    return s | kOpaque;
  }
};
struct EraseOp {  // src AND NOT dst
  template <class T>
  T operator()(T s, T d) const {
    return (s & ~d) | kOpaque;
  }
};
struct InvertOp {  // src XOR dst
  template <class T>
  T operator()(T s, T d) const {
    return (s ^ d) | kOpaque;
  }
};

// dst[i] = op(src[i], dst[i]) for one row; the top byte always comes out opaque.
template <class Op>
void applyRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n, Op op) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Pixels4 s, d;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    d = op(s, d);
    std::memcpy(dst + i, &d, sizeof d);
  }
  for (; i < n; ++i) dst[i] = op(src[i], dst[i]);
}

// Per-call tables and the stretched source row, kept between calls so that a stamp
// allocates nothing once the widest rectangle has been seen.
struct Scratch {
  std::vector<int> cols, rows;
  std::vector<std::uint32_t> line;
};

Scratch& scratch(int n, int m) {
  thread_local Scratch s;
  if (s.cols.size() < static_cast<std::size_t>(n)) {
    s.cols.resize(n);
    s.line.resize(n);
  }
  if (s.rows.size() < static_cast<std::size_t>(m)) s.rows.resize(m);
  return s;
}

// out[i] = (first + i) * srcLen / dstLen for i < count, stepping quotient and
// remainder instead of dividing per pixel.
void fillIndexMap(int* out, int count, int first, int srcLen, int dstLen) {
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
}

// floor(v * num / den), also below 0.
int scaledEdge(int v, int num, int den) {
  const long long p = static_cast<long long>(v) * num;
  return static_cast<int>(p >= 0 ? p / den : -((-p + den - 1) / den));
}

// For the scaled pixels first.. first + count - 1 of a draw of srcLen picture pixels over
// dstLen unscaled ones from dstStart: the picture pixel each takes. A scaled pixel X is
// covered by the unscaled x = ((X + 1) * den - 1) / num; it reads the picture at X * den / num,
// or at x where it starts before x.
void fillScaledIndexMap(int* out, int count, int first, int dstStart, int dstLen, int srcLen, int num,
                        int den) {
  for (int i = 0; i < count; ++i) {
    const long long X = first + i;
    const long long x = ((X + 1) * den - 1) / num;
    const long long at = std::max(X * den, x * num) - static_cast<long long>(dstStart) * num;  // in 1/num
    const long long sx = at * srcLen / (static_cast<long long>(num) * dstLen);
    out[i] = static_cast<int>(std::clamp<long long>(sx, 0, srcLen - 1));
  }
}

// Every destination row of the clipped rectangle against its source row. A source row
// that has to be stretched is stretched once into `line` and reused by the following
// destination rows that map to it.
template <class Op>
void blendRect(PixelImage& target, const PixelImage& src, const PixelRect& clip, int srcX0, bool direct,
               Scratch& sc, Op op) {
  const int n = clip.Width();
  const int* __restrict cols = sc.cols.data();
  const int* rows = sc.rows.data();
  std::uint32_t* __restrict line = sc.line.data();
  int lineRow = -1;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    const int sy = rows[y - clip.Top];
    const std::uint32_t* s = src.ScanLine(sy);
    if (direct) {
      s += srcX0;
    } else {
      if (sy != lineRow) {
        for (int i = 0; i < n; ++i) line[i] = s[cols[i]];
        lineRow = sy;
      }
      s = line;
    }
    applyRow(target.ScanLine(y) + clip.Left, s, n, op);
  }
}

void blendRect(PixelImage& target, const PixelImage& src, const PixelRect& clip, int srcX0, bool direct,
               Scratch& sc, std::uint32_t mode) {
  switch (mode) {
    case SRCCOPY:
      blendRect(target, src, clip, srcX0, direct, sc, CopyOp{});
      break;
    case SRCERASE:
      blendRect(target, src, clip, srcX0, direct, sc, EraseOp{});
      break;
    case SRCINVERT:
      blendRect(target, src, clip, srcX0, direct, sc, InvertOp{});
      break;
  }
}

PixelRect clipTo(const PixelRect& r, int width, int height) {
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width), std::min(r.Bottom, height)};
}

}  // namespace

PixelImage::PixelImage(int width, int height, Rgb fill) { SetSize(width, height, fill); }

PixelImage::PixelImage(int width, int height, std::vector<std::uint32_t> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

void PixelImage::SetSize(int width, int height, Rgb fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, (fill & kRgb) | kOpaque);
}

Rgb PixelImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & kRgb;
}

void PixelImage::SetPixel(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = (c & kRgb) | kOpaque;
}

void RasterCanvas::StretchDraw(const PixelRect& dst, const PixelImage& source) {
  const int dstW = dst.Width(), dstH = dst.Height();
  if (dstW <= 0 || dstH <= 0 || source.Empty()) return;
  if (CopyMode != SRCCOPY && CopyMode != SRCERASE && CopyMode != SRCINVERT) return;
  PixelImage& target = *target_;
  const PixelRect clip = clipTo(dst, target.Width(), target.Height());
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  PixelImage selfCopy;
  const PixelImage& src = readable(source, target, selfCopy);

  // Source row of every destination row and column, computed once per call.
  const int n = clip.Width(), m = clip.Height();
  Scratch& sc = scratch(n, m);
  fillIndexMap(sc.rows.data(), m, clip.Top - dst.Top, src.Height(), dstH);
  const bool direct = src.Width() == dstW;
  const int srcX0 = clip.Left - dst.Left;
  if (!direct) fillIndexMap(sc.cols.data(), n, srcX0, src.Width(), dstW);

  blendRect(target, src, clip, srcX0, direct, sc, CopyMode);
  if (OnChange) OnChange(clip);
  if (OnDraw) OnDraw(dst, CopyMode, &source, 0);
}

void RasterCanvas::StretchDrawScaled(const PixelRect& dst, const PixelImage& source, int num, int den) {
  if (den < 1 || num < den || dst.Width() <= 0 || dst.Height() <= 0 || source.Empty()) return;
  if (CopyMode != SRCCOPY && CopyMode != SRCERASE && CopyMode != SRCINVERT) return;
  PixelImage& target = *target_;
  const PixelRect scaled{scaledEdge(dst.Left, num, den), scaledEdge(dst.Top, num, den),
                         scaledEdge(dst.Right, num, den), scaledEdge(dst.Bottom, num, den)};
  const PixelRect clip = clipTo(scaled, target.Width(), target.Height());
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  PixelImage selfCopy;
  const PixelImage& src = readable(source, target, selfCopy);

  const int n = clip.Width(), m = clip.Height();
  Scratch& sc = scratch(n, m);
  fillScaledIndexMap(sc.rows.data(), m, clip.Top, dst.Top, dst.Height(), src.Height(), num, den);
  fillScaledIndexMap(sc.cols.data(), n, clip.Left, dst.Left, dst.Width(), src.Width(), num, den);
  blendRect(target, src, clip, 0, false, sc, CopyMode);
  if (OnChange) OnChange(clip);
}

void RasterCanvas::FillRect(const PixelRect& dst, Rgb c) {
  PixelImage& target = *target_;
  const PixelRect clip = clipTo(dst, target.Width(), target.Height());
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  const std::uint32_t v = (c & kRgb) | kOpaque;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    std::uint32_t* d = target.ScanLine(y) + clip.Left;
    std::fill(d, d + clip.Width(), v);
  }
  if (OnChange) OnChange(clip);
  if (OnDraw) OnDraw(dst, SRCCOPY, nullptr, c);
}

}  // namespace talvo::view
