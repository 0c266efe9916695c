// A MoveView that draws nothing: the solver drives the model without a window.
#pragma once

#include "MoveView.h"
#include "PuzzleState.h"

class SilentView final : public MoveView {
 public:
  explicit SilentView(PuzzleState& s) : s_(s) {}
  void erasePieceAtPosition() override { s_.picked = 0; }
  void drawPieceAtTarget() override { s_.placePending = 0; }
  void showMoveCount(int) override {}

 private:
  PuzzleState& s_;
};
