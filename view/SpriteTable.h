// Per piece type: its size in cells and the numbers of its three pictures.
#pragma once

#include "Graphics.h"

struct SpriteEntry {
  int width;    // cells
  int height;   // cells
  int mask;     // ImageN: black on the piece's cells, white elsewhere
  int sprite;   // ImageN: the piece as drawn
  int floor;    // ImageN: the floor under the piece's cells
  TColor colour;
};

// [type] for types 1..36; [0] is all zero and draws nothing.
extern const SpriteEntry spriteTable[37];

constexpr int SPRITE_TYPE_COUNT = 36;

// A type that has pictures to draw: 1..36.
constexpr bool isSpriteType(int type) { return type >= 1 && type <= SPRITE_TYPE_COUNT; }
