#include "AppFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "PuzzleCatalogue.h"

AppFixture* AppFixture::current_ = nullptr;

namespace {

// The one application object of the test process.
TApplication& theApplication() {
  static int argc = 1;
  static char name[] = "talvo_app_tests";
  static char* argv[] = {name, nullptr};
  static TApplication* app = [] {
    auto* a = new TApplication(argc, argv);
    a->Initialize();
    a->SetTitle("TALVO PUZZLE");
    a->SetAutoDismissMessages(true);
    return a;
  }();
  return *app;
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
  QWidget* target = Form1->Image1->Widget();
  const QPointF local(x, y);
  const QPointF global = target->mapToGlobal(local);
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(toQt(button));
  QMouseEvent event(type, local, local, global, toQt(button), held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

// The modal handler is reached through one action that re-arms itself, so that exactly
// one is ever queued and no window shown modally waits for a person.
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
  if (current_->modalHandler_) current_->modalHandler_(form);
  else form.Close();
}

void AppFixture::SetUp() {
  TApplication& app = theApplication();
  static bool armed = false;
  if (!armed) {
    TForm::QueueModalAction(&AppFixture::modalTrampoline);
    armed = true;
  }
  app.ClearShownMessages();
  current_ = this;
  puzzleState = PuzzleState(0);
  Form1 = new TForm1();
  Form1->OnCreate(Form1);
  Form2 = new TForm2();
  Form2->OnCreate(Form2);
  Form3 = new TForm3();
  Form3->OnCreate(Form3);
  Form4 = new TForm4();
  Form4->OnCreate(Form4);
  AboutBox = new TAboutBox();
  Form1->Show();
  processEvents();
}

void AppFixture::TearDown() {
  delete AboutBox;
  delete Form4;
  delete Form3;
  delete Form2;
  delete Form1;
  AboutBox = nullptr;
  Form4 = nullptr;
  Form3 = nullptr;
  Form2 = nullptr;
  Form1 = nullptr;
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

void AppFixture::leftDoubleClick(int x, int y) {
  press(mbLeft, x, y);
  release(mbLeft, x, y);
  press(mbLeft, x, y);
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

void AppFixture::fillGoalArea() {
  PuzzleState& s = puzzleState;
  for (int r = 0; r < 8; ++r)
    for (int c = 5; c < 9; ++c) s.board[r][c] = 0;
  // Every piece in the left compartment moves five columns right, to the same place in
  // the goal area; board, positions and the pieces in play stay in agreement.
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 4; ++c) {
      ASSERT_TRUE(s.board[r][c] >= 1 && s.board[r][c] <= 36) << "cell " << r << "," << c;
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
  return theApplication().ShownMessages();
}

TColor AppFixture::surfacePixel(int x, int y) { return Form1->Image1->Picture()->Bitmap.Pixel(x, y); }

void AppFixture::processEvents() { QApplication::processEvents(); }
