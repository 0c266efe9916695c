// A game's position as a value: the puzzle and where each of its nine pieces stands, in the
// order of the pieces in play. What a hint is asked from, what a move changes.
#pragma once

#include <array>

#include "model/GameRules.h"

namespace talvo::model {

// A piece of a type (its orientation, 1..36) at the origin of its 4 x 4 mask box
// (row 0..7, column 0..8).
struct PieceAt {
  int type = 0;
  int row = 0, col = 0;
  bool operator==(const PieceAt&) const = default;
};

struct GamePosition {
  int puzzle = 0;
  std::array<PieceAt, PIECES_IN_PLAY> pieces{};
  bool operator==(const GamePosition&) const = default;
};

// The position of `puzzle` whose pieces in play are `inPlay`, each at its entry of `origins`.
GamePosition positionOf(int puzzle, const int (&inPlay)[PIECES_IN_PLAY], const int (&origins)[TYPE_SLOTS][2]);

}  // namespace talvo::model
