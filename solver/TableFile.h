// The pair tables of a puzzle kept on disk between runs, so that a hint after the game
// starts need not build them again. A file is trusted only when its format version, its
// fingerprint of the puzzle's pieces (every placement and its moves) are this program's and its checksum
// matches; anything else is read as no file, and the tables are built again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "solver/SolverBoard.h"

namespace talvo::solver {

// Raised whenever the tables' meaning or the file's layout changes.
constexpr std::uint32_t TABLE_FILE_VERSION = 2;

// A hash of what the tables depend on: the walls and each piece's placements with their
// moves. Not the puzzle's number: a puzzle file with a built-in puzzle's pieces shares its
// tables.
std::uint64_t boardFingerprint(const SolverBoard& board);

// The file of the tables of the board's pieces in `folder`, named by their fingerprint.
std::string tableFileName(const std::string& folder, const SolverBoard& board);

using StoredTables = std::vector<std::pair<std::uint32_t, std::shared_ptr<const std::vector<std::uint8_t>>>>;

enum class TableFileRead {
  Read,     // every table read, the checksum right
  Missing,  // no file (or it cannot be opened)
  Stale,    // another version or board
  Damaged,  // cut short, a wrong checksum or a table of the wrong size
};

// Writes through a temporary file renamed into place: a reader sees the old file or the new.
// The tables are pair tables by their PairTableCache keys.
bool writeTableFile(const std::string& path, const SolverBoard& board, const StoredTables& tables);
// `tables` gets the file's tables only when it returns Read; every key must name a pair
// and two of its pieces' placements, and every table have that pair's size.
TableFileRead readTableFile(const std::string& path, const SolverBoard& board, StoredTables& tables);

}  // namespace talvo::solver
