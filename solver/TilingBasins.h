// Which positions can reach a tiling at all. Packed as it is, many a tiling has
// no move leading into it, or only moves from a few positions that themselves
// can be reached from no others: walking backwards from the tiling ends in a
// closed set (its basin), and from outside it no way of any length leads there.
// The solver drops such tilings instead of searching them to ever higher
// limits. Learnt once per tiling, kept across rounds and hints.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "solver/LowerBound.h"
#include "solver/PositionKey.h"
#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace talvo::solver {

class TilingBasins {
 public:
  // Closed basins are kept up to byteLimit; beyond it a closed one found is
  // taken as open (it is searched, as if it could be reached).
  TilingBasins(const SolverBoard& board, const std::vector<Tiling>& tilings,
               std::size_t byteLimit = std::size_t{64} << 20);

  enum class Reach {
    Open,     // more positions lead to the tiling than were looked at
    Never,    // closed, and p is not in it: no way from p reaches the tiling
    Exactly,  // closed, and p is in it: `moves` is a shortest way there
  };
  // A basin is closed when a backward walk finds every position of it before
  // storing more than maxStates; a tiling found open is looked at again only
  // with a larger maxStates. Safe to call from several threads at once.
  Reach from(int tiling, const Position& p, int maxStates, std::vector<SearchMove>* moves = nullptr);

 private:
  struct Basin {
    bool closed = false;
    int looked = 0;                      // states a walk that found it open stored
    std::vector<PositionKey> keys;       // sorted, for a closed basin
    std::vector<std::uint8_t> distance;  // to the tiling, for each key
  };
  Basin explore(const Tiling& t, int maxStates) const;
  int distanceIn(const Basin& b, const Position& p) const;

  const SolverBoard& board_;
  const std::vector<Tiling>& tilings_;
  const std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  std::mutex mutex_;
  std::unordered_map<int, std::shared_ptr<const Basin>> basins_;
};

}  // namespace talvo::solver
