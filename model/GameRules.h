// The fixed facts of the game, each named once: the box and its grid, the goal area,
// the piece types, the puzzles and the move record. Everything else says these names
// instead of their numbers.
#pragma once

namespace talvo::model {

// The box in which pieces move: rows 0..7 and columns 0..8, the dividing wall included.
// Every origin of a piece lies in it, and so does every cell a gesture can name.
constexpr int BOX_ROWS = 8;
constexpr int BOX_COLUMNS = 9;

// The walls of the box as every puzzle has them: the bottom row, the right column and
// the dividing column with its two-cell opening.
constexpr int BOTTOM_WALL_ROW = 8;
constexpr int RIGHT_WALL_COLUMN = 9;
constexpr int DIVIDER_COLUMN = 4;
constexpr int OPENING_FIRST_ROW = 3;
constexpr int OPENING_LAST_ROW = 4;

// A puzzle layout: the box with its bottom and right walls, rows 0..8 and columns 0..9.
constexpr int LAYOUT_ROWS = BOTTOM_WALL_ROW + 1;
constexpr int LAYOUT_COLUMNS = RIGHT_WALL_COLUMN + 1;

// A piece's mask box is 4 x 4 cells. The grid is large enough that the box at any
// origin of the box stays inside it: rows 0..10, columns 0..11.
constexpr int MASK_SIZE = 4;
constexpr int GRID_ROWS = BOX_ROWS + MASK_SIZE - 1;
constexpr int GRID_COLUMNS = BOX_COLUMNS + MASK_SIZE - 1;

// The goal area: the right compartment, rows 0..7 and columns 5..8 (the opening cells
// are not part of it).
constexpr int GOAL_FIRST_COLUMN = DIVIDER_COLUMN + 1;
constexpr int GOAL_LAST_COLUMN = BOX_COLUMNS - 1;

// The board picture: one cell of margin left of and above the layout. A cell is 20
// pixels at scale 1 and 40 at scale 2.
constexpr int PICTURE_COLUMNS = 1 + LAYOUT_COLUMNS;
constexpr int PICTURE_ROWS = 1 + LAYOUT_ROWS;
constexpr int CELL_PIXELS = 20;
constexpr int MAX_SCALE = 2;
// The board image holds the picture at scale 2 and one pixel more each way.
constexpr int BOARD_IMAGE_WIDTH = PICTURE_COLUMNS * CELL_PIXELS * MAX_SCALE + 1;
constexpr int BOARD_IMAGE_HEIGHT = PICTURE_ROWS * CELL_PIXELS * MAX_SCALE + 1;

// Cell codes besides the piece types; the end mark closes a solved game's record.
constexpr int WALL = 127;
constexpr int END_MARK = 127;

// Piece types 1..36; the per-type arrays have the empty types 0 and 37 besides.
constexpr int FIRST_PIECE_TYPE = 1;
constexpr int LAST_PIECE_TYPE = 36;
constexpr int TYPE_SLOTS = LAST_PIECE_TYPE + 2;

constexpr int PIECES_IN_PLAY = 9;
constexpr int PUZZLE_COUNT = 5;

// The move record: the puzzle number, then four entries per move for the first 151
// moves, and room for the end mark after the last; 606 entries are saved. The array
// that holds it has room for 900 numbers, which is also what a record file may hold.
constexpr int ENTRIES_PER_MOVE = 4;
constexpr int MAX_RECORDED_MOVES = 151;
constexpr int RECORD_LENGTH = 1 + ENTRIES_PER_MOVE * MAX_RECORDED_MOVES + 1;
constexpr int MOVE_RECORD_CAPACITY = 900;

// The last entry of a recorded move: a one-cell step or a quarter turn.
constexpr int STEP_FLAG = 0;
constexpr int TURN_FLAG = 1;

static_assert(RECORD_LENGTH == 606);

constexpr bool isPieceType(int type) { return type >= FIRST_PIECE_TYPE && type <= LAST_PIECE_TYPE; }

// An index of the per-type arrays (0..37).
constexpr bool isTypeIndex(int type) { return type >= 0 && type < TYPE_SLOTS; }

// A cell of the box, which is also an origin whose 4 x 4 box lies inside the grid.
constexpr bool isGridOrigin(int row, int col) {
  return row >= 0 && row < BOX_ROWS && col >= 0 && col < BOX_COLUMNS;
}

constexpr bool isPuzzleNo(int p) { return p >= 1 && p <= PUZZLE_COUNT; }

// The walls every puzzle shares, on the layout's rows 0..8 and columns 0..9.
constexpr bool isWallCell(int row, int col) {
  return row == BOTTOM_WALL_ROW || col == RIGHT_WALL_COLUMN ||
         (col == DIVIDER_COLUMN && (row < OPENING_FIRST_ROW || row > OPENING_LAST_ROW));
}

// Rows 9..10 and columns 10..11 of the grid, which no layout fills.
constexpr bool isGridPadding(int row, int col) { return row >= LAYOUT_ROWS || col >= LAYOUT_COLUMNS; }

// True when no cell of the goal area holds 0 in this grid (board or occupancy).
inline bool goalAreaFull(const int (&grid)[GRID_ROWS][GRID_COLUMNS]) {
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = GOAL_FIRST_COLUMN; c <= GOAL_LAST_COLUMN; ++c)
      if (grid[r][c] == 0) return false;
  return true;
}

}  // namespace talvo::model
