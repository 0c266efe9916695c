// The main window without its widgets: the game record, the move engine, the move
// record and the renderer on an offscreen 441 x 401 surface, played through the main
// window's own commands, with the enabled and shown states of its controls as flags.
// The fuzz targets and their regression tests drive the game through it.
#pragma once
#include <memory>
#include <string>

#include "BoardCommands.h"
#include "BoardImages.h"
#include "BoardRenderer.h"
#include "Graphics.h"
#include "MoveEngine.h"
#include "MoveRecord.h"
#include "MoveView.h"
#include "PuzzleState.h"

class GameSession {
 public:
  // Without `paint` the renderer draws on a 1 x 1 surface: every call still runs with
  // its state changes and table lookups, but its pixel loops are clipped away. The fuzz
  // targets check the game, not the picture (the view's own tests cover that), and run
  // several times faster so.
  explicit GameSession(bool paint = true);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // FormCreate: puzzle 1 at its start, drawn at scale 1, controls as after start-up.
  // Start-up always ends in the same state and picture; from the second call on they
  // are copied from the first one's.
  void startUp();

  // Board image events as the platform delivers them; none runs while the board image is
  // disabled, unless `ignoreEnabled` is set (the model then sees every event).
  void mouseDown(PointerButton b, int x, int y);
  void mouseUp(PointerButton b, int x, int y);
  void click();
  void dblClick();

  // Buttons; each does nothing while its button is disabled or hidden (unless
  // `ignoreEnabled`). `saveInRecordFiles` answers the record-files window that a
  // full goal area brings up: press its save button (the save dialog cancelled) or
  // only close it.
  void zoom();                                 // Button1Click
  void reset(bool saveInRecordFiles = false);  // Button2Click
  void start();                                // Button3Click
  // Open1Click once the dialog has chosen `fileName`. Returns the message of a read
  // error (the handler then stops), or an empty string.
  std::string open(const std::string& fileName, bool saveInRecordFiles = false);
  void startReplay();  // Button5Click
  bool tick();         // Timer1Timer while the replay timer is on; false once the replay has ended
  void stopReplay();   // Button6Click

  // The move API the board's gestures are made with, for moves made without them.
  GameMoves& moves() { return engine_.moves(); }

  PuzzleState& state() { return *s_; }
  const PuzzleState& state() const { return *s_; }
  MoveRecord& record() { return record_; }
  const MoveRecord& record() const { return record_; }
  const TBitmap& surface() const { return surface_; }

  bool ignoreEnabled = false;

  // The controls the handlers above read and set.
  bool image1Enabled = true;
  bool button1Enabled = true;
  bool button2Enabled = true;
  bool button3Shown = false;
  bool button3Enabled = false;
  bool button5Shown = false;
  bool button6Enabled = false;
  bool timer1Enabled = false;
  int puzzleChoice = 0;    // ItemIndex of PuzzleChoiceWindow's radio group; -1 when cleared
  int shownCount = -1;     // what the move counter shows
  int recordFilesShown = 0;  // how often the record-files window came up
  int replayPos() const { return commands_.replayPos; }

 private:
  class View final : public MoveView {
   public:
    explicit View(GameSession& g) : g_(g) {}
    void erasePieceAtPosition() override;
    void drawPieceAtTarget() override;
    void showMoveCount(int moveCount) override;

   private:
    GameSession& g_;
  };

  class Controls final : public CommandWindow {
   public:
    explicit Controls(GameSession& g) : g_(g) {}
    void setEnabled(Control c, bool on) override;
    void setVisible(Control c, bool on) override;
    void showRecordFiles() override;
    int puzzleChoice() const override { return g_.puzzleChoice; }
    void setPuzzleChoice(int itemIndex) override;
    void takePuzzleChoice() override;

   private:
    bool* flag(Control c, bool visible);
    GameSession& g_;
  };

  bool enabled(bool control) const { return ignoreEnabled || control; }

  bool saveInRecordFiles_ = false;  // what the record-files window is answered

  int surfaceWidth_;
  int surfaceHeight_;
  std::unique_ptr<PuzzleState> s_;
  std::unique_ptr<PuzzleState> startState_;  // after the first start-up
  TBitmap surface_;
  TBitmap startSurface_;
  TCanvas canvas_;
  BoardImages images_;
  BoardRenderer renderer_;
  View view_;
  MoveRecord record_;
  MoveEngine engine_;
  Controls controls_;
  BoardCommands commands_;
};
