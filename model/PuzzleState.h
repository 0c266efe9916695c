#pragma once

// The one record of all game data. Every field is a signed 32-bit int so the
// record keeps the same layout and arithmetic on every platform.

#include "model/GamePosition.h"
#include "model/GameRules.h"

namespace talvo::model {

class PuzzleState {
 public:
  explicit PuzzleState(int fill = 0);

  int scale;
  int zoomStep;
  int cellSize;
  int boardRight;
  int boardTop;
  int boardBottom;
  int extent1;
  int extent2;
  int extent3;
  int extent4;
  int notSolved;
  int puzzleNo;
  int cellX[BOX_ROWS][BOX_COLUMNS];
  int cellY[BOX_ROWS][BOX_COLUMNS];
  int board[GRID_ROWS][GRID_COLUMNS];
  int shapes[TYPE_SLOTS][MASK_SIZE][MASK_SIZE];
  int positions[TYPE_SLOTS][2];
  int rotateNext[TYPE_SLOTS];
  // Not set by the constructor; zero-initialised so that instances outside
  // static storage start as cleanly as the global one.
  int activePieces[PIECES_IN_PLAY] = {};
  int moveRecord[MOVE_RECORD_CAPACITY];
  int rotatePrev[TYPE_SLOTS];

  void clearMoveRecord();
  void fillCellOrigins(int origin, int step);
  void fillBoard(int v);
  void fillShapes(int v);
  void fillPositions(int v);
  void fillRotateNext(int v);
  void fillRotatePrev(int v);

  // Mask operations of a type's shape. The 4 x 4 box at an origin of the box stays inside
  // the grid; a call with any other origin or type asserts and changes nothing.
  // The piece of `type` taken off its cells at positions[type] (an exclusive or).
  void liftPiece(int type);
  // The shape of `type` put on the board with its origin at (row, col).
  void putPiece(int type, int row, int col);
  // No filled cell of the shape of `type` at (row, col) meets a filled cell of the board.
  bool fitsAt(int type, int row, int col) const;

  void scaleUp();
  void scaleDown();

  // For a state that is not a game's (a solver's probe, a benchmark, a fuzz fixture): the
  // fields set through these, so that what writes a state record is always the model.
  // The record of the puzzle in puzzleNo with no move yet.
  void startRecord();
  // The record with these entries first and 0 after them.
  void setRecord(const int* entries, int count);
  // The piece of `type` put on (row, col) as piece number i in play, its position noted.
  void placePiece(int i, int type, int row, int col);
  void setBoard(const int (&grid)[GRID_ROWS][GRID_COLUMNS]);
  // The position held: puzzleNo, activePieces and their positions entries.
  GamePosition position() const;
  void setBoardCell(int row, int col, int value) { board[row][col] = value; }
  // The zoom's change of the display scale: to scale 2 (scaleUp, cells of 40 pixels) or
  // back to scale 1 (scaleDown, cells of 20), the cell origins refilled.
  void enlarge();
  void reduce();
};

}  // namespace talvo::model
