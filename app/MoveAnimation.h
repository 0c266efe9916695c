// Moves shown sliding over the board: a step glides from its old cells to its new ones, a
// turn cross-fades. The board's picture already holds the move's final pixels; the slide is
// painted over it for its short duration, so a finished or switched-off slide leaves exactly
// the board as drawn. A new move ends the running slide at once: input never waits.
#pragma once
#include <QVariantAnimation>
#include <vector>

#include "app/BoardOverlay.h"
#include "game/Game.h"
#include "model/MoveView.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"

namespace talvo::ui {

class MoveAnimation : public BoardOverlay {
  Q_OBJECT

 public:
  MoveAnimation(BoardWidget& board, const view::BoardImages& images, const game::Game& game);

  // On by default; the setting "view/animateMoves" keeps the player's choice.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // The player's choice: set and kept for the next run.
  void choose(bool on);

  // A move drawn on the board; the operation that drew it ends with boardDrawn. A single
  // move slides; anything else drawn (several moves, a redraw) shows at once.
  void moveShown(const model::MoveChange& change);
  void boardDrawn();
  // Ends the running slide, leaving the board as drawn.
  void finish();

  bool running() const { return running_; }
  const model::MoveChange& change() const { return change_; }
  // The slide's clock: its current time runs from 0 to its duration.
  QVariantAnimation& clock() { return clock_; }

  static constexpr int kStepMs = 100;
  static constexpr int kTurnMs = 120;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void start(const model::MoveChange& change);

  const view::BoardImages& images_;
  const game::Game& game_;
  // The moved piece's rectangles at the scale the move was drawn at.
  struct Rects {
    view::PixelRect fromErase, toErase, fromDraw, toDraw;
  } rects_;
  std::vector<model::MoveChange> pending_;
  model::MoveChange change_;
  bool running_ = false;
  bool enabled_ = true;
  QVariantAnimation clock_;
};

}  // namespace talvo::ui
