// A MoveView that draws nothing but clears the one-shot requests as the renderer does:
// for driving the model without a window (the solver, tests).
#pragma once

#include "model/MoveView.h"
#include "model/PuzzleState.h"

namespace talvo::model {

class SilentView final : public MoveView {
 public:
  explicit SilentView(PuzzleState& s) : s_(s) {}
  void erasePieceAtPosition() override { s_.picked = 0; }
  void drawPieceAtTarget() override { s_.placePending = 0; }
  void showMoveCount(int) override {}

 private:
  PuzzleState& s_;
};

}  // namespace talvo::model
