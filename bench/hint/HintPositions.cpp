/*
 * Keeps the benchmark's positions as plain text, one per line with fields split by white space, so
 * that what writePositions puts out readPositions takes back in the same order.
 */
#include "bench/hint/HintPositions.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace talvo::solver;

std::vector<BenchPosition> readPositions(const std::string& fileName) {
  std::ifstream in(fileName);
  if (!in) throw std::runtime_error("cannot read " + fileName);
  std::vector<BenchPosition> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    BenchPosition b;
    fields >> b.position.puzzle >> b.group >> b.index;
    for (PieceAt& piece : b.position.pieces) fields >> piece.type >> piece.row >> piece.col;
    // One check serves all the fields: a stream that has failed stays failed, so a missing or
    // non-numeric field anywhere in the line is caught here.
    if (!fields) throw std::runtime_error(fileName + ": bad line: " + line);
    out.push_back(b);
  }
  return out;
}

void writePositions(const std::vector<BenchPosition>& positions, const std::string& fileName) {
  std::ofstream out(fileName);
  out << "# puzzle group index, then type row column of each piece in the order of activePieces\n";
  for (const BenchPosition& b : positions) {
    out << b.position.puzzle << ' ' << b.group << ' ' << b.index;
    for (const PieceAt& piece : b.position.pieces)
      out << "  " << piece.type << ' ' << piece.row << ' ' << piece.col;
    out << '\n';
  }
  // A file that could not be opened is reported here too, as the failed state lasts through the
  // writes.
  if (!out) throw std::runtime_error("cannot write " + fileName);
}
