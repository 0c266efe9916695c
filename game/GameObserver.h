// What a game tells its client. The client shows what it is told and nothing else: it
// keeps no copy of the game's state and never asks its widgets what the game is doing.
#pragma once

#include "game/ControlStates.h"
#include "model/GameMoves.h"
#include "model/MoveView.h"

namespace talvo::game {

// A step or turn the game tried, from a gesture, a key or a hint, and what became of it.
// A right click that gave the picked piece no direction is told with the outcome
// NoDirection; its move names only the piece.
struct MoveAttempt {
  model::GameMove move;
  model::MoveOutcome outcome = model::MoveOutcome::NotInPlay;
};

class GameObserver {
 public:
  // The board picture was painted on.
  virtual void boardDrawn() = 0;
  // A move was drawn on the board picture (before boardDrawn ends the operation).
  virtual void moveShown(const model::MoveChange& /*change*/) {}
  // The move counter shows this count now.
  virtual void moveCountShown(int moveCount) = 0;
  // A command set `control` (to what `states` holds now), whether or not it was so already;
  // the other controls keep what they show.
  virtual void controlSet(Control control, const ControlStates& states) = 0;
  virtual void moveTried(const MoveAttempt& attempt) = 0;
  // The goal area was found full before a reset, an open or the end: the record-files
  // window comes up now, modally, and the game goes on once it is closed.
  virtual void recordFilesOffered() = 0;
  // What the status line shows (the puzzle, the count, the pick, the replay's progress)
  // may have changed: the end of every operation of the game.
  virtual void statusChanged() = 0;

 protected:
  ~GameObserver() = default;
};

}  // namespace talvo::game
