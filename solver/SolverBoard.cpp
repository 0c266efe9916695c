#include "solver/SolverBoard.h"

#include <memory>
#include <stdexcept>

#include "model/MoveEngine.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"
#include "model/SilentView.h"

using namespace talvo::model;

namespace talvo::solver {

namespace {

using Grid = int[GRID_ROWS][GRID_COLUMNS];

void copyGrid(Grid& to, const Grid& from) {
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c) to[r][c] = from[r][c];
}

}  // namespace

// The game's own rules, asked instead of copied: its fit test and its goal test, on a
// state of the puzzle loaded as the game loads it.
class RulesProbe {
 public:
  // The state of the puzzle, or of the start when puzzle is NOT_BUILT_IN.
  RulesProbe(int puzzle, const StartPieces& pieces) : record_(s_, view_) {
    loadShapes(s_);
    loadRotateNext(s_);
    loadRotatePrev(s_);
    if (puzzle == NOT_BUILT_IN)
      loadStart(s_, pieces);
    else
      loadPuzzle(s_, puzzle);
    // The box without its pieces: whatever the start board holds that is not a piece.
    copyGrid(walls, s_.board);
    for (auto& row : walls)
      for (int& c : row)
        if (isPieceType(c)) c = 0;
  }
  // The game's fit test of type t at (row, col) on the given board.
  bool fits(const Grid& board, int t, int row, int col) {
    s_.setBoard(board);
    return s_.fitsAt(t, row, col);
  }
  // The goal test on the box with every free cell but (r, c) taken.
  bool solvedWithout(int r, int c) {
    s_.setBoard(walls);
    for (int rr = 0; rr < BOX_ROWS; ++rr)
      for (int cc = 0; cc < BOX_COLUMNS; ++cc)
        if (walls[rr][cc] == 0 && (rr != r || cc != c)) s_.setBoardCell(rr, cc, LAST_PIECE_TYPE);
    // A fresh record each time, so that the end mark goes where it always may.
    record_.restart();
    record_.goalTest();
    return s_.notSolved == 0;
  }

  Grid walls;

 private:
  PuzzleState s_{0};
  SilentView view_;
  MoveRecord record_;
};

SolverBoard::SolverBoard(int puzzle) : puzzle_(puzzle) {
  if (!isPuzzleNo(puzzle)) throw std::invalid_argument("puzzle number out of range");
  startPieces_ = builtInStart(puzzle);
  auto probe = std::make_unique<RulesProbe>(puzzle, startPieces_);
  // The start's piece list and places, before the probes write over the board.
  PuzzleState start(0);
  loadPuzzle(start, puzzle);
  learn(*probe, start);
}

SolverBoard::SolverBoard(const StartPieces& pieces) : puzzle_(NOT_BUILT_IN), startPieces_(pieces) {
  if (!checkStart(pieces).ok()) throw std::invalid_argument("the pieces are no start of a puzzle");
  auto probe = std::make_unique<RulesProbe>(NOT_BUILT_IN, pieces);
  PuzzleState start(0);
  loadStart(start, pieces);
  learn(*probe, start);
}

// The walls, the goal area and every piece's placements, from the probe's rules and the
// start's state.
void SolverBoard::learn(RulesProbe& probe, PuzzleState& start) {
  loadRotateNext(start);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c) walls_[r][c] = probe.walls[r][c];

  // The goal area as the goal test sees it: a cell belongs to it when leaving only that
  // cell of the box empty makes the test fail.
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < BOX_COLUMNS; ++c)
      if (probe.walls[r][c] == 0 && !probe.solvedWithout(r, c)) goalArea_ |= CellSet::cell(r, c);

  for (int piece = 0; piece < PIECES; ++piece) learnPiece(probe, start, piece);
}

// Every placement of the piece's turn family that the walls allow, its cells as the fit
// test tells them, its moves, the placements its moves come from, and its start.
void SolverBoard::learnPiece(RulesProbe& probe, const PuzzleState& start, int piece) {
  const int t0 = start.activePieces[piece];
  startType_[piece] = t0;
  std::vector<int> family{t0};  // in turn order from the start type
  for (int t = start.rotateNext[t0]; t != 0 && t != t0; t = start.rotateNext[t]) family.push_back(t);

  auto& list = placements_[piece];
  for (int t : family)
    for (int row = 0; row < BOX_ROWS; ++row)
      for (int col = 0; col < BOX_COLUMNS; ++col) {
        if (!probe.fits(probe.walls, t, row, col)) continue;
        Placement p;
        p.type = t;
        p.row = row;
        p.col = col;
        // A cell is the piece's when blocking that cell alone makes the fit test fail.
        for (int r = 0; r < BOX_ROWS; ++r)
          for (int c = 0; c < BOX_COLUMNS; ++c) {
            if (probe.walls[r][c] != 0) continue;
            Grid blocked;
            copyGrid(blocked, probe.walls);
            blocked[r][c] = WALL;
            if (!probe.fits(blocked, t, row, col)) p.cells |= CellSet::cell(r, c);
          }
        p.inGoal = !p.cells.empty() && (p.cells & ~goalArea_).empty();
        list.push_back(p);
      }
  if (list.size() > 255) throw std::logic_error("too many placements for one piece");

  for (Placement& p : list)
    for (int m = 0; m < MOVE_KINDS; ++m) {
      const GameMove move{p.type, kindAt(m)};
      if (move.isTurn()) {
        p.next[m] = start.rotateNext[p.type] == 0 ? NO_PLACEMENT
                                                  : find(piece, start.rotateNext[p.type], p.row, p.col);
      } else {
        const StepOffset by = offsetOf(move.kind);
        p.next[m] = find(piece, p.type, p.row + by.rows, p.col + by.cols);
      }
    }
  auto& sources = source_[piece];
  std::array<int, MOVE_KINDS> none;
  none.fill(NO_PLACEMENT);
  sources.assign(list.size(), none);
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    for (int m = 0; m < MOVE_KINDS; ++m)
      if (list[i].next[m] != NO_PLACEMENT) sources[list[i].next[m]][m] = i;

  const int at = find(piece, t0, start.positions[t0][0], start.positions[t0][1]);
  if (at == NO_PLACEMENT) throw std::logic_error("start placement refused by the walls");
  start_[piece] = static_cast<std::uint8_t>(at);
}

int SolverBoard::find(int piece, int type, int row, int col) const {
  const auto& list = placements_[piece];
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[i].type == type && list[i].row == row && list[i].col == col) return i;
  return NO_PLACEMENT;
}

CellSet SolverBoard::occupied(const Position& p) const {
  CellSet occ;
  for (int i = 0; i < PIECES; ++i) occ |= placements_[i][p[i]].cells;
  return occ;
}

bool SolverBoard::solved(const Position& p) const {
  for (int i = 0; i < PIECES; ++i)
    if (!placements_[i][p[i]].inGoal) return false;
  return true;
}

}  // namespace talvo::solver
