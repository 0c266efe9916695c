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
//
// A bound may also hold a few exact tables of three pieces, Q_ijk, built the
// same way; a split may then use any of those triples as a group too. The same
// argument holds for any split of the nine pieces into disjoint groups (the
// moves of disjoint groups are disjoint parts of one solution), so the largest
// sum over splits into triples, pairs and singles stays at most the length of
// every way to T; it is never below the pair bound (every split of the pair
// bound is still one of them), and it is still consistent: a move changes only
// the groups of the moved piece, each by at most one, so every split's sum and
// so their largest drops by at most one.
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

// Moves three pieces alone need from every triple of placements to (toI, toJ,
// toK): index (a * placements(j) + b) * placements(k) + c, UNREACHABLE where no
// way exists.
std::vector<std::uint8_t> tripleDistancesTo(const SolverBoard& board, int i, int j, int k, int toI, int toJ,
                                            int toK);

// The 84 triples of pieces, numbered; triplePieces[t] = {i, j, k} with i < j < k.
constexpr int TRIPLES = PIECES * (PIECES - 1) * (PIECES - 2) / 6;
extern const std::array<std::array<int, 3>, TRIPLES> triplePieces;
// The most triples one tiling's bound holds: each costs a read of a large table
// for every move of its pieces.
constexpr int MAX_TRIPLES = 8;

// The largest total of the excesses over sets of disjoint pairs.
int bestPairSplit(const PairExcess& excess);
// The same for excess[i][j] (i < j), for tests and tools.
int bestPairSplit(const int excess[PIECES][PIECES]);

class PairTableCache;
class TripleTableCache;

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
  // A three-piece table of this tiling: triple number `triple`, to the tiling's places.
  struct TripleTable {
    int triple = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> table;
  };
  // The pair bound `pairs` with these triples' tables beside its pairs (at most
  // MAX_TRIPLES, each of a different triple).
  TilingBound(const TilingBound& pairs, const std::vector<TripleTable>& triples);

  const Tiling& tiling() const { return tiling_; }
  int single(int piece, int placement) const { return single_[piece][placement]; }
  // Pair (i, j), i < j, at placements a of i and b of j.
  int pair(int i, int j, int a, int b) const { return pair_[pairNumber_[i][j]][a * stride_[j] + b]; }
  int triples() const { return triples_; }
  // The triple number of the bound's triple `at` (0 .. triples() - 1), and its table's value at p.
  int tripleNumber(int at) const { return tripleNumber_[at]; }
  int triple(int at, const Position& p) const;
  // Bytes of the triple tables it holds (shared ones too).
  std::size_t tripleTableBytes() const;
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
    // The bound's triples: what each needs beyond its three singles, those that
    // cannot reach their places (by the bound's numbering), and the best split
    // without each one's three pieces.
    std::array<std::uint8_t, MAX_TRIPLES> tripleExcess{};
    std::uint8_t tripleBlocked = 0;
    std::array<std::uint8_t, MAX_TRIPLES> bestWithoutTriple{};
  };
  void parts(const Position& p, Parts& out) const;
  // The parts of p after `piece` has moved from placement `from` to p[piece],
  // from those of the position before the move: only the moved piece's pairs
  // change, and their tables were just read for the move's bound.
  void partsAfterMove(const Parts& before, const Position& p, int piece, Parts& out) const;
  // Bound of p after `piece` has moved from placement `from` to p[piece],
  // given the parts of the position before the move.
  int afterMove(const Parts& before, const Position& p, int piece, int from) const;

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
  void bestSplits(Parts& out) const;
  bool hasPairs_ = true;

  // The triples, by the bound's numbering: their tables and pieces, and per piece
  // how to read the tables of the triples it is in.
  int triples_ = 0;
  std::array<std::shared_ptr<const std::vector<std::uint8_t>>, MAX_TRIPLES> tripleTables_;
  std::array<int, MAX_TRIPLES> tripleNumber_{};
  std::array<std::uint16_t, MAX_TRIPLES> tripleMask_{};  // its pieces, by number
  std::array<std::uint8_t, PIECES> triplesOf_{};         // the triples a piece is in, by the bound's number
  struct TripleRead {
    const std::uint8_t* table;
    int selfStride;
    int first;  // the other two pieces and their strides
    int firstStride;
    int second;
    int secondStride;
    int at;  // the triple by the bound's numbering
  };
  std::array<std::array<TripleRead, MAX_TRIPLES>, PIECES> tripleReads_{};
  std::array<int, PIECES> tripleReadCount_{};
};

// A lower bound of the moves the three pieces of triple number `triple` alone need
// from p to their places of the pair bound's tiling: A* on the three pieces with
// the pairs' bound, exact (UNREACHABLE when no way exists) unless it expands more
// than `states` states; then the least estimate still open, itself a lower bound.
int tripleDistanceAt(const SolverBoard& board, const TilingBound& pairs, int triple, const Position& p,
                     int states);

// A lower bound of the moves from p to the pair bound's tiling, with no table built:
// the best split of the nine pieces into singles, pairs and triples, each triple's
// value from tripleDistanceAt with `states` (a lower bound of its own). NO_WAY when
// some group cannot reach its places.
int tripleSplitAt(const SolverBoard& board, const TilingBound& pairs, const Position& p, int states);

// The bound of every tiling at one position, from forwards pair searches that
// start at that position: cheap enough to rank all tilings before searching. Shared by
// `threads` threads.
std::vector<int> tilingBoundsAt(const SolverBoard& board, const PieceDistances& distances,
                                const std::vector<Tiling>& tilings, const Position& p, int threads = 1);
// The same where only the low bounds matter: a tiling whose pair bound is at most
// exactUpTo gets it, every other one its singles' sum (a lower bound of it, above
// exactUpTo). exactUpTo is at least `margin` above the least pair bound (NO_WAY: all
// are pair bounds, as when no tiling near the least singles can be reached).
struct TilingRanking {
  std::vector<int> bounds;
  int exactUpTo = 1 << 20;
};
TilingRanking rankTilingsAt(const SolverBoard& board, const PieceDistances& distances,
                            const std::vector<Tiling>& tilings, const Position& p, int threads, int margin);

// The plain bounds, for comparison and for the statistics: the sum of each
// piece's distance to its nearest goal placement, and the least sum of the
// pieces' distances to their places over the tilings.
int sumOfNearest(const PieceDistances& distances, const Position& p);
int leastTilingSum(const PieceDistances& distances, const std::vector<Tiling>& tilings, const Position& p);

}  // namespace talvo::solver
