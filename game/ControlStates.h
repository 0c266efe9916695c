// The states of the controls a game sets: the main window's board, buttons and replay timer
// as its control-state table has them, the zoom button's caption, the chosen puzzle (the
// puzzle-choice window's radio group) and the replay interval (the interval window's choice).
// The shell shows them as they are; it never keeps states of its own for these controls.
#pragma once

#include "view/Zoom.h"

namespace talvo::game {

// Each control state, as a command sets it.
enum class Control {
  Board,
  Zoom,
  Reset,
  StartShown,
  Start,
  ReplayShown,
  Stop,
  ReplayTimer,
  ZoomCaption,
  PuzzleChoice,
  ReplayInterval,
};

struct ControlStates {
  bool boardEnabled = true;  // the board image takes the pointer
  bool zoomEnabled = true;   // the zoom button
  bool resetEnabled = true;  // the reset button
  bool startShown = false;   // the puzzle-choice button
  bool startEnabled = false;
  bool replayShown = true;  // the replay button (hidden at start-up)
  bool stopEnabled = true;  // the stop button (disabled at start-up)
  bool replayTimerOn = false;
  view::ZoomCaption zoomCaption = view::ZoomCaption::Enlarge;
  int puzzleChoice = 0;  // the item chosen, puzzle choice + 1 being its number; -1 for none
  int replayIntervalMs = 1000;

  // The new-game command is offered exactly while the puzzle-choice button can be pressed.
  bool newGameOffered() const { return startShown && startEnabled; }

  // The on/off state of Board .. ReplayTimer.
  bool& flag(Control c);
  bool flag(Control c) const { return const_cast<ControlStates&>(*this).flag(c); }

  bool operator==(const ControlStates&) const = default;
};

}  // namespace talvo::game
