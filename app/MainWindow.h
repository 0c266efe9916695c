// The main window: the board image, the command buttons, the move counter and the menu. It
// turns input into operations of its Game and shows what the game tells it.
#pragma once
#include <memory>

#include <QObject>
#include <string>
#include <vector>

#include "view/BoardImages.h"
#include "app/BoardPrinter.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "app/HelpWindow.h"
#include "platform/Menus.h"
#include "model/MoveEngine.h"
#include "app/PickMarkOverlay.h"
#include "app/PlayAssist.h"
#include "app/PlayStatus.h"
#include "app/ProgramWindows.h"
#include "game/Game.h"

class MainWindow : public TForm, private talvo::game::GameObserver {
 public:
  explicit MainWindow(talvo::model::PuzzleState& state);
  ~MainWindow() override;

  // The window's controls and components, named by role; the definition's names (Button1,
  // Edit1, ...) are their Name strings.
  struct Widgets {
    // The board image and the 110 picture components it is painted from.
    // pictureImages[n] is component ImageN (n 1..111); pictureImages[0] is unused.
    TImage* pictureImages[112] = {};
    TImage* boardImage = nullptr;       // the board surface
    TImage* backgroundImage = nullptr;  // the background
    TImage* whiteImage = nullptr;       // the plain white picture

    TButton* zoomButton = nullptr;
    TButton* resetButton = nullptr;
    TButton* startButton = nullptr;
    TButton* exitButton = nullptr;
    TButton* replayButton = nullptr;
    TButton* stopButton = nullptr;
    TButton* intervalButton = nullptr;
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
  };
  const Widgets& widgets() const { return ui_; }

  talvo::game::Game& game() { return game_; }
  const talvo::game::Game& game() const { return game_; }
  const talvo::view::BoardImages& boardImages() const { return boardImages_; }
  PlayStatus& playStatus() { return *playStatus_; }
  PickMarkOverlay& pickMark() { return *pickMark_; }
  PlayAssist& assist() { return *assist_; }
  BoardPrinter& printer() { return *printer_; }
  // 遊び方, made when first asked for and kept, not modal; null before.
  HelpWindow* helpWindow() const { return helpWindow_.get(); }
  // The heading printed above the board.
  std::string printHeading() const;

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
  void intervalClicked(TObject* Sender);
  void boardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void boardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void boardDoubleClicked(TObject* Sender);
  void boardClicked(TObject* Sender);
  void saveAsClicked(TObject* Sender);
  void saveClicked(TObject* Sender);
  void printClicked(TObject* Sender);
  void pageSetupClicked(TObject* Sender);
  void openClicked(TObject* Sender);
  // 開く on a named file, without the dialog (the command line's FILE): the same messages
  // and control states as the menu's, its handler's guard and status update included.
  void openNamedFile(const std::string& fileName);
  void replayClicked(TObject* Sender);
  void replayTimerTicked(TObject* Sender);
  void stopClicked(TObject* Sender);

  // Brings the status bar, the pick mark and the 編集 menu up to date with the game.
  void showPlay();

 private:
  // What the game tells.
  void boardDrawn() override;
  void moveCountShown(int moveCount) override;
  void controlSet(talvo::game::Control control, const talvo::game::ControlStates& states) override;
  void moveTried(const talvo::game::MoveAttempt& attempt) override;
  void recordFilesOffered() override;
  void statusChanged() override;

  // The window's definition, part by part.
  void makeControls();
  void makeBoardImage();
  void makeComponents();
  void makeMenu();
  void loadPictures();
  void updateEditMenu();
  // 新規作成 follows the start button, whoever sets it.
  void followStartButton();
  void puzzleSolved();
  // After a redo: the word of a move that filled the goal area.
  void redone();
  // Saves the record line, to the file the save dialog chooses when `ask`, else to the record
  // file the game was last saved to.
  void saveRecord(bool ask);
  // What 開く does once a file is named.
  void openRecordFile(const std::string& fileName);
  // A handler of this window as an event, followed by showPlay (also when it throws).
  TNotifyEvent play(void (MainWindow::*handler)(TObject*));
  // The non-visual components (timer, dialogs, menu) live as long as the window.
  template <class T>
  T* own(T* component) {
    owned_.emplace_back(component);
    return component;
  }

  Widgets ui_;
  talvo::view::BoardImages boardImages_;
  talvo::game::Game game_;
  std::unique_ptr<PlayStatus> playStatus_;
  std::unique_ptr<PickMarkOverlay> pickMark_;
  std::unique_ptr<BoardPrinter> printer_;
  std::unique_ptr<PlayAssist> assist_;
  std::unique_ptr<HelpWindow> helpWindow_;
  std::vector<std::unique_ptr<TComponent>> owned_;
  std::unique_ptr<QObject> startButtonWatch_;
};
