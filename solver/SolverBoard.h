// The board of one puzzle as the search sees it: every placement each of the nine
// pieces can take, its cells as a bit set, and its five moves. Everything here is
// learnt from the game's own rules (the loaded catalogue, MoveEngine::fitTest and
// MoveRecord::goalTest); nothing is copied from their tables.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/GameMoves.h"
#include "model/GameRules.h"
#include "model/PuzzleStart.h"

namespace talvo::model {
class PuzzleState;
}

namespace talvo::solver {

class RulesProbe;

// Cells of the box as bits row * BOX_COLUMNS + column.
struct CellSet {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;

  static CellSet cell(int row, int col) {
    const int bit = row * model::BOX_COLUMNS + col;
    CellSet c;
    if (bit < 64)
      c.lo = std::uint64_t{1} << bit;
    else
      c.hi = std::uint64_t{1} << (bit - 64);
    return c;
  }
  bool has(int row, int col) const { return intersects(cell(row, col)); }
  bool intersects(const CellSet& o) const { return ((lo & o.lo) | (hi & o.hi)) != 0; }
  bool empty() const { return (lo | hi) == 0; }
  int count() const { return std::popcount(lo) + std::popcount(hi); }
  CellSet operator|(const CellSet& o) const { return {lo | o.lo, hi | o.hi}; }
  CellSet operator&(const CellSet& o) const { return {lo & o.lo, hi & o.hi}; }
  CellSet operator~() const { return {~lo, ~hi}; }
  CellSet& operator|=(const CellSet& o) {
    lo |= o.lo;
    hi |= o.hi;
    return *this;
  }
  bool operator==(const CellSet&) const = default;
};

static_assert(model::BOX_ROWS * model::BOX_COLUMNS <= 128, "a cell set holds the box in two words");

// The five moves of a piece, each at its place in the game's order of moves
// (MOVE_KINDS_IN_ORDER): the tables of the search are indexed by that place.
constexpr int MOVE_KINDS = static_cast<int>(std::size(model::MOVE_KINDS_IN_ORDER));
constexpr int slotOf(model::MoveKind kind) {
  for (int slot = 0; slot < MOVE_KINDS; ++slot)
    if (model::MOVE_KINDS_IN_ORDER[slot] == kind) return slot;
  return -1;
}
constexpr model::MoveKind kindAt(int slot) { return model::MOVE_KINDS_IN_ORDER[slot]; }

constexpr int PIECES = model::PIECES_IN_PLAY;
constexpr int NO_PLACEMENT = -1;

struct Placement {
  int type = 0;  // the piece type (orientation) 1..36
  int row = 0;   // origin row 0..7
  int col = 0;   // origin column 0..8
  CellSet cells;
  bool inGoal = false;  // every cell in the goal area
  // Placement reached by each move (at its slot) on a board with walls only, or
  // NO_PLACEMENT when the walls refuse it (or the piece does not turn).
  std::array<int, MOVE_KINDS> next{};
  int after(model::MoveKind kind) const { return next[slotOf(kind)]; }
};

// A position of the search: the placement index of each of the nine pieces.
using Position = std::array<std::uint8_t, PIECES>;

class SolverBoard {
 public:
  // puzzle must be 1..5.
  explicit SolverBoard(int puzzle);
  // The board of a start that is not built in (puzzle() NOT_BUILT_IN); the pieces must keep
  // the rules of model::checkStart.
  explicit SolverBoard(const model::StartPieces& pieces);

  int puzzle() const { return puzzle_; }
  // The start's pieces in play, types and origins.
  const model::StartPieces& startPieces() const { return startPieces_; }
  const std::vector<Placement>& placements(int piece) const { return placements_[piece]; }
  const Placement& placement(int piece, int index) const { return placements_[piece][index]; }
  // The piece types of activePieces at the start, in its order.
  int startType(int piece) const { return startType_[piece]; }
  const Position& start() const { return start_; }
  const CellSet& goalArea() const { return goalArea_; }
  // The box without its pieces, as the game's board grid holds it.
  using WallGrid = std::array<std::array<int, model::GRID_COLUMNS>, model::GRID_ROWS>;
  const WallGrid& walls() const { return walls_; }

  // Index of the placement of `piece` with this type and origin, or NO_PLACEMENT.
  int find(int piece, int type, int row, int col) const;

  CellSet occupied(const Position& p) const;
  // True when all nine pieces lie in the goal area.
  bool solved(const Position& p) const;
  // The placement `piece` reaches by `kind` among the other pieces, or NO_PLACEMENT.
  int moveTarget(const Position& p, const CellSet& occupied, int piece, model::MoveKind kind) const {
    return targetAt(p, occupied, piece, slotOf(kind));
  }
  // The same by the move's slot.
  int targetAt(const Position& p, const CellSet& occupied, int piece, int slot) const {
    const Placement& from = placements_[piece][p[piece]];
    const int to = from.next[slot];
    if (to == NO_PLACEMENT) return NO_PLACEMENT;
    const CellSet others = occupied & ~from.cells;
    return placements_[piece][to].cells.intersects(others) ? NO_PLACEMENT : to;
  }
  // Calls f(piece, kind, next) for every legal move from p, piece by piece in the
  // game's order of moves; next is p after it.
  template <class F>
  void forEachMove(const Position& p, F&& f) const {
    const CellSet occupiedCells = occupied(p);
    for (int piece = 0; piece < PIECES; ++piece)
      for (int m = 0; m < MOVE_KINDS; ++m) {
        const int to = targetAt(p, occupiedCells, piece, m);
        if (to == NO_PLACEMENT) continue;
        Position next = p;
        next[piece] = static_cast<std::uint8_t>(to);
        f(piece, kindAt(m), next);
      }
  }
  // The placement from which the move at `slot` leads to placement `to` (on the
  // walls-only board), or NO_PLACEMENT.
  int sourceAt(int piece, int to, int slot) const { return source_[piece][to][slot]; }
  int moveSource(int piece, int to, model::MoveKind kind) const { return sourceAt(piece, to, slotOf(kind)); }

 private:
  void learn(RulesProbe& probe, model::PuzzleState& start);
  void learnPiece(RulesProbe& probe, const model::PuzzleState& start, int piece);

  int puzzle_;
  model::StartPieces startPieces_{};
  std::array<std::vector<Placement>, PIECES> placements_;
  std::array<std::vector<std::array<int, MOVE_KINDS>>, PIECES> source_;
  std::array<int, PIECES> startType_{};
  Position start_{};
  CellSet goalArea_;
  WallGrid walls_{};
};

}  // namespace talvo::solver
