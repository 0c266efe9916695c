// Writes the hint benchmark's positions: for each puzzle, ten random walks of 5,
// 20, 60 and 150 moves from the start, and ten positions 10 random moves off the
// shortest line (the committed sample) after 10, 30 and 60 of its moves.
// Usage: make_hint_positions FILE
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/hint/HintPositions.h"
#include "records/RecordFile.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverBoard.h"
#include "solver/SolverPosition.h"

using namespace talvo::records;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

// Makes up to the given number of random moves on its own copy of p and returns where it ends,
// sooner if no move is left. The choice is a plain remainder of the mt19937 output, which the C++
// standard fixes, so a seed gives the same walk as long as forEachMove keeps its order.
Position walk(const SolverBoard& board, Position p, int moves, std::mt19937& rng) {
  for (int k = 0; k < moves; ++k) {
    std::vector<Position> next;
    board.forEachMove(p, [&](int, MoveKind, const Position& q) { next.push_back(q); });
    if (next.empty()) break;
    p = next[rng() % next.size()];
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_hint_positions FILE\n", stderr);
    return 2;
  }
  std::vector<BenchPosition> out;
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    const SolverBoard board(puzzle);
    for (int length : {5, 20, 60, 150})
      for (int index = 0; index < 10; ++index) {
        // Each walk has its own seed: puzzle 2, length 60, index 3 gives 2,060,003. Changing the
        // formula changes the positions.
        std::mt19937 rng(static_cast<unsigned>(puzzle * 1'000'000 + length * 1000 + index));
        out.push_back({"walk" + std::to_string(length), index,
                       gamePositionOf(board, walk(board, board.start(), length, rng))});
      }

    auto s = std::make_unique<PuzzleState>(0);
    SilentView view;
    MoveRecord record(*s, view);
    const std::string sample =
        std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(puzzle) + "-shortest.txt";
    std::vector<SearchMove> line;
    std::string error;
    // The order matters: loading fills s->moveRecord, from which movesOfRecord then makes the
    // line.
    if (!loadRecordFile(*s, record, sample) ||
        !movesOfRecord(board, s->moveRecord, RECORD_LENGTH, line, error)) {
      std::fprintf(stderr, "make_hint_positions: %s: %s\n", sample.c_str(), error.c_str());
      return 1;
    }
    for (int along : {10, 30, 60}) {
      Position p = board.start();
      // Replays the first moves of the line from the start. p holds one placement number per
      // piece, and each move replaces the moved piece's number by the one its placement leads to.
      // The sample needs at least 60 moves for the last round.
      for (int k = 0; k < along; ++k)
        p[line[k].piece] =
            static_cast<std::uint8_t>(board.placement(line[k].piece, p[line[k].piece]).after(line[k].kind));
      for (int index = 0; index < 10; ++index) {
        // The extra 500,000 keeps these seeds apart from the walks' above, which reach at most
        // 150,009 past the puzzle's million.
        std::mt19937 rng(static_cast<unsigned>(puzzle * 1'000'000 + 500'000 + along * 1000 + index));
        out.push_back(
            {"line" + std::to_string(along), index, gamePositionOf(board, walk(board, p, 10, rng))});
      }
    }
  }
  writePositions(out, argv[1]);
  std::printf("%zu positions written to %s\n", out.size(), argv[1]);
  return 0;
}
