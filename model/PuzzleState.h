#pragma once

// The one record of all game data. Every field is a signed 32-bit int so the
// record keeps the same layout and arithmetic on every platform.

constexpr int WALL = 127;
constexpr int END_MARK = 127;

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
  int fits;
  int notSolved;
  int typeBeforeRotation;
  int cellIndex;
  int pickRow;
  int pickCol;
  int placePending;
  int fitTestResult;
  int picked;
  int mouseX;
  int mouseY;
  int savedType;
  int currentType;
  int targetRow;
  int targetCol;
  int dirDown;
  int dirUp;
  int dirRight;
  int dirLeft;
  int puzzleNo;
  int cellX[8][9];
  int cellY[8][9];
  int occupancy[11][12];
  int board[11][12];
  int shapes[38][4][4];
  int positions[38][2];
  int rotateNext[38];
  // Not set by the constructor; zero-initialised so that instances outside
  // static storage start as cleanly as the global one.
  int activePieces[9] = {};
  int moveRecord[900];
  int rotatePrev[38];

  void clearMoveRecord();
  void fillCellOrigins(int origin, int step);
  void fillOccupancy(int v);
  void fillBoard(int v);
  void fillShapes(int v);
  void fillPositions(int v);
  void fillRotateNext(int v);
  void fillRotatePrev(int v);

  void rebuildOccupancy();

  // Mask operations on currentType. The 4 x 4 box at an origin in rows 0..7
  // and columns 0..8 stays inside the 11 x 12 grid; a call with any other
  // origin or type asserts and changes nothing.
  void liftPiece();
  void placeAtTarget();
  void placeAtPosition();

  void scaleUp();
  void scaleDown();
};

// True for an origin whose 4 x 4 box lies inside the grid.
constexpr bool isGridOrigin(int row, int col) {
  return row >= 0 && row <= 7 && col >= 0 && col <= 8;
}

// True for an index of the per-type arrays (0..37).
constexpr bool isTypeIndex(int type) { return type >= 0 && type <= 37; }

extern PuzzleState puzzleState;
