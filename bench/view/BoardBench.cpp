// Stamps, full redraws and the zoom, on a 441 x 401 surface like the board image's.
#include <benchmark/benchmark.h>

#include <array>

#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"
#include "view/ScaledCanvas.h"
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

// One move as the move engine paints it: erase at the stored origin, draw at the target
// (piece 1, five cells in 3 x 2).
void eraseAndDraw(Board& b) {
  const int t = 1;
  const PieceAt at{t, b.s.positions[t][0], b.s.positions[t][1]};
  b.renderer.showMove({true, at, at, false});
}

void BM_EraseAndDrawPiece(benchmark::State& state) {
  Board b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    eraseAndDraw(b);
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

// A move on the grown board: the surface's draws and the same draws at the grown scale
// (49 device pixels a cell, a 1920 x 1080 screen's maximised window).
void BM_EraseAndDrawPieceGrown(benchmark::State& state) {
  Board b(1);
  ScaledCanvas grown(b.canvas);
  grown.setScale(static_cast<int>(state.range(0)), 20);
  for (auto _ : state) {
    eraseAndDraw(b);
    benchmark::DoNotOptimize(grown.image().Bits());
  }
  state.counters["kept_draws"] = static_cast<double>(grown.keptDraws());
}
BENCHMARK(BM_EraseAndDrawPieceGrown)->Arg(20)->Arg(49)->Arg(98)->Unit(benchmark::kMicrosecond);

// The board drawn again at a new size, as a window being resized asks for: the kept draws
// of a game of 150 moves replayed.
void BM_RescaleGrownBoard(benchmark::State& state) {
  Board b(1);
  ScaledCanvas grown(b.canvas);
  b.renderer.drawBackground();
  b.renderer.drawAllActivePieces();
  for (int i = 0; i < 150; ++i) eraseAndDraw(b);
  int cell = 40;
  for (auto _ : state) {
    grown.setScale(cell, 20);
    cell = cell == 40 ? 49 : 40;
    benchmark::DoNotOptimize(grown.image().Bits());
  }
  state.counters["kept_draws"] = static_cast<double>(grown.keptDraws());
}
BENCHMARK(BM_RescaleGrownBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
