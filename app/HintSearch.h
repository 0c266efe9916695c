// The searches the hint service runs off the user-interface thread. The game's are the
// puzzles' own engines (engineSearch); a test gives a stand-in whose timing it controls.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "model/PuzzleStart.h"
#include "solver/Hint.h"

namespace talvo::ui {

class HintSearch {
 public:
  virtual ~HintSearch() = default;
  // Both are called on one thread, one at a time, and end soon after options.cancel is raised.
  virtual talvo::solver::HintResult solve(const talvo::solver::GamePosition& from,
                                          const talvo::solver::HintOptions& options) = 0;
  virtual int movesToUndo(const std::vector<talvo::solver::GamePosition>& history,
                          const talvo::solver::HintOptions& options) = 0;
  // Makes the puzzle's position-independent tables ready before its first hint; ends soon
  // after `cancel` is raised. Nothing to do for a search that keeps no tables.
  virtual void prepare(int puzzle, const std::atomic<bool>& cancel) {
    (void)puzzle;
    (void)cancel;
  }
};

// The puzzles' engines, each built on its first use (a fraction of a second) and kept; their
// tables kept in the cache folder (~/.cache/talvo-puzzle). A puzzle not built in has the
// engine of its start's pieces.
std::unique_ptr<HintSearch> engineSearch();

// The start of a game on a puzzle not built in, told before its positions are asked about:
// a position of puzzle NOT_BUILT_IN is solved on the board of the start last told whose
// pieces, in their order, are of the position's turn families (the board a search needs).
// From any thread.
void knowStart(const talvo::model::StartPieces& pieces);

}  // namespace talvo::ui
