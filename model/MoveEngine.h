#pragma once

#include <optional>

#include "GameMoves.h"
#include "MoveRecord.h"
#include "MoveView.h"
#include "PuzzleState.h"

enum class PointerButton { Left, Right, Middle };

// Picks, steps and turns pieces from the pointer gestures on the board image: the
// press picks, the direction rules turn a right click into a step, a double click
// into a turn, and the move API (GameMoves) makes or refuses the move.
class MoveEngine {
 public:
  MoveEngine(PuzzleState& s, MoveRecord& record, MoveView& view);

  // Distances from the picked piece's origin to the target cell of the last
  // release; never negative, at most one per axis non-zero.
  int rightDistance = 0;
  int leftDistance = 0;
  int downDistance = 0;
  int upDistance = 0;

  // Whether a pointer position lies on a cell of rows 0..7, columns 0..8.
  bool onBoard(int x, int y) const;

  void mouseDown(PointerButton b, int x, int y);  // Image1MouseDown: pick
  // The step or turn a gesture tried and what became of it (NoDirection: a right click
  // that gives the picked piece no direction; the pick stays); nullopt when the gesture
  // tried none (another button, off the board, nothing picked).
  std::optional<MoveOutcome> mouseUp(PointerButton b, int x, int y);  // Image1MouseUp: step
  std::optional<MoveOutcome> dblClick();                              // Image1DblClick: turn

  // The pick without a pointer, for the keyboard: the piece in play of this type is picked
  // as a left press on one of its cells picks it (false, and nothing changes, for a type
  // not in play); the pick is dropped as a press on an empty cell drops it.
  bool pickPiece(int type);
  void dropPick();
  // The type of the picked piece, or 0 when none is picked.
  int pickedType() const;

  // The moves the gestures are made with.
  GameMoves& moves() { return moves_; }

  // The grid operations of the move API, under the names the gestures know them by.
  int fitTest() { return moves_.fitTest(); }
  void cancelMove() { moves_.cancelMove(); }
  void replaceActiveType() { moves_.replaceActiveType(); }

  // Drops the directions the rules of currentType's family forbid.
  void resolveDirection();

  // The step a release on cell (row, col) would take the picked piece,
  // worked out exactly as mouseUp does (distances, flags, family rules and
  // the final choice), without touching the grid. The direction flags are
  // left clear, targetRow/targetCol hold the step's origin and the distance
  // fields hold their values for that cell.
  StepDirection chooseStep(int row, int col);

 private:
  // row * 9 + column of the board cell under an on-board pointer position.
  int cellIndexAt(int x, int y) const;
  // The release's choice of a step: fills distances, flags and the tentative
  // target from the target cell (targetRow, targetCol) and resolves them.
  void resolveRelease();
  // Sets distances, flags and the tentative target towards the target cell.
  void aimAtTarget(int r0, int c0);
  // The final choice between the diagonal pairs the family rules leave.
  void chooseBetweenAxes(int r0, int c0);

  PuzzleState& s_;
  GameMoves moves_;
};
