#include "AppFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <iterator>

#include "app/BoardPrinter.h"
#include "platform/Dialogs.h"

using namespace talvo::model;

AppFixture* AppFixture::current_ = nullptr;

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

int argc = 1;
char programName[] = "talvo_app_tests";
char* argv[] = {programName, nullptr};

// The toolkit's application lives for the whole test process; each test gets its own
// TApplication on top of it, so that every test starts the program afresh.
// What the dialogs remember goes to a folder of this test run, never to the user's settings.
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

Qt::MouseButton toQt(TMouseButton b) {
  switch (b) {
    case mbLeft: return Qt::LeftButton;
    case mbRight: return Qt::RightButton;
    case mbMiddle: break;
  }
  return Qt::MiddleButton;
}

void sendMouse(QEvent::Type type, TMouseButton button, int x, int y) {
  QWidget* target = windows.main->widgets().boardImage->Widget();
  const QPointF local(x, y);
  const QPointF global = target->mapToGlobal(local);
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(toQt(button));
  QMouseEvent event(type, local, local, global, toQt(button), held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

// One queued action that re-arms itself, so that exactly one is ever waiting and no
// window shown modally waits for a person.
void AppFixture::modalTrampoline(TForm& form) {
  TForm::QueueModalAction(&AppFixture::modalTrampoline);
  runModalHandler(form);
}

void AppFixture::runModalHandler(TForm& form) {
  if (!current_) {
    form.Close();
    return;
  }
  current_->modalLog_.push_back(form.Name());
  if (current_->modalHandler_)
    current_->modalHandler_(form);
  else
    form.Close();
}

void AppFixture::SetUp() {
  ensureToolkit();
  QStandardPaths::setTestModeEnabled(true);
  settings_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(settings_->isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_->path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  startProgram();
}

void AppFixture::TearDown() {
  endProgram();
  settings_.reset();
}

void AppFixture::restartProgram() {
  endProgram();
  startProgram();
}

std::string AppFixture::settingsFolder() const { return settings_->path().toStdString(); }

void AppFixture::startProgram() {
  TForm::ClearModalActions();
  TFileDialog::ClearQueues();
  BoardPrinter::ClearQueues();
  TForm::QueueModalAction(&AppFixture::modalTrampoline);
  current_ = this;

  // As the program starts.
  puzzleState = PuzzleState(0);
  application_ = std::make_unique<TApplication>(argc, argv);
  application_->SetAutoDismissMessages(true);
  application_->Initialize();
  application_->SetTitle("TALVO PUZZLE");
  application_->CreateForm(windows.main, puzzleState);
  application_->CreateForm(windows.puzzleChoice, windows.main->game());
  application_->CreateForm(windows.recordFiles, *windows.main);
  application_->CreateForm(windows.replayInterval, windows.main->game());
  application_->CreateForm(windows.about);
  windows.main->Show();
  processEvents();
}

void AppFixture::endProgram() {
  application_.reset();  // deletes the five windows
  windows.main = nullptr;
  windows.puzzleChoice = nullptr;
  windows.recordFiles = nullptr;
  windows.replayInterval = nullptr;
  windows.about = nullptr;
  TForm::ClearModalActions();
  TFileDialog::ClearQueues();
  BoardPrinter::ClearQueues();
  current_ = nullptr;
}

void AppFixture::press(TMouseButton button, int x, int y) {
  sendMouse(QEvent::MouseButtonPress, button, x, y);
}

void AppFixture::release(TMouseButton button, int x, int y) {
  sendMouse(QEvent::MouseButtonRelease, button, x, y);
}

void AppFixture::leftClick(int x, int y) {
  press(mbLeft, x, y);
  release(mbLeft, x, y);
}

void AppFixture::rightClick(int x, int y) {
  press(mbRight, x, y);
  release(mbRight, x, y);
}

// As the toolkit delivers it: the second press comes as the double-click event.
void AppFixture::leftDoubleClick(int x, int y) {
  press(mbLeft, x, y);
  release(mbLeft, x, y);
  sendMouse(QEvent::MouseButtonDblClick, mbLeft, x, y);
  release(mbLeft, x, y);
}

int AppFixture::cellCentreX(int col) { return puzzleState.cellX[0][col] + puzzleState.cellSize / 2; }
int AppFixture::cellCentreY(int row) { return puzzleState.cellY[row][0] + puzzleState.cellSize / 2; }

void AppFixture::pickAndStep(int pickRow, int pickCol, int row, int col) {
  leftClick(cellCentreX(pickCol), cellCentreY(pickRow));
  rightClick(cellCentreX(col), cellCentreY(row));
}

void AppFixture::turnAt(int row, int col) { leftDoubleClick(cellCentreX(col), cellCentreY(row)); }

void AppFixture::startPuzzle(int puzzle) {
  if (!mainWindow().widgets().newItem->Enabled()) mainWindow().widgets().resetButton->Click();
  setModalHandler([=, this](TForm& form) {
    if (&form == static_cast<TForm*>(&puzzleChoice())) {
      puzzleChoice().puzzleChoice->ClickItem(puzzle - 1);
      puzzleChoice().okButton->Click();
    }
    form.Close();
  });
  mainWindow().widgets().newItem->Click();
  setModalHandler(nullptr);
  ASSERT_EQ(state().puzzleNo, puzzle);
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
  PuzzleState& s = puzzleState;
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

int AppFixture::modalCount(const std::string& formName) const {
  int n = 0;
  for (const std::string& name : modalLog_) n += name == formName;
  return n;
}

void AppFixture::setModalHandler(std::function<void(TForm&)> handler) {
  modalHandler_ = std::move(handler);
}

const std::vector<std::string>& AppFixture::messages() const {
  return application_->ShownMessages();
}

TColor AppFixture::surfacePixel(int x, int y) { return windows.main->widgets().boardImage->Picture()->Bitmap.Pixel(x, y); }

void AppFixture::processEvents() { QApplication::processEvents(); }
