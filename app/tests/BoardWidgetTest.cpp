// The board's pointer as the game relies on it, and the pictures shown by a PictureView:
// unscaled, or stretched pixel for pixel; a change of the canvas repaints what it changed.
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ErrorGuard.h"
#include "records/RecordText.h"

namespace {

using Events = std::vector<std::string>;

// Drives a BoardWidget of the test's own, apart from the main window that the base fixture
// provides, with synthetic mouse events. Each signal the board emits is appended to one list of
// strings, so a test compares order, button and coordinates in a single check. The painting tests
// grab a widget into an image and read single pixels. The base SetUp must run first, and the host
// goes before the base TearDown.
class BoardWidgetTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(600, 450);
    // The host is the board's parent and deletes it, so the raw pointer dangles once TearDown has
    // reset the host.
    board = new BoardWidget(441, 401, host.get());
    board->move(100, 0);
    log(board);
    host->show();
  }
  void TearDown() override {
    host.reset();
    AppFixture::TearDown();
  }
  void log(BoardWidget* b) {
    const auto button = [](PointerButton p) {
      return p == PointerButton::Left ? "L" : p == PointerButton::Right ? "R" : "M";
    };
    QObject::connect(b, &BoardWidget::pressed, [this, button](PointerButton p, int x, int y) {
      events.push_back(std::string("down ") + button(p) + " " + std::to_string(x) + "," + std::to_string(y));
    });
    QObject::connect(b, &BoardWidget::released, [this, button](PointerButton p, int x, int y) {
      events.push_back(std::string("up ") + button(p) + " " + std::to_string(x) + "," + std::to_string(y));
    });
    QObject::connect(b, &BoardWidget::clicked, [this] { events.push_back("click"); });
    QObject::connect(b, &BoardWidget::doubleClicked, [this] { events.push_back("dblclick"); });
  }
  // Takes the position in the widget's own coordinates. The event is delivered synchronously, so
  // the signals are already logged on return. Qt's held buttons describe the state after the
  // event, hence none on a release.
  static void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  // Qt delivers the second press of a double click as a MouseButtonDblClick in place of a press,
  // so the sequence has four events and only one plain press.
  static void doubleClick(QWidget* w, Qt::MouseButton button, QPointF at) {
    send(w, QEvent::MouseButtonPress, button, at);
    send(w, QEvent::MouseButtonRelease, button, at);
    send(w, QEvent::MouseButtonDblClick, button, at);
    send(w, QEvent::MouseButtonRelease, button, at);
  }
  // RGB32 sets the unused top byte to 0xFF, which is why the pixel checks mask with 0xFFFFFF.
  static QImage grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  std::unique_ptr<QWidget> host;
  BoardWidget* board = nullptr;
  Events events;
};

TEST_F(BoardWidgetTest, LeftDoubleClickComesInTheOrderTheGameReliesOn) {
  doubleClick(board, Qt::LeftButton, QPointF(45, 65));
  // The click comes before its release, and the double click before the second press. The second
  // release brings no further click.
  EXPECT_EQ(events,
            (Events{"down L 45,65", "click", "up L 45,65", "dblclick", "down L 45,65", "up L 45,65"}));
}

TEST_F(BoardWidgetTest, RightClickHasNoClick) {
  send(board, QEvent::MouseButtonPress, Qt::RightButton, QPointF(300, 20));
  send(board, QEvent::MouseButtonRelease, Qt::RightButton, QPointF(300, 20));
  EXPECT_EQ(events, (Events{"down R 300,20", "up R 300,20"}));
}

TEST_F(BoardWidgetTest, RightDoubleClickIsTwoPlainClicks) {
  doubleClick(board, Qt::RightButton, QPointF(10, 10));
  EXPECT_EQ(events, (Events{"down R 10,10", "up R 10,10", "down R 10,10", "up R 10,10"}));
}

TEST_F(BoardWidgetTest, ReleaseOutsideTheBoardIsNoClick) {
  send(board, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(10, 10));
  // x 500 lies beyond the board's width of 441, yet the release is still reported with its real
  // position.
  send(board, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(500, 10));
  EXPECT_EQ(events, (Events{"down L 10,10", "up L 500,10"}));
}

TEST_F(BoardWidgetTest, ADisabledBoardGivesNothing) {
  board->setEnabled(false);
  doubleClick(board, Qt::LeftButton, QPointF(45, 65));
  send(board, QEvent::MouseButtonPress, Qt::RightButton, QPointF(45, 65));
  send(board, QEvent::MouseButtonRelease, Qt::RightButton, QPointF(45, 65));
  EXPECT_TRUE(events.empty());
  board->setEnabled(true);
  // Shows that the log was still connected, so the silence above came from the disabled state.
  send(board, QEvent::MouseButtonPress, Qt::RightButton, QPointF(1, 2));
  EXPECT_EQ(events, Events{"down R 1,2"});
}

TEST_F(BoardWidgetTest, AStretchedPictureMapsThePointerToItsPixels) {
  board->setPicture(PixelImage(82, 123));
  board->resize(41, 41);
  send(board, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(10, 20));
  // 82 pixels over a width of 41 give a factor of 2, and 123 over 41 a factor of 3, so (10,20)
  // becomes (20,60).
  EXPECT_EQ(events, Events{"down L 20,60"});
}

TEST_F(BoardWidgetTest, PaintsItsPictureUnscaled) {
  RasterCanvas& canvas = board->canvas();
  canvas.FillRect({0, 0, 441, 401}, 0x000000);
  // The right and bottom edges are exclusive: pixel (59,79) is filled and (60,80) keeps the black
  // laid down first.
  canvas.FillRect({20, 40, 60, 80}, 0x12AB34);
  const QImage shot = grab(board);
  ASSERT_EQ(shot.size(), QSize(441, 401));
  EXPECT_EQ(shot.pixel(20, 40) & 0xFFFFFF, 0x12AB34u);
  EXPECT_EQ(shot.pixel(59, 79) & 0xFFFFFF, 0x12AB34u);
  EXPECT_EQ(shot.pixel(60, 80) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shot.pixel(19, 40) & 0xFFFFFF, 0x000000u);
}

TEST_F(BoardWidgetTest, StretchScalesByNearestPixel) {
  PictureView icon(host.get());
  icon.resize(40, 40);
  PixelImage b(2, 2, 0xFF0000);
  // Each source pixel covers 20 by 20 on screen, so the colour changes between 19 and 20 with no
  // blending, and only the lower right quarter is blue.
  b.SetPixel(1, 1, 0x0000FF);
  icon.setPicture(b);
  const QImage shot = grab(&icon);
  EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.pixel(19, 19) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(shot.pixel(39, 39) & 0xFFFFFF, 0x0000FFu);
}

// Counts the paint events a widget gets and the area they cover.
class PaintSpy : public QObject {
  Q_OBJECT

 public:
  explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  QRegion area;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      area += static_cast<QPaintEvent*>(e)->region();
    }
    // Returning false lets the paint event go on to the widget, which still draws itself.
    return false;
  }
};

TEST_F(BoardWidgetTest, ACanvasChangeRepaintsTheChangedRectangle) {
  // Lets paints left over from showing the host happen before the spy counts, or they would widen
  // the area.
  processEvents();
  PaintSpy spy(board);
  board->canvas().FillRect({40, 60, 80, 100}, 0x0000FF);
  // The repaint arrives through the event loop. The bound makes a missing one fail below instead
  // of hanging.
  for (int i = 0; i < 50 && spy.paints == 0; ++i) processEvents();
  ASSERT_GT(spy.paints, 0);
  EXPECT_EQ(spy.area, QRegion(40, 60, 40, 40)) << "only what changed";
  // Grabbed only after the area is checked, since a grab paints the widget again and the spy would
  // add that.
  EXPECT_EQ(grab(board).pixel(50, 70) & 0xFFFFFF, 0x0000FFu);
}

// The one guard: an error that escapes a command is shown and the program goes on, the
// rest of the command not run; the next command runs whole.
TEST_F(BoardWidgetTest, AnEscapingErrorIsShownAndTheProgramGoesOn) {
  bool rest = false;
  guarded(prompts(), &mainWindow(), [&] {
    throw OpenError("x");
    // Deliberately unreachable: the flag would turn true only if the command went on past the
    // throw.
    rest = true;
  });
  EXPECT_FALSE(rest);
  EXPECT_EQ(messages(), std::vector<std::string>{"ファイル x は開けません"});
  guarded(prompts(), &mainWindow(), [&] { rest = true; });
  EXPECT_TRUE(rest);
  EXPECT_EQ(messages().size(), 1u);
  // And through the window: a refused read leaves the next click working.
  prompts().queueAnswer("/nonexistent/record.txt");
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(messages().size(), 2u);
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
}

}  // namespace

#include "BoardWidgetTest.moc"
