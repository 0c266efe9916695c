/*
 * Holds the start data of the built-in puzzles as constant tables and copies one puzzle's share of
 * it into a PuzzleState. The board layouts are put together at compile time: makeLayouts combines
 * the shared walls with the compartment table, and layoutTable exposes the result. The three
 * per-puzzle loaders each fill one field of the state (board, activePieces or positions), and the
 * dispatchers call them with the number in puzzleNo. These fields describe the same nine pieces,
 * so all three must come from the same puzzle before a piece is lifted or tested.
 */
#include "model/PuzzleCatalogue.h"

#include <cassert>

namespace talvo::model {

namespace {

// The left compartment of each start, rows 0..7 and columns 0..3: the nine pieces that fill
// it. Entry 0 is unused.
constexpr int compartmentTable[PUZZLE_COUNT + 1][BOX_ROWS][DIVIDER_COLUMN] = {
    {},  // unused
         // clang-format off
    {  // puzzle 1
        {  1,   1,   1,   5},
        {  1,   1,   5,   5},
        {  9,   9,   9,   5},
        { 11,  11,  11,  11},
        { 13,  13,  15,  15},
        { 17,  17,  15,  15},
        { 17,  17,  22,  18},
        { 17,  17,  18,  18},
    },
    {  // puzzle 2
        { 15,  15,   2,   2},
        { 15,  15,   2,   2},
        { 22,  27,  27,   2},
        { 13,  13,  27,  27},
        { 11,  11,  11,  11},
        { 23,  23,   5,  10},
        { 23,   5,   5,  10},
        { 23,  23,   5,  10},
    },
    {  // puzzle 3
        {  1,   1,   1,  18},
        {  1,   1,  18,  18},
        { 17,  17,  13,  13},
        { 17,  17,  15,  15},
        { 17,  17,  15,  15},
        { 11,  11,  11,  11},
        {  9,   9,   9,  29},
        { 22,  29,  29,  29},
    },
    {  // puzzle 4
        { 22,   5,  17,  17},
        {  5,   5,  17,  17},
        { 10,   5,  17,  17},
        { 10,  14,  15,  15},
        { 10,  14,  15,  15},
        { 30,   1,   1,   1},
        { 30,   1,   1,  18},
        { 30,  30,  18,  18},
    },
    {  // puzzle 5
        { 10,   8,   8,   8},
        { 10,  26,   8,  26},
        { 10,  26,  26,  26},
        { 12,  14,  15,  15},
        { 12,  14,  15,  15},
        { 12,  22,  21,  21},
        { 12,  33,  33,  21},
        { 33,  33,  33,  33},
    },
         // clang-format on
};

// A start layout: the walls every puzzle shares, and its compartment's pieces.
struct Layouts {
  int cells[PUZZLE_COUNT + 1][LAYOUT_ROWS][LAYOUT_COLUMNS] = {};
};

// Walls are tested first, then the compartment, and whatever is left becomes 0, the value of an
// empty cell. For puzzle 1, row 0, column 3 lies in the compartment and takes 5 from the table.
// The loop starts at puzzle 1, so entry 0 keeps the zeros of the member initialiser.
constexpr Layouts makeLayouts() {
  Layouts l;
  for (int p = 1; p <= PUZZLE_COUNT; ++p)
    for (int r = 0; r < LAYOUT_ROWS; ++r)
      for (int c = 0; c < LAYOUT_COLUMNS; ++c)
        l.cells[p][r][c] = isWallCell(r, c)                     ? WALL
                           : r < BOX_ROWS && c < DIVIDER_COLUMN ? compartmentTable[p][r][c]
                                                                : 0;
  return l;
}

// Being constexpr, the layouts are complete before any dynamic initialisation runs, so code that
// runs at program start can already read them.
constexpr Layouts layouts = makeLayouts();

}  // namespace

// A reference, not a copy: it gives the array inside `layouts`, which is local to this file, a
// name that other files can use.
const int (&layoutTable)[PUZZLE_COUNT + 1][LAYOUT_ROWS][LAYOUT_COLUMNS] = layouts.cells;

// The nine types in play, in drawing order.
const int pieceListTable[PUZZLE_COUNT + 1][PIECES_IN_PLAY] = {
    {},                                   // unused
    {1, 5, 9, 11, 13, 15, 17, 18, 22},    // puzzle 1
    {15, 2, 22, 27, 13, 11, 23, 5, 10},   // puzzle 2
    {1, 18, 17, 13, 15, 11, 9, 22, 29},   // puzzle 3
    {22, 5, 17, 10, 14, 15, 30, 1, 18},   // puzzle 4
    {10, 8, 26, 12, 14, 15, 22, 21, 33},  // puzzle 5
};

// Start origins by type. Besides the nine listed types some further types
// have entries; a turn writes the entry of the type it produces before
// anything reads it.
const int startPositionTable[PUZZLE_COUNT + 1][TYPE_SLOTS][2] = {
    {},  // unused
    {
        // puzzle 1
        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0},  // types 0..7
        {0, 0}, {2, 0}, {0, 0}, {3, 0}, {0, 0}, {4, 0}, {0, 0}, {4, 2},  // types 8..15
        {0, 0}, {5, 0}, {6, 2}, {0, 0}, {0, 0}, {0, 0}, {6, 2}, {5, 0},  // types 16..23
        {0, 0}, {0, 0}, {0, 0}, {2, 1}, {0, 0}, {6, 1}, {0, 0}, {0, 0},  // types 24..31
        {0, 0}, {6, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},                  // types 32..37
    },
    {
        // puzzle 2
        {0, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0}, {5, 1}, {0, 0}, {0, 0},  // types 0..7
        {0, 0}, {2, 0}, {5, 3}, {4, 0}, {0, 0}, {3, 0}, {0, 0}, {0, 0},  // types 8..15
        {0, 0}, {5, 0}, {6, 2}, {0, 0}, {0, 0}, {0, 0}, {2, 0}, {5, 0},  // types 16..23
        {0, 0}, {0, 0}, {0, 0}, {2, 1}, {0, 0}, {6, 1}, {0, 0}, {0, 0},  // types 24..31
        {0, 0}, {6, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},                  // types 32..37
    },
    {
        // puzzle 3
        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0},  // types 0..7
        {0, 0}, {6, 0}, {0, 0}, {5, 0}, {0, 0}, {2, 2}, {0, 0}, {3, 2},  // types 8..15
        {0, 0}, {2, 0}, {0, 2}, {0, 0}, {0, 0}, {0, 0}, {7, 0}, {5, 0},  // types 16..23
        {0, 0}, {0, 0}, {0, 0}, {2, 1}, {0, 0}, {6, 1}, {0, 0}, {0, 0},  // types 24..31
        {0, 0}, {6, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},                  // types 32..37
    },
    {
        // puzzle 4
        {0, 0}, {5, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},  // types 0..7
        {0, 0}, {2, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}, {3, 1}, {3, 2},  // types 8..15
        {0, 0}, {0, 2}, {6, 2}, {0, 0}, {0, 0}, {5, 2}, {0, 0}, {5, 0},  // types 16..23
        {0, 0}, {0, 0}, {1, 0}, {2, 1}, {0, 0}, {6, 1}, {5, 0}, {0, 0},  // types 24..31
        {0, 0}, {0, 0}, {6, 0}, {0, 0}, {0, 0}, {0, 0},                  // types 32..37
    },
    {
        // puzzle 5
        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0},  // types 0..7
        {0, 1}, {0, 0}, {0, 0}, {0, 0}, {3, 0}, {0, 0}, {3, 1}, {3, 2},  // types 8..15
        {0, 0}, {0, 2}, {6, 2}, {0, 0}, {0, 0}, {5, 2}, {5, 1}, {5, 0},  // types 16..23
        {5, 2}, {2, 1}, {1, 1}, {0, 0}, {0, 0}, {6, 1}, {5, 0}, {0, 0},  // types 24..31
        {0, 0}, {6, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},                  // types 32..37
    },
};

// Overwrites every cell of the layout's rows and columns, so pieces left there by an earlier game
// disappear. The test repeats the assert because assert vanishes under NDEBUG, and p indexes the
// table directly.
void loadLayout(PuzzleState& s, int p) {
  assert(isPuzzleNo(p));
  if (!isPuzzleNo(p)) return;
  for (int r = 0; r < LAYOUT_ROWS; ++r)
    for (int k = 0; k < LAYOUT_COLUMNS; ++k) s.board[r][k] = layoutTable[p][r][k];
}

// Replaces all nine entries, which also drops the types that turns may have put there in an
// earlier game.
void loadPieceList(PuzzleState& s, int p) {
  assert(isPuzzleNo(p));
  if (!isPuzzleNo(p)) return;
  for (int i = 0; i < PIECES_IN_PLAY; ++i) s.activePieces[i] = pieceListTable[p][i];
}

// Positions are indexed by type, not by place in the piece list, and all slots are copied, so no
// origin of an earlier game survives. An origin is the corner of the mask's box and need not be a
// cell of the piece: in puzzle 1 type 5 starts at (0, 2), a cell that type 1 fills, while its own
// top cell is (0, 3).
void loadStartPositions(PuzzleState& s, int p) {
  assert(isPuzzleNo(p));
  if (!isPuzzleNo(p)) return;
  for (int t = 0; t < TYPE_SLOTS; ++t) {
    s.positions[t][0] = startPositionTable[p][t][0];
    s.positions[t][1] = startPositionTable[p][t][1];
  }
}

// The number is stored before it is checked, so a number outside 1..5 stays in puzzleNo while the
// board, list and positions keep their old contents.
void loadPuzzle(PuzzleState& s, int puzzle) {
  s.puzzleNo = puzzle;
  loadPuzzle(s);
}

// There is no assert here, unlike in the single loaders, because puzzleNo may properly be outside
// 1..5: loadStart sets it to 0. The shapes, turn tables, move record and notSolved are not
// touched.
void loadPuzzle(PuzzleState& s) {
  if (!isPuzzleNo(s.puzzleNo)) return;
  loadLayout(s, s.puzzleNo);
  loadPieceList(s, s.puzzleNo);
  loadStartPositions(s, s.puzzleNo);
}

// The first two steps of loadPuzzle. Until loadStartPositionsForPuzzle has run as well, positions
// may still hold the origins of an earlier game, and liftPiece would work on the wrong cells.
void loadLayoutAndList(PuzzleState& s) {
  if (!isPuzzleNo(s.puzzleNo)) return;
  loadLayout(s, s.puzzleNo);
  loadPieceList(s, s.puzzleNo);
}

// The last step of loadPuzzle, to be used with the same puzzleNo as loadLayoutAndList.
void loadStartPositionsForPuzzle(PuzzleState& s) {
  if (!isPuzzleNo(s.puzzleNo)) return;
  loadStartPositions(s, s.puzzleNo);
}

}  // namespace talvo::model
