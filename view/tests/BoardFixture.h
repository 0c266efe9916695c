// A board as the main window holds it: the 441 x 401 surface of the board image, the
// embedded pictures, a game record of its own and a renderer over them.
#pragma once

#include <algorithm>
#include <array>
#include <memory>

#include "model/MoveView.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"

constexpr int SURFACE_WIDTH = 441;
constexpr int SURFACE_HEIGHT = 401;
constexpr talvo::view::Rgb SURFACE_WHITE = 0xFFFFFF;

struct TestBoard {
  talvo::model::PuzzleState s{0};
  talvo::view::PixelImage surfaceBitmap{SURFACE_WIDTH, SURFACE_HEIGHT, SURFACE_WHITE};
  talvo::view::RasterCanvas canvas{surfaceBitmap};
  talvo::view::BoardImages images;
  talvo::view::BoardRenderer renderer{s, images};

  // Start-up without the drawing: puzzle `puzzle` and the catalogue loaded, scale 1.
  explicit TestBoard(int puzzle = 1) {
    images.surface = &canvas;
    talvo::view::useBoardPictures(images);
    s.puzzleNo = puzzle;
    talvo::model::loadPuzzle(s);
    talvo::model::loadShapes(s);
    talvo::model::loadRotateNext(s);
    talvo::model::loadRotatePrev(s);
    s.fillCellOrigins(20, 20);
  }
  TestBoard(const TestBoard&) = delete;
  TestBoard& operator=(const TestBoard&) = delete;

  // The geometry of scale 2 without drawing anything.
  void useScale2() {
    s.scale = 2;
    s.scaleUp();
    s.fillCellOrigins(40, 40);
  }
  void drawPiece(int type, int row, int col) { renderer.drawPiece(type, row, col); }
  void erasePiece(int type, int row, int col) { renderer.erasePiece(type, row, col); }
  const talvo::view::PixelImage& surface() const { return surfaceBitmap; }
};

// A MoveView that draws each move through the renderer, as the game's painter does.
class DrawingView final : public talvo::model::MoveView {
 public:
  explicit DrawingView(talvo::view::BoardRenderer& r) : r_(r) {}
  void showMove(const talvo::model::MoveChange& change) override { r_.showMove(change); }
  void showMoveCount(int) override {}

 private:
  talvo::view::BoardRenderer& r_;
};

// The bounding box of the pixels where two bitmaps differ; empty when they are equal.
inline talvo::view::PixelRect changedBox(const talvo::view::PixelImage& a, const talvo::view::PixelImage& b) {
  talvo::view::PixelRect box{a.Width(), a.Height(), 0, 0};
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  if (box.Right == 0) return {};
  return box;
}
