#include "view/ScaledCanvas.h"

#include <algorithm>

namespace talvo::view {

namespace {

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

}  // namespace

ScaledCanvas::ScaledCanvas(RasterCanvas& canvas) : source_(canvas), base_(canvas.Bitmap()) {
  source_.OnDraw = [this](const PixelRect& dst, std::uint32_t mode, const PixelImage* src, Rgb colour) {
    drawn(dst, mode, src, colour);
  };
}

ScaledCanvas::~ScaledCanvas() { source_.OnDraw = nullptr; }

int ScaledCanvas::scaled(int x) const {
  // Floor, also below 0.
  const long long p = static_cast<long long>(x) * num_;
  return static_cast<int>(p >= 0 ? p / den_ : -((-p + den_ - 1) / den_));
}

PixelRect ScaledCanvas::scaled(const PixelRect& r) const {
  return {scaled(r.Left), scaled(r.Top), scaled(r.Right), scaled(r.Bottom)};
}

// The largest x with floor(x * num / den) <= X.
int ScaledCanvas::sourcePixel(int X) const {
  if (X < 0) return -1;
  return static_cast<int>((static_cast<long long>(den_) * (X + 1) - 1) / num_);
}

const PixelImage& ScaledCanvas::image() const { return enlarged() ? image_ : source_.Bitmap(); }

void ScaledCanvas::setScale(int num, int den) {
  if (den < 1 || num < den) num = den = 1;
  if (static_cast<long long>(num) * den_ == static_cast<long long>(num_) * den) return;
  num_ = num;
  den_ = den;
  rebuild();
}

void ScaledCanvas::rebuild() {
  if (!enlarged()) {
    image_ = PixelImage();
    return;
  }
  const PixelImage& src = source_.Bitmap();
  image_.SetSize(scaled(src.Width()), scaled(src.Height()));
  canvas_.CopyMode = SRCCOPY;
  canvas_.StretchDrawScaled({0, 0, src.Width(), src.Height()}, base_, num_, den_);
  for (const Draw& d : draws_) apply(d);
}

void ScaledCanvas::apply(const Draw& d) {
  if (d.src) {
    canvas_.CopyMode = d.mode;
    canvas_.StretchDrawScaled(d.dst, *d.src, num_, den_);
  } else {
    canvas_.FillRect(scaled(d.dst), d.colour);
  }
}

void ScaledCanvas::drawn(const PixelRect& dst, std::uint32_t mode, const PixelImage* src, Rgb colour) {
  const PixelImage& bitmap = source_.Bitmap();
  // A draw of the bitmap onto itself: the bitmap as it is becomes the base, enlarged.
  if (src == &bitmap) {
    base_ = bitmap;
    draws_.clear();
    rebuild();
    return;
  }
  const Draw d{dst,
               {std::max(dst.Left, 0), std::max(dst.Top, 0), std::min(dst.Right, bitmap.Width()),
                std::min(dst.Bottom, bitmap.Height())},
               mode,
               src,
               colour};
  // A copy hides every earlier draw it covers whole; one over the whole bitmap hides the base.
  if (mode == SRCCOPY) {
    std::erase_if(draws_, [&](const Draw& old) { return contains(d.covered, old.covered); });
    if (contains(d.covered, {0, 0, bitmap.Width(), bitmap.Height()})) base_ = PixelImage(1, 1);
  }
  if (enlarged()) apply(d);
  // Too many kept: the bitmap as it is becomes the base of a later rescale (this one's
  // bitmap stays as it is, drawn in full detail).
  if (draws_.size() >= kMostDraws) {
    base_ = bitmap;
    draws_.clear();
    return;
  }
  draws_.push_back(d);
}

}  // namespace talvo::view
