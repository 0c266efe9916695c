// The main window's commands on the game, without its widgets: what its buttons,
// menu items and timer do to the game record, the board picture and the states of
// the controls. The main window runs them on its widgets; the fuzz targets run them
// on plain flags, so both play the same game.
#pragma once
#include <string>

#include "BoardRenderer.h"
#include "GameHistory.h"
#include "MoveRecord.h"
#include "MoveView.h"
#include "PuzzleState.h"

// The controls the commands enable, show or hide, named as in the main window.
enum class Control { Board, Zoom, Reset, Start, Replay, Stop, ReplayTimer };

// What the commands need of the windows around them.
class CommandWindow {
 public:
  virtual ~CommandWindow() = default;
  virtual void setEnabled(Control c, bool on) = 0;
  virtual void setVisible(Control c, bool on) = 0;
  // The record-files window, shown modally.
  virtual void showRecordFiles() = 0;
  // The puzzle choice (PuzzleChoiceWindow's radio group): its ItemIndex, and setting it, which
  // takes the chosen puzzle unless the index is -1.
  virtual int puzzleChoice() const = 0;
  virtual void setPuzzleChoice(int itemIndex) = 0;
  // The choice's OnClick: puzzleNo from the chosen item.
  virtual void takePuzzleChoice() = 0;
};

class BoardCommands {
 public:
  BoardCommands(PuzzleState& s, MoveRecord& record, BoardRenderer& renderer, MoveView& view,
                CommandWindow& window)
      : s_(s), record_(record), renderer_(renderer), view_(view), window_(window) {}

  int replayPos = 0;  // the next moveRecord entry the replay reads

  void formCreate();        // the game part of FormCreate: puzzle 1 loaded and drawn
  void offerRecordFiles();  // the goal test, then the record-files window when solved
  void reset();             // Button2Click
  void start();             // Button3Click
  void leave();             // Button4Click and FormClose, before the window closes
  // Open1Click once the dialog has chosen fileName; a read error escapes as the
  // platform's exception, with the controls as they were. True when the record was accepted.
  bool openRecord(const std::string& fileName);
  void recordSaved();   // RecordFilesWindow::saveClicked, after the save
  void puzzleChosen();  // PuzzleChoiceWindow::okClicked on the main window
  void startReplay();   // Button5Click
  void prepareReplay();
  bool tick();         // Timer1Timer; false once the replay has ended
  void stopReplay();   // Button6Click

  // Undo and redo of the current game's moves: the game as it was, the board redrawn from
  // its positions (which paints what the moves painted), the count shown, no piece picked.
  // False, and nothing changes, when there is nothing to undo or redo.
  bool undo(GameHistory& history);
  bool redo(GameHistory& history);

 private:
  PuzzleState& s_;
  MoveRecord& record_;
  BoardRenderer& renderer_;
  MoveView& view_;
  CommandWindow& window_;
};
