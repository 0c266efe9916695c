// Per piece type: its size in cells and the numbers of its three pictures.
#pragma once

#include "model/GameRules.h"
#include "view/Raster.h"

namespace talvo::view {

struct SpriteEntry {
  int width;   // cells
  int height;  // cells
  int mask;    // ImageN: black on the piece's cells, white elsewhere
  int sprite;  // ImageN: the piece as drawn
  int floor;   // ImageN: the floor under the piece's cells
  Rgb colour;
};

// [type] for types 1..36; [0] is all zero and draws nothing.
extern const SpriteEntry spriteTable[37];

constexpr int SPRITE_TYPE_COUNT = talvo::model::LAST_PIECE_TYPE;

// A type that has pictures to draw: every piece type.
constexpr bool isSpriteType(int type) { return talvo::model::isPieceType(type); }

}  // namespace talvo::view
