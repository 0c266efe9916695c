// One tick of the replay of moveRecord, painted through the window's MoveView.
#pragma once

#include "model/MoveView.h"
#include "model/PuzzleState.h"

namespace talvo::game {

enum class ReplayTick {
  Ended,    // the end mark or the end of the record: the replay is over, nothing drawn
  Played,   // one move shown
  Skipped,  // a move outside the tables: its four entries consumed, nothing changed
};

// True when a move of this type from this origin stays inside positions, rotatePrev and
// the cell tables: type 0..37, origin row 0..7 and column 0..8.
bool replayMovePlayable(int row, int col, int type);

// Advances replayPos past the next move of moveRecord and shows it: a step erases the
// type at its stored origin, a turn erases the type before the turn at its stored origin,
// any other flag erases nothing; then the type is drawn at the recorded origin, which
// becomes its stored origin. A turn also puts the new type in place of the old one in
// activePieces, so that a full redraw (the zoom) shows what the replay has shown.
ReplayTick replayTick(talvo::model::PuzzleState& s, int& replayPos, talvo::model::MoveView& view);

// The moves of the record a replay shows: the move slots before the end mark, as far as the
// replay reads, up to the first empty one (no piece) that a record of fewer moves ends with.
int replayLength(const talvo::model::PuzzleState& s);

}  // namespace talvo::game
