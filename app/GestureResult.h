// What a step or turn gesture on the board did to the game. The gestures run through the
// move engine exactly as the board's handlers run them; what became of them is told from
// the game before and after, so that nothing of the rules is repeated here.
#pragma once

#include "MoveEngine.h"
#include "MoveRecord.h"
#include "PuzzleState.h"

enum class GestureResult {
  NoMove,          // the gesture was no step or turn of a picked piece
  Moved,           // the step or turn was made
  Blocked,         // the step would meet a wall or another piece
  NotThatWay,      // the click gives the picked piece no direction it may take
  TurnDoesNotFit,  // the turned piece would meet a wall or another piece
  DoesNotTurn,     // the piece has no turn (the square, the single cell)
};

// A release of button b at (x, y) on the board image (MoveEngine::mouseUp).
GestureResult releaseOnBoard(MoveEngine& engine, const PuzzleState& s, const MoveRecord& record,
                           PointerButton b, int x, int y);
// A double click on the board image (MoveEngine::dblClick).
GestureResult doubleClickOnBoard(MoveEngine& engine, const PuzzleState& s, const MoveRecord& record);

// Why a step or turn was refused, for the player; empty for a move made or no move at all.
const char* refusalReason(GestureResult outcome);
