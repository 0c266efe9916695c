// Tilings that no way enters from outside a few positions, against a plain
// backward breadth-first search.
#include <gtest/gtest.h>

#include <map>

#include "solver/LowerBound.h"
#include "solver/TilingBasins.h"
#include "solver/tests/SolverTestSupport.h"

namespace {

using namespace talvo::solver;

using namespace solvertest;

// Every position from which t can be reached, with its distance, when there
// are at most `cap` of them; else empty.
std::map<Position, int> basinOf(const SolverBoard& board, const Position& t, std::size_t cap) {
  std::map<Position, int> d{{t, 0}};
  std::vector<Position> queue{t};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const Position at = queue[head];
    for (const Position& q : predecessors(board, at))
      if (d.emplace(q, d[at] + 1).second) {
        queue.push_back(q);
        if (d.size() > cap) return {};
      }
  }
  return d;
}

class BasinsOfEachPuzzle : public ::testing::TestWithParam<int> {};

TEST_P(BasinsOfEachPuzzle, AgreeWithABackwardBreadthFirstSearch) {
  const SolverBoard board(GetParam());
  const std::vector<Tiling> tilings = goalTilings(board);
  TilingBasins basins(board, tilings);
  int never = 0, open = 0, exactly = 0;
  for (int k = 0; k < 40; ++k) {
    const int t = static_cast<int>((tilings.size() - 1) * k / 39);
    const std::map<Position, int> basin = basinOf(board, tilings[t], 4000);
    const TilingBasins::Reach r = basins.from(t, board.start(), 4000);
    if (basin.empty()) {
      EXPECT_EQ(r, TilingBasins::Reach::Open) << "tiling " << t;
      ++open;
      continue;
    }
    ASSERT_EQ(r, TilingBasins::Reach::Never) << "tiling " << t;
    ++never;
    // From inside the basin: the shortest way, as the backward search measures it.
    for (const auto& [p, d] : basin) {
      if (d < 2) continue;
      std::vector<SearchMove> moves;
      ASSERT_EQ(basins.from(t, p, 4000, &moves), TilingBasins::Reach::Exactly);
      ASSERT_EQ(static_cast<int>(moves.size()), d);
      EXPECT_EQ(playedFrom(board, p, moves), std::optional<Position>(tilings[t]));
      ++exactly;
      break;
    }
  }
  EXPECT_GT(never, 0);
  EXPECT_GT(exactly, 0);
  EXPECT_EQ(never + open, 40);
  RecordProperty("closed", never);
  RecordProperty("entered_from_inside", exactly);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BasinsOfEachPuzzle, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
