#include "app/MainWindow.h"

#include <cmath>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/AboutBox.h"
#include "app/AccessibleBoard.h"
#include "app/BestResults.h"
#include "app/BoardWidget.h"
#include "app/DesignerWindow.h"
#include "app/ErrorGuard.h"
#include "app/HelpWindow.h"
#include "app/HintSearch.h"
#include "app/KeptGame.h"
#include "app/MoveAnimation.h"
#include "app/MoveFeedback.h"
#include "app/MyPuzzles.h"
#include "app/PickMarkOverlay.h"
#include "app/PlayAssist.h"
#include "app/PlayStatus.h"
#include "app/ProgramIcon.h"
#include "app/PuzzleChoiceWindow.h"
#include "app/PuzzleMaker.h"
#include "app/QuitSignals.h"
#include "app/RadioGroup.h"
#include "app/RecordFileDialogs.h"
#include "app/RecordFilesWindow.h"
#include "app/RecordWords.h"
#include "app/ReplayIntervalWindow.h"
#include "app/ReviewWindow.h"
#include "app/SolvedBanner.h"
#include "app/WindowDefinition.h"
#include "model/GameRules.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "records/RecordFile.h"
#include "solver/GameReview.h"
#include "solver/RecordPosition.h"
#include "solver/UsableCores.h"
#include "view/PieceOutline.h"

using namespace talvo::model;
using namespace talvo::view;
using namespace talvo::records;

namespace talvo::ui {

namespace {

constexpr int kRefusalMessageMs = 5000;
// How long after a change the unfinished game is written: a crash loses at most this.
constexpr int kKeepDelayMs = 1000;
// Said after the solve when the best could not be kept.
const char* const kBestNotStored =
    QT_TRANSLATE_NOOP("talvo::ui::MainWindow", "（自己最高を保存できませんでした）");

// The designed client area and the board's place in it, right of the buttons.
constexpr int kDesignedClientWidth = 550;
constexpr int kDesignedClientHeight = 450;
constexpr int kBoardLeft = 100;
constexpr int kOfferMargin = 4;  // around the offer of a waiting game

}  // namespace

MainWindow::MainWindow(Prompts& prompts)
    : prompts_(prompts), client_(new QWidget), game_(boardImages_, *this) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(tr("タルボパズル"));
  setFont(windowFont(13));
  setProgramIcon(this);
  setCentralWidget(client_);
  move(0, 0);  // designed at 0, 0 with an outer size of 777 x 701; startUp() sets the client area
  useBoardPictures(boardImages_);
  makeControls();
  makeMenu();

  openDialog_ = {false,
                 tr("テキストファイルを開く"),
                 tr(kOpenRecordFileFilter),
                 "txt",
                 HideReadOnly | PathMustExist | FileMustExist | EnableSizing,
                 {}};
  // A record is plain text, and the open dialog lists *.txt.
  saveDialog_ = {true,
                 tr("名前を付けて保存"),
                 tr(kRecordFileFilter),
                 "txt",
                 OverwritePrompt | HideReadOnly | PathMustExist | EnableSizing,
                 {}};

  playStatus_ = std::make_unique<PlayStatus>(statusBar());
  statusBar()->installEventFilter(this);
  moveAnimation_ = new MoveAnimation(*ui_.board, boardImages_, game_);  // under the marks
  ui_.animateItem->setChecked(moveAnimation_->enabled());
  pickMark_ = new PickMarkOverlay(*ui_.board, game_);
  banner_ = new SolvedBanner(*ui_.board);
  ui_.board->setAccessiblePieces([this] { return accessiblePieces(); });
  ui_.board->setPieceActions(
      [this](int index, PieceAction action) { run([this, index, action] { pieceAction(index, action); }); });
  assist_ = std::make_unique<PlayAssist>(game_, *playStatus_, *pickMark_);
  connect(assist_.get(), &PlayAssist::said, this,
          [this](const QString& words, const QString& topic) { sayOnBoard(ui_.board, words, topic); });
  // The window's keys, caught before any of its widgets: a focused button would take the
  // arrows and Space for itself.
  qApp->installEventFilter(this);
  connect(assist_.get(), &PlayAssist::changed, this, &MainWindow::showPlay);
  ui_.lockWarningItem->setChecked(assist_->lockWarning());
  ui_.backToSolvableButton = new QPushButton(tr("戻る"), statusBar());
  ui_.backToSolvableButton->setObjectName(QStringLiteral("BackToSolvable"));
  ui_.backToSolvableButton->setFlat(true);
  ui_.backToSolvableButton->setFocusPolicy(Qt::NoFocus);      // the keys stay the board's
  statusBar()->addPermanentWidget(ui_.backToSolvableButton);  // a message hides the others
  ui_.backToSolvableButton->hide();
  connect(ui_.backToSolvableButton, &QPushButton::clicked, this,
          [this] { run(&MainWindow::undoToSolvableClicked); });
  connect(assist_.get(), &PlayAssist::redone, this, &MainWindow::redone);
  maker_ = new PuzzleMaker(this);
  connect(maker_, &PuzzleMaker::progressed, this, [this](long long candidates) {
    if (makingProgress_)
      makingProgress_->setLabelText(tr("パズルを探しています（調べた配置 %1）").arg(candidates));
  });
  connect(maker_, &PuzzleMaker::found, this, [this](const PuzzleDescription& puzzle) {
    run([this, puzzle] {
      makingEnded();
      if (!newGameAllowed()) return;
      startOwnPuzzle(puzzle);
    });
  });
  connect(maker_, &PuzzleMaker::failed, this, [this](bool cancelled, const QString& why) {
    run([this, cancelled, why] {
      makingEnded();
      playStatus_->say(cancelled ? tr("パズル探しをやめました")
                                 : tr("パズルを作れませんでした（%1）").arg(why));
    });
  });
  connectControls();
  makeReplaySteering();
  resize(777, 701);
  connect(new TextFitter(this), &TextFitter::fitted, this, &MainWindow::controlsFitted);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

int MainWindow::clientWidth() const { return client_->width(); }
int MainWindow::clientHeight() const { return client_->height(); }

void MainWindow::makeControls() {
  Widgets& u = ui_;
  QWidget* c = client_;
  //                              name      left top  width height caption
  // clang-format off
  u.zoomButton     = makeButton(c, "Button1",   0,   0,  50, 30, tr("拡大"));
  u.resetButton    = makeButton(c, "Button2",   0,  40,  70, 30, tr("画面初期"));
  u.startButton    = makeButton(c, "Button3",   0,  80,  70, 30, tr("パズル選択"));
  u.replayButton   = makeButton(c, "Button5",   0, 120,  70, 30, tr("再生"));
  u.stopButton     = makeButton(c, "Button6",   0, 160,  65, 25, tr("中止"));
  u.moveCountLabel = makeLabel (c, "Label1",   12, 195,          tr("回数"));
  u.moveCounter    = makeEdit  (c, "Edit1",    12, 210,  40, 21, "Edit1");
  u.exitButton     = makeButton(c, "Button4",   0, 320,  50, 33, tr("終了"));
  u.intervalButton = makeButton(c, "Button7",   8, 360,  30, 25, tr("時"));
  // clang-format on
  u.moveCounter->setReadOnly(true);  // the move count, written by the program only
  u.startButton->setEnabled(false);
  u.startButton->setVisible(false);

  // The board surface, shown unscaled at its own size.
  u.board = new BoardWidget(BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT, c);
  u.board->setObjectName(QStringLiteral("Image1"));
  u.board->setAccessibleName(tr("盤面"));
  u.moveCountLabel->setBuddy(u.moveCounter);
  u.moveCounter->setAccessibleName(tr("回数"));
  designControl(u.board, kBoardLeft, 0, BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT);
  u.board->setDesignedRoom(QSize(kDesignedClientWidth - kBoardLeft, kDesignedClientHeight));
  boardImages_.surface = &u.board->canvas();
  c->installEventFilter(this);  // the board grows with the client area

  // Tab and Shift+Tab: the buttons, then the board, then the counter, then 終了 and 時.
  QWidget* const tabOrder[] = {u.zoomButton, u.resetButton, u.startButton, u.replayButton,  u.stopButton,
                               u.board,      u.moveCounter, u.exitButton,  u.intervalButton};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

  u.replayTimer = new QTimer(this);
  u.replayTimer->setObjectName(QStringLiteral("Timer1"));
  u.replayTimer->setInterval(1000);
  u.keptGameBar = new QFrame(c);
  u.keptGameBar->setObjectName(QStringLiteral("KeptGameBar"));
  u.keptGameBar->setFrameShape(QFrame::StyledPanel);
  u.keptGameLabel = new QLabel(u.keptGameBar);
  u.keptGameLabel->setWordWrap(true);  // in a large font it takes a second line, not the board's room
  u.keptGameOffer = new QPushButton(tr("続ける"), u.keptGameBar);
  u.keptGameOffer->setObjectName(QStringLiteral("KeptGameOffer"));
  auto* barLayout = new QHBoxLayout(u.keptGameBar);
  barLayout->setContentsMargins(6, 2, 2, 2);
  barLayout->addWidget(u.keptGameLabel, 1);
  barLayout->addWidget(u.keptGameOffer);
  u.keptGameBar->hide();
  u.keepTimer = new QTimer(this);
  u.keepTimer->setSingleShot(true);
  u.keepTimer->setInterval(kKeepDelayMs);
  // 新規作成 follows the start button, whoever sets it.
  u.startButton->installEventFilter(this);
}

void MainWindow::makeMenu() {
  Widgets& u = ui_;
  const auto submenu = [this](const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  menuBar()->setNativeMenuBar(false);  // inside the window, so that the client area is below it
  //                                             menu        name               caption
  // clang-format off
  u.fileMenu           = submenu(                  "File1",           tr("ファイル(&F)"));
  u.newItem            = makeMenuItem(u.fileMenu,  "New1",            tr("新規作成(&N)"));
  u.openItem           = makeMenuItem(u.fileMenu,  "Open1",           tr("開く(&O)..."));
  u.resumeItem         = makeMenuItem(u.fileMenu,  "Resume1",         tr("前回の続きから(&C)"));
  u.restartItem        = makeMenuItem(u.fileMenu,  "Restart1",        tr("最初から(&T)"));
  u.generateItem       = makeMenuItem(u.fileMenu,  "Generate1",       tr("新しいパズルを作る(&G)"));
  u.todayItem          = makeMenuItem(u.fileMenu,  "Today1",          tr("今日のパズル"));
  u.designItem         = makeMenuItem(u.fileMenu,  "Design1",         tr("パズルを作る(&D)..."));
  u.saveItem           = makeMenuItem(u.fileMenu,  "Save1",           tr("上書き保存(&S)"));
  u.saveAsItem         = makeMenuItem(u.fileMenu,  "SaveAs1",         tr("名前をつけて保存(&A)..."));
  u.reviewItem         = makeMenuItem(u.fileMenu,  "Review1",         tr("このゲームを振り返る(&V)"));
  u.reviewFileItem     = makeMenuItem(u.fileMenu,  "ReviewFile1",     tr("記録を振り返る(&W)..."));
  u.printSeparator     = makeMenuItem(u.fileMenu,  "N2",              "-");
  u.printItem          = makeMenuItem(u.fileMenu,  "Print1",          tr("印刷(&P)..."));
  u.pageSetupItem      = makeMenuItem(u.fileMenu,  "PrintSetup1",     tr("ページ設定(&R)..."));
  u.exitSeparator      = makeMenuItem(u.fileMenu,  "N1",              "-");
  u.exitItem           = makeMenuItem(u.fileMenu,  "Exit1",           tr("終了(&X)"));
  u.editMenu           = submenu(                  "Edit2",           tr("編集(&E)"));  // the counter is named Edit1
  u.undoItem           = makeMenuItem(u.editMenu,  "Undo1",           tr("元に戻す(&U)"));
  u.redoItem           = makeMenuItem(u.editMenu,  "Redo1",           tr("やり直し(&R)"));
  u.hintSeparator      = makeMenuItem(u.editMenu,  "N3",              "-");
  u.hintItem           = makeMenuItem(u.editMenu,  "Hint1",           tr("ヒント(&H)"));
  u.solutionItem       = makeMenuItem(u.editMenu,  "Solution1",       tr("解答(&S)"));
  u.undoToSolvableItem = makeMenuItem(u.editMenu,  "BackToSolvable1", tr("解ける局面まで戻す(&B)"));
  u.lockWarningItem    = makeMenuItem(u.editMenu,  "LockWarning1",    tr("詰み警告"));
  u.animateItem        = makeMenuItem(u.editMenu,  "Animate1",        tr("動きを表示"));
  u.helpMenu           = submenu(                  "Help1",           tr("ヘルプ"));
  u.howToPlayItem      = makeMenuItem(u.helpMenu,  "HowToPlay1",      tr("遊び方(&H)"));
  u.aboutItem          = makeMenuItem(u.helpMenu,  "About1",          tr("バージョン情報"));
  // clang-format on
  u.newItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  u.restartItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  u.openItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  u.saveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  u.exitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  u.undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  u.redoItem->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  u.hintItem->setShortcut(QKeySequence(Qt::Key_H));
  u.lockWarningItem->setCheckable(true);
  u.animateItem->setCheckable(true);
  u.howToPlayItem->setShortcut(QKeySequence(Qt::Key_F1));
  // ヘルプ keeps its caption, which has no mnemonic: Alt+H opens it all the same.
  if (!u.helpMenu->title().contains(QLatin1Char('&'))) {
    auto* openHelp = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_H), this);
    connect(openHelp, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(ui_.helpMenu->menuAction()); });
  }
  connect(u.fileMenu, &QMenu::aboutToShow, this, &MainWindow::lookForWaitingGames);
  followStartButton();
}

// Every control's command, and the board's gestures to the game.
void MainWindow::connectControls() {
  const Widgets& u = ui_;
  const auto on = [this](auto* sender, auto signal, void (MainWindow::*command)()) {
    connect(sender, signal, this, [this, command] { run(command); });
  };
  using W = MainWindow;
  // clang-format off
  on(u.zoomButton,         &QPushButton::clicked, &W::zoomClicked);
  on(u.resetButton,        &QPushButton::clicked, &W::resetClicked);
  on(u.startButton,        &QPushButton::clicked, &W::startClicked);
  on(u.replayButton,       &QPushButton::clicked, &W::replayClicked);
  on(u.stopButton,         &QPushButton::clicked, &W::stopClicked);
  on(u.exitButton,         &QPushButton::clicked, &W::exitClicked);
  on(u.intervalButton,     &QPushButton::clicked, &W::intervalClicked);
  on(u.replayTimer,        &QTimer::timeout,      &W::replayTimerTicked);
  on(u.newItem,            &QAction::triggered,   &W::newClicked);
  on(u.openItem,           &QAction::triggered,   &W::openClicked);
  on(u.resumeItem,         &QAction::triggered,   &W::resumeClicked);
  on(u.keptGameOffer,      &QPushButton::clicked, &W::resumeClicked);
  on(u.restartItem,        &QAction::triggered,   &W::restartClicked);
  on(u.generateItem,       &QAction::triggered,   &W::generateClicked);
  on(u.todayItem,          &QAction::triggered,   &W::todayClicked);
  on(u.keepTimer,          &QTimer::timeout,      &W::keepGameNow);
  on(u.saveItem,           &QAction::triggered,   &W::saveClicked);
  on(u.saveAsItem,         &QAction::triggered,   &W::saveAsClicked);
  on(u.reviewItem,         &QAction::triggered,   &W::reviewClicked);
  on(u.reviewFileItem,     &QAction::triggered,   &W::reviewFileClicked);
  on(u.printItem,          &QAction::triggered,   &W::printClicked);
  on(u.pageSetupItem,      &QAction::triggered,   &W::pageSetupClicked);
  on(u.exitItem,           &QAction::triggered,   &W::exitClicked);  // the menu's 終了 is the button's
  on(u.undoItem,           &QAction::triggered,   &W::undoClicked);
  on(u.redoItem,           &QAction::triggered,   &W::redoClicked);
  on(u.hintItem,           &QAction::triggered,   &W::hintClicked);
  on(u.solutionItem,       &QAction::triggered,   &W::solutionClicked);
  on(u.undoToSolvableItem, &QAction::triggered,   &W::undoToSolvableClicked);
  on(u.lockWarningItem,    &QAction::triggered,   &W::lockWarningClicked);
  on(u.animateItem,        &QAction::triggered,   &W::animateClicked);
  on(u.howToPlayItem,      &QAction::triggered,   &W::howToPlayClicked);
  on(u.designItem,         &QAction::triggered,   &W::designClicked);
  on(u.aboutItem,          &QAction::triggered,   &W::aboutClicked);
  // clang-format on
  // The board's gestures go through the guard as the commands do; its click does nothing.
  connect(u.board, &BoardWidget::pressed, this,
          [this](PointerButton b, int x, int y) { run([&] { game_.press(b, x, y); }); });
  connect(u.board, &BoardWidget::released, this,
          [this](PointerButton b, int x, int y) { run([&] { game_.release(b, x, y); }); });
  connect(u.board, &BoardWidget::doubleClicked, this, [this] { run([this] { game_.doubleClick(); }); });
  connect(u.board, &BoardWidget::dragged, this, [this](int x, int y) { run([&] { game_.dragTo(x, y); }); });
}

// The small windows' signals act on the game here; they know nothing of it.
void MainWindow::makeSmallWindows() {
  puzzleChoice_ = new PuzzleChoiceWindow(this);
  // Its creation takes the first item's puzzle, as a click on it would.
  game_.setPuzzleChoice(puzzleChoice_->puzzleChoice->itemIndex());
  connect(puzzleChoice_, &PuzzleChoiceWindow::itemChosen, this,
          [this](int item) { game_.setPuzzleChoice(item); });
  connect(puzzleChoice_, &PuzzleChoiceWindow::okPressed, this, [this] { game_.puzzleChosen(); });
  recordFiles_ = new RecordFilesWindow(this);
  // 保存, saved or not, readies the replay; a failed save makes no control change.
  connect(recordFiles_, &RecordFilesWindow::saveRequested, this, [this] {
    run([this] {
      saveRecord(true);
      game_.recordSaved();
    });
  });
  connect(recordFiles_, &RecordFilesWindow::loadRequested, this, [this] { run(&MainWindow::openClicked); });
  replayInterval_ = new ReplayIntervalWindow(this);
  connect(replayInterval_, &ReplayIntervalWindow::intervalChosen, this,
          [this](int ms) { game_.setReplayInterval(ms); });
  about_ = new AboutBox(this);
}

void MainWindow::startUp() {
  run([this] {
    // The designed client area is the least that shows every control.
    client_->setMinimumSize(550, 450);
    resizeClient(550, 450);
    game_.startUp();
    assist_->gameStarted();
    makeSmallWindows();
    lookForWaitingGames();
    offerWaitingGame();
  });
}

void MainWindow::run(void (MainWindow::*command)()) {
  run([this, command] { (this->*command)(); });
}

// Also when the command throws, the status bar is left true to the game.
void MainWindow::run(const std::function<void()>& command) {
  guarded(prompts_, this, command);
  showPlay();
}

void MainWindow::resizeClient(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  const int bar = menuBar()->heightForWidth(width);
  const int extra = (bar >= 0 ? bar : menuBar()->sizeHint().height()) +
                    (statusBar()->isHidden() ? 0 : statusBar()->sizeHint().height());
  resize(width, height + extra);
  if (layout()) layout()->activate();  // the client area takes its place at once, also while hidden
}

// A status bar shown or hidden makes the window taller or shorter, not the client area; the
// start button's state is 新規作成's.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::KeyPress && gameKey(watched, *static_cast<QKeyEvent*>(event))) return true;
  // So does a font that makes the bars taller or shorter.
  if ((watched == statusBar() && (t == QEvent::ShowToParent || t == QEvent::HideToParent)) ||
      (watched == this && t == QEvent::FontChange))
    resizeClient(clientWidth_, clientHeight_);
  if (watched == ui_.keptGameBar && t == QEvent::LayoutRequest && ui_.keptGameBar->isVisible()) placeOffer();
  // The speed's room is measured once its box has taken a new font.
  if (watched == ui_.speedBox && t == QEvent::FontChange)
    QMetaObject::invokeMethod(this, &MainWindow::controlsFitted, Qt::QueuedConnection);
  if (watched == client_ && t == QEvent::Resize) {
    fitBoard();
    if (ui_.keptGameBar->isVisible()) placeOffer();
  }
  if (watched == ui_.startButton &&
      (t == QEvent::EnabledChange || t == QEvent::ShowToParent || t == QEvent::HideToParent))
    followStartButton();
  return QMainWindow::eventFilter(watched, event);
}

// A key on this window, unless a modal window is up: the game's play through the guard, as
// a command. Tab is left to the focus.
bool MainWindow::gameKey(QObject* target, const QKeyEvent& key) {
  auto* widget = qobject_cast<QWidget*>(target);
  if (!widget || widget->window() != this || QApplication::activeModalWidget()) return false;
  const Qt::KeyboardModifiers mods = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mods != Qt::NoModifier) return false;
  bool taken = false;
  run([&] { taken = assist_->keyPressed(key.key()); });
  return taken;
}

// The board's box at the game's scale (a zoom changes it).
void MainWindow::showBoardBox() {
  const PixelRect picture = game_.pictureRect();
  ui_.board->setBox(QSize(picture.Width(), picture.Height()), game_.cellPixels());
}

// The counter below its label, the steering below 時 and as wide as its speed needs; the
// client area grows where the designed one no longer holds them and the board's room.
void MainWindow::controlsFitted() {
  Widgets& u = ui_;
  constexpr int kCounterTop = 210, kSteeringTop = 390, kSteeringWidth = 100, kSpeedTop = 28;
  u.moveCounter->move(u.moveCounter->x(), std::max(kCounterTop, u.moveCountLabel->geometry().bottom() + 1));
  const QSize speed = u.speedBox->sizeHint().expandedTo(u.speedBox->size());
  u.speedBox->resize(std::max(kSteeringWidth, speed.width()), speed.height());
  u.steering->setGeometry(0, std::max(kSteeringTop, u.intervalButton->geometry().bottom() + 1 + 4),
                          u.speedBox->width(),
                          std::max(u.steering->height(), kSpeedTop + speed.height() + 2));
  const int width = std::max(clientWidth_, boardLeft() + kDesignedClientWidth - kBoardLeft);
  const int height = std::max(clientHeight_, u.steering->geometry().bottom() + 1);
  if (width != clientWidth_ || height != clientHeight_) resizeClient(width, height);
  fitBoard();  // also when the room moved without the client area changing
}

// On a whole device pixel, as the board places itself: a room that began between two would
// leave the board a pixel short of its right edge.
int MainWindow::boardLeft() const {
  const int least = std::max(kBoardLeft, ui_.steering ? ui_.steering->geometry().right() + 1 : 0);
  const qreal ratio = devicePixelRatioF();
  for (int left = least; left < least + 16; ++left)
    if (std::abs(left * ratio - std::round(left * ratio)) < 1e-6) return left;
  return least;
}

// The board takes the room right of the buttons: its box as large as it fits, centred.
void MainWindow::fitBoard() {
  showBoardBox();
  // Above the offer of a waiting game, which stands below it.
  const int offer = ui_.keptGameBar->isHidden() ? 0 : ui_.keptGameBar->height() + 2 * kOfferMargin;
  ui_.board->fitInto(QRect(boardLeft(), 0, client_->width() - boardLeft(), client_->height() - offer));
}

bool MainWindow::newGameAllowed() const {
  return game_.newGameAllowed() && !(assist_ && assist_->playingSolution());
}

// 新規作成 is enabled whenever no replay or 解答 plays.
void MainWindow::followStartButton() {
  ui_.newItem->setEnabled(newGameAllowed());
  ui_.resumeItem->setEnabled(newGameAllowed() && !waiting_.empty());
  ui_.restartItem->setEnabled(game_.canRestart() && newGameAllowed());
  const bool making = maker_ && maker_->running();
  ui_.generateItem->setEnabled(newGameAllowed() && !making);
  ui_.todayItem->setEnabled(newGameAllowed() && !making);
}

// Another run may have ended since: looked at again whenever the file menu opens.
void MainWindow::lookForWaitingGames() {
  waiting_ = keeper_.waiting();
  followStartButton();
  if (waiting_.empty()) withdrawOffer();
}

void MainWindow::offerWaitingGame() {
  if (waiting_.empty()) return;
  const KeptText kept = GameKeeper::read(waiting_.front().file);
  const auto facts = kept.text ? talvo::game::Game::resumeFacts(*kept.text) : std::nullopt;
  ui_.keptGameLabel->setText(facts ? tr("前回の続きがあります（パズル %1、%2 手）")
                                         .arg(facts->name.empty() ? QString::number(facts->puzzle)
                                                                  : QString::fromStdString(facts->name),
                                              QString::number(facts->moveCount))
                                   : tr("前回の続きがあります"));
  placeOffer();
  ui_.keptGameBar->show();
  ui_.keptGameBar->raise();
  fitBoard();
}

void MainWindow::withdrawOffer() {
  if (ui_.keptGameBar->isHidden()) return;
  ui_.keptGameBar->hide();
  fitBoard();
}

// Along the bottom of the client area right of the buttons, below the board (fitBoard).
void MainWindow::placeOffer() {
  QFrame* bar = ui_.keptGameBar;
  const int width = client_->width() - boardLeft() - 10;
  const int height = bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
  // Below the board's designed room: a taller offer (a large font) makes the client area taller.
  const int need = BOARD_IMAGE_HEIGHT + height + 2 * kOfferMargin;
  if (client_->height() < need) resizeClient(clientWidth_, std::max(clientHeight_, need));
  bar->setGeometry(boardLeft(), client_->height() - height - kOfferMargin, width, height);
}

void MainWindow::showPlay() {
  PlayStatus::Facts facts;
  // An opened record, until it replays: its own puzzle and moves, not the game still drawn.
  facts.record = game_.mode() == talvo::game::Mode::Loaded;
  facts.puzzle = facts.record ? game_.puzzle() : game_.shownPuzzle();
  if (facts.puzzle == NOT_BUILT_IN && game_.ownPuzzle())
    facts.puzzleName = QString::fromStdString(game_.ownPuzzle()->name);
  facts.moves = facts.record ? game_.recordedMoves() : game_.record().moveCount;
  // A pick counts only while the board takes gestures: a reset or a replay leaves the
  // picked flag of a piece that is no longer drawn where the board says.
  facts.pickedType = game_.pickedType();
  if (const auto progress = game_.replayProgress()) {
    facts.replayLength = progress->length;
    facts.replayShown = progress->shown;
  }
  if (assist_) {
    facts.hintsUsed = assist_->hintsUsed();
    facts.gauged = game_.takesMoves();
    facts.left = assist_->distance();
    const std::optional<int> start = assist_->startDistance();
    if (facts.left && *facts.left >= 0 && start) facts.over = facts.moves + *facts.left - *start;
  }
  playStatus_->show(facts);
  const QString description = boardDescription();
  if (ui_.board->accessibleDescription() != description) {
    ui_.board->setAccessibleDescription(description);
    // Said outright, so that a screen reader reads the new pick whatever Qt's version sends.
    QAccessibleEvent changed(ui_.board, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    accessiblePiecesChanged(ui_.board);
  }
  pickMark_->showPick(facts.pickedType);
  // A new pick is said by the piece itself taking the accessible focus.
  if (facts.pickedType != pickSaid_) {
    pickSaid_ = facts.pickedType;
    if (pickSaid_ != 0) focusPickedPiece(ui_.board);
  }
  // The next game, a reset, an open or an undo leave the goal area: the banner goes.
  if (!game_.isSolved()) banner_->close();
  updateEditMenu();
  // 中止 also stops 解答 while it plays; after it, the game's state again.
  const bool solutionPlays = assist_ && assist_->playingSolution();
  if (solutionPlays || stopForSolution_) {
    ui_.stopButton->setEnabled(solutionPlays || game_.controls().stopEnabled);
    stopForSolution_ = solutionPlays;
  }
  showReplaySteering();
  // The review's mark holds while the board shows the position it is of.
  if (reviewMark_ && *reviewMark_ != game_.position()) {
    reviewMark_.reset();
    pickMark_->showHint(0, MoveKind::Turn);
  }
  // Every change is kept a short while after it.
  ui_.keepTimer->start();
  followStartButton();
}

void MainWindow::updateEditMenu() {
  if (!assist_) return;
  ui_.undoItem->setEnabled(assist_->canUndo());
  ui_.redoItem->setEnabled(assist_->canRedo());
  ui_.hintItem->setEnabled(assist_->canHint());
  ui_.solutionItem->setEnabled(assist_->canHint());
  ui_.undoToSolvableItem->setEnabled(assist_->canUndoToSolvable());
  ui_.backToSolvableButton->setVisible(assist_->canUndoToSolvable());
  ui_.reviewItem->setEnabled(game_.takesMoves() && game_.record().moveCount > 0 &&
                             !assist_->playingSolution());
}

// What the game tells.

// The board repaints what its canvas changed by itself.
// A zoom changes the box the board fits.
void MainWindow::boardDrawn() {
  // Before any hint is asked of it, on the service's thread.
  if (game_.playsOwnPuzzle()) knowStart(game_.ownPuzzle()->pieces);
  showBoardBox();
  moveAnimation_->boardDrawn();
}

void MainWindow::moveCountShown(int moveCount) { ui_.moveCounter->setText(QString::number(moveCount)); }

// The one control the game set, as it says.
void MainWindow::controlSet(talvo::game::Control control, const talvo::game::ControlStates& c) {
  using talvo::game::Control;
  const Widgets& u = ui_;
  switch (control) {
    case Control::Board:
      u.board->setEnabled(c.boardEnabled);
      break;
    case Control::Zoom:
      u.zoomButton->setEnabled(c.zoomEnabled);
      break;
    case Control::Reset:
      u.resetButton->setEnabled(c.resetEnabled);
      break;
    case Control::StartShown:
      u.startButton->setVisible(c.startShown);
      break;
    case Control::Start:
      u.startButton->setEnabled(c.startEnabled);
      break;
    case Control::ReplayShown:
      u.replayButton->setVisible(c.replayShown);
      break;
    case Control::Stop:
      u.stopButton->setEnabled(c.stopEnabled);
      break;
    case Control::ReplayTimer:
      // A timer that runs already keeps its beat.
      // A paused replay is under way, but the timer keeps no beat.
      if (!c.replayTimerOn || game_.replayPaused())
        u.replayTimer->stop();
      else if (!u.replayTimer->isActive())
        u.replayTimer->start();
      break;
    case Control::ZoomCaption:
      u.zoomButton->setText(zoomCaption(c.zoomCaption));
      break;
    case Control::ReplayInterval:
      // A new interval counts from the next tick.
      if (u.replayTimer->interval() != c.replayIntervalMs) u.replayTimer->setInterval(c.replayIntervalMs);
      break;
    case Control::PuzzleChoice:
      // The puzzle-choice window, made after this one, marks the chosen puzzle.
      if (puzzleChoice_) puzzleChoice_->showChoice(c.puzzleChoice);
      break;
  }
}

void MainWindow::moveShown(const talvo::model::MoveChange& change) {
  lastDrawn_ = change.drawn;
  moveAnimation_->moveShown(change);
}

void MainWindow::moveTried(const talvo::game::MoveAttempt& attempt) {
  if (attempt.outcome == MoveOutcome::Moved) {
    withdrawOffer();
    playStatus_->clearMessage();
    // 解答 plays too fast to say every move; its end is said.
    if (!assist_ || !assist_->makingSolutionMove())
      sayOnBoard(ui_.board, madeMoveWords(attempt.move.kind, lastDrawn_));
    if (assist_) assist_->moveMade();
    if (game_.isSolved()) puzzleSolved();
    return;
  }
  const QString reason = refusalReason(attempt.outcome, attempt.move.isTurn());
  if (reason.isEmpty()) return;
  pickMark_->flashRefusal(attempt.move.type);
  playStatus_->say(reason, kRefusalMessageMs);
  sayOnBoard(ui_.board, refusalWords(attempt.move, attempt.outcome, game_.position()));
}

void MainWindow::recordFilesOffered() { recordFiles_->exec(); }

void MainWindow::statusChanged() { showPlay(); }

void MainWindow::redone() {
  playStatus_->clearMessage();
  if (game_.isSolved()) puzzleSolved();
}

QString MainWindow::zoomCaption(talvo::view::ZoomCaption caption) {
  return caption == talvo::view::ZoomCaption::Reduce ? tr("縮小") : tr("拡大");
}

// Only said: the goal test and the record-files window keep to the reset, the open and the
// exit, which offer them.
void MainWindow::puzzleSolved() {
  const int moves = game_.record().moveCount;
  // Finished by 解答: said so, never a new best (its count is kept with the helped games').
  if (assist_ && assist_->makingSolutionMove()) {
    const QString byTheSolution = tr("解答で完成（%n 手）", nullptr, moves);
    const bool stored =
        offerBestOfGame(game_, moves, bestresults::Help::Used) != bestresults::Offer::NotStored;
    playStatus_->say(stored ? byTheSolution : byTheSolution + tr(kBestNotStored));
    showSolvedBanner(byTheSolution);
    return;
  }
  // A game played with a hint or 解答 keeps a best of its own.
  const bestresults::Help help =
      assist_ && assist_->helped() ? bestresults::Help::Used : bestresults::Help::None;
  const bestresults::Offer offered = offerBestOfGame(game_, moves, help);
  const bool stored = offered != bestresults::Offer::NotStored;
  const int best = stored ? bestOfGame(game_, help).value_or(moves) : moves;
  const int shortest = shortestOfGame(game_);  // 0 when not known
  QString message = solvedMessage(moves, shortest, best, offered == bestresults::Offer::NewBest);
  if (help == bestresults::Help::Used) message += tr("（ヒントあり）");
  if (!stored) message += tr(kBestNotStored);
  playStatus_->say(message);
  QString banner = shortest > 0 ? tr("完成！ %n 手（最短 %1 手）", nullptr, moves).arg(shortest)
                                : tr("完成！ %n 手", nullptr, moves);
  if (offered == bestresults::Offer::NewBest)
    banner += tr("新記録");
  else if (stored)
    banner += tr("自己最高 %1 手").arg(best);
  if (help == bestresults::Help::Used) banner += tr("（ヒントあり）");
  showSolvedBanner(banner);
  if (!stored)
    prompts_.showNotice(tr("自己最高の記録を保存できませんでした。設定ファイル %1 に書き込めません。")
                            .arg(QString::fromStdString(bestresults::settingsFile())),
                        dialogParent(this));
}

void MainWindow::showSolvedBanner(const QString& text) {
  sayOnBoard(ui_.board, text);
  const PixelRect goal = game_.goalRect();
  const PixelRect picture = game_.pictureRect();
  banner_->showSolved(text, QRect(goal.Left, goal.Top, goal.Width(), goal.Height()),
                      QRect(picture.Left, picture.Top, picture.Width(), picture.Height()));
}

// The commands.

void MainWindow::zoomClicked() { game_.zoom(); }

void MainWindow::resetClicked() {
  withdrawOffer();
  playStatus_->clearMessage();
  game_.reset();
  assist_->gameStarted();
}

void MainWindow::startClicked() {
  playStatus_->clearMessage();
  game_.start();
  assist_->gameStarted();
}

// Any puzzle, from any state but a replay or 解答 playing. Unsaved moves of an unsolved game
// are not thrown away unasked; a solved board is offered for saving first, as a reset
// offers it.
bool MainWindow::mayDropTheGame(const QString& question) {
  return !game_.hasUnsavedMoves() || game_.isSolved() || prompts_.confirm(question, dialogParent(this));
}

void MainWindow::newClicked() {
  if (!newGameAllowed()) return;
  if (!mayDropTheGame(tr("このゲームをやめて新しいゲームを始めますか？"))) return;
  game_.offerRecordFiles();
  if (!newGameAllowed()) return;
  const std::optional<int> chosen = puzzleChoice_->choose(game_.controls().puzzleChoice);
  if (const std::optional<MyPuzzle>& mine = puzzleChoice_->chosenMyPuzzle()) {
    startOwnPuzzle(mine->puzzle);
    return;
  }
  if (!chosen) return;
  withdrawOffer();
  playStatus_->clearMessage();
  game_.newGame(*chosen);
  assist_->gameStarted();
}

// The same puzzle from its start, with 新規作成's question and its offer of a solved board.
void MainWindow::restartClicked() {
  if (!game_.canRestart() || !newGameAllowed()) return;
  if (!mayDropTheGame(tr("このゲームをやめて新しいゲームを始めますか？"))) return;
  game_.offerRecordFiles();
  if (!game_.canRestart()) return;
  withdrawOffer();
  playStatus_->clearMessage();
  game_.restart();
  assist_->gameStarted();
}

void MainWindow::generateClicked() {
  if (!newGameAllowed() || maker_->running()) return;
  QStringList bands;
  for (const Difficulty& d : difficulties()) bands << tr(d.caption);
  const std::optional<int> band = prompts_.chooseItem(
      tr("新しいパズルを作る"), tr("むずかしさ（最短の手数）:"), bands, dialogParent(this));
  if (!band || *band < 0 || *band >= static_cast<int>(difficulties().size())) return;
  if (!mayDropTheGame(tr("このゲームをやめて新しいゲームを始めますか？"))) return;
  const Difficulty& d = difficulties()[static_cast<std::size_t>(*band)];
  talvo::solver::GeneratorOptions options;
  options.minMoves = d.minMoves;
  options.maxMoves = d.maxMoves;
  options.threads = talvo::solver::usableCores();
  // Unlike every puzzle the player has already.
  for (const MyPuzzle& m : myPuzzles()) options.known.push_back(m.puzzle.pieces);
  const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
  if (maker_->generate(seed, std::move(options))) showMaking(tr("新しいパズルを探しています…"));
}

void MainWindow::todayClicked() {
  if (!newGameAllowed() || maker_->running()) return;
  if (!mayDropTheGame(tr("このゲームをやめて新しいゲームを始めますか？"))) return;
  const QDate today = QDate::currentDate();
  if (maker_->makePuzzleOfTheDay(today.year(), today.month(), today.day()))
    showMaking(tr("今日のパズルを探しています…"));
}

void MainWindow::playPuzzle(const PuzzleDescription& puzzle) {
  run([this, puzzle] {
    if (!newGameAllowed() || maker_->running()) return;
    if (!mayDropTheGame(tr("このゲームをやめて新しいゲームを始めますか？"))) return;
    game_.offerRecordFiles();
    if (!newGameAllowed()) return;
    startOwnPuzzle(puzzle);
  });
}

void MainWindow::startOwnPuzzle(const PuzzleDescription& puzzle) {
  if (!game_.playPuzzle(puzzle)) return;
  withdrawOffer();
  playStatus_->clearMessage();
  assist_->gameStarted();
  const std::string failure = keepMyPuzzle(puzzle);
  const QString name = QString::fromStdString(puzzle.name);
  if (!failure.empty())
    playStatus_->say(
        tr("パズル「%1」をマイパズルに残せませんでした（%2）").arg(name, QString::fromStdString(failure)));
  else if (puzzle.shortest)
    playStatus_->say(tr("パズル「%1」（最短 %n 手）を始めました", nullptr, *puzzle.shortest).arg(name));
  else
    playStatus_->say(tr("パズル「%1」を始めました").arg(name));
}

// Window-modal: the board takes nothing meanwhile, and the event loop goes on.
void MainWindow::showMaking(const QString& label) {
  makingProgress_ = new QProgressDialog(label, tr("やめる"), 0, 0, this);
  makingProgress_->setObjectName(QStringLiteral("MakingPuzzle"));
  makingProgress_->setWindowTitle(tr("パズルを探しています"));
  makingProgress_->setWindowModality(Qt::WindowModal);
  makingProgress_->setMinimumDuration(0);
  makingProgress_->setAutoClose(false);
  makingProgress_->setAutoReset(false);
  connect(makingProgress_, &QProgressDialog::canceled, maker_, &PuzzleMaker::cancel);
  makingProgress_->show();
  followStartButton();
}

void MainWindow::makingEnded() {
  if (makingProgress_) {
    makingProgress_->disconnect(maker_);
    makingProgress_->hide();
    makingProgress_->deleteLater();
    makingProgress_ = nullptr;
  }
  followStartButton();
}

void MainWindow::exitClicked() {
  game_.leave();
  close();
}

// However the window is closed (also by its close box); closing it ends the program.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!endedFromOutside_) {
    run([this] { game_.leave(); });
    keepGameNow();
    if (!keepFailure_.isEmpty())
      prompts_.showError(tr("このゲームの続きを残せませんでした（%1）").arg(keepFailure_),
                         dialogParent(this));
  }
  event->accept();
}

void MainWindow::keepGameNow() {
  ui_.keepTimer->stop();
  const QString failure = keeper_.keep(game_.resumeText());
  if (!failure.isEmpty() && keepFailure_.isEmpty() && !endedFromOutside_)
    playStatus_->say(tr("このゲームの続きを残せません（%1）").arg(failure));
  keepFailure_ = failure;
}

void MainWindow::endFromOutside() {
  endedFromOutside_ = true;
  keepGameNow();
}

// exit(), not quit(): quit() closes the windows, and the close would offer the record files
// and wait for an answer no one gives.
void MainWindow::endOnQuitSignals() {
  onQuitSignals(this, [this] {
    endFromOutside();
    QCoreApplication::exit(0);
  });
}

QStringList MainWindow::waitingGameNames() const {
  QStringList names;
  for (const WaitingGame& w : waiting_) {
    const QString when =
        QLocale().toString(QDateTime::fromMSecsSinceEpoch(w.modifiedMs), QLocale::ShortFormat);
    const KeptText kept = GameKeeper::read(w.file);
    const auto facts = kept.text ? talvo::game::Game::resumeFacts(*kept.text) : std::nullopt;
    const QString file = QFileInfo(QString::fromStdString(w.file)).fileName();
    const QString puzzle = facts && !facts->name.empty() ? QString::fromStdString(facts->name)
                                                         : QString::number(facts ? facts->puzzle : 0);
    names << (facts ? tr("パズル %1、%2 手（%3）").arg(puzzle, QString::number(facts->moveCount), when)
                    : tr("戻せないゲーム %1（%2）").arg(file, when));
  }
  return names;
}

// A game another run kept, as it was left: the newest, or the one chosen when there are
// several. Unsaved moves of this game are not dropped unasked; it stays kept in its own file.
void MainWindow::resumeClicked() {
  if (!newGameAllowed()) return;
  lookForWaitingGames();
  if (waiting_.empty()) return;
  std::size_t chosen = 0;
  if (waiting_.size() > 1) {
    const std::optional<int> pick = prompts_.chooseItem(tr("前回の続きから"), tr("続けるゲーム:"),
                                                        waitingGameNames(), dialogParent(this));
    if (!pick || *pick < 0 || static_cast<std::size_t>(*pick) >= waiting_.size()) return;
    chosen = static_cast<std::size_t>(*pick);
  }
  resumeFrom(waiting_[chosen].file);
  lookForWaitingGames();
}

void MainWindow::resumeFrom(const std::string& file) {
  const KeptText kept = GameKeeper::read(file);
  if (!kept.text) {
    playStatus_->say(tr("前回のゲームを読めませんでした（%1）").arg(kept.problem));
    return;
  }
  if (!mayDropTheGame(tr("このゲームをやめて前回の続きを始めますか？"))) return;
  // This game goes on being kept where it is; the one brought back is kept in its own place.
  keepGameNow();
  if (!keeper_.takeOver(file)) {
    playStatus_->say(tr("そのゲームはほかのウィンドウで続けられています"));
    return;
  }
  withdrawOffer();
  playStatus_->clearMessage();
  const bool resumed = game_.resume(*kept.text);
  assist_->gameStarted();
  if (resumed) return;
  playStatus_->say(tr("前回のゲームを戻せませんでした"));
  // Not offered again, and not lost.
  const std::string aside = keeper_.setAside(file);
  if (!aside.empty())
    prompts_.showNotice(tr("前回のゲームを戻せませんでした。そのファイルを %1 に移しました。")
                            .arg(QString::fromStdString(aside)),
                        dialogParent(this));
}

void MainWindow::aboutClicked() { about_->exec(); }

void MainWindow::howToPlayClicked() {
  if (!helpWindow_) {
    helpWindow_ = new HelpWindow(this);
    // Beside the main window, not over the board, when the screen has room there.
    const QRect main = frameGeometry();
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = helpWindow_->frameGeometry().size();
    if (room.contains(QRect(QPoint(main.right() + 1, main.top()), size)))
      helpWindow_->move(main.right() + 1, main.top());
  }
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void MainWindow::showReviewWindow() {
  if (!review_) {
    review_ = new ReviewWindow(this);
    connect(review_, &ReviewWindow::detourChosen, this,
            [this](int index) { run([this, index] { reviewDetourChosen(index); }); });
    // Beside the main window, not over the board, when the screen has room there.
    const QRect main = frameGeometry();
    const QScreen* screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = review_->frameGeometry().size();
    if (room.contains(QRect(QPoint(main.right() + 1, main.top()), size)))
      review_->move(main.right() + 1, main.top());
  }
  review_->show();
  review_->raise();
}

void MainWindow::reviewClicked() {
  if (!game_.takesMoves() || game_.record().moveCount == 0) return;
  std::vector<GamePosition> line = game_.positionsBeforeMoves();
  line.push_back(game_.position());
  reviewLine_ = line;
  const int puzzle = game_.puzzle();
  // A puzzle not built in is solved on its own pieces.
  std::optional<StartPieces> pieces;
  if (game_.playsOwnPuzzle()) pieces = game_.ownPuzzle()->pieces;
  showReviewWindow();
  review_->review([line = std::move(line), puzzle, pieces] {
    ReviewWindow::Job job;
    job.line = line;
    job.engine = pieces ? std::make_unique<talvo::solver::HintEngine>(*pieces)
                        : std::make_unique<talvo::solver::HintEngine>(puzzle);
    return job;
  });
}

// A saved game: opened as 開く opens it (its questions and its offer of a solved board
// first), then reviewed; its replay goes to the detours.
void MainWindow::reviewFileClicked() {
  if (!mayDropTheGame(tr("このゲームをやめて記録を開きますか？"))) return;
  playStatus_->clearMessage();
  game_.offerRecordFiles();
  const std::optional<std::string> chosen = chooseFile(openDialog_);
  if (!chosen) return;
  openRecordFile(*chosen);
  if (game_.mode() != talvo::game::Mode::Loaded) return;
  reviewLine_.clear();
  showReviewWindow();
  review_->review([file = *chosen] {
    ReviewWindow::Job job;
    const talvo::solver::RecordedGame game = talvo::solver::playRecordFile(file);
    if (!game.board || game.readError || game.puzzleError || !game.error.empty()) {
      job.problem = game.error.empty() ? "the record cannot be played" : game.error;
      return job;
    }
    job.line = talvo::solver::positionsAlong(*game.board, game.moves);
    job.engine = game.puzzleFile ? std::make_unique<talvo::solver::HintEngine>(game.board->startPieces())
                                 : std::make_unique<talvo::solver::HintEngine>(game.puzzle);
    return job;
  });
}

void MainWindow::reviewDetourChosen(int index) {
  if (!review_ || !review_->result()) return;
  const std::vector<talvo::solver::ReviewDetour>& detours = review_->result()->detours;
  if (index < 0 || index >= static_cast<int>(detours.size())) return;
  const talvo::solver::ReviewDetour& d = detours[static_cast<std::size_t>(index)];
  const int before = d.first - 1;
  if (!reviewLine_.empty() && game_.takesMoves() && !game_.isSolved()) {
    // The game goes on: redo brings the moves back.
    while (game_.record().moveCount > before && game_.undo()) {
    }
    while (game_.record().moveCount < before && game_.redo()) {
    }
    assist_->moveMade();
    if (static_cast<std::size_t>(before) >= reviewLine_.size() || game_.position() != reviewLine_[before])
      return;
  } else {
    if (!game_.replaySteerable()) {
      if (!newGameAllowed()) return;
      // A solved board is offered for saving before its replay takes the board, as 開く offers it.
      if (game_.mode() == talvo::game::Mode::Playing) game_.offerRecordFiles();
      playStatus_->clearMessage();
      game_.startReplay();
      assist_->gameStarted();
    }
    game_.replayTo(before);
  }
  if (!d.shortest) return;
  reviewMark_ = game_.position();
  pickMark_->showHint(d.shortest->before.type, d.shortest->kind);
}

// The designer's puzzle, once proven solvable, is played as any puzzle not built in.
void MainWindow::designClicked() {
  if (!designerWindow_) {
    designerWindow_ = new DesignerWindow(prompts_, this);
    connect(designerWindow_, &DesignerWindow::playRequested, this,
            [this](const PuzzleDescription& puzzle) { run([this, puzzle] { playPuzzle(puzzle); }); });
  }
  designerWindow_->show();
  designerWindow_->raise();
  designerWindow_->activateWindow();
}

void MainWindow::intervalClicked() { replayInterval_->exec(); }

void MainWindow::undoClicked() {
  const GamePosition before = game_.position();
  assist_->undo();
  sayTakenBack(before, tr("元に戻しました：%1"));
}

void MainWindow::redoClicked() {
  const GamePosition before = game_.position();
  assist_->redo();
  sayTakenBack(before, tr("やり直しました：%1"));
}

// The piece an undo or a redo moved, where it now stands.
void MainWindow::sayTakenBack(const GamePosition& before, const QString& words) {
  const GamePosition after = game_.position();
  for (std::size_t i = 0; i < after.pieces.size(); ++i)
    if (after.pieces[i] != before.pieces[i]) {
      sayOnBoard(ui_.board, words.arg(pieceWords(after.pieces[i])));
      return;
    }
}

// A screen reader's action on a piece: the piece picked as N picks it, then the key's move.
void MainWindow::pieceAction(int index, PieceAction action) {
  const std::vector<int> shown = piecesShown();
  if (index < 0 || index >= static_cast<int>(shown.size()) || !game_.takesMoves()) return;
  const int type = shown[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i <= shown.size() && game_.pickedType() != type; ++i) game_.cyclePick(1);
  if (game_.pickedType() != type) return;
  int key = 0;
  switch (action) {
    case PieceAction::Pick:
      return;
    case PieceAction::StepUp:
      key = Qt::Key_Up;
      break;
    case PieceAction::StepDown:
      key = Qt::Key_Down;
      break;
    case PieceAction::StepLeft:
      key = Qt::Key_Left;
      break;
    case PieceAction::StepRight:
      key = Qt::Key_Right;
      break;
    case PieceAction::Turn:
      key = Qt::Key_Space;
      break;
  }
  assist_->keyPressed(key);
}

void MainWindow::hintClicked() { assist_->hint(); }
void MainWindow::solutionClicked() { assist_->showSolution(); }
void MainWindow::undoToSolvableClicked() { assist_->undoToSolvable(); }
void MainWindow::animateClicked() {
  moveAnimation_->choose(!moveAnimation_->enabled());
  ui_.animateItem->setChecked(moveAnimation_->enabled());
}

void MainWindow::lockWarningClicked() {
  assist_->setLockWarning(!assist_->lockWarning());
  ui_.lockWarningItem->setChecked(assist_->lockWarning());
}

std::optional<std::string> MainWindow::chooseFile(FileDialogSettings settings) {
  settings.startFolder = startFolder(settings.save);
  const std::optional<QString> chosen = prompts_.chooseFile(settings, dialogParent(this));
  if (!chosen) return std::nullopt;
  const QString file = withDefaultExt(*chosen, settings.defaultExt);
  rememberFolderOf(file);
  return file.toStdString();  // the records' file name
}

// Record files and the replay: the file format lives in records/.
void MainWindow::saveAsClicked() { saveRecord(true); }

// 上書き保存 writes without asking only to the file this run saved the game to; an opened
// file is never overwritten unasked.
void MainWindow::saveClicked() { saveRecord(game_.savedTo().empty()); }

// Saves the record line, to the file the save dialog chooses when `ask`, else to the record
// file the game was last saved to.
void MainWindow::saveRecord(bool ask) {
  // The record has room for the first moves only; say so rather than save a game that
  // silently replays to an unsolved board.
  const int moveCount = game_.record().moveCount;
  if (moveCount > talvo::model::MAX_RECORDED_MOVES)
    prompts_.showNotice(recordFullNotice(moveCount), dialogParent(this));
  std::string fileName = game_.savedTo();
  if (ask) {
    const std::optional<std::string> chosen = chooseFile(saveDialog_);
    if (!chosen) return;
    fileName = *chosen;
  }
  game_.saveRecord(fileName);
  playStatus_->say(tr("保存しました: %1").arg(QFileInfo(QString::fromStdString(fileName)).fileName()));
}

QString MainWindow::printHeading() const {
  return tr("タルボパズル　パズル %1　手数 %2").arg(game_.puzzle()).arg(game_.record().moveCount);
}

// Only while the board shows the pieces where the game has them: not the empty box, nor
// the game before an opened record.
std::vector<int> MainWindow::piecesShown() const {
  if (game_.mode() == talvo::game::Mode::Reset || game_.mode() == talvo::game::Mode::Loaded) return {};
  return game_.piecesInPlay();
}

std::vector<AccessiblePiece> MainWindow::accessiblePieces() const {
  std::vector<AccessiblePiece> pieces;
  const int picked = game_.pickedType();
  for (const int type : piecesShown()) {
    const PieceOutline outline = game_.outline(type);
    QRect box;
    for (const PixelRect& c : outline.cells) box |= QRect(c.Left, c.Top, c.Width(), c.Height());
    pieces.push_back({pieceText(type), box, type == picked});
  }
  return pieces;
}

QString MainWindow::pieceText(int type) const { return pieceWords(game_.pieceAt(type)); }

QString MainWindow::boardDescription() const {
  // The puzzle the board shows and its pick.
  QString text = game_.shownPuzzle() == NOT_BUILT_IN && game_.ownPuzzle()
                     ? tr("パズル %1。").arg(QString::fromStdString(game_.ownPuzzle()->name))
                     : tr("パズル %1。").arg(game_.shownPuzzle());
  const int picked = game_.pickedType();
  // Short: the pieces are the board's children, each named.
  text += picked == 0 ? tr("選択 なし。") : tr("選択 %1。").arg(pieceText(picked));
  return text;
}

// The board as it shows now, at its scale: the part of the picture the background covers.
void MainWindow::printClicked() {
  printer_.print(prompts_, ui_.board->picture(), game_.pictureRect(), printHeading(), this);
}

void MainWindow::pageSetupClicked() { printer_.pageSetup(this); }

// Unsaved moves are not dropped unasked; the game stays kept for 前回の続きから either way.
void MainWindow::openClicked() {
  if (!mayDropTheGame(tr("このゲームをやめて記録を開きますか？"))) return;
  playStatus_->clearMessage();
  game_.offerRecordFiles();
  const std::optional<std::string> chosen = chooseFile(openDialog_);
  if (!chosen) return;
  openRecordFile(*chosen);
}

void MainWindow::openNamedFile(const std::string& fileName) {
  run([this, &fileName] {
    playStatus_->clearMessage();
    game_.offerRecordFiles();
    openRecordFile(fileName);
  });
}

void MainWindow::openRecordFile(const std::string& fileName) {
  // A refused file leaves the game, and with it its undo history and the file it is saved to.
  keepGameNow();
  if (!game_.openRecord(fileName)) return;
  // The game before stays in its file, for 前回の続きから; the next game is kept anew.
  withdrawOffer();
  keeper_.letGo();
  lookForWaitingGames();
  if (game_.playsOwnPuzzle()) knowStart(game_.ownPuzzle()->pieces);
  assist_->gameStarted();
  if (const auto& own = game_.ownPuzzle(); own && game_.playsOwnPuzzle()) {
    const QString name = QString::fromStdString(own->name);
    playStatus_->say(game_.mode() == talvo::game::Mode::Loaded
                         ? tr("記録: %1（%n 手）再生できます", nullptr, game_.recordedMoves()).arg(name)
                         : tr("パズル「%1」を始めました").arg(name));
    return;
  }
  // Until the next start: the record's puzzle, which the board shows once it replays.
  playStatus_->say(
      tr("記録: パズル %1（%n 手）再生できます", nullptr, game_.recordedMoves()).arg(game_.puzzle()));
}

void MainWindow::replayClicked() {
  playStatus_->clearMessage();
  game_.startReplay();
  assist_->gameStarted();
}

void MainWindow::replayTimerTicked() { game_.tick(); }
// 中止 stops 解答 as Escape does, else the replay.
void MainWindow::stopClicked() {
  if (assist_->playingSolution()) {
    assist_->stopSolution();
    return;
  }
  game_.stopReplay();
}

// The replay's steering: the room below 時, left of the board, is free at every size.
void MainWindow::makeReplaySteering() {
  Widgets& u = ui_;
  u.steering = new QWidget(client_);
  u.steering->setObjectName(QStringLiteral("ReplaySteering"));
  u.steering->setGeometry(0, 390, 100, 54);
  const auto button = [this, &u](const char* name, QStyle::StandardPixmap icon, const QString& caption,
                                 const QKeySequence& key, int left) {
    auto* b = new QToolButton(u.steering);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setGeometry(left, 0, 20, 24);
    b->setText(caption);
    b->setShortcut(key);  // after the text, whose mnemonic would take its place
    b->setToolTip(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    return b;
  };
  // clang-format off
  u.toStartButton     = button("ReplayToStart", QStyle::SP_MediaSkipBackward, tr("最初へ"),   QKeySequence(Qt::Key_Home),   0);
  u.stepBackButton    = button("ReplayBack",    QStyle::SP_MediaSeekBackward, tr("1 手戻る"), QKeySequence(Qt::Key_Left),  20);
  u.pauseButton       = button("ReplayPause",   QStyle::SP_MediaPause,        tr("一時停止"), QKeySequence(Qt::Key_Space), 40);
  u.stepForwardButton = button("ReplayForward", QStyle::SP_MediaSeekForward,  tr("1 手進む"), QKeySequence(Qt::Key_Right), 60);
  u.toEndButton       = button("ReplayToEnd",   QStyle::SP_MediaSkipForward,  tr("最後へ"),   QKeySequence(Qt::Key_End),   80);
  // clang-format on
  u.speedBox = new QDoubleSpinBox(u.steering);
  u.speedBox->setObjectName(QStringLiteral("ReplaySpeed"));
  u.speedBox->setRange(game_.kFastestReplayMs / 1000.0, game_.kSlowestReplayMs / 1000.0);
  u.speedBox->setSingleStep(0.1);
  u.speedBox->setDecimals(1);
  u.speedBox->setSuffix(tr(" 秒/手"));
  u.speedBox->setAccessibleName(tr("再生の速さ"));
  u.speedBox->setToolTip(tr("再生の速さ（1 手の秒数）"));
  u.speedBox->setGeometry(0, 28, 100, 24);
  u.steering->hide();

  const auto on = [this](QToolButton* b, void (MainWindow::*command)()) {
    connect(b, &QToolButton::clicked, this, [this, command] { run(command); });
  };
  on(u.toStartButton, &MainWindow::toStartClicked);
  on(u.stepBackButton, &MainWindow::stepBackClicked);
  on(u.pauseButton, &MainWindow::pauseClicked);
  on(u.stepForwardButton, &MainWindow::stepForwardClicked);
  on(u.toEndButton, &MainWindow::toEndClicked);
  connect(u.speedBox, &QDoubleSpinBox::valueChanged, this,
          [this](double seconds) { run([this, seconds] { speedChosen(seconds); }); });
}

// As the game is: shown while its replay can be steered; the end of a replay under way said.
void MainWindow::showReplaySteering() {
  const Widgets& u = ui_;
  if (!u.steering) return;
  const talvo::game::Game& g = game_;
  const bool underWay = g.controls().replayTimerOn;
  if (replayWasUnderWay_ && !underWay && g.replayAtEnd()) playStatus_->say(tr("再生が終わりました"));
  replayWasUnderWay_ = underWay;
  u.steering->setVisible(g.replaySteerable());
  u.toStartButton->setEnabled(g.replaySteerable() && g.replayShown() > 0);
  u.stepBackButton->setEnabled(g.replaySteerable() && g.replayShown() > 0);
  u.pauseButton->setEnabled(underWay);
  u.stepForwardButton->setEnabled(underWay);
  u.toEndButton->setEnabled(underWay);
  const bool paused = g.replayPaused();
  const QString pauseCaption = paused ? tr("再開") : tr("一時停止");
  if (u.pauseButton->text() != pauseCaption) {
    const QKeySequence key = u.pauseButton->shortcut();
    u.pauseButton->setText(pauseCaption);
    u.pauseButton->setShortcut(key);  // the text's mnemonic would take its place
    u.pauseButton->setIcon(style()->standardIcon(paused ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
    u.pauseButton->setToolTip(
        QStringLiteral("%1 (%2)").arg(pauseCaption, key.toString(QKeySequence::NativeText)));
  }
  const double seconds = g.controls().replayIntervalMs / 1000.0;
  if (u.speedBox->value() != seconds) {
    const QSignalBlocker quiet(u.speedBox);
    u.speedBox->setValue(seconds);
  }
}

void MainWindow::pauseClicked() {
  if (game_.replayPaused())
    game_.resumeReplay();
  else
    game_.pauseReplay();
}

void MainWindow::stepForwardClicked() {
  playStatus_->clearMessage();
  game_.stepReplayForward();
}

void MainWindow::stepBackClicked() {
  playStatus_->clearMessage();
  game_.stepReplayBack();
}

void MainWindow::toStartClicked() {
  playStatus_->clearMessage();
  game_.replayToStart();
}

void MainWindow::toEndClicked() {
  playStatus_->clearMessage();
  game_.replayToEnd();
}

void MainWindow::speedChosen(double seconds) {
  game_.setReplaySpeed(static_cast<int>(std::lround(seconds * 1000)));
}

}  // namespace talvo::ui
