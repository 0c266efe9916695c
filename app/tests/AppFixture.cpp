#include "AppFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <iterator>

#include "app/KeptGame.h"
#include "app/MoveAnimation.h"
#include "app/ProgramSetup.h"

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

int argc = 1;
char programName[] = "talvo_app_tests";
char* argv[] = {programName, nullptr};

// The toolkit's application lives for the whole test process; each test starts the program
// afresh on it. What the dialogs remember goes to a folder of this test run, never to the
// user's settings.
void ensureToolkit() {
  static QTemporaryDir settings;
  static const bool redirected = [] {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return true;
  }();
  static QApplication* toolkit = new QApplication(argc, argv);
  (void)redirected;
  (void)toolkit;
}

}  // namespace

// Every window of the program shown modally, once it is up: Qt's file dialogs and message
// boxes are the prompts' own.
class AppFixture::ModalWatch : public QObject {
  Q_OBJECT

 public:
  explicit ModalWatch(AppFixture& fixture) : fixture_(fixture) { qApp->installEventFilter(this); }
  ~ModalWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->windowModality() == Qt::NonModal) return false;
    if (qobject_cast<QFileDialog*>(dialog) || qobject_cast<QMessageBox*>(dialog)) return false;
    QPointer<QDialog> shownDialog(dialog);
    QTimer::singleShot(0, this, [this, shownDialog] {
      if (shownDialog && shownDialog->isVisible()) fixture_.modalShown(*shownDialog);
    });
    return false;
  }

 private:
  AppFixture& fixture_;
};

AppFixture::AppFixture() = default;
AppFixture::~AppFixture() = default;

void AppFixture::modalShown(QDialog& dialog) {
  modalLog_.push_back(dialog.objectName().toStdString());
  // A copy: a handler may set the next one.
  if (const std::function<void(QDialog&)> handler = modalHandler_)
    handler(dialog);
  else
    dialog.close();
}

void AppFixture::SetUp() {
  ensureToolkit();
  QStandardPaths::setTestModeEnabled(true);
  settings_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(settings_->isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_->path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  setKeptGameFolder(settings_->path().toStdString() + "/data");
  startProgram();
}

void AppFixture::TearDown() {
  endProgram();
  setKeptGameFolder({});
  settings_.reset();
}

void AppFixture::restartProgram(UiLanguage language) {
  endProgram();
  language_ = language;
  startProgram();
}

std::string AppFixture::settingsFolder() const { return settings_->path().toStdString(); }

void AppFixture::startProgram() {
  prompts_.clear();
  watch_ = std::make_unique<ModalWatch>(*this);
  // As the program starts.
  prepareApplication(language_);
  main_ = std::make_unique<MainWindow>(prompts_);
  main_->startUp();
  // The window tests see the board as drawn; the slide's own tests switch it on.
  main_->moveAnimation().setEnabled(false);
  main_->show();
  processEvents();
}

void AppFixture::endProgram() {
  main_.reset();  // deletes the small windows with it
  watch_.reset();
  prompts_.clear();
}

namespace {

void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, int x, int y) {
  const QPointF local(x, y);
  const QPointF global = target->mapToGlobal(local);
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
  QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

void AppFixture::press(Qt::MouseButton button, int x, int y) {
  sendMouse(main_->widgets().board, QEvent::MouseButtonPress, button, x, y);
}

void AppFixture::release(Qt::MouseButton button, int x, int y) {
  sendMouse(main_->widgets().board, QEvent::MouseButtonRelease, button, x, y);
}

void AppFixture::moveHeld(Qt::MouseButtons held, int x, int y) {
  QWidget* board = main_->widgets().board;
  const QPointF local(x, y);
  QMouseEvent event(QEvent::MouseMove, local, local, board->mapToGlobal(local), Qt::NoButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(board, &event);
}

void AppFixture::leftClick(int x, int y) {
  press(Qt::LeftButton, x, y);
  release(Qt::LeftButton, x, y);
}

void AppFixture::rightClick(int x, int y) {
  press(Qt::RightButton, x, y);
  release(Qt::RightButton, x, y);
}

// As the toolkit delivers it: the second press comes as the double-click event.
void AppFixture::leftDoubleClick(int x, int y) {
  press(Qt::LeftButton, x, y);
  release(Qt::LeftButton, x, y);
  sendMouse(main_->widgets().board, QEvent::MouseButtonDblClick, Qt::LeftButton, x, y);
  release(Qt::LeftButton, x, y);
}

int AppFixture::cellCentreX(int col) { return state().cellX[0][col] + state().cellSize / 2; }
int AppFixture::cellCentreY(int row) { return state().cellY[row][0] + state().cellSize / 2; }

void AppFixture::pickAndStep(int pickRow, int pickCol, int row, int col) {
  leftClick(cellCentreX(pickCol), cellCentreY(pickRow));
  rightClick(cellCentreX(col), cellCentreY(row));
}

void AppFixture::turnAt(int row, int col) { leftDoubleClick(cellCentreX(col), cellCentreY(row)); }

void AppFixture::startPuzzle(int puzzle) {
  if (!main_->widgets().newItem->isEnabled()) click(main_->widgets().resetButton);
  setModalHandler([=, this](QDialog& dialog) {
    if (&dialog == &puzzleChoice()) {
      click(puzzleChoice().puzzleChoice->item(puzzle - 1));
      click(puzzleChoice().okButton);
    }
    dialog.close();
  });
  click(main_->widgets().newItem);
  setModalHandler(nullptr);
  ASSERT_EQ(state().puzzleNo, puzzle);
}

void AppFixture::tickReplay() {
  main_->replayTimerTicked();
  main_->showPlay();
}

void AppFixture::playBackAndForth(int n) {
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0)
      pickAndStep(3, 0, 3, 8);
    else
      pickAndStep(3, 1, 3, 0);
  }
}

void AppFixture::fillGoalArea() {
  PuzzleState& s = state();
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c)
      ASSERT_TRUE(s.board[r][c] >= 1 && s.board[r][c] <= 36) << "cell " << r << "," << c;
  // Every piece moves five columns right, to the same place in the goal area, so that
  // board, positions and the pieces in play stay in agreement.
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 4; ++c) {
      s.board[r][c + 5] = s.board[r][c];
      s.board[r][c] = 0;
    }
  }
  for (int t : s.activePieces) s.positions[t][1] += 5;
}

int AppFixture::modalCount(const std::string& windowName) const {
  int n = 0;
  for (const std::string& name : modalLog_) n += name == windowName;
  return n;
}

void AppFixture::setModalHandler(std::function<void(QDialog&)> handler) {
  modalHandler_ = std::move(handler);
}

Rgb AppFixture::surfacePixel(int x, int y) { return main_->widgets().board->picture().Pixel(x, y); }

// Qt ends the program when its last primary window closes (it says so only inside exec):
// the main window closed, and no window without a parent left on the screen.
bool AppFixture::programEnded() {
  if (!QGuiApplication::quitOnLastWindowClosed() || main_->isVisible()) return false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->parentWidget()) return false;
  return true;
}

void AppFixture::processEvents() { QApplication::processEvents(); }

bool waitUntil(const std::function<bool()>& done, int seconds) {
  return QTest::qWaitFor(done, seconds * 1000);
}

std::string AppFixture::saveGameAs(const std::string& path) {
  prompts().queueAnswer(path);
  click(mainWindow().widgets().saveAsItem);
  EXPECT_EQ(prompts().pendingAnswers(), 0);
  return readFileBytes(path);
}

#include "AppFixture.moc"
