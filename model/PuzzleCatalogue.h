#pragma once

#include "model/PuzzleState.h"

namespace talvo::model {

// Tables of puzzles 1..5; index 0 is unused and all zero.
// The start layouts: the shared walls with each puzzle's pieces in its left compartment.
extern const int (&layoutTable)[PUZZLE_COUNT + 1][LAYOUT_ROWS][LAYOUT_COLUMNS];
extern const int pieceListTable[PUZZLE_COUNT + 1][PIECES_IN_PLAY];
extern const int startPositionTable[PUZZLE_COUNT + 1][TYPE_SLOTS][2];

// Per-puzzle loaders; p must be 1..5 (asserted; any other p loads nothing).
void loadLayout(PuzzleState& s, int p);
void loadPieceList(PuzzleState& s, int p);
void loadStartPositions(PuzzleState& s, int p);

// Dispatchers on s.puzzleNo; they load nothing for a puzzleNo outside 1..5.
void loadPuzzle(PuzzleState& s);
// Puzzle `puzzle` (1..5) as puzzleNo, then loaded as loadPuzzle loads it.
void loadPuzzle(PuzzleState& s, int puzzle);
void loadLayoutAndList(PuzzleState& s);
void loadStartPositionsForPuzzle(PuzzleState& s);

}  // namespace talvo::model
