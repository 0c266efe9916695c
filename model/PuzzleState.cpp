/*
 * Implements the game's single data record: its initial values, the mask operations that move
 * pieces on the board, and the pixel measures for the two display scales. A move lifts the piece
 * at its noted origin, tests the new place with fitsAt and puts the shape down; the mask
 * operations do not update positions, so the caller must. The remaining setters build states
 * directly, without playing moves.
 */
#include "model/PuzzleState.h"

#include <cassert>

namespace talvo::model {

// Only puzzleNo takes `fill`. Right, bottom and extent values are last pixels, hence the - 1: with
// cells of 20 pixels, extent2 is 39.
PuzzleState::PuzzleState(int fill)
    : scale(1),
      zoomStep(2),
      cellSize(CELL_PIXELS),
      boardRight(PICTURE_COLUMNS * CELL_PIXELS - 1),
      boardTop(CELL_PIXELS),
      boardBottom(PICTURE_ROWS * CELL_PIXELS - 1),
      extent1(1 * CELL_PIXELS - 1),
      extent2(2 * CELL_PIXELS - 1),
      extent3(3 * CELL_PIXELS - 1),
      extent4(4 * CELL_PIXELS - 1),
      notSolved(1),
      puzzleNo(fill) {
  fillCellOrigins(0, 0);
  fillBoard(0);
  fillShapes(0);
  clearMoveRecord();
  fillPositions(0);
  fillRotateNext(0);
  fillRotatePrev(0);
}

void PuzzleState::clearMoveRecord() {
  for (int& v : moveRecord) v = 0;
}

void PuzzleState::fillCellOrigins(int origin, int step) {
  for (int r = 0; r < BOX_ROWS; ++r) {
    for (int k = 0; k < BOX_COLUMNS; ++k) {
      cellX[r][k] = origin + k * step;
      cellY[r][k] = origin + r * step;
    }
  }
}

void PuzzleState::fillBoard(int v) {
  for (auto& row : board)
    for (int& c : row) c = v;
}

void PuzzleState::fillShapes(int v) {
  for (auto& mask : shapes)
    for (auto& row : mask)
      for (int& c : row) c = v;
}

void PuzzleState::fillPositions(int v) {
  for (auto& p : positions) p[0] = p[1] = v;
}

void PuzzleState::fillRotateNext(int v) {
  for (int& t : rotateNext) t = v;
}

void PuzzleState::fillRotatePrev(int v) {
  for (int& t : rotatePrev) t = v;
}

namespace {

enum class MaskOp { Xor, Or };

// Xor empties a cell where board and mask hold the same value (5 ^ 5 = 0) and leaves cells under a
// 0 of the mask alone. Or gives the right value only on empty cells: 1 | 2 would leave 3, the
// number of another type.
void applyMask(PuzzleState& s, int t, int row, int col, MaskOp op) {
  assert(isTypeIndex(t));
  assert(isGridOrigin(row, col));
  if (!isTypeIndex(t) || !isGridOrigin(row, col)) return;
  for (int i = 0; i < MASK_SIZE; ++i) {
    for (int j = 0; j < MASK_SIZE; ++j) {
      int& cell = s.board[row + i][col + j];
      if (op == MaskOp::Xor)
        cell ^= s.shapes[t][i][j];
      else
        cell |= s.shapes[t][i][j];
    }
  }
}

}  // namespace

void PuzzleState::liftPiece(int type) {
  // Checked here as well as in applyMask, because positions[type] is read before that call.
  if (!isTypeIndex(type)) {
    assert(false && "liftPiece: type out of range");
    return;
  }
  applyMask(*this, type, positions[type][0], positions[type][1], MaskOp::Xor);
}

void PuzzleState::putPiece(int type, int row, int col) { applyMask(*this, type, row, col, MaskOp::Or); }

// A piece still on the board blocks itself, so it has to be lifted before a place overlapping its
// old cells is tested.
bool PuzzleState::fitsAt(int type, int row, int col) const {
  assert(isTypeIndex(type));
  assert(isGridOrigin(row, col));
  // Nothing can be placed outside the grid.
  if (!isTypeIndex(type) || !isGridOrigin(row, col)) return false;
  for (int i = 0; i < MASK_SIZE; ++i)
    for (int j = 0; j < MASK_SIZE; ++j)
      if (shapes[type][i][j] != 0 && board[row + i][col + j] != 0) return false;
  return true;
}

// Last-pixel values need the + 1 to stay one short of a cell edge: at scale 2, 19 becomes 19 * 2 +
// 1 = 39, which is 40 - 1. boardTop is a first pixel and is just multiplied.
void PuzzleState::scaleUp() {
  cellSize = cellSize * scale;
  boardRight = boardRight * scale + 1;
  boardTop = boardTop * scale;
  boardBottom = boardBottom * scale + 1;
  extent1 = extent1 * scale + 1;
  extent2 = extent2 * scale + 1;
  extent3 = extent3 * scale + 1;
  extent4 = extent4 * scale + 1;
}

// Undoes scaleUp for scale 2 exactly: (39 - 1) / 2 = 19.
void PuzzleState::scaleDown() {
  // zoomStep is 2 for the life of the program; never divide by zero.
  assert(zoomStep != 0);
  if (zoomStep == 0) return;
  cellSize = cellSize / zoomStep;
  boardRight = (boardRight - 1) / zoomStep;
  boardTop = boardTop / zoomStep;
  boardBottom = (boardBottom - 1) / zoomStep;
  extent1 = (extent1 - 1) / zoomStep;
  extent2 = (extent2 - 1) / zoomStep;
  extent3 = (extent3 - 1) / zoomStep;
  extent4 = (extent4 - 1) / zoomStep;
}

void PuzzleState::enlarge() {
  // scaleUp multiplies by the new scale, so it is set first.
  scale = scale + 1;
  scaleUp();
  fillCellOrigins(2 * CELL_PIXELS, 2 * CELL_PIXELS);
}

// Expects a state that was enlarged once. scaleDown divides by zoomStep whatever the scale is, so
// at scale 1 it would shrink cells from 20 to 10 pixels.
void PuzzleState::reduce() {
  scale = 1;
  scaleDown();
  fillCellOrigins(CELL_PIXELS, CELL_PIXELS);
}

void PuzzleState::startRecord() {
  clearMoveRecord();
  moveRecord[0] = puzzleNo;
}

// Entries beyond the capacity are dropped. The record is cleared first, so `entries` must not
// point into moveRecord itself.
void PuzzleState::setRecord(const int* entries, int count) {
  clearMoveRecord();
  for (int i = 0; i < count && i < MOVE_RECORD_CAPACITY; ++i) moveRecord[i] = entries[i];
}

void PuzzleState::placePiece(int i, int type, int row, int col) {
  putPiece(type, row, col);
  positions[type][0] = row;
  positions[type][1] = col;
  // With i outside 0..8 the piece is on the board and has a position but is not listed as in play.
  if (i >= 0 && i < PIECES_IN_PLAY) activePieces[i] = type;
}

GamePosition positionOf(int puzzle, const int (&inPlay)[PIECES_IN_PLAY],
                        const int (&origins)[TYPE_SLOTS][2]) {
  GamePosition p;
  p.puzzle = puzzle;
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    const int type = inPlay[i];
    p.pieces[i].type = type;
    // An entry that is no type index would read outside `origins`, so its row and col keep their
    // defaults.
    if (isTypeIndex(type)) {
      p.pieces[i].row = origins[type][0];
      p.pieces[i].col = origins[type][1];
    }
  }
  return p;
}

GamePosition PuzzleState::position() const { return positionOf(puzzleNo, activePieces, positions); }

void PuzzleState::setBoard(const int (&grid)[GRID_ROWS][GRID_COLUMNS]) {
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c) board[r][c] = grid[r][c];
}

}  // namespace talvo::model
