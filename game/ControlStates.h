// The states of the controls a game sets: the main window's board, buttons and replay timer
// as its control-state table has them, the zoom button's caption, the chosen puzzle (the
// puzzle-choice window's radio group) and the replay interval (the interval window's choice).
// The shell shows them as they are; it never keeps states of its own for these controls.
#pragma once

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
  bool zoomEnabled = true;   // 拡大 / 縮小
  bool resetEnabled = true;  // 画面初期
  bool startShown = false;   // パズル選択
  bool startEnabled = false;
  bool replayShown = true;  // 再生 (hidden at start-up)
  bool stopEnabled = true;  // 中止 (disabled at start-up)
  bool replayTimerOn = false;
  const char* zoomCaption = "拡大";
  int puzzleChoice = 0;  // the item chosen, puzzle choice + 1 being its number; -1 for none
  int replayIntervalMs = 1000;

  // 新規作成 is offered exactly while パズル選択 can be pressed.
  bool newGameOffered() const { return startShown && startEnabled; }

  // The on/off state of Board .. ReplayTimer.
  bool& flag(Control c);
  bool flag(Control c) const { return const_cast<ControlStates&>(*this).flag(c); }

  bool operator==(const ControlStates&) const = default;
};

}  // namespace talvo::game
