// The main window's status bar: the puzzle, the move count, the pick or the replay's
// progress, and a message for what the last gesture did (a refused move, a solved puzzle).
#pragma once
#include <memory>
#include <string>

#include "game/ReplayPlayer.h"  // replayLength
#include "model/PuzzleState.h"

class QLabel;
class QStatusBar;

namespace talvo::ui {

class PlayStatus {
 public:
  explicit PlayStatus(QStatusBar* bar);
  ~PlayStatus();

  struct Facts {
    int puzzle = 0;
    int moves = 0;
    int pickedType = 0;    // 0 when no piece is picked
    int replayShown = -1;  // moves the replay has shown; -1 when none runs
    int replayLength = 0;  // moves of the record being replayed
    int hintsUsed = 0;     // hints shown in this game
  };
  void show(const Facts& facts);

  // The message stays until cleared or replaced, or for `ms` milliseconds when given.
  void say(const std::string& message, int ms = 0);
  void clearMessage();
  std::string message() const;

  QLabel* puzzleField = nullptr;
  QLabel* movesField = nullptr;
  QLabel* pickField = nullptr;   // the pick, or the replay's progress while one runs
  QLabel* hintsField = nullptr;  // the hints this game used, once there are any

 private:
  std::unique_ptr<QStatusBar> ownBar_;  // for a window without a bar of its own
  QStatusBar* bar_;
};

// What the move that fills the goal area shows: its move count, the puzzle's shortest and
// the player's best, marked when this game set it.
std::string solvedMessage(int moves, int shortest, int best, bool newBest);

}  // namespace talvo::ui
