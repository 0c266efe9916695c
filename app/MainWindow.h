// The main window: the board, the command buttons, the move counter, the menu and the
// status bar. It turns input into operations of its Game and shows what the game tells it;
// it owns the four small windows, made at start-up after it in their order.
#pragma once
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AccessibleBoard.h"
#include "app/BoardPrinter.h"
#include "app/KeptGame.h"
#include "app/Prompts.h"
#include "game/Game.h"
#include "view/BoardImages.h"

class QAction;
class QDoubleSpinBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressDialog;
class QPushButton;
class QTimer;
class QToolButton;

namespace talvo::ui {

class AboutBox;
class MoveAnimation;
class PickMarkOverlay;
class SolvedBanner;
class PlayAssist;
class PlayStatus;
class BoardWidget;
class HelpWindow;
class DesignerWindow;
class PuzzleChoiceWindow;
class PuzzleMaker;
class RecordFilesWindow;
class ReplayIntervalWindow;
class ReviewWindow;

class MainWindow : public QMainWindow, private talvo::game::GameObserver {
  Q_OBJECT

 public:
  // Asks and tells the user through `prompts`. As designed: the game starts with startUp().
  explicit MainWindow(Prompts& prompts);
  ~MainWindow() override;

  // The window's creation (puzzle 1 on the board, the controls as it leaves them), then the
  // puzzle choice, the record-files window, the replay interval window and the About box.
  void startUp();

  // The window's controls, named by role; the definition's names (Button1, Edit1, ...) are
  // their object names.
  struct Widgets {
    BoardWidget* board = nullptr;  // the board surface
    QPushButton* zoomButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* exitButton = nullptr;
    QPushButton* replayButton = nullptr;
    QPushButton* stopButton = nullptr;
    QPushButton* intervalButton = nullptr;
    QLabel* moveCountLabel = nullptr;
    QLineEdit* moveCounter = nullptr;
    QTimer* replayTimer = nullptr;
    QTimer* keepTimer = nullptr;  // keeps the unfinished game a short while after a change
    // On the first screen when another run's game waits: what waits, and a button that
    // brings it back.
    QFrame* keptGameBar = nullptr;
    QLabel* keptGameLabel = nullptr;
    QPushButton* keptGameOffer = nullptr;

    QMenu* fileMenu = nullptr;
    QAction* newItem = nullptr;
    QAction* openItem = nullptr;
    QAction* resumeItem = nullptr;    // 前回の続きから, enabled while a game is kept
    QAction* restartItem = nullptr;   // 最初から: the puzzle on the board from its start
    QAction* generateItem = nullptr;  // 新しいパズルを作る: one found by the generator
    QAction* todayItem = nullptr;     // 今日のパズル: the day's, the same for everyone
    QAction* saveItem = nullptr;
    QAction* saveAsItem = nullptr;
    QAction* reviewItem = nullptr;  // このゲームを振り返る: the game on the board against the shortest
    QAction* reviewFileItem = nullptr;  // 記録を振り返る: a saved game, opened as 開く opens it
    QAction* designItem = nullptr;      // パズルを作る: the designer's window
    QAction* printSeparator = nullptr;
    QAction* printItem = nullptr;
    QAction* pageSetupItem = nullptr;
    QAction* exitSeparator = nullptr;
    QAction* exitItem = nullptr;
    QMenu* editMenu = nullptr;
    QAction* undoItem = nullptr;
    QAction* redoItem = nullptr;
    QAction* hintSeparator = nullptr;
    QAction* hintItem = nullptr;
    QAction* solutionItem = nullptr;
    QAction* undoToSolvableItem = nullptr;
    QAction* lockWarningItem = nullptr;  // 詰み警告, a check item kept in the settings, on at first
    // 戻る in the status bar while a lock is said: the moves back to the last solvable position.
    QPushButton* backToSolvableButton = nullptr;
    QAction* animateItem = nullptr;  // 動きを表示: moves slide, a check item kept in the settings
    QMenu* helpMenu = nullptr;
    QAction* howToPlayItem = nullptr;
    QAction* aboutItem = nullptr;

    // The replay's steering below the buttons, shown while a replay can be steered.
    QWidget* steering = nullptr;
    QToolButton* toStartButton = nullptr;
    QToolButton* stepBackButton = nullptr;
    QToolButton* pauseButton = nullptr;  // 一時停止, or 再開 while paused
    QToolButton* stepForwardButton = nullptr;
    QToolButton* toEndButton = nullptr;
    QDoubleSpinBox* speedBox = nullptr;  // seconds a move
  };
  const Widgets& widgets() const { return ui_; }
  // The area below the menu bar and above the status bar, where the controls stand.
  QWidget* client() const { return client_; }
  int clientWidth() const;
  int clientHeight() const;

  talvo::game::Game& game() { return game_; }
  const talvo::game::Game& game() const { return game_; }
  const talvo::view::BoardImages& boardImages() const { return boardImages_; }
  PlayStatus& playStatus() { return *playStatus_; }
  PickMarkOverlay& pickMark() { return *pickMark_; }
  MoveAnimation& moveAnimation() { return *moveAnimation_; }
  SolvedBanner& solvedBanner() { return *banner_; }
  PlayAssist& assist() { return *assist_; }
  BoardPrinter& printer() { return printer_; }
  PuzzleChoiceWindow& puzzleChoice() { return *puzzleChoice_; }
  RecordFilesWindow& recordFiles() { return *recordFiles_; }
  ReplayIntervalWindow& replayInterval() { return *replayInterval_; }
  AboutBox& about() { return *about_; }
  // 遊び方, made when first asked for and kept, not modal; null before.
  HelpWindow* helpWindow() const { return helpWindow_; }
  // 振り返り, made when first asked for and kept, not modal; null before.
  ReviewWindow* reviewWindow() const { return review_; }
  // パズルを作る, made when first asked for and kept, not modal; null before.
  DesignerWindow* designerWindow() const { return designerWindow_; }
  const FileDialogSettings& openDialog() const { return openDialog_; }
  const FileDialogSettings& saveDialog() const { return saveDialog_; }
  // The heading printed above the board.
  QString printHeading() const;
  // What a screen reader says of the board: the puzzle and the picked piece.
  QString boardDescription() const;
  // The pieces in play as a screen reader lists them, each its own child of the board.
  std::vector<AccessiblePiece> accessiblePieces() const;

  // The commands, as the controls and the menu give them.
  void zoomClicked();
  void resetClicked();
  void startClicked();
  void exitClicked();
  void aboutClicked();
  void newClicked();
  void howToPlayClicked();
  void designClicked();
  void undoClicked();
  void redoClicked();
  void hintClicked();
  void solutionClicked();
  void undoToSolvableClicked();
  void lockWarningClicked();
  void animateClicked();
  void intervalClicked();
  void saveAsClicked();
  void saveClicked();
  void printClicked();
  void pageSetupClicked();
  void openClicked();
  void resumeClicked();
  void restartClicked();
  void reviewClicked();
  void reviewFileClicked();
  // A detour of the review chosen: the board at the position before it, its shortest move
  // marked. The game on the board, unsolved, goes there by undo or redo; a solved one, or a
  // record, by its replay.
  void reviewDetourChosen(int index);
  // A difficulty chosen, a new puzzle searched off the event loop with its progress shown
  // (and a cancel), then played.
  void generateClicked();
  // The local date's puzzle of the day, searched and played the same way.
  void todayClicked();
  // A new game on a puzzle not built in (the designer's), kept among my puzzles; unsaved
  // moves of the game before are not dropped unasked.
  void playPuzzle(const talvo::records::PuzzleDescription& puzzle);
  // The window that shows a search for a new puzzle under way; null when none runs.
  QProgressDialog* makingProgress() const { return makingProgress_; }
  // This game written to its kept-game file now, or its file removed when there is nothing
  // to keep; the games other runs kept are never touched. A failure is said once in the
  // status bar.
  void keepGameNow();
  // Ended from outside (a signal, a logout): the game kept and nothing asked or shown, so
  // that the program can end at once.
  void endFromOutside();
  // From now on SIGTERM, SIGINT and SIGHUP end the program that way, leaving its event loop.
  void endOnQuitSignals();
  // The unfinished games of runs that have ended, newest first, as 前回の続きから offers them.
  const std::vector<WaitingGame>& waitingGames() const { return waiting_; }
  const GameKeeper& keeper() const { return keeper_; }
  // 開く on a named file, without the dialog (the command line's FILE): the same messages
  // and control states as the menu's, through the same guard.
  void openNamedFile(const std::string& fileName);
  void replayClicked();
  void replayTimerTicked();
  void stopClicked();
  // The steering's commands.
  void pauseClicked();  // pauses, or resumes a paused replay
  void stepForwardClicked();
  void stepBackClicked();
  void toStartClicked();
  void toEndClicked();
  void speedChosen(double seconds);

  // Brings the status bar, the pick mark and the 編集 menu up to date with the game.
  void showPlay();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QString zoomCaption(talvo::view::ZoomCaption caption);
  QString pieceText(int type) const;
  std::vector<int> piecesShown() const;
  // What the game tells.
  void boardDrawn() override;
  void moveShown(const talvo::model::MoveChange& change) override;
  void moveCountShown(int moveCount) override;
  void controlSet(talvo::game::Control control, const talvo::game::ControlStates& states) override;
  void moveTried(const talvo::game::MoveAttempt& attempt) override;
  void recordFilesOffered() override;
  void statusChanged() override;

  // The window's definition, part by part.
  void makeControls();
  void makeMenu();
  void connectControls();
  void makeSmallWindows();
  void makeReplaySteering();
  void showReplaySteering();
  // The client area keeps its size; the window is as much taller as its bars need.
  void resizeClient(int width, int height);
  // Controls grown for their texts make room for what stands below or beside them.
  void controlsFitted();
  // The board's room starts right of the column of buttons and the replay's steering.
  int boardLeft() const;
  void fitBoard();
  void showBoardBox();
  bool gameKey(QObject* target, const QKeyEvent& key);
  void updateEditMenu();
  void followStartButton();
  void lookForWaitingGames();
  // The offer of the waiting game: shown on the first screen, gone once this run plays.
  void offerWaitingGame();
  void withdrawOffer();
  void placeOffer();
  // 前回の続きから's list: each waiting game by its puzzle, moves and time.
  QStringList waitingGameNames() const;
  void resumeFrom(const std::string& file);
  bool newGameAllowed() const;
  // Unsaved moves of an unsolved game are not dropped unasked: false when the player keeps them.
  bool mayDropTheGame(const QString& question);
  void puzzleSolved();
  void showSolvedBanner(const QString& text);
  void redone();
  void sayTakenBack(const talvo::model::GamePosition& before, const QString& words);
  void pieceAction(int index, PieceAction action);
  // Runs a command through the error guard, then shows what the game now is.
  void run(void (MainWindow::*command)());
  void run(const std::function<void()>& command);
  // The file a record-file dialog chose, with the default extension and the folder kept.
  std::optional<std::string> chooseFile(FileDialogSettings settings);
  void saveRecord(bool ask);
  // What 開く does once a file is named.
  void openRecordFile(const std::string& fileName);
  // The game on the puzzle started and the puzzle kept among my puzzles.
  void startOwnPuzzle(const talvo::records::PuzzleDescription& puzzle);
  void showMaking(const QString& label);
  void makingEnded();

  Prompts& prompts_;
  Widgets ui_;
  QWidget* client_ = nullptr;
  talvo::view::BoardImages boardImages_;
  talvo::game::Game game_;
  FileDialogSettings openDialog_;
  FileDialogSettings saveDialog_;
  BoardPrinter printer_;
  std::unique_ptr<PlayStatus> playStatus_;
  PickMarkOverlay* pickMark_ = nullptr;
  MoveAnimation* moveAnimation_ = nullptr;
  SolvedBanner* banner_ = nullptr;
  std::unique_ptr<PlayAssist> assist_;
  PuzzleChoiceWindow* puzzleChoice_ = nullptr;
  RecordFilesWindow* recordFiles_ = nullptr;
  ReplayIntervalWindow* replayInterval_ = nullptr;
  AboutBox* about_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
  ReviewWindow* review_ = nullptr;
  void showReviewWindow();
  // The positions of the game reviewed from the board (empty for a record's review), and
  // the position whose shortest move the hint mark shows.
  std::vector<talvo::model::GamePosition> reviewLine_;
  std::optional<talvo::model::GamePosition> reviewMark_;
  PuzzleMaker* maker_ = nullptr;
  QProgressDialog* makingProgress_ = nullptr;
  DesignerWindow* designerWindow_ = nullptr;
  int clientWidth_ = 0, clientHeight_ = 0;
  bool stopForSolution_ = false;  // 中止 is enabled for 解答
  GameKeeper keeper_;
  std::vector<WaitingGame> waiting_;
  QString keepFailure_;  // why the last keep failed; empty when it worked
  bool endedFromOutside_ = false;
  bool replayWasUnderWay_ = false;   // for the message at the replay's end
  int pickSaid_ = 0;                 // the pick a screen reader was told of
  talvo::model::PieceAt lastDrawn_;  // where the last move shown put its piece
};

}  // namespace talvo::ui
