#pragma once

#include "MoveRecord.h"
#include "MoveView.h"
#include "PuzzleState.h"

enum class PointerButton { Left, Right, Middle };

// The four directions a step can take, in the order of their flag codes.
enum class StepDirection { None = 0, Down = 1, Up = 2, Right = 3, Left = 4 };

// Picks, steps and turns pieces from the pointer gestures on the board image.
// Every step or turn is tried on the grid first and refused silently when a
// filled mask cell would meet a wall or another piece.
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
  void mouseUp(PointerButton b, int x, int y);    // Image1MouseUp: step
  void dblClick();                                // Image1DblClick: turn

  // 1 when no filled cell of shapes[currentType] at (targetRow, targetCol)
  // meets an occupied cell; also stored in fitTestResult.
  int fitTest();
  // Puts the lifted piece back and clears the pick and the direction flags.
  void cancelMove();
  // Drops the directions the rules of currentType's family forbid.
  void resolveDirection();
  // activePieces entries equal to typeBeforeRotation become currentType.
  void replaceActiveType();

  // The step a release on cell (row, col) would take the picked piece,
  // worked out exactly as mouseUp does (distances, flags, family rules and
  // the final choice), without touching the grid. The direction flags are
  // left clear, targetRow/targetCol hold the step's origin and the distance
  // fields hold their values for that cell.
  StepDirection chooseStep(int row, int col);

 private:
  // Steps 4..8 of a release: fills distances, flags and tentative target
  // from the target cell (targetRow, targetCol) and resolves them.
  void resolveRelease();

  PuzzleState& s_;
  MoveRecord& record_;
  MoveView& view_;
};
