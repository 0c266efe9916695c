/*
 * Checks a start given as nine pieces and turns a valid one into a game state. Each piece becomes
 * a bit set of compartment cells, so overlap is a bitwise and, and a gap is a bit missing from the
 * union. checkStart builds on checkPieces, and loadStart writes nothing until checkStart has
 * passed.
 */
#include "model/PuzzleStart.h"

#include <vector>

#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"

namespace talvo::model {

namespace {

// A cell set of the compartment as 32 bits, row by row.
using CompartmentBits = unsigned long long;

// Four columns to a row, so (0, 0) is bit 0 and (7, 3) is bit 7 * 4 + 3 = 31.
constexpr CompartmentBits bitOf(int row, int col) { return 1ULL << (row * DIVIDER_COLUMN + col); }

// The piece's cells in the compartment; false when one lies outside it.
bool cellsOf(const PieceAt& p, CompartmentBits& bits) {
  bits = 0;
  if (!isGridOrigin(p.row, p.col)) return false;
  for (int i = 0; i < MASK_SIZE; ++i)
    for (int j = 0; j < MASK_SIZE; ++j) {
      // Only filled mask cells count, so the empty part of the 4 x 4 box may reach over the
      // compartment's edge.
      if (shapeTable[p.type][i][j] == 0) continue;
      if (!inCompartment(p.row + i, p.col + j)) return false;
      bits |= bitOf(p.row + i, p.col + j);
    }
  return true;
}

}  // namespace

int turnFamily(int type) {
  if (!isPieceType(type)) return 0;
  int least = type;
  // Follows the quarter turns until they come back to `type` or end at 0; a type without a next
  // turn is its own family.
  for (int u = rotateNextTable[type]; u != 0 && u != type; u = rotateNextTable[u])
    if (u < least) least = u;
  return least;
}

const std::array<int, TURN_FAMILIES>& turnFamilies() {
  static const std::array<int, TURN_FAMILIES> families = [] {
    std::array<int, TURN_FAMILIES> f{};
    int n = 0;
    // A type stands for its family exactly when it is the least in it, so the ascending loop
    // yields a sorted list.
    for (int t = FIRST_PIECE_TYPE; t <= LAST_PIECE_TYPE && n < TURN_FAMILIES; ++t)
      if (turnFamily(t) == t) f[n++] = t;
    return f;
  }();
  return families;
}

StartCheck checkPieces(std::span<const PieceAt> pieces) {
  StartCheck check;
  std::vector<CompartmentBits> cells;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    const PieceAt& p = pieces[i];
    check.piece = i;
    // This test must come first: cellsOf indexes shapeTable with the type unchecked.
    if (!isPieceType(p.type)) {
      check.fault = StartFault::TypeOutOfRange;
      return check;
    }
    CompartmentBits bits = 0;
    for (int j = 0; j < i; ++j)
      if (turnFamily(pieces[j].type) == turnFamily(p.type)) {
        check.fault = StartFault::SameFamily;
        check.other = j;
        return check;
      }
    if (!cellsOf(p, bits)) {
      check.fault = StartFault::OutsideCompartment;
      return check;
    }
    for (int j = 0; j < i; ++j)
      if ((cells[j] & bits) != 0) {
        check.fault = StartFault::Overlap;
        check.other = j;
        return check;
      }
    // Reached only by a piece without fault, so cells[j] always belongs to pieces[j].
    cells.push_back(bits);
  }
  return {};
}

StartCheck checkStart(const StartPieces& pieces) {
  if (StartCheck check = checkPieces(pieces); !check.ok()) return check;
  CompartmentBits filled = 0;
  for (const PieceAt& p : pieces) {
    CompartmentBits bits = 0;
    // The result can be ignored, since checkPieces has already found every piece inside the
    // compartment.
    cellsOf(p, bits);
    filled |= bits;
  }
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < DIVIDER_COLUMN; ++c)
      if ((filled & bitOf(r, c)) == 0) {
        StartCheck gap;
        gap.fault = StartFault::Gap;
        gap.row = r;
        gap.col = c;
        return gap;
      }
  return {};
}

StartPieces builtInStart(int puzzle) {
  StartPieces pieces{};
  if (!isPuzzleNo(puzzle)) return pieces;
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    const int type = pieceListTable[puzzle][i];
    pieces[i] = {type, startPositionTable[puzzle][type][0], startPositionTable[puzzle][type][1]};
  }
  return pieces;
}

bool loadStart(PuzzleState& s, const StartPieces& pieces) {
  // Checking before the first write is what leaves the state unchanged on failure.
  if (!checkStart(pieces).ok()) return false;
  s.puzzleNo = NOT_BUILT_IN;
  for (int r = 0; r < LAYOUT_ROWS; ++r)
    for (int c = 0; c < LAYOUT_COLUMNS; ++c) s.board[r][c] = isWallCell(r, c) ? WALL : 0;
  s.fillPositions(0);
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    const PieceAt& p = pieces[i];
    // The masks come from shapeTable, so the state's own shapes need not be loaded yet.
    for (int a = 0; a < MASK_SIZE; ++a)
      for (int b = 0; b < MASK_SIZE; ++b)
        if (shapeTable[p.type][a][b] != 0) s.board[p.row + a][p.col + b] = p.type;
    s.activePieces[i] = p.type;
    s.positions[p.type][0] = p.row;
    s.positions[p.type][1] = p.col;
  }
  return true;
}

}  // namespace talvo::model
