#pragma once

#include "PuzzleState.h"

constexpr int PUZZLE_COUNT = 5;

// Tables of puzzles 1..5; index 0 is unused and all zero.
extern const int layoutTable[6][9][10];
extern const int pieceListTable[6][9];
extern const int startPositionTable[6][38][2];

// Per-puzzle loaders; p must be 1..5 (asserted; any other p loads nothing).
void loadLayout(PuzzleState& s, int p);
void loadPieceList(PuzzleState& s, int p);
void loadStartPositions(PuzzleState& s, int p);

// Dispatchers on s.puzzleNo; they load nothing for a puzzleNo outside 1..5.
void loadPuzzle(PuzzleState& s);
void loadLayoutAndList(PuzzleState& s);
void loadStartPositionsForPuzzle(PuzzleState& s);
