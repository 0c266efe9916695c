// The board's bitmap drawn again at a larger scale from the draws made on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "RandomBitmap.h"
#include "view/ScaledCanvas.h"

using namespace talvo::view;

namespace {

struct Step {
  PixelRect dst;
  std::uint32_t mode;
  int picture;  // index into the pictures, -1 for a fill
  Rgb colour;
};

// Draws of every kind, some reaching past the bitmap's edges.
std::vector<Step> someDraws(unsigned seed, int count, int w, int h, int pictures) {
  std::mt19937 rng(seed);
  const std::uint32_t modes[] = {SRCCOPY, SRCERASE, SRCINVERT};
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) {
    const int left = static_cast<int>(rng() % (w + 6)) - 3, top = static_cast<int>(rng() % (h + 6)) - 3;
    const PixelRect r{left, top, left + 1 + static_cast<int>(rng() % 12),
                      top + 1 + static_cast<int>(rng() % 12)};
    const bool fill = rng() % 5 == 0;
    steps.push_back({r, modes[rng() % 3], fill ? -1 : static_cast<int>(rng() % pictures),
                     static_cast<Rgb>(rng() & 0xFFFFFF)});
  }
  return steps;
}

void play(RasterCanvas& canvas, const std::vector<Step>& steps, const std::vector<PixelImage>& pictures,
          int num = 1, int den = 1) {
  const auto s = [&](int v) {
    return static_cast<int>(v >= 0 ? v * num / den : -((-v * num + den - 1) / den));
  };
  for (const Step& st : steps) {
    const PixelRect r{s(st.dst.Left), s(st.dst.Top), s(st.dst.Right), s(st.dst.Bottom)};
    if (st.picture < 0) {
      canvas.FillRect(r, st.colour);
    } else {
      canvas.CopyMode = st.mode;
      canvas.StretchDraw(r, pictures[st.picture]);
    }
  }
}

const std::vector<PixelImage>& pictures() {
  static const std::vector<PixelImage> p = {randomBitmap(5, 7, 1), randomBitmap(12, 12, 2),
                                            randomBitmap(3, 2, 3), randomBitmap(40, 40, 4)};
  return p;
}

// floor(v * num / den), also below 0, and the unscaled pixel that covers a scaled one.
int floorScaled(int v, int num, int den) {
  const long long p = static_cast<long long>(v) * num;
  return static_cast<int>(p >= 0 ? p / den : -((-p + den - 1) / den));
}
int coveringPixel(int X, int num, int den) {
  int x = X * den / num;
  while (floorScaled(x + 1, num, den) <= X) ++x;
  while (floorScaled(x, num, den) > X) --x;
  return x;
}

// The picture pixel a scaled pixel X of a draw over unscaled Left..Left + len takes: the one
// at X * den / num, or at the start of the unscaled pixel that covers X where X starts
// before it, by the rule of an unscaled draw.
int picturePixel(int X, int left, int len, int pictureLen, int num, int den) {
  const int x = coveringPixel(X, num, den);
  const double at = std::max(static_cast<double>(X) * den / num, static_cast<double>(x)) - left;
  return std::min(pictureLen - 1, static_cast<int>(std::floor(at * pictureLen / len + 1e-9)));
}

// The draws made one pixel at a time on `start` enlarged, at num / den.
PixelImage replayedByHand(const PixelImage& start, const std::vector<Step>& steps, int num, int den) {
  PixelImage image(floorScaled(start.Width(), num, den), floorScaled(start.Height(), num, den));
  for (int Y = 0; Y < image.Height(); ++Y)
    for (int X = 0; X < image.Width(); ++X)
      image.SetPixel(X, Y, start.Pixel(coveringPixel(X, num, den), coveringPixel(Y, num, den)));
  for (const Step& st : steps) {
    const PixelRect r{floorScaled(st.dst.Left, num, den), floorScaled(st.dst.Top, num, den),
                      floorScaled(st.dst.Right, num, den), floorScaled(st.dst.Bottom, num, den)};
    for (int Y = std::max(r.Top, 0); Y < std::min(r.Bottom, image.Height()); ++Y)
      for (int X = std::max(r.Left, 0); X < std::min(r.Right, image.Width()); ++X) {
        if (st.picture < 0) {
          image.SetPixel(X, Y, st.colour);
          continue;
        }
        const PixelImage& p = pictures()[st.picture];
        const Rgb s = p.Pixel(picturePixel(X, st.dst.Left, st.dst.Width(), p.Width(), num, den),
                              picturePixel(Y, st.dst.Top, st.dst.Height(), p.Height(), num, den));
        const Rgb d = image.Pixel(X, Y);
        image.SetPixel(X, Y, st.mode == SRCCOPY ? s : st.mode == SRCERASE ? (s & ~d) : (s ^ d));
      }
  }
  return image;
}

}  // namespace

// The scaled bitmap is what the same draws make on a bitmap of the scaled size with their
// rectangles scaled, whether the scale was set before the draws or after them; at a whole
// scale that is the draws made with the scaled rectangles, and at any scale each scaled
// pixel takes a picture pixel from the part of the picture that the unscaled pixel covering
// it took its own from.
TEST(ScaledCanvas, IsTheDrawsReplayedAtTheScale) {
  struct Scale {
    int num, den;
  };
  for (const Scale sc : {Scale{2, 1}, Scale{3, 1}, Scale{49, 20}, Scale{41, 40}}) {
    SCOPED_TRACE(testing::Message() << sc.num << "/" << sc.den);
    const std::vector<Step> steps = someDraws(7, 300, 44, 40, 4);
    PixelImage start = randomBitmap(44, 40, 9);

    PixelImage before = start, after = start;
    RasterCanvas beforeCanvas(before), afterCanvas(after);
    ScaledCanvas scaledBefore(beforeCanvas), scaledAfter(afterCanvas);
    scaledBefore.setScale(sc.num, sc.den);
    play(beforeCanvas, steps, pictures());
    play(afterCanvas, steps, pictures());
    scaledAfter.setScale(sc.num, sc.den);

    const PixelImage reference = replayedByHand(start, steps, sc.num, sc.den);
    EXPECT_TRUE(scaledBefore.image() == reference);
    EXPECT_TRUE(scaledAfter.image() == reference);
    EXPECT_TRUE(before == after);  // the source's own bitmap is drawn as ever

    if (sc.num % sc.den == 0) {
      PixelImage whole(44 * sc.num / sc.den, 40 * sc.num / sc.den);
      RasterCanvas wholeCanvas(whole);
      wholeCanvas.StretchDraw({0, 0, whole.Width(), whole.Height()}, start);
      play(wholeCanvas, steps, pictures(), sc.num, sc.den);
      EXPECT_TRUE(scaledBefore.image() == whole);
    }
  }
}

// At any scale, draws of pictures the size of their rectangles give the source enlarged:
// the first scaled pixel of a source pixel's block, which starts inside the pixel before,
// shows that source pixel too.
TEST(ScaledCanvas, PicturesAtTheirOwnSizeCoverWholeBlocksAtAnyScale) {
  for (const auto& [num, den] :
       {std::pair{49, 20}, std::pair{51, 20}, std::pair{102, 40}, std::pair{41, 40}}) {
    SCOPED_TRACE(testing::Message() << num << "/" << den);
    PixelImage source = randomBitmap(44, 40, 3);
    RasterCanvas canvas(source);
    ScaledCanvas scaled(canvas);
    scaled.setScale(num, den);
    std::mt19937 rng(5);
    const std::uint32_t modes[] = {SRCCOPY, SRCERASE, SRCINVERT};
    for (int i = 0; i < 60; ++i) {
      const PixelImage piece = randomBitmap(1 + static_cast<int>(rng() % 12),
                                            1 + static_cast<int>(rng() % 12), static_cast<unsigned>(i));
      const int left = static_cast<int>(rng() % 46) - 2, top = static_cast<int>(rng() % 42) - 2;
      canvas.CopyMode = modes[rng() % 3];
      canvas.StretchDraw({left, top, left + piece.Width(), top + piece.Height()}, piece);
    }
    const PixelImage& image = scaled.image();
    int wrong = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        wrong += image.Pixel(x, y) != source.Pixel(scaled.sourcePixel(x), scaled.sourcePixel(y));
    EXPECT_EQ(wrong, 0);
  }
}

// At a whole scale, draws of pictures the size of their rectangles give the source enlarged:
// every source pixel covers a block of scaled pixels, and sourcePixel names it.
TEST(ScaledCanvas, EverySourcePixelCoversWholePixels) {
  PixelImage source(30, 20);
  RasterCanvas canvas(source);
  ScaledCanvas scaled(canvas);
  scaled.setScale(3, 1);
  const PixelImage piece = randomBitmap(6, 4, 5);
  canvas.StretchDraw({2, 3, 8, 7}, piece);
  canvas.CopyMode = SRCINVERT;
  canvas.StretchDraw({5, 5, 11, 9}, piece);
  const PixelImage& image = scaled.image();
  ASSERT_EQ(image.Width(), 90);
  ASSERT_EQ(image.Height(), 60);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      ASSERT_EQ(image.Pixel(x, y), source.Pixel(scaled.sourcePixel(x), scaled.sourcePixel(y)))
          << x << "," << y;
}

TEST(ScaledCanvas, SourcePixelIsTheOneThatCoversAScaledPixel) {
  PixelImage source(441, 401);
  RasterCanvas canvas(source);
  ScaledCanvas scaled(canvas);
  for (const auto& [num, den] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{49, 20}, std::pair{21, 20}}) {
    scaled.setScale(num, den);
    for (int X = 0; X < scaled.scaled(441); ++X) {
      const int x = scaled.sourcePixel(X);
      ASSERT_LE(scaled.scaled(x), X) << num << "/" << den;
      ASSERT_GT(scaled.scaled(x + 1), X) << num << "/" << den;
    }
  }
  scaled.setScale(49, 20);
  EXPECT_EQ(scaled.scaled(PixelRect{20, 40, 40, 60}), (PixelRect{49, 98, 98, 147}));
}

// Draws hidden by a later copy are let go, and so is everything before a copy over the
// whole bitmap; past the limit the bitmap as it is becomes the base, and the scaled bitmap
// is still the draws' (later rescales start from the base enlarged).
TEST(ScaledCanvas, KeepsOnlyTheDrawsStillSeen) {
  PixelImage source(44, 40);
  RasterCanvas canvas(source);
  ScaledCanvas scaled(canvas);
  const PixelImage& p = pictures()[1];
  canvas.StretchDraw({0, 0, 4, 4}, p);
  canvas.CopyMode = SRCINVERT;
  canvas.StretchDraw({2, 2, 8, 8}, p);
  canvas.StretchDraw({30, 30, 40, 40}, p);
  EXPECT_EQ(scaled.keptDraws(), 3u);
  canvas.CopyMode = SRCCOPY;
  canvas.StretchDraw({0, 0, 10, 10}, p);  // covers the first two
  EXPECT_EQ(scaled.keptDraws(), 2u);
  canvas.CopyMode = SRCINVERT;
  canvas.StretchDraw({-5, -5, 50, 50}, p);  // not a copy: hides nothing
  EXPECT_EQ(scaled.keptDraws(), 3u);
  canvas.CopyMode = SRCCOPY;
  canvas.StretchDraw({-1, -1, 44, 40}, p);  // the whole bitmap
  EXPECT_EQ(scaled.keptDraws(), 1u);

  scaled.setScale(2, 1);
  PixelImage reference(88, 80);
  RasterCanvas referenceCanvas(reference);
  referenceCanvas.StretchDraw({-2, -2, 88, 80}, p);
  const std::vector<Step> steps = someDraws(11, static_cast<int>(ScaledCanvas::kMostDraws) + 50, 44, 40, 4);
  // Inverting draws only, so that none is let go before the limit.
  std::vector<Step> inverting = steps;
  for (Step& s : inverting) {
    s.mode = SRCINVERT;
    if (s.picture < 0) s.picture = 0;
  }
  play(canvas, inverting, pictures());
  play(referenceCanvas, inverting, pictures(), 2, 1);
  EXPECT_LT(scaled.keptDraws(), ScaledCanvas::kMostDraws);
  EXPECT_TRUE(scaled.image() == reference);
  scaled.setScale(3, 1);  // from the base: the source's bitmap of the limit, enlarged
  EXPECT_EQ(scaled.image().Width(), 132);
}

// At 1 / 1 the source's own bitmap is shown; the canvas forgets the follower when it goes.
TEST(ScaledCanvas, AtItsOwnSizeShowsTheSourceAndLetsGoOfIt) {
  PixelImage source(10, 10);
  RasterCanvas canvas(source);
  {
    ScaledCanvas scaled(canvas);
    EXPECT_FALSE(scaled.enlarged());
    EXPECT_EQ(&scaled.image(), &source);
    scaled.setScale(0, 1);  // no scale below 1
    EXPECT_EQ(&scaled.image(), &source);
    EXPECT_TRUE(static_cast<bool>(canvas.OnDraw));
  }
  EXPECT_FALSE(static_cast<bool>(canvas.OnDraw));
  canvas.FillRect({0, 0, 5, 5}, 0x123456);  // nothing follows it now
  EXPECT_EQ(source.Pixel(1, 1), 0x123456u);
}
