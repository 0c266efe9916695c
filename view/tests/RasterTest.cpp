// The pixel core of the platform layer: bitmaps, raster operations, stretching, clipping.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "RandomBitmap.h"
#include "view/PictureFiles.h"
#include "view/Raster.h"

using namespace talvo::view;

namespace {

// A picture whose every pixel has its own colour, so a drawn pixel tells where it came from.
PixelImage numbered(int w, int h) {
  // Colours count up from 1 in row order, so black is never used: in a picture 60 wide, pixel (2,
  // 1) gets 1 * 60 + 2 + 1 = 63. The tests below also rely on no pixel being white, which holds
  // while w * h stays under 0xFFFFFF.
  PixelImage b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, static_cast<Rgb>(y * w + x + 1));
  return b;
}

// Reads the raw 32-bit words, because Pixel gives the colour without the top byte and would hide a
// lost 0xFF. An empty picture passes, having no word to fail.
bool allOpaque(const PixelImage& b) {
  const std::size_t n = static_cast<std::size_t>(b.Width()) * b.Height();
  for (std::size_t i = 0; i < n; ++i)
    if ((b.Bits()[i] >> 24) != 0xFF) return false;
  return true;
}

}  // namespace

TEST(PixelImage, StoresOpaquePixelsAndIgnoresOutOfRange) {
  PixelImage b(3, 2, 0x123456);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Pixel(2, 1), 0x123456u);
  EXPECT_EQ(b.Bits()[0], 0xFF123456u);
  b.SetPixel(1, 1, 0xAB000000u | 0x00ABCDEFu);  // the top byte is not a colour
  EXPECT_EQ(b.Pixel(1, 1), 0xABCDEFu);
  // The stored word has 0xFF on top although 0xAB was passed in: the caller's top byte is
  // replaced, not kept.
  EXPECT_EQ(b.ScanLine(1)[1], 0xFFABCDEFu);
  const PixelImage before = b;
  // One point just past each edge. Pixel answers 0 there, which is also black, so the comparison
  // with the copy is what proves that no write landed: in row order an unchecked (3, 0) would hit
  // pixel (0, 1).
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
    b.SetPixel(x, y, 0);
    EXPECT_EQ(b.Pixel(x, y), 0u);
  }
  EXPECT_EQ(b, before);
  EXPECT_TRUE(PixelImage().Empty());
  // One zero side is enough to make a picture empty, whatever the other side is.
  EXPECT_TRUE(PixelImage(0, 5).Empty());
}

// One draw of a single pixel: src is drawn over dst with the given mode, and expected is the
// colour left on the surface.
struct RopCase {
  std::uint32_t mode;
  Rgb src, dst, expected;
};

class RasterOperation : public ::testing::TestWithParam<RopCase> {};

// Source and rectangle are both one pixel, so no stretching is involved and the result depends on
// the mode alone.
TEST_P(RasterOperation, CombinesTheRgbBitsOfSourceAndDestination) {
  const RopCase c = GetParam();
  PixelImage target(1, 1, c.dst);
  PixelImage src(1, 1, c.src);
  RasterCanvas canvas(target);
  canvas.CopyMode = c.mode;
  canvas.StretchDraw({0, 0, 1, 1}, src);
  EXPECT_EQ(target.Pixel(0, 0), c.expected);
  // Both modes other than the copy would clear the top byte if applied to whole words: 0xFF XOR
  // 0xFF and 0xFF AND NOT 0xFF are both 0. The canvas has to keep it at 0xFF.
  EXPECT_EQ(target.Bits()[0] >> 24, 0xFFu);
}

// Worked by bytes for F0F0F0 on CC33AA: erasing gives F0 AND 33 = 30, F0 AND CC = C0, F0 AND 55 =
// 50; inverting gives F0 XOR CC = 3C, F0 XOR 33 = C3, F0 XOR AA = 5A. The white rows also chain:
// erasing turns 0080FF into FF7F00 and inverting turns that back into 0080FF, which is what the
// Stamp tests build on.
INSTANTIATE_TEST_SUITE_P(BitForBit, RasterOperation,
                         ::testing::Values(RopCase{SRCCOPY, 0x0080FF, 0xFF00FF, 0x0080FF},
                                           RopCase{SRCCOPY, 0x000000, 0xFFFFFF, 0x000000},
                                           // src AND NOT dst
                                           RopCase{SRCERASE, 0x000000, 0x0080FF, 0x000000},
                                           RopCase{SRCERASE, 0xFFFFFF, 0x0080FF, 0xFF7F00},
                                           RopCase{SRCERASE, 0xF0F0F0, 0xCC33AA, 0x30C050},
                                           RopCase{SRCERASE, 0xFFFFFF, 0xFFFFFF, 0x000000},
                                           // src XOR dst
                                           RopCase{SRCINVERT, 0x0080FF, 0x000000, 0x0080FF},
                                           RopCase{SRCINVERT, 0xFFFFFF, 0xFF7F00, 0x0080FF},
                                           RopCase{SRCINVERT, 0xF0F0F0, 0xCC33AA, 0x3CC35A},
                                           RopCase{SRCINVERT, 0x123456, 0x123456, 0x000000}));

TEST(RasterOperation, EveryPixelOfALargerPictureFollowsTheFormula) {
  const PixelImage src = randomBitmap(37, 23, 1);
  // Kept apart from dst, since drawing overwrites the destination and the formula needs its old
  // colours.
  const PixelImage dst0 = randomBitmap(37, 23, 2);
  for (std::uint32_t mode : {SRCCOPY, SRCERASE, SRCINVERT}) {
    PixelImage dst = dst0;
    RasterCanvas canvas(dst);
    canvas.CopyMode = mode;
    canvas.StretchDraw({0, 0, 37, 23}, src);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        const Rgb s = src.Pixel(x, y), d = dst0.Pixel(x, y);
        // The complement of d sets the top byte as well, so the erase result is cut back to 24
        // bits before it is compared with Pixel. The XOR needs no cut, as both top bytes are 0.
        const Rgb want = mode == SRCCOPY ? s : mode == SRCERASE ? (s & ~d & 0xFFFFFF) : (s ^ d);
        ASSERT_EQ(dst.Pixel(x, y), want) << mode << " at " << x << "," << y;
      }
    EXPECT_TRUE(allOpaque(dst));
  }
}

TEST(RasterOperation, AnUnknownCopyModeLeavesTheSurface) {
  PixelImage target = randomBitmap(8, 8, 3);
  const PixelImage before = target;
  RasterCanvas canvas(target);
  // Counts the reports to OnChange: a draw that is refused must not announce a change either, or
  // followers of the canvas would act on nothing.
  int changes = 0;
  canvas.OnChange = [&](const PixelRect&) { ++changes; };
  canvas.CopyMode = 0x00EE0086;  // SRCPAINT, not provided
  canvas.StretchDraw({0, 0, 8, 8}, PixelImage(8, 8, 0));
  EXPECT_EQ(target, before);
  EXPECT_EQ(changes, 0);
}

struct StretchCase {
  int srcW, srcH;
  PixelRect dst;
};

class StretchDrawMapping : public ::testing::TestWithParam<StretchCase> {};

// Each destination pixel takes source ((x - Left) * srcW / dstW, (y - Top) * srcH / dstH);
// nothing outside the rectangle or the bitmap changes.
TEST_P(StretchDrawMapping, FollowsTheNearestNeighbourRuleAndCoversExactlyTheRectangle) {
  // Shrinking 60 columns to 59 takes column k for offset k, so the last source column is never
  // shown. Enlarging 60 to 119 shows column 0 at offsets 0 and 1, but column 59 only at offset
  // 118, as 118 * 60 / 119 = 59.
  const StretchCase c = GetParam();
  const PixelImage src = numbered(c.srcW, c.srcH);
  // White marks pixels that were not drawn. The largest numbered picture here has 120 * 80 = 9600
  // colours, far below white, so the two cannot be confused.
  constexpr Rgb kUntouched = 0xFFFFFF;
  PixelImage target(241, 221, kUntouched);
  RasterCanvas canvas(target);
  canvas.StretchDraw(c.dst, src);
  const int dstW = c.dst.Width(), dstH = c.dst.Height();
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      // Right and Bottom are exclusive: a rectangle from 20 to 79 is 59 pixels wide and its last
      // column is 78.
      const bool inside = x >= c.dst.Left && x < c.dst.Right && y >= c.dst.Top && y < c.dst.Bottom;
      Rgb want = kUntouched;
      if (inside) {
        // The offset runs from the rectangle's own Left, even when that lies off the bitmap. With
        // Left = -13, 5 source columns and a width of 43, the first visible column has offset 13
        // and shows source column 13 * 5 / 43 = 1, so clipping must not restart the picture at
        // column 0.
        const long long sx = static_cast<long long>(x - c.dst.Left) * c.srcW / dstW;
        const long long sy = static_cast<long long>(y - c.dst.Top) * c.srcH / dstH;
        want = src.Pixel(static_cast<int>(sx), static_cast<int>(sy));
      }
      ASSERT_EQ(target.Pixel(x, y), want) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StretchDrawMapping,
    ::testing::Values(StretchCase{60, 40, {20, 20, 79, 59}},      // sprite at scale 1
                      StretchCase{60, 40, {40, 40, 159, 119}},    // sprite at scale 2
                      StretchCase{120, 80, {20, 20, 79, 59}},     // large sprite at scale 1
                      StretchCase{120, 80, {40, 40, 159, 119}},   // large sprite at scale 2
                      StretchCase{60, 40, {40, 40, 160, 120}},    // floor at scale 2
                      StretchCase{20, 20, {7, 9, 26, 28}},        // 1 x 1 at scale 1
                      StretchCase{45, 40, {0, 0, 220, 200}},      // white picture
                      StretchCase{7, 5, {3, 4, 4, 5}},            // one pixel
                      StretchCase{5, 3, {-13, -7, 30, 17}},       // clipped left and top
                      StretchCase{9, 11, {200, 190, 260, 250}},   // clipped right and bottom
                      StretchCase{3, 2, {-50, -50, 400, 400}}));  // larger than the bitmap

// Size of the smaller picture and of the rectangle; the coverage test builds the second picture at
// twice srcW by srcH.
struct CoverCase {
  int srcW, srcH, dstW, dstH;
};

class StretchDrawCoverage : public ::testing::TestWithParam<CoverCase> {};

// A mask and its second picture land on the same pixels: a picture twice the size maps
// every destination pixel into the 2 x 2 block of the pixel the mask maps it to.
TEST_P(StretchDrawCoverage, PicturesOfOneAndTwiceTheSizeLineUp) {
  // Rounding down agrees for both sizes. For 60 columns on 59 pixels, offset 58 takes column 58 of
  // the small picture and 58 * 120 / 59 = 117 of the large one, and 117 / 2 is 58 again.
  const CoverCase c = GetParam();
  const PixelRect r{3, 5, 3 + c.dstW, 5 + c.dstH};
  const PixelImage one = numbered(c.srcW, c.srcH);
  PixelImage twice(2 * c.srcW, 2 * c.srcH);
  for (int y = 0; y < twice.Height(); ++y)
    for (int x = 0; x < twice.Width(); ++x) twice.SetPixel(x, y, one.Pixel(x / 2, y / 2));

  // Larger than the biggest rectangle, which ends at 443 by 405. Nothing is clipped, so the
  // covered count can be compared with the full area.
  PixelImage a(450, 410, 0xFFFFFF), b(450, 410, 0xFFFFFF);
  RasterCanvas ca(a), cb(b);
  ca.StretchDraw(r, one);
  cb.StretchDraw(r, twice);
  EXPECT_EQ(a, b);
  // Every pixel of the rectangle is drawn (no numbered colour is white) and none outside.
  int covered = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) covered += a.Pixel(x, y) != 0xFFFFFF;
  EXPECT_EQ(covered, c.dstW * c.dstH);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchDrawCoverage,
                         ::testing::Values(CoverCase{60, 40, 59, 39}, CoverCase{60, 40, 119, 79},
                                           CoverCase{60, 40, 120, 80}, CoverCase{20, 20, 19, 19},
                                           CoverCase{20, 20, 39, 39}, CoverCase{80, 40, 159, 79},
                                           CoverCase{220, 200, 440, 400}));

TEST(StretchDrawCoverage, DownscaledPicturesCoverTheWholeRectangle) {
  // The pictures are at least halved, so many source pixels are skipped. An all-black source makes
  // that irrelevant: only the area reached counts.
  for (auto [srcW, srcH, dstW, dstH] : {CoverCase{120, 80, 59, 39}, CoverCase{440, 400, 220, 200}}) {
    PixelImage target(441, 401, 0xFFFFFF);
    RasterCanvas canvas(target);
    canvas.StretchDraw({0, 0, dstW, dstH}, PixelImage(srcW, srcH, 0x000000));
    int covered = 0, outside = 0;
    for (int y = 0; y < 401; ++y)
      for (int x = 0; x < 441; ++x) {
        const bool black = target.Pixel(x, y) == 0;
        (x < dstW && y < dstH ? covered : outside) += black;
      }
    EXPECT_EQ(covered, dstW * dstH) << srcW << "x" << srcH;
    EXPECT_EQ(outside, 0);
  }
}

// The second picture's sides must be whole multiples of the mask's, because the test divides one
// by the other to find the mask pixel for each picture pixel.
struct StampCase {
  int maskW, maskH, secondW, secondH;
  PixelRect dst;
};

class Stamp : public ::testing::TestWithParam<StampCase> {};

// Erase-mode mask, then invert-mode picture: the picture on black mask pixels, the old
// surface on white ones, whatever the surface held.
TEST_P(Stamp, ShowsThePictureOnBlackMaskPixelsAndKeepsTheSurfaceElsewhere) {
  const StampCase c = GetParam();
  std::mt19937 rng(7);
  PixelImage mask(c.maskW, c.maskH, 0xFFFFFF);
  for (int y = 0; y < c.maskH; ++y)
    for (int x = 0; x < c.maskW; ++x)
      if (rng() % 3 == 0) mask.SetPixel(x, y, 0x000000);
  // How many picture pixels lie along one mask pixel: 120 / 60 = 2 for the large pictures, 1 for
  // those of equal size. The picture is then made white wherever its mask pixel is white, which
  // the invert step needs to bring the old surface back.
  const int fx = c.secondW / c.maskW, fy = c.secondH / c.maskH;
  PixelImage second = randomBitmap(c.secondW, c.secondH, 11);
  for (int y = 0; y < c.secondH; ++y)
    for (int x = 0; x < c.secondW; ++x)
      if (mask.Pixel(x / fx, y / fy) == 0xFFFFFF) second.SetPixel(x, y, 0xFFFFFF);

  const PixelImage before = randomBitmap(200, 150, 5);
  PixelImage surface = before;
  RasterCanvas canvas(surface);
  // Under a white mask pixel the erase leaves the surface's complement, and inverting with white
  // restores it. Under a black one the erase leaves 0, and inverting then gives the picture's
  // colour. The order matters: with the invert first, the erase would turn the black mask pixels'
  // area black and the picture would be lost.
  canvas.CopyMode = SRCERASE;
  canvas.StretchDraw(c.dst, mask);
  canvas.CopyMode = SRCINVERT;
  canvas.StretchDraw(c.dst, second);

  const int dstW = c.dst.Width(), dstH = c.dst.Height();
  int shown = 0;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      Rgb want = before.Pixel(x, y);
      if (x >= c.dst.Left && x < c.dst.Right && y >= c.dst.Top && y < c.dst.Bottom) {
        // Mask and picture are looked up separately, each by its own size, so the check also
        // covers pictures of twice the mask's size. Offsets again start at the unclipped corner.
        const int mx = (x - c.dst.Left) * c.maskW / dstW, my = (y - c.dst.Top) * c.maskH / dstH;
        const int sx = (x - c.dst.Left) * c.secondW / dstW, sy = (y - c.dst.Top) * c.secondH / dstH;
        if (mask.Pixel(mx, my) == 0) {
          want = second.Pixel(sx, sy);
          ++shown;
        }
      }
      ASSERT_EQ(surface.Pixel(x, y), want) << "at " << x << "," << y;
    }
  // Guards against an empty test: without one black mask pixel on the surface, the loop would only
  // prove that nothing changed.
  EXPECT_GT(shown, 0);
}

// The last case hangs over the left and bottom edges of the 200 x 150 surface, so both draws must
// clip alike to stay in register.
INSTANTIATE_TEST_SUITE_P(Sizes, Stamp,
                         ::testing::Values(StampCase{60, 40, 60, 40, {10, 10, 70, 50}},
                                           StampCase{60, 40, 60, 40, {10, 10, 69, 49}},
                                           StampCase{60, 40, 60, 40, {10, 10, 129, 89}},
                                           StampCase{60, 40, 120, 80, {10, 10, 69, 49}},
                                           StampCase{60, 40, 120, 80, {10, 10, 129, 89}},
                                           StampCase{20, 20, 20, 20, {-5, 140, 14, 159}}));

TEST(RasterCanvas, ReportsTheClippedRectangleOfEveryChange) {
  PixelImage target(100, 80);
  RasterCanvas canvas(target);
  std::vector<PixelRect> changes;
  canvas.OnChange = [&](const PixelRect& r) { changes.push_back(r); };
  // Only rows 70 to 79 and columns 0 to 29 exist on the 100 x 80 bitmap, so the report is {0, 70,
  // 30, 80}, not the rectangle asked for.
  canvas.StretchDraw({-10, 70, 30, 95}, PixelImage(4, 4, 0));
  canvas.FillRect({90, -5, 120, 10}, 0x00FF00);
  canvas.StretchDraw({100, 0, 120, 10}, PixelImage(4, 4, 0));  // wholly outside: no change
  canvas.FillRect({5, 5, 5, 20}, 0);                           // empty
  canvas.StretchDraw({0, 0, 10, 10}, PixelImage());            // no picture
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], (PixelRect{0, 70, 30, 80}));
  EXPECT_EQ(changes[1], (PixelRect{90, 0, 100, 10}));
}

TEST(RasterCanvas, FillRectPaintsOnlyTheClippedRectangle) {
  PixelImage target(10, 6, 0xFFFFFF);
  RasterCanvas canvas(target);
  canvas.CopyMode = SRCINVERT;  // FillRect copies whatever the mode
  // Leaves columns 7 to 9 and rows 4 to 5. Had the invert mode applied, the white there would have
  // become FF7F00 instead of 0080FF.
  canvas.FillRect({7, 4, 20, 20}, 0x0080FF);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(target.Pixel(x, y), (x >= 7 && y >= 4) ? 0x0080FFu : 0xFFFFFFu) << x << "," << y;
  EXPECT_TRUE(allOpaque(target));
}

TEST(Pictures, APngFileRoundTripsExactly) {
  const PixelImage picture = randomBitmap(33, 17, 9);
  const std::string path = ::testing::TempDir() + "talvo_graphics_roundtrip.png";
  ASSERT_TRUE(savePictureFile(picture, path));
  // Starts out empty, so the size as well as the pixels must come from the file for the comparison
  // to hold.
  PixelImage loaded;
  ASSERT_TRUE(loadPictureFile(path, loaded));
  EXPECT_EQ(loaded, picture);
  std::remove(path.c_str());
}

TEST(Pictures, MissingPicturesReportFalseAndLeaveTheBitmap) {
  PixelImage b(2, 2, 0x010203);
  const PixelImage before = b;
  EXPECT_FALSE(loadPictureFile(::testing::TempDir() + "no_such_picture.png", b));
  EXPECT_FALSE(loadPictureResource("NoSuchPicture", b));
  EXPECT_EQ(b, before);
  // A picture without pixels is refused with false.
  EXPECT_FALSE(savePictureFile(PixelImage(), ::testing::TempDir() + "empty.png"));
}
