/*
 * Builds, for one puzzle, the tables a search needs: each piece's placements, the cells they cover
 * and the placement each move leads to. The constructor gets them by probing the game's own fit
 * and goal tests on a temporary PuzzleState, so shapes and rules are not restated here. The goal
 * area comes first, because each placement's inGoal flag depends on it; the links between
 * placements come after a piece's list is complete. Later queries work on placement indices alone.
 */
#include "SolverBoard.h"

#include <memory>
#include <stdexcept>

#include "MoveEngine.h"
#include "MoveRecord.h"
#include "PieceCatalogue.h"
#include "PuzzleCatalogue.h"
#include "PuzzleState.h"
#include "SilentView.h"

namespace {

using Grid = int[11][12];

void copyGrid(Grid& to, const Grid& from) {
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) to[r][c] = from[r][c];
}

}  // namespace

SolverBoard::SolverBoard(int puzzle) : puzzle_(puzzle) {
  if (puzzle < 1 || puzzle > PUZZLE_COUNT) throw std::invalid_argument("puzzle number out of range");
  auto state = std::make_unique<PuzzleState>(0);
  PuzzleState& s = *state;
  loadShapes(s);
  loadRotateNext(s);
  loadRotatePrev(s);
  s.puzzleNo = puzzle;
  loadPuzzle(s);
  SilentView view(s);
  MoveRecord record(s, view);
  MoveEngine engine(s, record, view);

  // The box without its pieces: whatever the start board holds that is not a piece.
  Grid walls;
  // Values 1..36 are piece types and become 0; other nonzero cells stay and block.
  copyGrid(walls, s.board);
  for (auto& row : walls)
    for (int& c : row)
      if (c >= 1 && c <= 36) c = 0;
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c) walls_[r][c] = walls[r][c];

  // The game's fit test of type t at (row, col) on the given board.
  auto fits = [&](const Grid& board, int t, int row, int col) {
    // Each probe overwrites s.board, so the bare box must be read from walls from here on.
    copyGrid(s.board, board);
    s.rebuildOccupancy();
    s.currentType = t;
    s.targetRow = row;
    s.targetCol = col;
    return engine.fitTest() == 1;
  };

  // The goal area as the goal test sees it: a cell belongs to it when leaving
  // only that cell of the box empty makes the test fail.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) {
      if (walls[r][c] != 0) continue;
      copyGrid(s.board, walls);
      for (int rr = 0; rr < 8; ++rr)
        for (int cc = 0; cc < 9; ++cc)
          if (walls[rr][cc] == 0 && (rr != r || cc != c)) s.board[rr][cc] = 22;
      record.recordEnd = 0;
      record.goalTest();
      if (s.notSolved == 1) goalArea_ |= CellSet::cell(r, c);
    }

  for (int piece = 0; piece < PIECES; ++piece) {
    const int t0 = s.activePieces[piece];
    startType_[piece] = t0;
    // The turn family, in turn order from the start type.
    std::vector<int> family{t0};
    // Stops at 0, for a type with no turn, or when the cycle returns to t0, so no type is listed
    // twice.
    for (int t = s.rotateNext[t0]; t != 0 && t != t0; t = s.rotateNext[t]) family.push_back(t);

    auto& list = placements_[piece];
    for (int t : family)
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 9; ++col) {
          // Only the walls count here; collisions with other pieces are left to the cell sets.
          if (!fits(walls, t, row, col)) continue;
          Placement p;
          p.type = t;
          p.row = row;
          p.col = col;
          // A cell is the piece's when blocking that cell alone makes the fit test fail.
          for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 9; ++c) {
              if (walls[r][c] != 0) continue;
              Grid probe;
              copyGrid(probe, walls);
              probe[r][c] = WALL;
              // A piece covering two cells fails for just those two probes, and they become
              // p.cells.
              if (!fits(probe, t, row, col)) p.cells |= CellSet::cell(r, c);
            }
          // An empty cell set would pass the subset test, hence the first condition.
          p.inGoal = !p.cells.empty() && (p.cells & ~goalArea_).empty();
          list.push_back(p);
        }
    // Indices are stored in a std::uint8_t; 255 entries use 0..254.
    if (list.size() > 255) throw std::logic_error("too many placements for one piece");

    // A step over the edge asks for a row or column such as -1, which no entry has, and so gives
    // NO_PLACEMENT.
    auto findIn = [&](int t, int row, int col) {
      for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].type == t && list[i].row == row && list[i].col == col) return i;
      return NO_PLACEMENT;
    };
    for (Placement& p : list) {
      p.next[TURN] = s.rotateNext[p.type] == 0 ? NO_PLACEMENT : findIn(s.rotateNext[p.type], p.row, p.col);
      p.next[DOWN] = findIn(p.type, p.row + 1, p.col);
      p.next[UP] = findIn(p.type, p.row - 1, p.col);
      p.next[RIGHT] = findIn(p.type, p.row, p.col + 1);
      p.next[LEFT] = findIn(p.type, p.row, p.col - 1);
    }
    auto& sources = source_[piece];
    // The links reversed: if move m takes placement 4 to 9, sources[9][m] is 4, so a path can be
    // walked backwards.
    sources.assign(list.size(), {NO_PLACEMENT, NO_PLACEMENT, NO_PLACEMENT, NO_PLACEMENT, NO_PLACEMENT});
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
      for (int m = 0; m < MOVE_KINDS; ++m)
        if (list[i].next[m] != NO_PLACEMENT) sources[list[i].next[m]][m] = i;

    const int at = findIn(t0, s.positions[t0][0], s.positions[t0][1]);
    if (at == NO_PLACEMENT) throw std::logic_error("start placement refused by the walls");
    start_[piece] = static_cast<std::uint8_t>(at);
  }
}

int SolverBoard::find(int piece, int type, int row, int col) const {
  const auto& list = placements_[piece];
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[i].type == type && list[i].row == row && list[i].col == col) return i;
  return NO_PLACEMENT;
}

// Each p[i] must be a valid index into piece i's own list; it is not checked.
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
