// The main window: the board image, the command buttons, the move counter and the menu.
#pragma once
#include <memory>

#include <QObject>
#include <vector>

#include "BoardCommands.h"
#include "BoardImages.h"
#include "BoardPrinter.h"
#include "BoardRenderer.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "HelpWindow.h"
#include "ProgramWindows.h"
#include "Menus.h"
#include "MoveEngine.h"
#include "MoveFeedback.h"
#include "MoveRecord.h"
#include "MoveView.h"
#include "PickMarkOverlay.h"
#include "PlayStatus.h"
#include "PlayAssist.h"

class MainWindow : public TForm {
 public:
  explicit MainWindow(PuzzleState& state);

  PuzzleState& state() { return state_; }

  // The board image and the 110 picture components it is painted from.
  // pictureImages[n] is component ImageN (n 1..111); pictureImages[0] is unused.
  TImage* pictureImages[112] = {};
  TImage* boardImage = nullptr;   // the board surface
  TImage* backgroundImage = nullptr;   // the background
  TImage* whiteImage = nullptr;  // the plain white picture

  TButton* zoomButton = nullptr;  // zoom
  TButton* resetButton = nullptr;  // reset the board
  TButton* startButton = nullptr;  // start the chosen puzzle
  TButton* exitButton = nullptr;  // leave
  TButton* replayButton = nullptr;  // replay
  TButton* stopButton = nullptr;  // stop the replay
  TButton* intervalButton = nullptr;  // replay interval
  TLabel* moveCountLabel = nullptr;
  TEdit* moveCounter = nullptr;

  TTimer* replayTimer = nullptr;
  TOpenDialog* openDialog = nullptr;
  TSaveDialog* saveDialog = nullptr;

  TMainMenu* mainMenu = nullptr;
  TMenuItem* fileMenu = nullptr;
  TMenuItem* newItem = nullptr;
  TMenuItem* openItem = nullptr;
  TMenuItem* saveItem = nullptr;
  TMenuItem* saveAsItem = nullptr;
  TMenuItem* printSeparator = nullptr;
  TMenuItem* printItem = nullptr;
  TMenuItem* pageSetupItem = nullptr;
  TMenuItem* exitSeparator = nullptr;
  TMenuItem* exitItem = nullptr;
  TMenuItem* editMenu = nullptr;
  TMenuItem* undoItem = nullptr;
  TMenuItem* redoItem = nullptr;
  TMenuItem* hintSeparator = nullptr;
  TMenuItem* hintItem = nullptr;
  TMenuItem* solutionItem = nullptr;
  TMenuItem* undoToSolvableItem = nullptr;
  TMenuItem* lockWarningItem = nullptr;  // 詰み警告, a check item, off at the start
  TMenuItem* helpMenu = nullptr;
  TMenuItem* howToPlayItem = nullptr;
  TMenuItem* aboutItem = nullptr;

  // What the move engine and the record draw and show through.
  class BoardView final : public MoveView {
   public:
    explicit BoardView(MainWindow& form) : form_(form) {}
    void erasePieceAtPosition() override;
    void drawPieceAtTarget() override;
    void showMoveCount(int moveCount) override;

   private:
    MainWindow& form_;
  };

  // What the commands set on this window's controls and the windows it opens.
  class WindowControls final : public CommandWindow {
   public:
    explicit WindowControls(MainWindow& form) : form_(form) {}
    void setEnabled(Control c, bool on) override;
    void setVisible(Control c, bool on) override;
    void showRecordFiles() override;
    int puzzleChoice() const override;
    void setPuzzleChoice(int itemIndex) override;
    void takePuzzleChoice() override;

   private:
    MainWindow& form_;
  };

  // The game record the window plays on; the parts below are built on it.
 private:
  PuzzleState& state_;

 public:
  BoardImages boardImages;
  BoardRenderer renderer;
  BoardView boardView;
  MoveRecord record;   // recordEnd, moveCount, recordHasBadFlag
  MoveEngine engine;   // rightDistance, leftDistance, downDistance, upDistance
  WindowControls windowControls;
  BoardCommands commands;  // replayPos

  // Handlers of this window.
  void created(TObject* Sender);
  void closing(TObject* Sender, TCloseAction& Action);
  void zoomClicked(TObject* Sender);
  void resetClicked(TObject* Sender);
  void startClicked(TObject* Sender);
  void exitClicked(TObject* Sender);
  void exitItemClicked(TObject* Sender);
  void aboutClicked(TObject* Sender);
  void newClicked(TObject* Sender);
  void howToPlayClicked(TObject* Sender);
  void undoClicked(TObject* Sender);
  void redoClicked(TObject* Sender);
  void hintClicked(TObject* Sender);
  void solutionClicked(TObject* Sender);
  void undoToSolvableClicked(TObject* Sender);
  void lockWarningClicked(TObject* Sender);
  // 遊び方, made when first asked for and kept, not modal.
  std::unique_ptr<HelpWindow> helpWindow;
  void intervalClicked(TObject* Sender);
  void boardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void boardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void boardDoubleClicked(TObject* Sender);
  void boardClicked(TObject* Sender);

  // Record files and replay.
  void saveAsClicked(TObject* Sender);
  void saveClicked(TObject* Sender);
  void printClicked(TObject* Sender);
  void pageSetupClicked(TObject* Sender);
  // The printer the print and the page set-up share; the heading printed above the board.
  std::unique_ptr<BoardPrinter> printer;
  std::string printHeading() const;
  void openClicked(TObject* Sender);
  void replayClicked(TObject* Sender);
  void replayTimerTicked(TObject* Sender);
  void stopClicked(TObject* Sender);


  // The control a command names.
  TControl* control(Control c) const;

  // The status bar below the client area, and the marks over the board image.
  std::unique_ptr<PlayStatus> playStatus;
  std::unique_ptr<PickMarkOverlay> pickMark;
  // Brings the status bar, the pick mark and the 編集 menu up to date with the game; every
  // handler of this window ends so.
  void showPlay();
  void updateEditMenu();

  // Keyboard play, undo and redo, hints and the shown solution.
  std::unique_ptr<PlayAssist> assist;
  // After a move made by the keyboard, a hint or a redo: what follows a gesture's move.
  void moveFinished(MoveOutcome outcome, bool turn, int type) { gestureDone(outcome, turn, type); }

 private:
  // The window's definition, part by part.
  void makeControls();
  void makeBoardImage();
  void makeComponents();
  void makeMenu();
  void loadPictures();
  // After a step or turn gesture on `type`: the cue and the reason of a refusal, or the
  // word of a move that filled the goal area.
  void gestureDone(std::optional<MoveOutcome> outcome, bool turn, int type);
  void puzzleSolved();
  // Saves the record line, to the file the save dialog chooses when `ask`, else to the record
  // file the game was last saved to.
  void saveRecord(bool ask);
  // The file this run last saved the game to; empty before the first save of a game, and
  // after a start or an accepted open.
  std::string recordFileName_;
  // What every start of a new game from this window does besides the board command.
  void gameStarted();
  // 新規作成 is enabled exactly while the start button is shown and enabled.
  void followStartButton();
  std::unique_ptr<QObject> startButtonWatch_;
  // A handler of this window as an event, followed by showPlay (also when it throws).
  TNotifyEvent play(void (MainWindow::*handler)(TObject*));
  // The non-visual components (timer, dialogs, menu) live as long as the window.
  template <class T>
  T* own(T* component) {
    owned_.emplace_back(component);
    return component;
  }
  std::vector<std::unique_ptr<TComponent>> owned_;
};

