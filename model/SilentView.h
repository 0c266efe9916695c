// A MoveView that shows nothing: for driving the model without a window (the solver, tests).
#pragma once

#include "model/MoveView.h"

namespace talvo::model {

class SilentView final : public MoveView {
 public:
  void showMove(const MoveChange&) override {}
  void showMoveCount(int) override {}
};

}  // namespace talvo::model
