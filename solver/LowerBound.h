// Admissible lower bounds on the moves still needed from a position.
//
// Every solution ends in one filling ("tiling") of the goal area by the nine
// pieces, so the shortest solution is the least, over the tilings T, of the
// shortest way to T. For one tiling T the bound is built from two exact tables,
// both computed by plain breadth-first search on a board with walls only:
//   d_i(p)       moves piece i alone needs from placement p to its place T_i;
//   P_ij(p, q)   moves pieces i and j alone (the other seven taken off the
//                board) need from placements (p, q) to (T_i, T_j).
// Every move moves exactly one piece. The moves of any group of pieces, taken
// out of a solution in order, are a legal way for that group alone (the other
// pieces only ever stand in the way), and they bring the group to its places;
// so their number is at least the group's table value. Groups that share no
// piece share no move, so for any split of the nine pieces into pairs and
// single pieces the sum of the pairs' P and the singles' d is at most the
// length of every way to T. The bound for T is the largest such sum, found
// exactly over all splits, and the bound of a position is the least bound over
// the tilings. A move that the game accepts is also a move of the smaller
// problems, so no table value drops by more than one per move, and neither
// does the bound (it is consistent): A* never has to reopen a state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/SolverBoard.h"

namespace talvo::solver {

// A full filling of the goal area: per piece the index of its placement.
using Tiling = std::array<std::uint8_t, PIECES>;
std::vector<Tiling> goalTilings(const SolverBoard& board);

constexpr int UNREACHABLE = 255;

// Distances of each piece alone, on the walls-only board, to each of its
// placements in the goal area.
class PieceDistances {
 public:
  explicit PieceDistances(const SolverBoard& board);
  // Moves piece `piece` needs from placement `from` to placement `to` (a goal placement).
  int distance(int piece, int from, int to) const {
    return table_[piece][goalIndex_[piece][to] * stride_[piece] + from];
  }
  // The same to the nearest goal placement.
  int nearest(int piece, int from) const { return nearest_[piece][from]; }
  // Row of the table for one goal placement: entry `from` is distance(piece, from, to).
  const std::uint8_t* row(int piece, int to) const {
    return &table_[piece][goalIndex_[piece][to] * stride_[piece]];
  }

 private:
  std::array<int, PIECES> stride_{};
  std::array<std::vector<int>, PIECES> goalIndex_;
  std::array<std::vector<std::uint8_t>, PIECES> table_;
  std::array<std::vector<std::uint8_t>, PIECES> nearest_;
};

// Moves two pieces alone on the walls-only board need between placement pairs:
// from every pair to (toI, toJ) (backwards search), or from (fromI, fromJ) to
// every pair (forwards search). Index a * placements(j) + b for placements a of
// i and b of j, UNREACHABLE where no way exists.
std::vector<std::uint8_t> pairDistancesTo(const SolverBoard& board, int i, int j, int toI, int toJ);
// The same to the nearest of several pairs of places.
std::vector<std::uint8_t> pairDistancesToAny(const SolverBoard& board, int i, int j,
                                             const std::vector<std::array<int, 2>>& places);
std::vector<std::uint8_t> pairDistancesFrom(const SolverBoard& board, int i, int j, int fromI, int fromJ);

// The 36 pairs of pieces, numbered; pairPieces[k] = {i, j} with i < j.
constexpr int PAIRS = PIECES * (PIECES - 1) / 2;
extern const std::array<std::array<int, 2>, PAIRS> pairPieces;

// What each pair needs beyond its two singles, by pair number; padded to whole
// words so that "nothing anywhere" is a few word tests.
using PairExcess = std::array<std::uint8_t, (PAIRS + 7) / 8 * 8>;

// The largest total of the excesses over sets of disjoint pairs.
int bestPairSplit(const PairExcess& excess);
// The same for excess[i][j] (i < j), for tests and tools.
int bestPairSplit(const int excess[PIECES][PIECES]);

class PairTableCache;

// The bound for one tiling, ready to be evaluated on many positions.
class TilingBound {
 public:
  // Builds its 36 pair tables, or takes them from the cache.
  TilingBound(const SolverBoard& board, const PieceDistances& distances, const Tiling& tiling);
  TilingBound(const SolverBoard& board, const PieceDistances& distances, const Tiling& tiling,
              PairTableCache& cache);
  // The singles alone: weaker, but nothing to build.
  static TilingBound singlesOnly(const SolverBoard& board, const PieceDistances& distances,
                                 const Tiling& tiling);

  const Tiling& tiling() const { return tiling_; }
  int single(int piece, int placement) const { return single_[piece][placement]; }
  // Pair (i, j), i < j, at placements a of i and b of j.
  int pair(int i, int j, int a, int b) const { return pair_[pairNumber_[i][j]][a * stride_[j] + b]; }
  // Bytes of the pair tables it holds (shared ones too).
  std::size_t tableBytes() const;
  // NO_WAY when some group cannot reach its places at all: turns go one way
  // only, so two pieces can lock each other for good (a dead end of the game).
  static constexpr int NO_WAY = 1 << 20;
  int operator()(const Position& p) const;

  // Incremental use by the search: the singles and the pair excesses of a
  // position, with the best split of every set of pieces, and the bound after
  // one piece has moved. A move changes only the moved piece's pairs, so the
  // best split after it is the best of the others' pairs without that piece,
  // or one of its new pairs plus the best of the others' without both, from
  // the position before the move.
  struct Parts {
    int singles = 0;
    std::array<std::uint8_t, PIECES> single{};  // each piece's distance to its place
    PairExcess excess{};
    std::uint64_t blocked = 0;                       // pairs that cannot reach their places, by number
    int blockedSingles = 0;                          // pieces that cannot reach their places, by number
    std::array<std::uint16_t, PIECES> partners{};    // per piece, the pieces it gains with
    std::uint8_t best = 0;                           // best split of all nine
    std::array<std::uint8_t, PIECES> bestWithout{};  // best split without piece i
    std::array<std::array<std::uint8_t, PIECES>, PIECES> bestWithoutTwo{};  // ... without pieces i and j
  };
  void parts(const Position& p, Parts& out) const;
  // The parts of p after `piece` has moved from placement `from` to p[piece],
  // from those of the position before the move: only the moved piece's pairs
  // change, and their tables were just read for the move's bound.
  void partsAfterMove(const Parts& before, const Position& p, int piece, Parts& out) const;
  // Bound of p after `piece` has moved from placement `from` to p[piece],
  // given the parts of the position before the move.
  int afterMove(const Parts& before, const Position& p, int piece, int from) const;
  bool hasPairs() const { return hasPairs_; }

 private:
  TilingBound(const SolverBoard& board, const PieceDistances& distances, const Tiling& tiling, bool pairs);
  void setUp(const SolverBoard& board, const PieceDistances& distances);

  Tiling tiling_;
  std::array<int, PIECES> stride_{};
  std::array<std::vector<std::uint8_t>, PIECES> single_;

  std::array<std::shared_ptr<const std::vector<std::uint8_t>>, PAIRS> tables_;
  std::array<const std::uint8_t*, PAIRS> pair_{};
  std::array<std::array<int, PIECES>, PIECES> pairNumber_{};
  // Per piece, how to read each of its eight pair tables: entry
  // table[p[piece] * selfStride + p[other] * otherStride].
  struct PairRead {
    const std::uint8_t* table;
    int selfStride;
    int otherStride;
    int other;
    int pair;
  };
  std::array<std::array<PairRead, PIECES - 1>, PIECES> reads_{};
  void setUpReads();
  bool hasPairs_ = true;
};

// The bound of every tiling at one position, from forwards pair searches that
// start at that position: cheap enough to rank all tilings before searching.
std::vector<int> tilingBoundsAt(const SolverBoard& board, const PieceDistances& distances,
                                const std::vector<Tiling>& tilings, const Position& p);

// The plain bounds, for comparison and for the statistics: the sum of each
// piece's distance to its nearest goal placement, and the least sum of the
// pieces' distances to their places over the tilings.
int sumOfNearest(const PieceDistances& distances, const Position& p);
int leastTilingSum(const PieceDistances& distances, const std::vector<Tiling>& tilings, const Position& p);

}  // namespace talvo::solver
