// The searches the hint service runs off the user-interface thread. The game's are the
// puzzles' own engines (engineSearch); a test gives a stand-in whose timing it controls.
#pragma once

#include <memory>
#include <vector>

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
};

// The puzzles' engines, each built on its first use (a fraction of a second) and kept.
std::unique_ptr<HintSearch> engineSearch();

}  // namespace talvo::ui
