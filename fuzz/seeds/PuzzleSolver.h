// A search for a way to solve a built-in puzzle by steps and clockwise quarter turns,
// so that the seed corpus holds a solved game: the fuzz targets would hardly find one.
#pragma once
#include <vector>

struct SolverMove {
  int slot;       // index in the puzzle's piece list
  int type;       // the piece's type before the move
  int row, col;   // its origin before the move
  int direction;  // 0 a quarter turn; 1 down, 2 up, 3 right, 4 left (the flag codes)
};

// The moves from puzzle p's start to a full goal area, or nothing when the search
// gives up after `maxStates` states. A best-first search on moves made plus `weight`
// times an estimate of the moves still needed: a larger weight finds longer
// solutions sooner.
std::vector<SolverMove> solvePuzzle(int p, long maxStates, int weight);
