// Stamps, full redraws and the zoom, on a 441 x 401 surface like the board image's.
#include <benchmark/benchmark.h>

#include <array>

#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"
#include "view/Zoom.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

struct Board {
  PuzzleState s{0};
  PixelImage surface{441, 401};
  RasterCanvas canvas{surface};
  BoardImages images;
  BoardRenderer renderer{s, images};

  explicit Board(int scale) {
    images.surface = &canvas;
    useBoardPictures(images);
    loadPuzzle(s, 1);
    loadShapes(s);
    s.fillCellOrigins(20, 20);
    if (scale == 2) s.enlarge();
    renderer.drawBackground();
    renderer.drawAllActivePieces();
  }
};

// One move as the move engine paints it: erase at the stored origin, draw at the target.
void BM_EraseAndDrawPiece(benchmark::State& state) {
  Board b(static_cast<int>(state.range(0)));
  const int t = 1;  // a five-cell piece, 3 x 2 cells
  for (auto _ : state) {
    b.s.aim(t, b.s.positions[t][0], b.s.positions[t][1]);
    b.s.requestErase();
    b.renderer.erasePieceAtPosition();
    b.s.requestDraw();
    b.renderer.drawPieceAtTarget();
    benchmark::DoNotOptimize(b.surface.Bits());
  }
}
BENCHMARK(BM_EraseAndDrawPiece)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
  Board b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    b.renderer.drawBackground();
    b.renderer.drawAllActivePieces();
    benchmark::DoNotOptimize(b.surface.Bits());
  }
}
BENCHMARK(BM_FullRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Enlarge and reduce again: two clears or backgrounds and two sets of nine pieces.
void BM_ZoomRoundTrip(benchmark::State& state) {
  Board b(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zoomBoard(b.s, b.renderer));
    benchmark::DoNotOptimize(zoomBoard(b.s, b.renderer));
  }
}
BENCHMARK(BM_ZoomRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
