// The positions the hint benchmark asks from, kept in a text file beside it: per
// puzzle, random walks from the start and positions a few moves off the
// shortest line, all from fixed seeds.
#pragma once

#include <string>
#include <vector>

#include "solver/Hint.h"

struct BenchPosition {
  std::string group;  // "walk5".."walk150", "line10".."line60"
  int index = 0;      // 0..9 within the group
  talvo::solver::GamePosition position;
};

// One line per position: puzzle, group, index, then type, row and column of
// each of the nine pieces. Lines starting with '#' are comments.
std::vector<BenchPosition> readPositions(const std::string& fileName);
void writePositions(const std::vector<BenchPosition>& positions, const std::string& fileName);
