#include "view/ProgramIconArt.h"

#include <algorithm>

#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"
#include "view/BoardRenderer.h"

namespace talvo::view {

using namespace talvo::model;

namespace {

// Each destination pixel is the mean of the source pixels its area covers, so that
// the thin white grid lines soften instead of vanishing at random.
PixelImage averageDown(const PixelImage& src, int width, int height) {
  PixelImage dst(width, height);
  for (int y = 0; y < height; ++y) {
    const int y0 = y * src.Height() / height;
    const int y1 = std::max(y0 + 1, (y + 1) * src.Height() / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * src.Width() / width;
      const int x1 = std::max(x0 + 1, (x + 1) * src.Width() / width);
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const Rgb c = src.Pixel(sx, sy);
          r += (c >> 16) & 0xFF;
          g += (c >> 8) & 0xFF;
          b += c & 0xFF;
          ++n;
        }
      }
      dst.SetPixel(x, y, ((r / n) << 16) | ((g / n) << 8) | (b / n));
    }
  }
  return dst;
}

}  // namespace

PixelImage renderProgramIcon(const BoardImages& pictures, int width, int height) {
  return renderPuzzleStart(pictures, 1, width, height);
}

namespace {

PixelImage renderState(const BoardImages& pictures, PuzzleState& s, int width, int height) {
  s.fillCellOrigins(s.cellSize, s.cellSize);
  PixelImage board(s.boardRight + 1, s.boardBottom + 1);
  RasterCanvas canvas(board);
  BoardImages images = pictures;
  images.surface = &canvas;
  BoardRenderer renderer(s, images);
  renderer.drawBackground();
  renderer.drawAllActivePieces();
  return averageDown(board, width, height);
}

}  // namespace

PixelImage renderPuzzleStart(const BoardImages& pictures, int puzzle, int width, int height) {
  // A private state and surface: the game's own state is not touched.
  PuzzleState s(0);
  loadLayout(s, puzzle);
  loadPieceList(s, puzzle);
  loadStartPositions(s, puzzle);
  return renderState(pictures, s, width, height);
}

PixelImage renderStartPieces(const BoardImages& pictures, const StartPieces& pieces, int width, int height) {
  PuzzleState s(0);
  loadStart(s, pieces);  // left empty when refused
  return renderState(pictures, s, width, height);
}

}  // namespace talvo::view
