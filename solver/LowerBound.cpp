/*
 * Works out lower bounds of the moves a position needs to reach a filling of the goal area, a
 * tiling. Breadth-first searches give the distances of single pieces, and of pairs and triples
 * whose pieces block each other. As a move shifts one piece, distances of disjoint groups add up,
 * so a TilingBound is the sum of the single distances plus the largest total of extra moves over
 * disjoint pairs and triples. parts computes this in full, partsAfterMove and afterMove from the
 * parts before a move. rankTilingsAt instead searches forwards from one position to bound many
 * tilings at once.
 */
#include "solver/LowerBound.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "solver/PairTableCache.h"

using namespace talvo::model;

namespace talvo::solver {

namespace {

// The set must not be empty: __builtin_ctzll is undefined for zero, and hi is taken without a test
// once lo is zero.
int lowestCell(const CellSet& c) {
  if (c.lo != 0) return __builtin_ctzll(c.lo);
  return 64 + __builtin_ctzll(c.hi);
}

// Breadth-first search over the placement pairs of pieces i and j, both alone on
// the walls-only board. Backwards follows the moves in reverse.
std::vector<std::uint8_t> pairSearch(const SolverBoard& board, int i, int j,
                                     const std::vector<std::array<int, 2>>& seeds, bool backwards) {
  const int ni = static_cast<int>(board.placements(i).size());
  const int nj = static_cast<int>(board.placements(j).size());
  // Entry a * nj + b stands for piece i at placement a and piece j at placement b. With nj = 100,
  // the pair (3, 7) is entry 307. What the search never reaches keeps UNREACHABLE.
  std::vector<std::uint8_t> dist(static_cast<std::size_t>(ni) * nj, UNREACHABLE);
  std::vector<int> queue;
  queue.reserve(dist.size());
  // Seeds start together at distance 0, so the table holds the distance to the nearest of them. A
  // seed given twice is queued once. Seeds are not tested for overlapping pieces; that is up to
  // the caller.
  for (const auto& [a0, b0] : seeds)
    if (dist[a0 * nj + b0] != 0) {
      dist[a0 * nj + b0] = 0;
      queue.push_back(a0 * nj + b0);
    }
  // Backwards, the step yields the placement from which move m leads to `from`, so the distances
  // count moves towards the seeds, not away from them.
  auto step = [&](int piece, int from, int m) {
    return backwards ? board.sourceAt(piece, from, m) : board.placement(piece, from).next[m];
  };
  // The queue is never popped, only read on by index. Its reserved size is enough, as a pair
  // enters it just once, when its distance is set.
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int at = queue[head];
    const int a = at / nj;
    const int b = at % nj;
    const std::uint8_t d = static_cast<std::uint8_t>(dist[at] + 1);
    const CellSet& cellsA = board.placement(i, a).cells;
    const CellSet& cellsB = board.placement(j, b).cells;
    for (int m = 0; m < MOVE_KINDS; ++m) {
      // One piece moves while the other stands still, so only the new cells of the moving piece
      // are tested against the other's present cells.
      const int a2 = step(i, a, m);
      if (a2 != NO_PLACEMENT && !board.placement(i, a2).cells.intersects(cellsB) &&
          dist[a2 * nj + b] == UNREACHABLE) {
        dist[a2 * nj + b] = d;
        queue.push_back(a2 * nj + b);
      }
      const int b2 = step(j, b, m);
      if (b2 != NO_PLACEMENT && !board.placement(j, b2).cells.intersects(cellsA) &&
          dist[a * nj + b2] == UNREACHABLE) {
        dist[a * nj + b2] = d;
        queue.push_back(a * nj + b2);
      }
    }
  }
  return dist;
}

// Per placement, the placements whose moves lead to it, with their cells: read
// a million times, worth having at hand.
struct Sources {
  int count = 0;
  std::array<int, MOVE_KINDS> from{};
  std::array<CellSet, MOVE_KINDS> cells{};
};

// Turns the board's lookup by move kind into dense lists without the NO_PLACEMENT gaps, so that
// the triple search loops over real sources only and finds their cells without going back to the
// board.
std::vector<Sources> sourcesOf(const SolverBoard& board, int piece) {
  std::vector<Sources> out(board.placements(piece).size());
  for (int at = 0; at < static_cast<int>(out.size()); ++at)
    for (int m = 0; m < MOVE_KINDS; ++m)
      if (const int from = board.sourceAt(piece, at, m); from != NO_PLACEMENT) {
        // The count rises only with the second write, so that the placement and its cells land in
        // the same slot.
        out[at].from[out[at].count] = from;
        out[at].cells[out[at].count++] = board.placement(piece, from).cells;
      }
  return out;
}

// The layers of tripleDistancesTo's search. The queue holds the three placements packed,
// so that no division unpacks them; the states seen are a bit set, which stays in the
// cache where the table does not.
class TripleLayers {
 public:
  // One bit per state, rounded up to whole words: 130 states take (130 + 63) / 64 = 3 words. The
  // reserve is only a start; the queue grows beyond it when needed.
  explicit TripleLayers(std::size_t states) : dist(states, UNREACHABLE), seen_((states + 63) / 64) {
    queue.reserve(std::size_t{1} << 16);
  }
  // Ten bits for each placement, so a piece may have at most 1024 of them; a larger index would
  // spill into its neighbour's bits. Placements (1, 2, 3) pack to 1 << 20 | 2 << 10 | 3, and the
  // readers below undo that.
  static std::uint32_t pack(int a, int b, int c) { return static_cast<std::uint32_t>(a << 20 | b << 10 | c); }
  static int first(std::uint32_t at) { return static_cast<int>(at >> 20); }
  static int second(std::uint32_t at) { return static_cast<int>(at >> 10 & 0x3FF); }
  static int third(std::uint32_t at) { return static_cast<int>(at & 0x3FF); }
  // State n, packed as `at`, one move further than the layer being read, unless seen before.
  void reach(int n, std::uint32_t at, std::uint8_t d) {
    // The upper bits of n choose the word and the lower six the bit: state 130 is bit 2 of word 2.
    // The table itself is written only on a first visit, which saves touching it for repeats.
    std::uint64_t& word = seen_[n >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (n & 63);
    if (word & bit) return;
    word |= bit;
    dist[n] = d;
    queue.push_back(at);
  }

  std::vector<std::uint8_t> dist;
  std::vector<std::uint32_t> queue;

 private:
  std::vector<std::uint64_t> seen_;
};

}  // namespace

// Searches backwards from the three goal placements over all states of the three pieces. The
// result is indexed (a * nj + b) * nk + c, the layout that TilingBound::triple and the strides of
// its reads rely on; change them together.
std::vector<std::uint8_t> tripleDistancesTo(const SolverBoard& board, int i, int j, int k, int toI, int toJ,
                                            int toK) {
  const int ni = static_cast<int>(board.placements(i).size());
  const int nj = static_cast<int>(board.placements(j).size());
  const int nk = static_cast<int>(board.placements(k).size());
  const int strideI = nj * nk;
  const std::vector<Sources> sourcesI = sourcesOf(board, i), sourcesJ = sourcesOf(board, j),
                             sourcesK = sourcesOf(board, k);
  TripleLayers layers(static_cast<std::size_t>(ni) * strideI);
  // The goal state goes through reach like the others, so that its bit is set and no later step
  // can give it a distance above 0.
  layers.reach(toI * strideI + toJ * nk + toK, TripleLayers::pack(toI, toJ, toK), 0);
  std::vector<std::uint32_t>& queue = layers.queue;
  std::size_t layerEnd = 1;
  std::uint8_t d = 1;  // of the states the layer's moves reach
  for (std::size_t head = 0; head < queue.size(); ++head) {
    // The queue holds whole layers one after another, so one shared d replaces a lookup of each
    // state's distance. If the goal state has three sources, the queue has 4 entries when head
    // comes to 1: layerEnd becomes 4 and d becomes 2 for what entries 1 to 3 reach.
    if (head == layerEnd) {
      layerEnd = queue.size();
      // Far below 255 on these boards; held there so that no distance reads as no way.
      d = static_cast<std::uint8_t>(std::min(d + 1, UNREACHABLE - 1));
    }
    const std::uint32_t at = queue[head];
    const int a = TripleLayers::first(at), b = TripleLayers::second(at), c = TripleLayers::third(at);
    // The state's index in the table. A move of one piece changes it by the difference of
    // placements times that piece's stride, so the loops below need no full recomputation.
    const int here = a * strideI + b * nk + c;
    const CellSet& cellsA = board.placement(i, a).cells;
    const CellSet& cellsB = board.placement(j, b).cells;
    const CellSet& cellsC = board.placement(k, c).cells;
    // Each of the three pieces in turn steps back to its sources while the other two stand still,
    // so a source's cells must miss both of them.
    const Sources& fromA = sourcesI[a];
    for (int m = 0; m < fromA.count; ++m)
      if (!fromA.cells[m].intersects(cellsB | cellsC))
        layers.reach(here + (fromA.from[m] - a) * strideI, TripleLayers::pack(fromA.from[m], b, c), d);
    const Sources& fromB = sourcesJ[b];
    for (int m = 0; m < fromB.count; ++m)
      if (!fromB.cells[m].intersects(cellsA | cellsC))
        layers.reach(here + (fromB.from[m] - b) * nk, TripleLayers::pack(a, fromB.from[m], c), d);
    const Sources& fromC = sourcesK[c];
    for (int m = 0; m < fromC.count; ++m)
      if (!fromC.cells[m].intersects(cellsA | cellsB))
        layers.reach(here + (fromC.from[m] - c), TripleLayers::pack(a, b, fromC.from[m]), d);
  }
  // dist is a member, not a local variable, so without std::move the whole table would be copied
  // on return.
  return std::move(layers.dist);
}

// Lists the ways to fill the goal area exactly with all the pieces, by backtracking. The first
// open cell has to be covered by some piece, and trying just that cell finds each filling once,
// not once for every order of laying the pieces.
std::vector<Tiling> goalTilings(const SolverBoard& board) {
  // Per piece, its goal placements grouped by their first cell.
  std::array<std::array<std::vector<int>, BOX_ROWS * BOX_COLUMNS>, PIECES> byFirst;
  for (int piece = 0; piece < PIECES; ++piece) {
    const auto& list = board.placements(piece);
    // Only placements inside the goal are kept. When a cell is the first open one, all goal cells
    // before it are filled, so a piece that covers it must have it as its own lowest cell; hence
    // the grouping.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
      if (list[i].inGoal) byFirst[piece][lowestCell(list[i].cells)].push_back(i);
  }
  std::vector<Tiling> out;
  Tiling current{};
  const CellSet goal = board.goalArea();
  // Fills the first empty goal cell with every unused piece that can start there.
  std::function<void(CellSet, int)> fill = [&](CellSet filled, int usedMask) {
    const CellSet open = goal & ~filled;
    if (open.empty()) {
      // A full goal area with pieces left over is no tiling, so it is dropped.
      if (usedMask == (1 << PIECES) - 1) out.push_back(current);
      return;
    }
    const int first = lowestCell(open);
    for (int piece = 0; piece < PIECES; ++piece) {
      if (usedMask & (1 << piece)) continue;
      for (int i : byFirst[piece][first]) {
        const CellSet cells = board.placement(piece, i).cells;
        if (cells.intersects(filled)) continue;
        // No undoing is needed: usedMask tells which entries count, and the entry of a piece is
        // overwritten when that piece is tried again. The byte requires placement indexes below
        // 256.
        current[piece] = static_cast<std::uint8_t>(i);
        fill(filled | cells, usedMask | (1 << piece));
      }
    }
  };
  fill(CellSet{}, 0);
  return out;
}

// Tabulates, for each piece alone on the board, the moves from any placement to each of its goal
// placements, and the least of these. Other pieces are ignored, so the numbers can only be too low
// for a real position, never too high.
PieceDistances::PieceDistances(const SolverBoard& board) {
  for (int piece = 0; piece < PIECES; ++piece) {
    const auto& list = board.placements(piece);
    const int n = static_cast<int>(list.size());
    stride_[piece] = n;
    // The row number of each goal placement in the table; -1 marks a placement outside the goal,
    // which has no row.
    goalIndex_[piece].assign(n, -1);
    std::vector<int> goals;
    for (int i = 0; i < n; ++i)
      if (list[i].inGoal) {
        goalIndex_[piece][i] = static_cast<int>(goals.size());
        goals.push_back(i);
      }
    auto& table = table_[piece];
    // One row of n distances for each goal placement: entry g * n + i is the number of moves from
    // placement i to goal number g.
    table.assign(goals.size() * n, UNREACHABLE);
    nearest_[piece].assign(n, UNREACHABLE);
    std::vector<int> queue;
    for (int g = 0; g < static_cast<int>(goals.size()); ++g) {
      // Backwards from the goal placement: a placement is one further when one
      // of its moves leads to a placement already reached.
      std::uint8_t* dist = &table[g * n];
      queue.assign(1, goals[g]);
      dist[goals[g]] = 0;
      for (std::size_t head = 0; head < queue.size(); ++head) {
        const int at = queue[head];
        for (int m = 0; m < MOVE_KINDS; ++m) {
          const int from = board.sourceAt(piece, at, m);
          if (from == NO_PLACEMENT || dist[from] != UNREACHABLE) continue;
          dist[from] = static_cast<std::uint8_t>(dist[at] + 1);
          queue.push_back(from);
        }
      }
      // A placement that cannot reach this goal holds UNREACHABLE here, the initial value of
      // nearest_, so it changes nothing. Only a placement that reaches no goal at all keeps it.
      for (int i = 0; i < n; ++i) nearest_[piece][i] = std::min(nearest_[piece][i], dist[i]);
    }
  }
}

std::vector<std::uint8_t> pairDistancesTo(const SolverBoard& board, int i, int j, int toI, int toJ) {
  return pairSearch(board, i, j, {{toI, toJ}}, true);
}

// Each entry is the distance to whichever of the places is nearest, found in one search from all
// of them. With no places, the whole table stays UNREACHABLE.
std::vector<std::uint8_t> pairDistancesToAny(const SolverBoard& board, int i, int j,
                                             const std::vector<std::array<int, 2>>& places) {
  return pairSearch(board, i, j, places, true);
}

// Follows the moves in their own direction, so the entries are distances away from the given pair.
// The backward tables cannot stand in for this one, as a move need not have a move that undoes it.
std::vector<std::uint8_t> pairDistancesFrom(const SolverBoard& board, int i, int j, int fromI, int fromJ) {
  return pairSearch(board, i, j, {{fromI, fromJ}}, false);
}

// The numbering of pairs used throughout: the lower piece comes first, and pairs are ordered by
// it. With nine pieces, (0, 1) is 0, (0, 8) is 7 and (1, 2) is 8. bestPairSplit recomputes these
// numbers by formula, so the order must not change.
const std::array<std::array<int, 2>, PAIRS> pairPieces = [] {
  std::array<std::array<int, 2>, PAIRS> out{};
  int k = 0;
  for (int i = 0; i < PIECES; ++i)
    for (int j = i + 1; j < PIECES; ++j) out[k++] = {i, j};
  return out;
}();

// Pieces in a triple are in rising order, which the table layout and the test of the lowest piece
// in tripleSplitAt depend on. (0, 1, 2) is 0 and (0, 1, 3) is 1.
const std::array<std::array<int, 3>, TRIPLES> triplePieces = [] {
  std::array<std::array<int, 3>, TRIPLES> out{};
  int t = 0;
  for (int i = 0; i < PIECES; ++i)
    for (int j = i + 1; j < PIECES; ++j)
      for (int k = j + 1; k < PIECES; ++k) out[t++] = {i, j, k};
  return out;
}();

namespace {

// Per piece, the numbers of its eight pairs and the partner in each.
struct PieceOfPairs {
  std::array<std::array<int, 2>, PIECES - 1> pairs;  // {pair number, other piece}
  // Bit k is set for each pair k the piece belongs to, so that its blocked pairs can be cleared or
  // ignored in one step. For piece 0 these are bits 0 to 7.
  std::uint64_t mask;
};
// Derived from pairPieces, so it has to stay below it in the source: objects in one source file
// are initialized in the order of their definitions.
const std::array<PieceOfPairs, PIECES> pairsOfPiece = [] {
  std::array<PieceOfPairs, PIECES> out{};
  std::array<int, PIECES> count{};
  for (int k = 0; k < PAIRS; ++k) {
    const int i = pairPieces[k][0], j = pairPieces[k][1];
    out[i].pairs[count[i]++] = {k, j};
    out[j].pairs[count[j]++] = {k, i};
    out[i].mask |= std::uint64_t{1} << k;
    out[j].mask |= std::uint64_t{1} << k;
  }
  return out;
}();

// A quick test for the case without any gain, a word at a time. Only whole words are read, so the
// size of PairExcess must be a multiple of eight for all its entries to count. memcpy avoids
// reading bytes through a pointer of another type.
bool nothingAnywhere(const PairExcess& e) {
  std::uint64_t words[sizeof(PairExcess) / sizeof(std::uint64_t)];
  std::memcpy(words, e.data(), sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t w : words) any |= w;
  return any == 0;
}

}  // namespace

// The largest sum of excesses over pairs that share no piece. Pairs with a common piece cannot
// both count, since that piece's moves would be counted twice. With excesses 2, 3 and 2 on pairs
// (0, 1), (1, 2) and (2, 3), the answer is 2 + 2 = 4, not 3 and not 7.
int bestPairSplit(const PairExcess& excess) {
  if (nothingAnywhere(excess)) return 0;
  // The pieces that gain anything from a pair; usually a few.
  int touched = 0, total = 0;
  bool disjoint = true;
  for (int k = 0; k < PAIRS; ++k) {
    if (excess[k] == 0) continue;
    const int bits = (1 << pairPieces[k][0]) | (1 << pairPieces[k][1]);
    total += excess[k];
    if (touched & bits) disjoint = false;
    touched |= bits;
  }
  // When no piece occurs in two gaining pairs, they can all be taken together, and the subset
  // search is not needed.
  if (disjoint) return total;
  int vertices[PIECES];
  int count = 0;
  for (int v = 0; v < PIECES; ++v)
    if (touched & (1 << v)) vertices[count++] = v;
  // Filled only for a < b. That is enough, as the search below pairs the lowest vertex with a
  // higher one.
  int weight[PIECES][PIECES];
  for (int a = 0; a < count; ++a)
    for (int b = a + 1; b < count; ++b) {
      int k = 0;  // pair number of (vertices[a], vertices[b])
      // Skips the pairs of all lower first pieces, then counts within the row. For pieces 2 and 4
      // of nine: 8 + 7 = 15, plus 4 - 2 - 1 = 1, gives pair 16.
      for (int i = 0; i < vertices[a]; ++i) k += PIECES - 1 - i;
      k += vertices[b] - vertices[a] - 1;
      weight[a][b] = excess[k];
    }
  // best[mask]: the largest total over disjoint pairs within the vertex set mask.
  int best[1 << PIECES];
  best[0] = 0;
  // Rising order works because removing vertices makes a mask smaller, so what is looked up is
  // already known. The lowest vertex either stays single, which is best[rest], or takes one
  // partner; trying only its choices covers all splits.
  for (int mask = 1; mask < (1 << count); ++mask) {
    const int low = __builtin_ctz(mask);
    const int rest = mask & ~(1 << low);
    int value = best[rest];
    for (int bits = rest; bits != 0; bits &= bits - 1) {
      const int other = __builtin_ctz(bits);
      const int e = weight[low][other];
      if (e > 0) value = std::max(value, e + best[rest & ~(1 << other)]);
    }
    best[mask] = value;
  }
  return best[(1 << count) - 1];
}

// Reads only entries with the lower piece first. They must fit a byte and not be negative, so
// callers leave out tilings with an unreachable pair before they come here.
int bestPairSplit(const int excess[PIECES][PIECES]) {
  PairExcess e{};
  for (int k = 0; k < PAIRS; ++k)
    e[k] = static_cast<std::uint8_t>(excess[pairPieces[k][0]][pairPieces[k][1]]);
  return bestPairSplit(e);
}

// The part the constructors share. tiling_ must be set already, as it selects the row of each
// piece. The strides set here are needed by setUpReads, which therefore comes later.
void TilingBound::setUp(const SolverBoard& board, const PieceDistances& distances) {
  for (int i = 0; i < PIECES; ++i) {
    const int n = static_cast<int>(board.placements(i).size());
    stride_[i] = n;
    const std::uint8_t* row = distances.row(i, tiling_[i]);
    single_[i].assign(row, row + n);
  }
  for (int k = 0; k < PAIRS; ++k) pairNumber_[pairPieces[k][0]][pairPieces[k][1]] = k;
}

TilingBound::TilingBound(const SolverBoard& board, const PieceDistances& distances, const Tiling& tiling)
    : tiling_(tiling) {
  setUp(board, distances);
  for (int k = 0; k < PAIRS; ++k) {
    const int i = pairPieces[k][0], j = pairPieces[k][1];
    tables_[k] =
        std::make_shared<const std::vector<std::uint8_t>>(pairDistancesTo(board, i, j, tiling[i], tiling[j]));
    // The plain pointer spares the hot reads a step through the shared pointer. It stays valid in
    // copies of the bound too, since a copy shares the same table.
    pair_[k] = tables_[k]->data();
  }
  setUpReads();
}

TilingBound::TilingBound(const SolverBoard& board, const PieceDistances& distances, const Tiling& tiling,
                         PairTableCache& cache)
    : tiling_(tiling) {
  setUp(board, distances);
  for (int k = 0; k < PAIRS; ++k) {
    // tables_ keeps its own share of the table, so the pointer taken next stays good for as long
    // as the bound lives, whatever the cache keeps.
    tables_[k] = cache.get(k, tiling[pairPieces[k][0]], tiling[pairPieces[k][1]]);
    pair_[k] = tables_[k]->data();
  }
  setUpReads();
}

void TilingBound::setUpReads() {
  std::array<int, PIECES> count{};
  for (int k = 0; k < PAIRS; ++k) {
    const int i = pairPieces[k][0], j = pairPieces[k][1];
    // Both pieces of a pair get the same table with the strides swapped, so that whichever one
    // moves can be read as `self`. With stride_[j] = 100, p[i] = 3 and p[j] = 7, both entries lead
    // to 307.
    reads_[i][count[i]++] = {pair_[k], stride_[j], 1, j, k};
    reads_[j][count[j]++] = {pair_[k], 1, stride_[j], i, k};
  }
}

TilingBound::TilingBound(const TilingBound& pairs, const std::vector<TripleTable>& triples)
    : TilingBound(pairs) {
  // Triples are refused without pairs because the parts of a bound without pairs never read them,
  // and refused on top of earlier triples because the slots are numbered from 0 here.
  if (!hasPairs_ || triples_ != 0 || triples.size() > MAX_TRIPLES)
    throw std::invalid_argument("triples go beside the pairs, at most MAX_TRIPLES of them");
  for (const TripleTable& t : triples) {
    const auto& pieces = triplePieces[t.triple];
    const int i = pieces[0], j = pieces[1], k = pieces[2];
    const int at = triples_++;
    tripleTables_[at] = t.table;
    tripleNumber_[at] = t.triple;
    tripleMask_[at] = static_cast<std::uint16_t>(1 << i | 1 << j | 1 << k);
    const std::uint8_t* table = t.table->data();
    // The strides follow tripleDistancesTo: the last piece varies fastest. Each of the three then
    // gets a read with itself first and the other two after it.
    const int strideK = 1, strideJ = stride_[k], strideI = stride_[j] * stride_[k];
    tripleReads_[i][tripleReadCount_[i]++] = {table, strideI, j, strideJ, k, strideK, at};
    tripleReads_[j][tripleReadCount_[j]++] = {table, strideJ, i, strideI, k, strideK, at};
    tripleReads_[k][tripleReadCount_[k]++] = {table, strideK, i, strideI, j, strideJ, at};
    // One bit for each slot in a byte, which is why there can be no more than eight slots.
    for (const int piece : pieces) triplesOf_[piece] |= static_cast<std::uint8_t>(1 << at);
  }
}

int TilingBound::triple(int at, const Position& p) const {
  const auto& [i, j, k] = triplePieces[tripleNumber_[at]];
  return (*tripleTables_[at])[(p[i] * stride_[j] + p[j]) * stride_[k] + p[k]];
}

// Sets up no pair tables, so `pairs` has to be false; singlesOnly is the way in. The flag makes
// parts, partsAfterMove and afterMove stop before they touch pair data.
TilingBound::TilingBound(const SolverBoard& board, const PieceDistances& distances, const Tiling& tiling,
                         bool pairs)
    : tiling_(tiling), hasPairs_(pairs) {
  setUp(board, distances);
}

TilingBound TilingBound::singlesOnly(const SolverBoard& board, const PieceDistances& distances,
                                     const Tiling& tiling) {
  return TilingBound(board, distances, tiling, false);
}

std::size_t TilingBound::tripleTableBytes() const {
  std::size_t n = 0;
  // An entry is one byte, so the number of entries is the size in bytes. The pair tables are not
  // counted.
  for (int at = 0; at < triples_; ++at) n += tripleTables_[at]->size();
  return n;
}

namespace {

// Pair number of pieces a and b in either order.
const std::array<std::array<std::uint8_t, PIECES>, PIECES> pairOf = [] {
  std::array<std::array<std::uint8_t, PIECES>, PIECES> out{};
  for (int k = 0; k < PAIRS; ++k) {
    out[pairPieces[k][0]][pairPieces[k][1]] = static_cast<std::uint8_t>(k);
    out[pairPieces[k][1]][pairPieces[k][0]] = static_cast<std::uint8_t>(k);
  }
  return out;
}();

}  // namespace

// The best splits without each piece, each two and each triple's three, from the
// excesses: over the sets of the pieces that gain anything (numbered 0..count-1 among
// themselves), whose lowest piece is single, paired with one of its partners, or in
// one of the triples that gain.
void TilingBound::bestSplits(Parts& out) const {
  int gainingTriples = 0;  // by the bound's numbering
  int inTriples = 0;       // their pieces
  for (int at = 0; at < triples_; ++at)
    if (out.tripleExcess[at] > 0) {
      gainingTriples |= 1 << at;
      inTriples |= tripleMask_[at];
    }
  int count = 0;
  std::array<int, PIECES> index{};  // of each piece among those, or -1
  std::array<int, PIECES> pieceAt{};
  for (int v = 0; v < PIECES; ++v) {
    // Pieces without any gain add nothing to a split, so leaving them out shrinks the table: with
    // four gaining pieces it has 16 masks instead of 512.
    const bool gains = out.partners[v] != 0 || (inTriples & (1 << v)) != 0;
    index[v] = gains ? count : -1;
    if (gains) pieceAt[count++] = v;
  }
  if (count == 0) {
    out.best = 0;
    out.bestWithout.fill(0);
    for (auto& row : out.bestWithoutTwo) row.fill(0);
    out.bestWithoutTriple.fill(0);
    return;
  }
  // Translates a set of pieces into the compact numbering and drops those that gain nothing.
  auto among = [&](int pieces) {
    int m = 0;
    for (int bits = pieces; bits != 0; bits &= bits - 1)
      if (const int v = __builtin_ctz(bits); index[v] >= 0) m |= 1 << index[v];
    return m;
  };
  // Per piece among those, the gaining triples whose lowest piece it is, as masks among those.
  std::array<std::array<int, MAX_TRIPLES>, PIECES> lowestOf{};
  std::array<int, PIECES> lowestCount{};
  std::array<int, MAX_TRIPLES> tripleAmong{};
  for (int at = 0; at < triples_; ++at) {
    tripleAmong[at] = among(tripleMask_[at]);
    if (gainingTriples & (1 << at)) {
      const int low = __builtin_ctz(tripleAmong[at]);
      lowestOf[low][lowestCount[low]++] = at;
    }
  }
  std::array<std::uint8_t, 1 << PIECES> best;
  best[0] = 0;
  for (int mask = 1; mask < (1 << count); ++mask) {
    const int low = __builtin_ctz(mask);
    const int rest = mask & ~(1 << low);
    const int v = pieceAt[low];
    int value = best[rest];
    // Partners lie in `rest` only when they are higher than the lowest piece and still free. A
    // lower partner is no loss: that pair is tried where the other piece is the lowest.
    for (int bits = out.partners[v]; bits != 0; bits &= bits - 1) {
      const int other = __builtin_ctz(bits);
      if (rest & (1 << index[other]))
        value = std::max<int>(value, out.excess[pairOf[v][other]] + best[rest & ~(1 << index[other])]);
    }
    for (int n = 0; n < lowestCount[low]; ++n) {
      const int at = lowestOf[low][n];
      // A triple counts only when all three of its pieces are still in the mask.
      if ((tripleAmong[at] & mask) == tripleAmong[at])
        value = std::max<int>(value, out.tripleExcess[at] + best[mask & ~tripleAmong[at]]);
    }
    best[mask] = static_cast<std::uint8_t>(value);
  }
  const int full = (1 << count) - 1;
  out.best = best[full];
  // These are read from the same table, so they cost no further search. afterMove needs them to
  // combine a moved piece's new excess with the best split of the others. Removing a piece that
  // gains nothing leaves the full set, and for u = v the entry equals bestWithout[v].
  for (int v = 0; v < PIECES; ++v) {
    const int withoutV = full & ~(index[v] < 0 ? 0 : 1 << index[v]);
    out.bestWithout[v] = best[withoutV];
    for (int u = 0; u < PIECES; ++u)
      out.bestWithoutTwo[v][u] = best[withoutV & ~(index[u] < 0 ? 0 : 1 << index[u])];
  }
  out.bestWithoutTriple.fill(0);
  for (int at = 0; at < triples_; ++at) out.bestWithoutTriple[at] = best[full & ~tripleAmong[at]];
}

void TilingBound::parts(const Position& p, Parts& out) const {
  out.singles = 0;
  out.blockedSingles = 0;
  for (int i = 0; i < PIECES; ++i) {
    out.single[i] = single_[i][p[i]];
    out.singles += out.single[i];
    if (out.single[i] == UNREACHABLE) out.blockedSingles |= 1 << i;
  }
  out.excess.fill(0);
  out.blocked = 0;
  out.partners.fill(0);
  // Without pairs there are no triples either, so bestSplits finds no gains and sets the best
  // split and its variants to 0.
  if (!hasPairs_) {
    bestSplits(out);
    return;
  }
  for (int k = 0; k < PAIRS; ++k) {
    const int i = pairPieces[k][0], j = pairPieces[k][1];
    // A piece that cannot reach its place alone cannot with a partner either,
    // so a blocked pair also stands for a blocked single.
    const int together = pair_[k][p[i] * stride_[j] + p[j]];
    if (together == UNREACHABLE) {
      out.blocked |= std::uint64_t{1} << k;
      continue;
    }
    // Never negative: drop one piece's moves from a way for both, and a way for the other alone
    // remains, so the pair needs at least the two single distances. With singles 4 and 5 and 11
    // together, the excess is 2.
    out.excess[k] = static_cast<std::uint8_t>(together - out.single[i] - out.single[j]);
    if (out.excess[k] > 0) {
      out.partners[i] |= static_cast<std::uint16_t>(1 << j);
      out.partners[j] |= static_cast<std::uint16_t>(1 << i);
    }
  }
  out.tripleExcess.fill(0);
  out.tripleBlocked = 0;
  for (int at = 0; at < triples_; ++at) {
    const int together = triple(at, p);
    if (together == UNREACHABLE) {
      out.tripleBlocked |= static_cast<std::uint8_t>(1 << at);
      continue;
    }
    int alone = 0;
    for (const int v : triplePieces[tripleNumber_[at]]) alone += out.single[v];
    out.tripleExcess[at] = static_cast<std::uint8_t>(together - alone);
  }
  bestSplits(out);
}

// p is the position after the move, and `before` the parts of the one that differs from it only in
// `piece`. Only that piece's pairs and triples are read again. out may be the same object as
// before, which updates it in place.
void TilingBound::partsAfterMove(const Parts& before, const Position& p, int piece, Parts& out) const {
  if (&out != &before) out = before;
  const int now = single_[piece][p[piece]];
  // The old single distance is still in out here, so the sum has to be changed before the entry is
  // overwritten: 30 with a piece going from 4 to 3 becomes 29.
  out.singles += now - out.single[piece];
  out.single[piece] = static_cast<std::uint8_t>(now);
  out.blockedSingles = (out.blockedSingles & ~(1 << piece)) | (now == UNREACHABLE ? 1 << piece : 0);
  if (!hasPairs_) return;
  // Forgets what was known of the piece's pairs; the loop sets again what still holds. The
  // partner's own mask is cleared there too, or a gain that has gone would still be offered to
  // bestSplits.
  out.blocked &= ~pairsOfPiece[piece].mask;
  out.partners[piece] = 0;
  const int self = p[piece];
  for (const PairRead& r : reads_[piece]) {
    const int together = r.table[self * r.selfStride + p[r.other] * r.otherStride];
    out.partners[r.other] &= static_cast<std::uint16_t>(~(1 << piece));
    if (together == UNREACHABLE) {
      out.blocked |= std::uint64_t{1} << r.pair;
      // Cleared so that no excess from the earlier position stays behind for a pair that is
      // blocked now.
      out.excess[r.pair] = 0;
      continue;
    }
    out.excess[r.pair] = static_cast<std::uint8_t>(together - now - out.single[r.other]);
    if (out.excess[r.pair] > 0) {
      out.partners[piece] |= static_cast<std::uint16_t>(1 << r.other);
      out.partners[r.other] |= static_cast<std::uint16_t>(1 << piece);
    }
  }
  out.tripleBlocked &= static_cast<std::uint8_t>(~triplesOf_[piece]);
  for (int n = 0; n < tripleReadCount_[piece]; ++n) {
    const TripleRead& r = tripleReads_[piece][n];
    const int together =
        r.table[self * r.selfStride + p[r.first] * r.firstStride + p[r.second] * r.secondStride];
    if (together == UNREACHABLE) {
      out.tripleBlocked |= static_cast<std::uint8_t>(1 << r.at);
      out.tripleExcess[r.at] = 0;
      continue;
    }
    out.tripleExcess[r.at] =
        static_cast<std::uint8_t>(together - now - out.single[r.first] - out.single[r.second]);
  }
  bestSplits(out);
}

int TilingBound::operator()(const Position& p) const {
  Parts parts;
  this->parts(p, parts);
  if (parts.blocked != 0 || parts.blockedSingles != 0 || parts.tripleBlocked != 0) return NO_WAY;
  return parts.singles + parts.best;
}

// The bound after a move without building new parts, for judging many moves from one position. p
// already holds the move and `from` is where the piece stood. The result equals that of the full
// computation, since excesses of groups without the moved piece cannot have changed.
int TilingBound::afterMove(const Parts& before, const Position& p, int piece, int from) const {
  const int now = single_[piece][p[piece]];
  // A blocked single, pair or triple that does not include the moved piece is still blocked after
  // the move, so it settles the answer before any table is read.
  if (now == UNREACHABLE || (before.blockedSingles & ~(1 << piece)) != 0) return NO_WAY;
  if (!hasPairs_) return before.singles - single_[piece][from] + now;
  if ((before.blocked & ~pairsOfPiece[piece].mask) != 0) return NO_WAY;
  // In the best split the moved piece is single, in one pair or in one triple. Start with it
  // single, then try the rest. With bestWithout 2, and a partner giving excess 3 beside a best of
  // 1 without both, the split is max(2, 3 + 1) = 4.
  int split = before.bestWithout[piece];
  const int self = p[piece];
  const std::uint8_t* withoutBoth = before.bestWithoutTwo[piece].data();
  for (const PairRead& r : reads_[piece]) {
    const int together = r.table[self * r.selfStride + p[r.other] * r.otherStride];
    if (together == UNREACHABLE) return NO_WAY;
    const int excess = together - now - before.single[r.other];
    if (excess > 0) split = std::max(split, excess + withoutBoth[r.other]);
  }
  if (triples_ != 0) {
    if ((before.tripleBlocked & ~triplesOf_[piece]) != 0) return NO_WAY;
    for (int n = 0; n < tripleReadCount_[piece]; ++n) {
      const TripleRead& r = tripleReads_[piece][n];
      const int together =
          r.table[self * r.selfStride + p[r.first] * r.firstStride + p[r.second] * r.secondStride];
      if (together == UNREACHABLE) return NO_WAY;
      const int excess = together - now - before.single[r.first] - before.single[r.second];
      if (excess > 0) split = std::max(split, excess + before.bestWithoutTriple[r.at]);
    }
  }
  return before.singles - single_[piece][from] + now + split;
}

// The distance of three pieces from p to their places without a full table, by an A* search in
// buckets of cost plus bound. `pairs` must have its pair tables. After `states` expansions it
// gives up with a number that may be below the true distance but never above it.
int tripleDistanceAt(const SolverBoard& board, const TilingBound& pairs, int triple, const Position& p,
                     int states) {
  const std::array<int, 3> pieces = triplePieces[triple];
  // No structured binding: clang 14, which clang-tidy parses with, cannot capture one in a lambda.
  const int i = pieces[0], j = pieces[1], k = pieces[2];
  // The three's own pair bound: consistent, like the whole.
  auto bound = [&](const std::array<int, 3>& at) {
    const int da = pairs.single(i, at[0]), db = pairs.single(j, at[1]), dc = pairs.single(k, at[2]);
    const int ab = pairs.pair(i, j, at[0], at[1]), ac = pairs.pair(i, k, at[0], at[2]),
              bc = pairs.pair(j, k, at[1], at[2]);
    if (ab == UNREACHABLE || ac == UNREACHABLE || bc == UNREACHABLE) return int{UNREACHABLE};
    // The largest of four valid bounds: the three singles, or one pair plus the third single. With
    // singles 3, 4 and 5, ab = 9, ac = 8 and bc = 9, these are 12, 14, 12 and 12, so 14.
    return std::max({da + db + dc, ab + dc, ac + db, bc + da});
  };
  auto key = [](const std::array<int, 3>& at) {
    // Eight bits for each placement, so that different states cannot share a key; indexes must
    // stay below 256.
    return static_cast<std::uint32_t>(at[0] << 16 | at[1] << 8 | at[2]);
  };
  const std::array<int, 3> from{p[i], p[j], p[k]};
  const int h0 = bound(from);
  if (h0 == UNREACHABLE) return UNREACHABLE;
  const std::uint32_t goal = key({pairs.tiling()[i], pairs.tiling()[j], pairs.tiling()[k]});
  std::unordered_map<std::uint32_t, int> g{{key(from), 0}};
  std::vector<std::vector<std::pair<std::array<int, 3>, int>>> open(h0 + 1);
  open[h0].push_back({from, 0});
  int expanded = 0;
  // A consistent bound means that a step never lowers cost plus bound, so nothing is added to a
  // bucket already passed, and the first time the goal is taken its cost is the least. The size is
  // read anew each time, as buckets are added on the way.
  for (int f = h0; f < static_cast<int>(open.size()); ++f) {
    while (!open[f].empty()) {
      // Taken as a copy: the entry is popped next, and resizing `open` below may move the buckets.
      const auto [at, cost] = open[f].back();
      open[f].pop_back();
      if (g[key(at)] != cost) continue;  // reached again more cheaply
      if (key(at) == goal) return cost;
      // All lower buckets are empty by now, so the distance is at least f, and f can be used in
      // place of the exact number.
      if (++expanded > states) return f;
      for (int n = 0; n < 3; ++n) {
        const CellSet others = board.placement(pieces[(n + 1) % 3], at[(n + 1) % 3]).cells |
                               board.placement(pieces[(n + 2) % 3], at[(n + 2) % 3]).cells;
        for (int m = 0; m < MOVE_KINDS; ++m) {
          const int to = board.placement(pieces[n], at[n]).next[m];
          if (to == NO_PLACEMENT || board.placement(pieces[n], to).cells.intersects(others)) continue;
          std::array<int, 3> next = at;
          next[n] = to;
          const int h = bound(next);
          if (h == UNREACHABLE) continue;
          const auto [it, fresh] = g.try_emplace(key(next), cost + 1);
          // A state already known at the same or a lower cost is not queued again. A cheaper way
          // replaces the cost, and the older entry is skipped when its turn comes.
          if (!fresh && it->second <= cost + 1) continue;
          it->second = cost + 1;
          const int fNext = cost + 1 + h;
          if (fNext >= static_cast<int>(open.size())) open.resize(fNext + 1);
          open[fNext].push_back({next, cost + 1});
        }
      }
    }
  }
  return UNREACHABLE;
}

// The bound with all triples in play, not just the few slots a TilingBound holds, and without
// their tables. A small `states` weakens the result but keeps it a lower bound.
int tripleSplitAt(const SolverBoard& board, const TilingBound& pairs, const Position& p, int states) {
  TilingBound::Parts parts;
  pairs.parts(p, parts);
  if (parts.blocked != 0 || parts.blockedSingles != 0) return TilingBound::NO_WAY;
  std::array<int, TRIPLES> excess{};
  for (int t = 0; t < TRIPLES; ++t) {
    const int together = tripleDistanceAt(board, pairs, t, p, states);
    if (together == UNREACHABLE) return TilingBound::NO_WAY;
    for (const int v : triplePieces[t]) excess[t] -= parts.single[v];
    excess[t] += together;
  }
  // best[mask]: the largest total over disjoint pairs and triples within mask, by its
  // lowest piece: single, in a pair or in a triple.
  std::array<int, 1 << PIECES> best{};
  for (int mask = 1; mask < (1 << PIECES); ++mask) {
    const int low = __builtin_ctz(mask);
    const int rest = mask & ~(1 << low);
    int value = best[rest];
    for (int bits = rest; bits != 0; bits &= bits - 1) {
      const int other = __builtin_ctz(bits);
      value = std::max(value, parts.excess[pairOf[low][other]] + best[rest & ~(1 << other)]);
    }
    for (int t = 0; t < TRIPLES; ++t) {
      const auto& [i, j, k] = triplePieces[t];
      const int bits = 1 << i | 1 << j | 1 << k;
      // The pieces of a triple rise, so comparing the first with the lowest of the mask is enough
      // to try each triple in just one place.
      if (i == low && (bits & mask) == bits) value = std::max(value, excess[t] + best[mask & ~bits]);
    }
    best[mask] = value;
  }
  return parts.singles + best[(1 << PIECES) - 1];
}

namespace {

// The singles' sum of every tiling from p: a lower bound of its pair bound.
std::vector<int> singlesSums(const PieceDistances& distances, const std::vector<Tiling>& tilings,
                             const Position& p) {
  std::vector<int> singles(tilings.size());
  for (std::size_t n = 0; n < tilings.size(); ++n) {
    int sum = 0;
    for (int i = 0; i < PIECES; ++i) {
      const int d = distances.distance(i, p[i], tilings[n][i]);
      // An unreachable piece sets the sum to NO_WAY, and the break keeps later distances from
      // being added to it.
      sum = d == UNREACHABLE ? TilingBound::NO_WAY : sum + d;
      if (sum >= TilingBound::NO_WAY) break;
    }
    singles[n] = sum;
  }
  return singles;
}

// `step(part, parts, low, high)` for every part, the parts after the first on threads of
// their own; where no thread can be had, this one does the parts not started.
void inParts(int parts, const std::function<void(int, int, int, int)>& step, int low, int high) {
  std::vector<std::thread> helpers;
  try {
    for (int part = 1; part < parts; ++part) helpers.emplace_back(step, part, parts, low, high);
  } catch (const std::system_error&) {
    // helpers.size() threads run parts 1 up to that number, so the first part not started is the
    // next one. With 4 parts and one helper, this thread does parts 2 and 3 and then part 0.
    for (int part = static_cast<int>(helpers.size()) + 1; part < parts; ++part) step(part, parts, low, high);
  }
  step(0, parts, low, high);
  for (std::thread& t : helpers) t.join();
}

}  // namespace

// One forward search for each pair from p serves all tilings, where backward tables would be
// needed for each tiling. `margin` limits how many tilings get the dearer pair bound; the others
// keep their singles' sum.
TilingRanking rankTilingsAt(const SolverBoard& board, const PieceDistances& distances,
                            const std::vector<Tiling>& tilings, const Position& p, int threads, int margin) {
  std::array<std::vector<std::uint8_t>, PIECES * PIECES> from;
  std::array<int, PIECES> stride{};
  for (int i = 0; i < PIECES; ++i) stride[i] = static_cast<int>(board.placements(i).size());
  TilingRanking ranking;
  std::vector<int>& out = ranking.bounds;
  const std::vector<int> singles = singlesSums(distances, tilings, p);
  const int least = singles.empty() ? TilingBound::NO_WAY : *std::min_element(singles.begin(), singles.end());
  // Job `part` of `parts`: every parts-th pair's forward search; then its share of the
  // tilings whose singles are in (low, high], which get their pair bound.
  auto searches = [&](int part, int parts, int, int) {
    // Parts take pairs in turn, so the second of four does 1, 5, 9 and so on. Each pair has its
    // own table in `from`, so the threads never write to the same one.
    for (int pair = part; pair < PAIRS; pair += parts) {
      const auto [i, j] = pairPieces[pair];
      from[i * PIECES + j] = pairDistancesFrom(board, i, j, p[i], p[j]);
    }
  };
  auto bounds = [&](int part, int parts, int low, int high) {
    // Multiplying before dividing leaves no tiling out and gives none twice: 10 tilings in 4 parts
    // end at 2, 5, 7 and 10, and each part starts where the one before ends.
    const std::size_t end = tilings.size() * (part + 1) / parts;
    for (std::size_t n = tilings.size() * part / parts; n < end; ++n) {
      if (singles[n] <= low || singles[n] > high) continue;
      const Tiling& t = tilings[n];
      int d[PIECES];
      for (int i = 0; i < PIECES; ++i) d[i] = distances.distance(i, p[i], t[i]);
      int excess[PIECES][PIECES] = {};
      bool way = true;
      for (int i = 0; i < PIECES && way; ++i)
        for (int j = i + 1; j < PIECES; ++j) {
          const int together = from[i * PIECES + j][t[i] * stride[j] + t[j]];
          if (together == UNREACHABLE) way = false;
          excess[i][j] = together - d[i] - d[j];
        }
      // The excesses are meaningful only when all pairs can reach their places, so they are not
      // looked at otherwise.
      out[n] = way ? singles[n] + bestPairSplit(excess) : TilingBound::NO_WAY;
    }
  };
  // On the first answer's way: the threads the call may use share it.
  const int parts = std::clamp(threads, 1, 16);
  auto shared = [&](const std::function<void(int, int, int, int)>& step, int low, int high) {
    inParts(parts, step, low, high);
  };
  out = singles;  // a lower bound where no pair bound is worked out
  if (least >= TilingBound::NO_WAY) return ranking;
  // Must be finished before `bounds` runs, which reads these tables; the join in inParts sees to
  // that. The two limits mean nothing to this step.
  shared(searches, 0, 0);
  if (margin >= TilingBound::NO_WAY) {
    shared(bounds, -1, TilingBound::NO_WAY - 1);
    return ranking;
  }
  // The pair bound of the tilings near the least singles, then of those up to `margin`
  // beyond the least pair bound found: every tiling whose pair bound is at most that has it.
  const int near = least + margin;
  shared(bounds, -1, near);
  int best = TilingBound::NO_WAY;
  // Only tilings within `near` have their pair bound by now. The others still hold bare singles,
  // which would make the least look lower than it is.
  for (std::size_t n = 0; n < tilings.size(); ++n)
    if (singles[n] <= near) best = std::min(best, out[n]);
  if (best >= TilingBound::NO_WAY) {
    // Nothing near can be reached: all of them, so that a lock shows at once.
    shared(bounds, near, TilingBound::NO_WAY - 1);
    return ranking;
  }
  // With least 20 and margin 4, near is 24; if the least pair bound found is 27, upTo is 31 and
  // singles from 25 to 31 are done next. A tiling left out has singles above 31, so its pair bound
  // is above 31 as well.
  const int upTo = std::max(near, best + margin);
  if (upTo > near) shared(bounds, near, upTo);
  ranking.exactUpTo = upTo;
  return ranking;
}

// A margin of NO_WAY asks for the pair bound of each tiling that the single distances leave
// reachable.
std::vector<int> tilingBoundsAt(const SolverBoard& board, const PieceDistances& distances,
                                const std::vector<Tiling>& tilings, const Position& p, int threads) {
  return rankTilingsAt(board, distances, tilings, p, threads, TilingBound::NO_WAY).bounds;
}

// Weaker than leastTilingSum, since the nearest places of different pieces may overlap and so
// belong to no common tiling.
int sumOfNearest(const PieceDistances& distances, const Position& p) {
  int sum = 0;
  for (int i = 0; i < PIECES; ++i) sum += distances.nearest(i, p[i]);
  return sum;
}

int leastTilingSum(const PieceDistances& distances, const std::vector<Tiling>& tilings, const Position& p) {
  int best = TilingBound::NO_WAY;
  for (const Tiling& t : tilings) {
    int sum = 0;
    // Stops adding once the sum has reached the best so far, as it can no longer win: with best 20
    // and partial sums 8, 15 and 21, the rest is skipped and 20 stays.
    for (int i = 0; i < PIECES && sum < best; ++i) sum += distances.distance(i, p[i], t[i]);
    best = std::min(best, sum);
  }
  return best;
}

}  // namespace talvo::solver
