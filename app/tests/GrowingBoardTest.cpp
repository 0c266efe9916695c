// The board grows with the main window: the designed client area is the least the window
// takes; larger, the board takes the room right of the buttons at a whole number of device
// pixels per cell, drawn again at that size (never an enlarged bitmap), and the pointer
// plays on it as on the designed board.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <set>

#include "AppFixture.h"
#include "model/GameRules.h"

namespace {

class GrowingBoardTest : public AppFixture {
 protected:
  BoardWidget& board() { return *mainWindow().widgets().board; }
  // The client area made width x height, as a window manager resizes the window.
  void resizeClientTo(int width, int height) {
    MainWindow& w = mainWindow();
    w.resize(w.width() + width - w.client()->width(), w.height() + height - w.client()->height());
    QApplication::processEvents();
  }
  void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint surfacePixel) {
    const QPointF local = board().widgetPoint(surfacePixel);
    QMouseEvent event(type, local, local, board().mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(&board(), &event);
  }
  void clickAt(Qt::MouseButton button, QPoint p) {
    send(QEvent::MouseButtonPress, button, button, p);
    send(QEvent::MouseButtonRelease, button, Qt::NoButton, p);
  }
  QPoint cell(int row, int col) { return {cellCentreX(col), cellCentreY(row)}; }
  std::string counter() { return text(mainWindow().widgets().moveCounter); }

  // Every pixel of the surface whose neighbours all have its colour shows in that colour,
  // at the middle of where it shows: the grown board is the surface's picture, in place.
  void expectShowsTheSurface() {
    const PixelImage& surface = board().picture();
    const PixelImage& shown = board().shownImage();
    const qreal ratio = board().fittedRatio();
    int checked = 0;
    for (int y = 1; y + 1 < surface.Height(); y += 3)
      for (int x = 1; x + 1 < surface.Width(); x += 3) {
        const Rgb c = surface.Pixel(x, y);
        bool uniform = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) uniform = uniform && surface.Pixel(x + dx, y + dy) == c;
        if (!uniform) continue;
        const QPointF at = board().widgetPoint({x, y}) * ratio;
        ASSERT_EQ(shown.Pixel(static_cast<int>(at.x()), static_cast<int>(at.y())), c) << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 10000);
  }
  // The colours of a row of the shown board, as runs.
  static std::vector<std::pair<Rgb, int>> runs(const PixelImage& image, int y, int from, int to) {
    std::vector<std::pair<Rgb, int>> r;
    for (int x = from; x < to; ++x) {
      if (r.empty() || r.back().first != image.Pixel(x, y)) r.push_back({image.Pixel(x, y), 0});
      ++r.back().second;
    }
    return r;
  }
};

TEST_F(GrowingBoardTest, AtTheDesignedSizeEveryPixelIsTheSurfaces) {
  EXPECT_EQ(mainWindow().client()->size(), QSize(550, 450));
  EXPECT_EQ(board().geometry(), QRect(100, 0, BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT));
  EXPECT_EQ(board().cellPixels(), 20);
  EXPECT_EQ(&board().shownImage(), &board().picture());
  // Grown and shrunk again: the surface itself once more.
  resizeClientTo(1200, 900);
  EXPECT_NE(&board().shownImage(), &board().picture());
  resizeClientTo(550, 450);
  EXPECT_EQ(&board().shownImage(), &board().picture());
  EXPECT_EQ(board().size(), QSize(BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT));
  const QImage grabbed = board().grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < BOARD_IMAGE_HEIGHT; y += 7)
    for (int x = 0; x < BOARD_IMAGE_WIDTH; x += 7)
      ASSERT_EQ(grabbed.pixel(x, y) & 0xFFFFFF, board().picture().Pixel(x, y)) << x << "," << y;
}

// Shrunk below the design, the client area stays as designed, so nothing is cut off.
TEST_F(GrowingBoardTest, TheWindowIsNeverSmallerThanItsControls) {
  MainWindow& w = mainWindow();
  w.resize(300, 200);
  QApplication::processEvents();
  EXPECT_GE(w.client()->width(), 550);
  EXPECT_GE(w.client()->height(), 450);
  for (QWidget* child : w.client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    EXPECT_TRUE(w.client()->rect().contains(child->geometry())) << name(child);
  }
}

// Maximised on a 1920 x 1080 screen (a client area of about 1920 x 1000): cells of at least
// 40 pixels, the board larger than the zoomed board's 882 x 802, its shape kept, centred right of the
// buttons, and sharp: only the pictures' colours, no blend.
TEST_F(GrowingBoardTest, MaximisedTheBoardFillsTheRoomSharply) {
  resizeClientTo(1920, 1000);
  EXPECT_GE(board().cellPixels(), 40);
  EXPECT_GT(board().width(), 882);
  EXPECT_GT(board().height(), 802);
  EXPECT_LE(board().geometry().right(), mainWindow().client()->width() - 1);
  EXPECT_LE(board().geometry().bottom(), mainWindow().client()->height() - 1);
  EXPECT_NEAR(board().geometry().center().x() + 0.5, 100 + (1920 - 100) / 2.0, 1.0);
  EXPECT_NEAR(board().geometry().center().y() + 0.5, 1000 / 2.0, 1.0);
  EXPECT_NEAR(static_cast<double>(board().width()) / board().height(),
              static_cast<double>(BOARD_IMAGE_WIDTH) / BOARD_IMAGE_HEIGHT, 0.005);
  // The largest that fits: one device pixel more per cell would not.
  const int next = board().cellPixels() + 1;
  EXPECT_TRUE(BOARD_IMAGE_WIDTH * next / 20 > 1920 - 100 || BOARD_IMAGE_HEIGHT * next / 20 > 1000);

  std::set<Rgb> palette;
  const PixelImage& surface = board().picture();
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) palette.insert(surface.Pixel(x, y));
  for (const PixelImage* p : mainWindow().boardImages().picture)
    if (p)
      for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x) palette.insert(p->Pixel(x, y));
  const PixelImage& shown = board().shownImage();
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x)
      ASSERT_TRUE(palette.count(shown.Pixel(x, y))) << "a blended pixel at " << x << "," << y;
  expectShowsTheSurface();

  // A floor cell's row: white edge, azure floor, each a single run, the cell a whole number
  // of pixels (cell 5, 0 is empty at puzzle 1's start).
  const int cellPx = board().cellPixels();
  const int left = 2 * cellPx + 5 * cellPx, y = 2 * cellPx + cellPx / 2;  // the floor starts a cell in
  const auto row = runs(shown, y, left, left + cellPx);
  ASSERT_FALSE(row.empty());
  for (const auto& [colour, length] : row)
    EXPECT_TRUE(colour == 0x0080FF || colour == 0xFFFFFF) << std::hex << colour;
  EXPECT_LE(row.size(), 3u) << "a cell is at most its floor and the white gap beside it";
}

// Moves, a zoom and a replay made on the grown board show as the surface has them; the
// zoom still doubles the cells.
TEST_F(GrowingBoardTest, TheGrownBoardFollowsEveryDraw) {
  resizeClientTo(1400, 1000);
  const int cellPx = board().cellPixels();
  ASSERT_GT(cellPx, 20);
  clickAt(Qt::LeftButton, cell(3, 0));
  clickAt(Qt::RightButton, cell(3, 5));
  EXPECT_EQ(counter(), "1");
  expectShowsTheSurface();
  click(mainWindow().widgets().zoomButton);
  EXPECT_EQ(state().cellSize, 40);
  expectShowsTheSurface();
  click(mainWindow().widgets().zoomButton);
  resizeClientTo(1000, 800);  // drawn again at another size, from the same draws
  EXPECT_LT(board().cellPixels(), cellPx);
  expectShowsTheSurface();
}

// The pointer on the grown board: a click and a right click, and a drag of two cells, make
// the moves and the record they make on the designed board.
TEST_F(GrowingBoardTest, ThePointerPlaysOnTheGrownBoardAsOnTheDesigned) {
  QTemporaryDir dir;
  pickAndStep(3, 0, 3, 5);
  pickAndStep(3, 1, 3, 5);
  pickAndStep(3, 2, 3, 0);
  ASSERT_EQ(counter(), "3") << mainWindow().playStatus().message();
  const std::string designed = saveGameAs((dir.path() + "/designed.txt").toStdString());
  restartProgram();
  resizeClientTo(1700, 1000);
  ASSERT_GT(board().cellPixels(), 40);
  clickAt(Qt::LeftButton, cell(3, 0));
  clickAt(Qt::RightButton, cell(3, 5));
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, cell(3, 1));
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, cell(3, 2));
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, cell(3, 2));
  EXPECT_EQ(counter(), "2");
  clickAt(Qt::LeftButton, cell(3, 2));
  clickAt(Qt::RightButton, cell(3, 0));
  EXPECT_EQ(counter(), "3") << mainWindow().playStatus().message();
  EXPECT_FALSE(designed.empty());
  EXPECT_EQ(saveGameAs((dir.path() + "/grown.txt").toStdString()), designed);
  // The first and last device pixels of a cell name that cell.
  const QPoint corner(state().cellX[0][2], state().cellY[0][2]);
  EXPECT_EQ(board().surfacePixel(board().widgetPoint(corner)), corner);
}

// At a device pixel ratio of 2 the designed board is drawn with twice the pixels: the
// background's own detail, not each pixel doubled; painted one to one onto a 2x device.
TEST_F(GrowingBoardTest, AtARatioOfTwoTheBoardHasTwiceThePixels) {
  board().fitInto(QSize(450, 450), 2.0);
  EXPECT_EQ(board().cellPixels(), 40);
  EXPECT_EQ(board().size(), QSize(BOARD_IMAGE_WIDTH, BOARD_IMAGE_HEIGHT));
  const PixelImage& shown = board().shownImage();
  ASSERT_EQ(shown.Width(), 2 * BOARD_IMAGE_WIDTH);
  // Some 2 x 2 block over one surface pixel is not a single colour.
  int detailed = 0;
  for (int y = 0; y + 1 < shown.Height(); y += 2)
    for (int x = 0; x + 1 < shown.Width(); x += 2) {
      const Rgb c = shown.Pixel(x, y);
      if (shown.Pixel(x + 1, y) != c || shown.Pixel(x, y + 1) != c || shown.Pixel(x + 1, y + 1) != c)
        ++detailed;
    }
  EXPECT_GT(detailed, 200) << "the board is the 1x picture enlarged";
  expectShowsTheSurface();

  QImage device(board().width() * 2, board().height() * 2, QImage::Format_RGB32);
  const PixelImage twice = shown;
  device.setDevicePixelRatio(2.0);
  board().render(&device);
  for (int y = 0; y < device.height(); y += 5)
    for (int x = 0; x < device.width(); x += 5)
      ASSERT_EQ(device.pixel(x, y) & 0xFFFFFF, twice.Pixel(x, y)) << x << "," << y;

  // Moved to a screen of the ratio the test platform has (1): drawn again for it.
  QEvent moved(QEvent::ScreenChangeInternal);
  QApplication::sendEvent(&board(), &moved);
  EXPECT_EQ(board().fittedRatio(), board().devicePixelRatioF());
  EXPECT_EQ(board().cellPixels(), static_cast<int>(20 * board().devicePixelRatioF()));
}

}  // namespace

namespace {

// The room right of the buttons, in the client area.
QRect roomOf(const QWidget& client) { return QRect(100, 0, client.width() - 100, client.height()); }

class GrownBoxTest : public GrowingBoardTest {
 protected:
  void zoomTo(int cellSize) {
    if (state().cellSize != cellSize) click(mainWindow().widgets().zoomButton);
    ASSERT_EQ(state().cellSize, cellSize);
  }
  // The board is the drawn box alone, as large as fits at whole device pixels a cell (one
  // more would not fit), centred in the room.
  void expectTheBoxFillsTheRoomCentred() {
    const QRect room = roomOf(*mainWindow().client());
    const QRect g = board().geometry();
    EXPECT_NEAR(g.x() + g.width() / 2.0, room.x() + room.width() / 2.0, 1.0);
    EXPECT_NEAR(g.y() + g.height() / 2.0, room.y() + room.height() / 2.0, 1.0);
    const int cell = state().cellSize, boxW = state().boardRight + 1, boxH = state().boardBottom + 1;
    const PixelRect shown = board().shownRect({0, 0, boxW, boxH});
    EXPECT_EQ(g.size(), QSize(shown.Width(), shown.Height()));
    EXPECT_TRUE(room.contains(g));
    const int perCell = board().cellPixels() * cell / CELL_PIXELS;
    EXPECT_EQ(shown.Width(), boxW * perCell / cell);
    EXPECT_TRUE(boxW * (perCell + 1) / cell > room.width() || boxH * (perCell + 1) / cell > room.height())
        << perCell << " pixels a cell";
    // Edge to edge: the frame's corners at the board's corners.
    const QImage grabbed = board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PixelImage& surface = board().picture();
    const int midY = static_cast<int>(board().widgetPoint({0, boxH / 2}).y());
    EXPECT_EQ(grabbed.pixel(0, midY) & 0xFFFFFF, surface.Pixel(0, boxH / 2));
    EXPECT_EQ(grabbed.pixel(g.width() - 1, midY) & 0xFFFFFF, surface.Pixel(boxW - 1, boxH / 2));
    EXPECT_NE(surface.Pixel(boxW - 1, boxH / 2), 0xFFFFFFu);
    EXPECT_NE(surface.Pixel(0, boxH / 2), 0xFFFFFFu);
  }
};

struct RoomCase {
  int width, height, cellSize;
};

class GrownBoxSizes : public GrownBoxTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(GrownBoxSizes, TheBoxFillsTheRoomRightOfTheButtonsCentred) {
  const RoomCase c = GetParam();
  zoomTo(c.cellSize);
  resizeClientTo(c.width, c.height);
  ASSERT_EQ(mainWindow().client()->size(), QSize(c.width, c.height));
  SCOPED_TRACE(c.width);
  expectTheBoxFillsTheRoomCentred();
  // A zoom made on the grown board keeps it filling the room.
  click(mainWindow().widgets().zoomButton);
  expectTheBoxFillsTheRoomCentred();
}

// 1920 x 1000 is the client area maximised on a 1920 x 1080 screen.
INSTANTIATE_TEST_SUITE_P(Rooms, GrownBoxSizes,
                         ::testing::Values(RoomCase{1250, 1000, 20}, RoomCase{1250, 1000, 40},
                                           RoomCase{1920, 1000, 20}, RoomCase{1920, 1000, 40}));

// Maximised on the test platform's screen, whatever its size.
TEST_F(GrownBoxTest, MaximisedTheBoxFillsTheRoomCentred) {
  mainWindow().showMaximized();
  QApplication::processEvents();
  const QSize client = mainWindow().client()->size();
  ASSERT_TRUE(client.width() > 550 || client.height() > 450) << "the screen is no larger than designed";
  expectTheBoxFillsTheRoomCentred();
}

// At a fractional device pixel ratio the board is painted one to one, so every pixel of a
// piece's inside is the piece's colour and no floor shows inside the cells a piece covers,
// at the designed size and grown.
class FractionalRatio : public GrownBoxTest, public ::testing::WithParamInterface<std::tuple<double, int>> {};

TEST_P(FractionalRatio, NoSeamInsideAPiece) {
  const auto [ratio, roomWidth] = GetParam();
  const QRect room(100, 0, roomWidth, roomWidth == 450 ? 450 : 1000);
  resizeClientTo(room.right() + 1, room.height());
  board().fitInto(room, ratio);
  QWidget& client = *mainWindow().client();
  QImage device(static_cast<int>(std::ceil(client.width() * ratio)),
                static_cast<int>(std::ceil(client.height() * ratio)), QImage::Format_RGB32);
  device.setDevicePixelRatio(ratio);
  client.render(&device);
  const QPoint at(static_cast<int>(std::lround(board().x() * ratio)),
                  static_cast<int>(std::lround(board().y() * ratio)));
  const PuzzleState& s = state();
  const PixelImage& surface = board().picture();
  int checked = 0;
  for (const int type : s.activePieces) {
    const int row = s.positions[type][0], col = s.positions[type][1];
    std::vector<QRect> cells;
    for (int i = 0; i < MASK_SIZE; ++i)
      for (int j = 0; j < MASK_SIZE; ++j)
        if (s.shapes[type][i][j])
          cells.emplace_back(s.cellX[row + i][col + j], s.cellY[row + i][col + j], s.cellSize, s.cellSize);
    ASSERT_FALSE(cells.empty());
    const Rgb colour = surface.Pixel(cells[0].center().x(), cells[0].center().y());
    const auto inPiece = [&](int x, int y) {
      return std::any_of(cells.begin(), cells.end(), [&](const QRect& r) { return r.contains(x, y); });
    };
    for (const QRect& cell : cells)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
          const PixelRect shown = board().shownRect({x, y, x + 1, y + 1});
          const bool within = inPiece(x - 1, y - 1) && inPiece(x + 1, y - 1) && inPiece(x - 1, y + 1) &&
                              inPiece(x + 1, y + 1);
          const bool inside = inPiece(x - 3, y - 3) && inPiece(x + 3, y - 3) && inPiece(x - 3, y + 3) &&
                              inPiece(x + 3, y + 3) && inPiece(x, y - 3) && inPiece(x, y + 3) &&
                              inPiece(x - 3, y) && inPiece(x + 3, y);
          for (int Y = shown.Top; Y < shown.Bottom; ++Y)
            for (int X = shown.Left; X < shown.Right; ++X) {
              const Rgb c = device.pixel(at.x() + X, at.y() + Y) & 0xFFFFFF;
              if (inside) {
                ASSERT_EQ(c, colour) << "piece " << type << " at " << x << "," << y;
              }
              if (within) {
                ASSERT_NE(c, 0x0080FFu) << "floor inside piece " << type << " at " << x << "," << y;
              }
              ++checked;
            }
        }
  }
  EXPECT_GT(checked, 10000);
}

INSTANTIATE_TEST_SUITE_P(Ratios, FractionalRatio,
                         ::testing::Combine(::testing::Values(1.0, 1.25, 1.5), ::testing::Values(450, 1150)));

}  // namespace
