// The board's bitmap drawn again at a larger size: every draw made on the board's canvas is
// replayed on a bitmap of its own with the rectangle scaled by num / den, from the same
// pictures. A grown board so shows the pictures' own detail (the 40-pixel background, the
// glasses) where an enlarged bitmap shows blocks, and every source pixel covers whole pixels:
// source pixel x covers scaled pixels floor(x * num / den) up to floor((x + 1) * num / den).
// A replayed draw reads each scaled pixel's picture pixel from within what the source pixel
// covering it was drawn from (RasterCanvas::StretchDrawScaled), so no floor of an erase or
// of the background shows in the white gap a piece leaves at a fractional scale.
#pragma once
#include <vector>

#include "view/Raster.h"

namespace talvo::view {

class ScaledCanvas {
 public:
  // Follows `canvas` from now on (its OnDraw is this one's); what the bitmap already holds is
  // taken as it is, enlarged. The pictures the canvas draws must outlive this (the board's
  // are the process's own).
  explicit ScaledCanvas(RasterCanvas& canvas);
  ~ScaledCanvas();
  ScaledCanvas(const ScaledCanvas&) = delete;
  ScaledCanvas& operator=(const ScaledCanvas&) = delete;

  // The scale, num / den with num >= den >= 1; the bitmap is drawn again at it. At 1 / 1 no
  // bitmap of its own is kept: the source's is the one shown.
  void setScale(int num, int den);
  int num() const { return num_; }
  int den() const { return den_; }
  bool enlarged() const { return num_ != den_; }

  // The source's bitmap at the scale; the source's own at 1 / 1.
  const PixelImage& image() const;
  // A source coordinate scaled, and the source pixel that covers a scaled one.
  int scaled(int sourceCoordinate) const;
  PixelRect scaled(const PixelRect& sourceRect) const;
  int sourcePixel(int scaledCoordinate) const;

  // The draws kept to draw the bitmap again (a test's view of the pruning).
  std::size_t keptDraws() const { return draws_.size(); }
  // At most this many draws are kept; beyond it the source's bitmap as it is becomes the
  // base, enlarged, and the draws before it are let go.
  static constexpr std::size_t kMostDraws = 8192;

 private:
  struct Draw {
    PixelRect dst;      // as asked for
    PixelRect covered;  // dst clipped to the source bitmap
    std::uint32_t mode;
    const PixelImage* src;  // nullptr for a fill
    Rgb colour;
  };
  void drawn(const PixelRect& dst, std::uint32_t mode, const PixelImage* src, Rgb colour);
  void apply(const Draw& d);
  void rebuild();

  RasterCanvas& source_;
  PixelImage base_;  // the source's bitmap before the kept draws
  std::vector<Draw> draws_;
  PixelImage image_;
  RasterCanvas canvas_{image_};
  int num_ = 1, den_ = 1;
};

}  // namespace talvo::view
