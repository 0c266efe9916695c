#pragma once

#include "model/PuzzleState.h"

namespace talvo::model {

// The 36 piece types (one orientation each), indexed 0..37; 0 and 37 are empty.
extern const int shapeTable[TYPE_SLOTS][MASK_SIZE][MASK_SIZE];
extern const int rotateNextTable[TYPE_SLOTS];
extern const int rotatePrevTable[TYPE_SLOTS];

void loadShapes(PuzzleState& s);
void loadRotateNext(PuzzleState& s);
void loadRotatePrev(PuzzleState& s);

// Bounding rectangle of a type's mask in cells. Every mask starts in row 0 and
// column 0, so this is also the extent from the piece's origin.
struct PieceExtent {
  int width;
  int height;
};

// {0, 0} for the empty types 0 and 37 and for any type outside 0..37.
PieceExtent pieceExtent(int type);

}  // namespace talvo::model
