// A start of a puzzle given by its nine pieces, as a puzzle file or the generator gives
// it: the rules such a start must keep (nine turn families, the left compartment filled
// exactly) and the state loaded from it as a built-in puzzle is loaded from the catalogue.
#pragma once

#include <array>
#include <span>

#include "model/GamePosition.h"
#include "model/PuzzleState.h"

namespace talvo::model {

// The nine pieces in their drawing order, each a type at the origin of its mask.
using StartPieces = std::array<PieceAt, PIECES_IN_PLAY>;

// The puzzle number of a game that does not start from the catalogue: the record's entry 0,
// which the record reader refuses, so that no reader takes such a game for a built-in one.
constexpr int NOT_BUILT_IN = 0;

// The thirteen turn families; a family is named by its least type (1, 5, 9, 11, 13, 15, 16,
// 18, 22, 23, 27, 29, 33).
constexpr int TURN_FAMILIES = 13;
// The least type that `type`'s quarter turns reach, or 0 for no piece type.
int turnFamily(int type);
// The families' least types in ascending order.
const std::array<int, TURN_FAMILIES>& turnFamilies();

// The left compartment that a start fills: rows 0..7, columns 0..3.
constexpr int COMPARTMENT_CELLS = BOX_ROWS * DIVIDER_COLUMN;
constexpr bool inCompartment(int row, int col) {
  return row >= 0 && row < BOX_ROWS && col >= 0 && col < DIVIDER_COLUMN;
}

enum class StartFault {
  None,
  TypeOutOfRange,      // piece: its type is not 1..36
  SameFamily,          // piece and other: two types of one turn family
  OutsideCompartment,  // piece: a cell (or its origin) outside the left compartment
  Overlap,             // piece and other share a cell
  Gap,                 // row, col: the first cell (row by row) no piece fills
};

// What is wrong with a start, with the pieces (indices) or the cell it concerns. Pieces
// are checked in order, each against those before it, so `piece` is the first at fault.
struct StartCheck {
  StartFault fault = StartFault::None;
  int piece = -1;
  int other = -1;
  int row = -1, col = -1;
  bool ok() const { return fault == StartFault::None; }
};

// The rules of every piece given (any number, as a designer places them one by one): a
// type, a family of its own, inside the compartment, on no other.
StartCheck checkPieces(std::span<const PieceAt> pieces);
// The same for a whole start, which must also fill the compartment.
StartCheck checkStart(const StartPieces& pieces);

// The start of built-in puzzle p (1..5) as the catalogue has it.
StartPieces builtInStart(int puzzle);

// The state of a new game from these pieces, as loadPuzzle loads a built-in one: puzzleNo
// NOT_BUILT_IN, the shared walls with the pieces in the grid, the pieces in play and
// their origins (every other type's origin 0, 0). False, the state unchanged, when the
// start breaks a rule of checkStart.
bool loadStart(PuzzleState& s, const StartPieces& pieces);

}  // namespace talvo::model
