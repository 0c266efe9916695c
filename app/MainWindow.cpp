#include "MainWindow.h"

#include "PieceCatalogue.h"
#include "RecordFile.h"
#include "ProgramIcon.h"
#include "PuzzleCatalogue.h"
#include "SysUtils.h"
#include "PuzzleChoiceWindow.h"
#include "RecordFilesWindow.h"
#include "ReplayIntervalWindow.h"
#include "AboutBox.h"
#include "BestResults.h"
#include "WindowDefinition.h"
#include "Zoom.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>


ProgramWindows windows;

namespace {

constexpr int kRefusalMessageMs = 5000;
// Said after the solve when the best could not be kept.
constexpr char kBestNotStored[] = "（自己最高を保存できませんでした）";

// Calls back whenever a control is shown, hidden, enabled or disabled, whoever does it.
class ControlWatch : public QObject {
 public:
  ControlWatch(TControl& control, std::function<void()> changed) : changed_(std::move(changed)) {
    control.Widget()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::EnabledChange:
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        changed_();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  std::function<void()> changed_;
};

PointerButton toPointer(TMouseButton b) {
  switch (b) {
    case mbLeft: return PointerButton::Left;
    case mbRight: return PointerButton::Right;
    case mbMiddle: break;
  }
  return PointerButton::Middle;
}

}  // namespace

MainWindow::MainWindow(PuzzleState& state)
    : TForm("Form1"),
      state_(state),
      renderer(state_, boardImages),
      boardView(*this),
      record(state_, boardView),
      engine(state_, record, boardView),
      windowControls(*this),
      commands(state_, record, renderer, boardView, windowControls) {
  SetCaption("タルボパズル");
  SetFont(kWindowFont, 13);
  SetBounds(0, 0, 777, 701);  // created() makes the client area 550 x 450
  OnCreate = [this](TObject* s) { created(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { closing(s, a); };
  makeControls();
  makeBoardImage();
  makeComponents();
  makeMenu();

  makeProgramIcon(boardImages);
  if (!programIcon().Empty()) SetIcon(programIcon());

  playStatus = std::make_unique<PlayStatus>(StatusBar());
  pickMark = std::make_unique<PickMarkOverlay>(*boardImage, state_);
  printer = std::make_unique<BoardPrinter>();
  assist = std::make_unique<PlayAssist>(*this);
}

void MainWindow::makeControls() {
  using W = MainWindow;
  //                           name      left top  width height caption       handler
  zoomButton     = makeButton(this, "Button1",   0,   0,  50, 30, "拡大",       play(&W::zoomClicked));
  resetButton    = makeButton(this, "Button2",   0,  40,  70, 30, "画面初期",   play(&W::resetClicked));
  startButton    = makeButton(this, "Button3",   0,  80,  70, 30, "パズル選択", play(&W::startClicked));
  replayButton   = makeButton(this, "Button5",   0, 120,  70, 30, "再生",       play(&W::replayClicked));
  stopButton     = makeButton(this, "Button6",   0, 160,  65, 25, "中止",       play(&W::stopClicked));
  moveCountLabel = makeLabel (this, "Label1",   12, 195,            "回数");
  moveCounter    = makeEdit  (this, "Edit1",    12, 210,  40, 21, "Edit1");
  exitButton     = makeButton(this, "Button4",   0, 320,  50, 33, "終了",       on(this, &W::exitClicked));
  intervalButton = makeButton(this, "Button7",   8, 360,  30, 25, "時",         on(this, &W::intervalClicked));
  moveCounter->SetReadOnly(true);  // the move count, written by the program only
  startButton->SetEnabled(false);
  startButton->SetVisible(false);
}

// The board surface, shown unscaled at its own size, and the picture components.
void MainWindow::makeBoardImage() {
  using W = MainWindow;
  boardImage = new TImage(this, "Image1");
  boardImage->SetBounds(100, 0, BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT);
  boardImage->Stretch = true;
  boardImage->Picture()->Bitmap.SetSize(BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT, 0xFFFFFF);
  boardImage->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    boardMouseDown(s, b, sh, x, y);
    showPlay();
  };
  boardImage->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    boardMouseUp(s, b, sh, x, y);
    showPlay();
  };
  boardImage->OnDblClick = play(&W::boardDoubleClicked);
  boardImage->OnClick = on(this, &W::boardClicked);
  pictureImages[1] = boardImage;
  boardImages.surface = boardImage->Canvas();
  loadPictures();
}

// The replay timer and the record file dialogs.
void MainWindow::makeComponents() {
  replayTimer = own(new TTimer("Timer1"));
  replayTimer->SetEnabled(false);
  replayTimer->SetInterval(1000);
  replayTimer->OnTimer = play(&MainWindow::replayTimerTicked);

  openDialog = own(new TOpenDialog("OpenDialog1"));
  openDialog->Title = "テキストファイルを開く";
  openDialog->Filter = kOpenRecordFileFilter;
  openDialog->DefaultExt = "txt";
  openDialog->Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;

  saveDialog = own(new TSaveDialog("SaveDialog1"));
  saveDialog->Title = "名前を付けて保存";
  saveDialog->Filter = kRecordFileFilter;
  saveDialog->DefaultExt = "txt";  // a record is plain text, and the open dialog lists *.txt
  saveDialog->Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;
}

void MainWindow::makeMenu() {
  using W = MainWindow;
  mainMenu = own(new TMainMenu("MainMenu1"));
  //                                 parent    name              caption                       handler
  fileMenu           = mainMenu->AddItem(      "File1",          "ファイル(&F)");
  newItem            = makeMenuItem(fileMenu,  "New1",           "新規作成(&N)",               play(&W::newClicked));
  openItem           = makeMenuItem(fileMenu,  "Open1",          "開く(&O)...",                play(&W::openClicked));
  saveItem           = makeMenuItem(fileMenu,  "Save1",          "上書き保存(&S)",             play(&W::saveClicked));
  saveAsItem         = makeMenuItem(fileMenu,  "SaveAs1",        "名前をつけて保存(&A)...",    play(&W::saveAsClicked));
  printSeparator     = makeMenuItem(fileMenu,  "N2",             "-",                          nullptr);
  printItem          = makeMenuItem(fileMenu,  "Print1",         "印刷(&P)...",                play(&W::printClicked));
  pageSetupItem      = makeMenuItem(fileMenu,  "PrintSetup1",    "ページ設定(&R)...",          play(&W::pageSetupClicked));
  exitSeparator      = makeMenuItem(fileMenu,  "N1",             "-",                          nullptr);
  exitItem           = makeMenuItem(fileMenu,  "Exit1",          "終了(&X)",                   on(this, &W::exitItemClicked));
  editMenu           = mainMenu->AddItem(      "Edit1",          "編集(&E)");
  undoItem           = makeMenuItem(editMenu,  "Undo1",          "元に戻す(&U)",               play(&W::undoClicked));
  redoItem           = makeMenuItem(editMenu,  "Redo1",          "やり直し(&R)",               play(&W::redoClicked));
  hintSeparator      = makeMenuItem(editMenu,  "N3",             "-",                          nullptr);
  hintItem           = makeMenuItem(editMenu,  "Hint1",          "ヒント(&H)",                 play(&W::hintClicked));
  solutionItem       = makeMenuItem(editMenu,  "Solution1",      "解答(&S)",                   play(&W::solutionClicked));
  undoToSolvableItem = makeMenuItem(editMenu,  "BackToSolvable1", "解ける局面まで戻す(&B)",    play(&W::undoToSolvableClicked));
  lockWarningItem    = makeMenuItem(editMenu,  "LockWarning1",   "詰み警告",                   play(&W::lockWarningClicked));
  helpMenu           = mainMenu->AddItem(      "Help1",          "ヘルプ");
  howToPlayItem      = makeMenuItem(helpMenu,  "HowToPlay1",     "遊び方(&H)",                 on(this, &W::howToPlayClicked));
  aboutItem          = makeMenuItem(helpMenu,  "About1",         "バージョン情報",             on(this, &W::aboutClicked));
  newItem->SetEnabled(false);
  SetMenu(mainMenu);
  newItem->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  saveItem->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  undoItem->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoItem->Action()->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  hintItem->Action()->setShortcut(QKeySequence(Qt::Key_H));
  lockWarningItem->Action()->setCheckable(true);
  howToPlayItem->Action()->setShortcut(QKeySequence(Qt::Key_F1));
  startButtonWatch_ = std::make_unique<ControlWatch>(*startButton, [this] { followStartButton(); });
  followStartButton();
}

namespace {

// Runs showPlay when it goes out of scope, so that a handler that throws still leaves the
// status bar true to the game.
struct ShowPlayAfter {
  MainWindow& window;
  ~ShowPlayAfter() { window.showPlay(); }
};

}  // namespace

TNotifyEvent MainWindow::play(void (MainWindow::*handler)(TObject*)) {
  return [this, handler](TObject* sender) {
    const ShowPlayAfter after{*this};
    (this->*handler)(sender);
  };
}

void MainWindow::showPlay() {
  PlayStatus::Facts facts;
  facts.puzzle = state_.puzzleNo;
  facts.moves = record.moveCount;
  // A pick counts only while the board takes gestures: a reset or a replay leaves the
  // picked flag of a piece that is no longer drawn where the board says.
  facts.pickedType = boardImage->Enabled() ? engine.pickedType() : 0;
  if (replayTimer->Enabled()) {
    facts.replayLength = replayLength(state_);
    facts.replayShown = std::min(std::max(commands.replayPos, 0) / ENTRIES_PER_MOVE, facts.replayLength);
  }
  if (assist) facts.hintsUsed = assist->hintsUsed();
  playStatus->show(facts);
  pickMark->showPick(facts.pickedType);
  updateEditMenu();
}

void MainWindow::updateEditMenu() {
  if (!assist) return;
  undoItem->SetEnabled(assist->canUndo());
  redoItem->SetEnabled(assist->canRedo());
  hintItem->SetEnabled(assist->canHint());
  solutionItem->SetEnabled(assist->canHint());
  undoToSolvableItem->SetEnabled(assist->canUndoToSolvable());
}

void MainWindow::undoClicked(TObject*) { assist->undo(); }
void MainWindow::redoClicked(TObject*) { assist->redo(); }
void MainWindow::hintClicked(TObject*) { assist->hint(); }
void MainWindow::solutionClicked(TObject*) { assist->showSolution(); }
void MainWindow::undoToSolvableClicked(TObject*) { assist->undoToSolvable(); }
void MainWindow::lockWarningClicked(TObject*) {
  assist->setLockWarning(!assist->lockWarning());
  lockWarningItem->Action()->setChecked(assist->lockWarning());
}

// Picture component ImageN holds the embedded picture "ImageN", at its own size. They only
// hold pictures, so none is ever shown.
void MainWindow::loadPictures() {
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
    TImage* image = new TImage(this, "Image" + std::to_string(n));
    TBitmap& bitmap = image->Picture()->Bitmap;
    loadBoardPicture(n, bitmap);
    image->SetBounds(0, 0, bitmap.Width(), bitmap.Height());
    image->SetVisible(false);
    pictureImages[n] = image;
    boardImages.picture[n] = &bitmap;
  }
  backgroundImage = pictureImages[BACKGROUND_PICTURE];
  whiteImage = pictureImages[WHITE_PICTURE];
}

void MainWindow::BoardView::erasePieceAtPosition() { form_.renderer.erasePieceAtPosition(); }
void MainWindow::BoardView::drawPieceAtTarget() { form_.renderer.drawPieceAtTarget(); }
void MainWindow::BoardView::showMoveCount(int moveCount) { form_.moveCounter->SetText(IntToStr(moveCount)); }

TControl* MainWindow::control(Control c) const {
  switch (c) {
    case Control::Board: return boardImage;
    case Control::Zoom: return zoomButton;
    case Control::Reset: return resetButton;
    case Control::Start: return startButton;
    case Control::Replay: return replayButton;
    case Control::Stop: return stopButton;
    case Control::ReplayTimer: break;
  }
  return nullptr;
}

void MainWindow::WindowControls::setEnabled(Control c, bool on) {
  if (c == Control::ReplayTimer)
    form_.replayTimer->SetEnabled(on);
  else
    form_.control(c)->SetEnabled(on);
}

void MainWindow::WindowControls::setVisible(Control c, bool on) {
  if (TControl* control = form_.control(c)) control->SetVisible(on);
}

void MainWindow::WindowControls::showRecordFiles() { windows.recordFiles->ShowModal(); }
int MainWindow::WindowControls::puzzleChoice() const { return windows.puzzleChoice->puzzleChoice->ItemIndex(); }
void MainWindow::WindowControls::setPuzzleChoice(int itemIndex) { windows.puzzleChoice->puzzleChoice->SetItemIndex(itemIndex); }
void MainWindow::WindowControls::takePuzzleChoice() { windows.puzzleChoice->puzzleChosen(windows.puzzleChoice->puzzleChoice); }

void MainWindow::created(TObject*) {
  SetClientWidth(550);
  SetClientHeight(450);
  startButton->SetVisible(false);
  replayButton->SetVisible(false);
  stopButton->SetEnabled(false);
  commands.formCreate();
  assist->gameStarted();
  showPlay();
}

void MainWindow::zoomClicked(TObject*) { zoomButton->SetCaption(zoomBoard(state_, renderer)); }

void MainWindow::resetClicked(TObject*) {
  playStatus->clearMessage();
  commands.reset();
  assist->gameStarted();
}

void MainWindow::startClicked(TObject*) {
  playStatus->clearMessage();
  commands.start();
  gameStarted();
}

// A new game is saved to a file of its own: 上書き保存 asks for it again.
void MainWindow::gameStarted() {
  recordFileName_.clear();
  assist->gameStarted();
}

// Only said: the goal test and the record-files window keep to the reset, the open and the
// exit, which offer them.
void MainWindow::puzzleSolved() {
  const int puzzle = state_.puzzleNo;
  const int moves = record.moveCount;
  // A game played with a hint or 解答 keeps a best of its own.
  const bestresults::Help help = assist && assist->helped() ? bestresults::Help::Used : bestresults::Help::None;
  const bestresults::Offer offered = bestresults::offer(puzzle, moves, help);
  const bool stored = offered != bestresults::Offer::NotStored;
  const int best = stored ? bestresults::best(puzzle, help).value_or(moves) : moves;
  std::string message = solvedMessage(moves, shortestSolution(puzzle), best, offered == bestresults::Offer::NewBest);
  if (help == bestresults::Help::Used) message += "（ヒントあり）";
  if (!stored) message += kBestNotStored;
  playStatus->say(message);
  if (!stored)
    Application->ShowMessage("自己最高の記録を保存できませんでした。設定ファイル " + bestresults::settingsFile() +
                             " に書き込めません。");
}

void MainWindow::followStartButton() { newItem->SetEnabled(startButton->Visible() && startButton->Enabled()); }

// Any puzzle, started as the start button starts one. A solved board is offered for saving
// first, as a reset offers it; a save there leaves a record to replay and takes the start
// away, and then no puzzle is chosen either.
void MainWindow::newClicked(TObject*) {
  commands.offerRecordFiles();
  if (!newItem->Enabled()) return;
  if (!windows.puzzleChoice->choose()) return;
  playStatus->clearMessage();
  commands.start();
  gameStarted();
}

void MainWindow::exitClicked(TObject*) {
  commands.leave();
  Close();
}

// The menu's 終了 is the button's.
void MainWindow::exitItemClicked(TObject* Sender) { exitClicked(Sender); }

void MainWindow::closing(TObject*, TCloseAction& Action) {
  commands.leave();
  Action = caFree;
}

void MainWindow::aboutClicked(TObject*) { windows.about->ShowModal(); }

void MainWindow::howToPlayClicked(TObject*) {
  if (!helpWindow) helpWindow = std::make_unique<HelpWindow>();
  helpWindow->Show();
}

void MainWindow::intervalClicked(TObject*) { windows.replayInterval->ShowModal(); }

void MainWindow::boardMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  engine.mouseDown(toPointer(Button), X, Y);
}

void MainWindow::boardMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  const int type = state_.currentType;
  const GameHistory::Snapshot before = assist->before();
  const std::optional<MoveOutcome> result = engine.mouseUp(toPointer(Button), X, Y);
  assist->gestureOver(before);
  gestureDone(result, false, type);
}

void MainWindow::boardDoubleClicked(TObject*) {
  const int type = state_.currentType;
  const GameHistory::Snapshot before = assist->before();
  const std::optional<MoveOutcome> result = engine.dblClick();
  assist->gestureOver(before);
  gestureDone(result, true, type);
}

void MainWindow::gestureDone(std::optional<MoveOutcome> outcome, bool turn, int type) {
  if (!outcome) return;
  if (*outcome == MoveOutcome::Moved) {
    playStatus->clearMessage();
    if (goalAreaFull(state_.board)) puzzleSolved();
    return;
  }
  const std::string reason = refusalReason(*outcome, turn);
  if (reason.empty()) return;
  pickMark->flashRefusal(type);
  playStatus->say(reason, kRefusalMessageMs);
}

void MainWindow::boardClicked(TObject*) {}

// Record files and the replay: the file format and the replay step live in records/.
void MainWindow::saveAsClicked(TObject*) { saveRecord(true); }

// 上書き保存 writes without asking only to the file this run saved the game to; an opened
// file is never overwritten unasked.
void MainWindow::saveClicked(TObject*) { saveRecord(recordFileName_.empty()); }

void MainWindow::saveRecord(bool ask) {
  const std::string line = recordLine(state_);
  // The record has room for the first moves only; say so rather than save a game that
  // silently replays to an unsolved board.
  if (record.moveCount > MoveRecord::RECORDED_MOVES) Application->ShowMessage(recordFullNotice(record.moveCount));
  std::string fileName = recordFileName_;
  if (ask) {
    if (!saveDialog->Execute()) return;
    fileName = saveDialog->FileName;
  }
  saveRecordLine(line, fileName);
  recordFileName_ = fileName;
}

std::string MainWindow::printHeading() const {
  return "タルボパズル　パズル " + std::to_string(state_.puzzleNo) + "　手数 " + std::to_string(record.moveCount);
}

// The board as it shows now, at its scale: the part of the picture the background covers.
void MainWindow::printClicked(TObject*) {
  printer->print(boardImage->Picture()->Bitmap, {0, 0, state_.boardRight + 1, state_.boardBottom + 1},
                 printHeading(), Widget());
}

void MainWindow::pageSetupClicked(TObject*) { printer->pageSetup(Widget()); }

void MainWindow::openClicked(TObject*) {
  playStatus->clearMessage();
  commands.offerRecordFiles();
  if (!openDialog->Execute()) return;
  // A refused file leaves the game, and with it its undo history and the file it is saved to.
  if (!commands.openRecord(openDialog->FileName)) return;
  recordFileName_.clear();
  assist->gameStarted();
}

void MainWindow::replayClicked(TObject*) {
  playStatus->clearMessage();
  commands.startReplay();
  assist->gameStarted();
}
void MainWindow::replayTimerTicked(TObject*) { commands.tick(); }
void MainWindow::stopClicked(TObject*) { commands.stopReplay(); }
