#include "app/MainWindow.h"

#include "model/PieceCatalogue.h"
#include "records/RecordFile.h"
#include "app/ProgramIcon.h"
#include "model/PuzzleCatalogue.h"
#include "platform/SysUtils.h"
#include "app/PuzzleChoiceWindow.h"
#include "app/RecordFilesWindow.h"
#include "app/ReplayIntervalWindow.h"
#include "app/AboutBox.h"
#include "app/BestResults.h"
#include "app/MoveFeedback.h"
#include "app/WindowDefinition.h"
#include "view/Zoom.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;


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

MainWindow::MainWindow(PuzzleState& state) : TForm("Form1"), game_(state, boardImages_, *this) {
  SetCaption("タルボパズル");
  SetFont(kWindowFont, 13);
  SetBounds(0, 0, 777, 701);  // created() makes the client area 550 x 450
  OnCreate = [this](TObject* s) { created(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { closing(s, a); };
  makeControls();
  makeBoardImage();
  makeComponents();
  makeMenu();

  makeProgramIcon(boardImages_);
  if (!programIcon().Empty()) SetIcon(programIcon());

  playStatus_ = std::make_unique<PlayStatus>(StatusBar());
  pickMark_ = std::make_unique<PickMarkOverlay>(*ui_.boardImage, game_.state());
  printer_ = std::make_unique<BoardPrinter>();
  assist_ = std::make_unique<PlayAssist>(game_, *playStatus_, *pickMark_, Widget(), [this] { showPlay(); },
                                         [this] { redone(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::makeControls() {
  using W = MainWindow;
  Widgets& u = ui_;
  //                             name      left top  width height caption       handler
  u.zoomButton     = makeButton(this, "Button1",   0,   0,  50, 30, "拡大",       play(&W::zoomClicked));
  u.resetButton    = makeButton(this, "Button2",   0,  40,  70, 30, "画面初期",   play(&W::resetClicked));
  u.startButton    = makeButton(this, "Button3",   0,  80,  70, 30, "パズル選択", play(&W::startClicked));
  u.replayButton   = makeButton(this, "Button5",   0, 120,  70, 30, "再生",       play(&W::replayClicked));
  u.stopButton     = makeButton(this, "Button6",   0, 160,  65, 25, "中止",       play(&W::stopClicked));
  u.moveCountLabel = makeLabel (this, "Label1",   12, 195,            "回数");
  u.moveCounter    = makeEdit  (this, "Edit1",    12, 210,  40, 21, "Edit1");
  u.exitButton     = makeButton(this, "Button4",   0, 320,  50, 33, "終了",       on(this, &W::exitClicked));
  u.intervalButton = makeButton(this, "Button7",   8, 360,  30, 25, "時",         on(this, &W::intervalClicked));
  u.moveCounter->SetReadOnly(true);  // the move count, written by the program only
  u.startButton->SetEnabled(false);
  u.startButton->SetVisible(false);
}

// The board surface, shown unscaled at its own size, and the picture components.
void MainWindow::makeBoardImage() {
  using W = MainWindow;
  TImage* board = ui_.boardImage = new TImage(this, "Image1");
  board->SetBounds(100, 0, BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT);
  board->Stretch = true;
  board->Picture()->Bitmap.SetSize(BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT, 0xFFFFFF);
  board->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { boardMouseDown(s, b, sh, x, y); };
  board->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { boardMouseUp(s, b, sh, x, y); };
  board->OnDblClick = on(this, &W::boardDoubleClicked);
  board->OnClick = on(this, &W::boardClicked);
  ui_.pictureImages[1] = board;
  boardImages_.surface = board->Canvas();
  loadPictures();
}

// The replay timer and the record file dialogs.
void MainWindow::makeComponents() {
  TTimer* timer = ui_.replayTimer = own(new TTimer("Timer1"));
  timer->SetEnabled(false);
  timer->SetInterval(1000);
  timer->OnTimer = play(&MainWindow::replayTimerTicked);

  TOpenDialog* open = ui_.openDialog = own(new TOpenDialog("OpenDialog1"));
  open->Title = "テキストファイルを開く";
  open->Filter = kOpenRecordFileFilter;
  open->DefaultExt = "txt";
  open->Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;

  TSaveDialog* save = ui_.saveDialog = own(new TSaveDialog("SaveDialog1"));
  save->Title = "名前を付けて保存";
  save->Filter = kRecordFileFilter;
  save->DefaultExt = "txt";  // a record is plain text, and the open dialog lists *.txt
  save->Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;
}

void MainWindow::makeMenu() {
  using W = MainWindow;
  Widgets& u = ui_;
  u.mainMenu = own(new TMainMenu("MainMenu1"));
  //                                       parent      name               caption                       handler
  u.fileMenu           = u.mainMenu->AddItem(          "File1",           "ファイル(&F)");
  u.newItem            = makeMenuItem(u.fileMenu,  "New1",            "新規作成(&N)",               play(&W::newClicked));
  u.openItem           = makeMenuItem(u.fileMenu,  "Open1",           "開く(&O)...",                play(&W::openClicked));
  u.saveItem           = makeMenuItem(u.fileMenu,  "Save1",           "上書き保存(&S)",             play(&W::saveClicked));
  u.saveAsItem         = makeMenuItem(u.fileMenu,  "SaveAs1",         "名前をつけて保存(&A)...",    play(&W::saveAsClicked));
  u.printSeparator     = makeMenuItem(u.fileMenu,  "N2",              "-",                          nullptr);
  u.printItem          = makeMenuItem(u.fileMenu,  "Print1",          "印刷(&P)...",                play(&W::printClicked));
  u.pageSetupItem      = makeMenuItem(u.fileMenu,  "PrintSetup1",     "ページ設定(&R)...",          play(&W::pageSetupClicked));
  u.exitSeparator      = makeMenuItem(u.fileMenu,  "N1",              "-",                          nullptr);
  u.exitItem           = makeMenuItem(u.fileMenu,  "Exit1",           "終了(&X)",                   on(this, &W::exitItemClicked));
  u.editMenu           = u.mainMenu->AddItem(          "Edit2",           "編集(&E)");  // Edit1 is the counter
  u.undoItem           = makeMenuItem(u.editMenu,  "Undo1",           "元に戻す(&U)",               play(&W::undoClicked));
  u.redoItem           = makeMenuItem(u.editMenu,  "Redo1",           "やり直し(&R)",               play(&W::redoClicked));
  u.hintSeparator      = makeMenuItem(u.editMenu,  "N3",              "-",                          nullptr);
  u.hintItem           = makeMenuItem(u.editMenu,  "Hint1",           "ヒント(&H)",                 play(&W::hintClicked));
  u.solutionItem       = makeMenuItem(u.editMenu,  "Solution1",       "解答(&S)",                   play(&W::solutionClicked));
  u.undoToSolvableItem = makeMenuItem(u.editMenu,  "BackToSolvable1", "解ける局面まで戻す(&B)",     play(&W::undoToSolvableClicked));
  u.lockWarningItem    = makeMenuItem(u.editMenu,  "LockWarning1",    "詰み警告",                   play(&W::lockWarningClicked));
  u.helpMenu           = u.mainMenu->AddItem(          "Help1",           "ヘルプ");
  u.howToPlayItem      = makeMenuItem(u.helpMenu,  "HowToPlay1",      "遊び方(&H)",                 on(this, &W::howToPlayClicked));
  u.aboutItem          = makeMenuItem(u.helpMenu,  "About1",          "バージョン情報",             on(this, &W::aboutClicked));
  u.newItem->SetEnabled(false);
  SetMenu(u.mainMenu);
  u.newItem->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  u.saveItem->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  u.undoItem->Action()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  u.redoItem->Action()->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  u.hintItem->Action()->setShortcut(QKeySequence(Qt::Key_H));
  u.lockWarningItem->Action()->setCheckable(true);
  u.howToPlayItem->Action()->setShortcut(QKeySequence(Qt::Key_F1));
  startButtonWatch_ = std::make_unique<ControlWatch>(*u.startButton, [this] { followStartButton(); });
  followStartButton();
}

// 新規作成 is enabled exactly while the start button is shown and enabled.
void MainWindow::followStartButton() {
  ui_.newItem->SetEnabled(ui_.startButton->Visible() && ui_.startButton->Enabled());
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
  facts.puzzle = game_.state().puzzleNo;
  facts.moves = game_.record().moveCount;
  // A pick counts only while the board takes gestures: a reset or a replay leaves the
  // picked flag of a piece that is no longer drawn where the board says.
  facts.pickedType = game_.pickedType();
  if (const auto progress = game_.replayProgress()) {
    facts.replayLength = progress->length;
    facts.replayShown = progress->shown;
  }
  if (assist_) facts.hintsUsed = assist_->hintsUsed();
  playStatus_->show(facts);
  pickMark_->showPick(facts.pickedType);
  updateEditMenu();
}

void MainWindow::updateEditMenu() {
  if (!assist_) return;
  ui_.undoItem->SetEnabled(assist_->canUndo());
  ui_.redoItem->SetEnabled(assist_->canRedo());
  ui_.hintItem->SetEnabled(assist_->canHint());
  ui_.solutionItem->SetEnabled(assist_->canHint());
  ui_.undoToSolvableItem->SetEnabled(assist_->canUndoToSolvable());
}

void MainWindow::undoClicked(TObject*) { assist_->undo(); }
void MainWindow::redoClicked(TObject*) { assist_->redo(); }
void MainWindow::hintClicked(TObject*) { assist_->hint(); }
void MainWindow::solutionClicked(TObject*) { assist_->showSolution(); }
void MainWindow::undoToSolvableClicked(TObject*) { assist_->undoToSolvable(); }
void MainWindow::lockWarningClicked(TObject*) {
  assist_->setLockWarning(!assist_->lockWarning());
  ui_.lockWarningItem->Action()->setChecked(assist_->lockWarning());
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
    ui_.pictureImages[n] = image;
    boardImages_.picture[n] = &bitmap;
  }
  ui_.backgroundImage = ui_.pictureImages[BACKGROUND_PICTURE];
  ui_.whiteImage = ui_.pictureImages[WHITE_PICTURE];
}

// What the game tells.

// The board image repaints what its canvas changed by itself.
void MainWindow::boardDrawn() {}

void MainWindow::moveCountShown(int moveCount) { ui_.moveCounter->SetText(IntToStr(moveCount)); }

// The one control the game set, as it says.
void MainWindow::controlSet(talvo::game::Control control, const talvo::game::ControlStates& c) {
  using talvo::game::Control;
  const Widgets& u = ui_;
  switch (control) {
    case Control::Board: u.boardImage->SetEnabled(c.boardEnabled); break;
    case Control::Zoom: u.zoomButton->SetEnabled(c.zoomEnabled); break;
    case Control::Reset: u.resetButton->SetEnabled(c.resetEnabled); break;
    case Control::StartShown: u.startButton->SetVisible(c.startShown); break;
    case Control::Start: u.startButton->SetEnabled(c.startEnabled); break;
    case Control::ReplayShown: u.replayButton->SetVisible(c.replayShown); break;
    case Control::Stop: u.stopButton->SetEnabled(c.stopEnabled); break;
    case Control::ReplayTimer: u.replayTimer->SetEnabled(c.replayTimerOn); break;
    case Control::ZoomCaption: u.zoomButton->SetCaption(c.zoomCaption); break;
    case Control::ReplayInterval: u.replayTimer->SetInterval(c.replayIntervalMs); break;
    case Control::PuzzleChoice:
      // The puzzle-choice window, created after this one, marks the chosen puzzle.
      if (windows.puzzleChoice) windows.puzzleChoice->showChoice(c.puzzleChoice);
      break;
  }
}

void MainWindow::moveTried(const talvo::game::MoveAttempt& attempt) {
  if (attempt.outcome == MoveOutcome::Moved) {
    playStatus_->clearMessage();
    if (assist_) assist_->moveMade();
    if (game_.isSolved()) puzzleSolved();
    return;
  }
  const std::string reason = refusalReason(attempt.outcome, attempt.turn);
  if (reason.empty()) return;
  pickMark_->flashRefusal(attempt.type);
  playStatus_->say(reason, kRefusalMessageMs);
}

void MainWindow::recordFilesOffered() { windows.recordFiles->ShowModal(); }

void MainWindow::statusChanged() { showPlay(); }

void MainWindow::redone() {
  playStatus_->clearMessage();
  if (game_.isSolved()) puzzleSolved();
}

// The window's handlers.

void MainWindow::created(TObject*) {
  SetClientWidth(550);
  SetClientHeight(450);
  game_.startUp();
  assist_->gameStarted();
}

void MainWindow::zoomClicked(TObject*) { game_.zoom(); }

void MainWindow::resetClicked(TObject*) {
  playStatus_->clearMessage();
  game_.reset();
  assist_->gameStarted();
}

void MainWindow::startClicked(TObject*) {
  playStatus_->clearMessage();
  game_.start();
  assist_->gameStarted();
}

// Only said: the goal test and the record-files window keep to the reset, the open and the
// exit, which offer them.
void MainWindow::puzzleSolved() {
  const int puzzle = game_.state().puzzleNo;
  const int moves = game_.record().moveCount;
  // A game played with a hint or 解答 keeps a best of its own.
  const bestresults::Help help = assist_ && assist_->helped() ? bestresults::Help::Used : bestresults::Help::None;
  const bestresults::Offer offered = bestresults::offer(puzzle, moves, help);
  const bool stored = offered != bestresults::Offer::NotStored;
  const int best = stored ? bestresults::best(puzzle, help).value_or(moves) : moves;
  std::string message = solvedMessage(moves, shortestSolution(puzzle), best, offered == bestresults::Offer::NewBest);
  if (help == bestresults::Help::Used) message += "（ヒントあり）";
  if (!stored) message += kBestNotStored;
  playStatus_->say(message);
  if (!stored)
    Application->ShowMessage("自己最高の記録を保存できませんでした。設定ファイル " + bestresults::settingsFile() +
                             " に書き込めません。");
}

// Any puzzle, started as the start button starts one. A solved board is offered for saving
// first, as a reset offers it; a save there leaves a record to replay and takes the start
// away, and then no puzzle is chosen either.
void MainWindow::newClicked(TObject*) {
  game_.offerRecordFiles();
  if (!ui_.newItem->Enabled()) return;
  if (!windows.puzzleChoice->choose()) return;
  playStatus_->clearMessage();
  game_.start();
  assist_->gameStarted();
}

void MainWindow::exitClicked(TObject*) {
  game_.leave();
  Close();
}

// The menu's 終了 is the button's.
void MainWindow::exitItemClicked(TObject* Sender) { exitClicked(Sender); }

void MainWindow::closing(TObject*, TCloseAction& Action) {
  game_.leave();
  Action = caFree;
}

void MainWindow::aboutClicked(TObject*) { windows.about->ShowModal(); }

void MainWindow::howToPlayClicked(TObject*) {
  if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>();
  helpWindow_->Show();
}

void MainWindow::intervalClicked(TObject*) { windows.replayInterval->ShowModal(); }

void MainWindow::boardMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  game_.press(toPointer(Button), X, Y);
}

void MainWindow::boardMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  game_.release(toPointer(Button), X, Y);
}

void MainWindow::boardDoubleClicked(TObject*) { game_.doubleClick(); }

void MainWindow::boardClicked(TObject*) {}

// Record files and the replay: the file format and the replay step live in records/.
void MainWindow::saveAsClicked(TObject*) { saveRecord(true); }

// 上書き保存 writes without asking only to the file this run saved the game to; an opened
// file is never overwritten unasked.
void MainWindow::saveClicked(TObject*) { saveRecord(game_.savedTo().empty()); }

void MainWindow::saveRecord(bool ask) {
  // The record has room for the first moves only; say so rather than save a game that
  // silently replays to an unsolved board.
  const int moveCount = game_.record().moveCount;
  if (moveCount > MoveRecord::RECORDED_MOVES) Application->ShowMessage(recordFullNotice(moveCount));
  std::string fileName = game_.savedTo();
  if (ask) {
    if (!ui_.saveDialog->Execute()) return;
    fileName = ui_.saveDialog->FileName;
  }
  game_.saveRecord(fileName);
}

std::string MainWindow::printHeading() const {
  return "タルボパズル　パズル " + std::to_string(game_.state().puzzleNo) + "　手数 " +
         std::to_string(game_.record().moveCount);
}

// The board as it shows now, at its scale: the part of the picture the background covers.
void MainWindow::printClicked(TObject*) {
  const PuzzleState& s = game_.state();
  printer_->print(ui_.boardImage->Picture()->Bitmap, {0, 0, s.boardRight + 1, s.boardBottom + 1}, printHeading(),
                  Widget());
}

void MainWindow::pageSetupClicked(TObject*) { printer_->pageSetup(Widget()); }

void MainWindow::openClicked(TObject*) {
  playStatus_->clearMessage();
  game_.offerRecordFiles();
  if (!ui_.openDialog->Execute()) return;
  openRecordFile(ui_.openDialog->FileName);
}

void MainWindow::openNamedFile(const std::string& fileName) {
  Application->Guard([this, &fileName] {
    const ShowPlayAfter after{*this};
    playStatus_->clearMessage();
    game_.offerRecordFiles();
    openRecordFile(fileName);
  });
}

void MainWindow::openRecordFile(const std::string& fileName) {
  // A refused file leaves the game, and with it its undo history and the file it is saved to.
  if (!game_.openRecord(fileName)) return;
  assist_->gameStarted();
}

void MainWindow::replayClicked(TObject*) {
  playStatus_->clearMessage();
  game_.startReplay();
  assist_->gameStarted();
}

void MainWindow::replayTimerTicked(TObject*) { game_.tick(); }
void MainWindow::stopClicked(TObject*) { game_.stopReplay(); }
