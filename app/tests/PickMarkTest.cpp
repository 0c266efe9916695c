// The pick mark: drawn over the board image while a piece is picked, at both scales, gone
// when the pick ends; the board picture's own pixels never change for it.
#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "view/PieceOutline.h"

namespace {

class PickMarkTest : public AppFixture {
 protected:
  // The board image as it shows on screen: the picture with the marks over it.
  QImage shown() {
    processEvents();
    return mainWindow().widgets().board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  const PixelImage& picture() { return mainWindow().widgets().board->picture(); }

  // The pixels where what shows differs from the picture.
  std::vector<QPoint> marked(const QImage& image) {
    std::vector<QPoint> out;
    const PixelImage& p = picture();
    EXPECT_EQ(image.width(), p.Width());
    EXPECT_EQ(image.height(), p.Height());
    for (int y = 0; y < p.Height() && y < image.height(); ++y)
      for (int x = 0; x < p.Width() && x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != p.Pixel(x, y)) out.push_back({x, y});
    return out;
  }

  // What shows is the picture, but for a band inside the edge of `type`'s cells: black at
  // the edge, the colour further in, and the picture in the cell's middle.
  void expectMarkRound(int type, const QColor& colour) {
    const QImage image = shown();
    const PieceOutline outline = pieceOutline(state(), type);
    ASSERT_FALSE(outline.empty());
    const std::vector<QPoint> differing = marked(image);
    EXPECT_FALSE(differing.empty());
    for (const QPoint& p : differing) {
      bool inBand = false;
      for (const OutlineSide& side : outline.sides) {
        const PixelRect& c = side.cell;
        const bool inCell = p.x() >= c.Left && p.x() < c.Right && p.y() >= c.Top && p.y() < c.Bottom;
        const int depth = side.y1 == side.y2 ? (side.y1 == c.Top ? p.y() - c.Top : c.Bottom - 1 - p.y())
                                             : (side.x1 == c.Left ? p.x() - c.Left : c.Right - 1 - p.x());
        inBand = inBand || (inCell && depth >= 0 && depth < mainWindow().pickMark().band());
      }
      ASSERT_TRUE(inBand) << "marked pixel " << p.x() << "," << p.y() << " outside the band";
    }
    // The middle of the first side: the edge, then the colour.
    const OutlineSide& side = outline.sides.front();
    const PixelRect& c = side.cell;
    const int x = side.x1 == side.x2 ? side.x1 - (side.x1 == c.Right ? 1 : 0) : (c.Left + c.Right) / 2;
    const int y = side.y1 == side.y2 ? side.y1 - (side.y1 == c.Bottom ? 1 : 0) : (c.Top + c.Bottom) / 2;
    const int dx = side.x1 == side.x2 ? (side.x1 == c.Left ? 1 : -1) : 0;
    const int dy = side.y1 == side.y2 ? (side.y1 == c.Top ? 1 : -1) : 0;
    EXPECT_EQ(QColor(image.pixel(x, y)), PickMarkOverlay::kEdgeColour);
    const int in = mainWindow().pickMark().bandEdge();
    EXPECT_EQ(QColor(image.pixel(x + (in - 1) * dx, y + (in - 1) * dy)), PickMarkOverlay::kEdgeColour);
    EXPECT_EQ(QColor(image.pixel(x + in * dx, y + in * dy)), colour);
    const int cx = (c.Left + c.Right) / 2, cy = (c.Top + c.Bottom) / 2;
    EXPECT_EQ(image.pixel(cx, cy) & 0xFFFFFF, picture().Pixel(cx, cy))
        << "the cell's middle shows the picture";
  }
  void expectNoMark() { EXPECT_TRUE(marked(shown()).empty()); }
};

TEST_F(PickMarkTest, ShowsWhileAPieceIsPickedAtBothScalesAndNeverTouchesThePicture) {
  for (int zooms : {0, 1}) {
    SCOPED_TRACE(zooms ? "scale 2" : "scale 1");
    if (zooms) click(mainWindow().widgets().zoomButton);
    const PixelImage before = picture();
    expectNoMark();
    leftClick(cellCentreX(0), cellCentreY(3));  // the 4 x 1 piece
    ASSERT_EQ(mainWindow().pickMark().pickedType(), 11);
    expectMarkRound(11, PickMarkOverlay::kPickColour);
    EXPECT_TRUE(picture() == before);
    // Another piece takes the mark; the floor drops it.
    leftClick(cellCentreX(0), cellCentreY(4));
    expectMarkRound(13, PickMarkOverlay::kPickColour);
    leftClick(cellCentreX(6), cellCentreY(3));
    EXPECT_EQ(mainWindow().pickMark().pickedType(), 0);
    expectNoMark();
    EXPECT_TRUE(picture() == before);
  }
}

TEST_F(PickMarkTest, GoesWithAnAcceptedMoveAndFollowsTheZoom) {
  leftClick(cellCentreX(0), cellCentreY(3));
  rightClick(cellCentreX(8), cellCentreY(3));
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "1");
  expectNoMark();
  // The zoom keeps the pick, and the mark goes with the piece to the larger cells.
  leftClick(cellCentreX(1), cellCentreY(3));
  click(mainWindow().widgets().zoomButton);
  ASSERT_EQ(state().cellSize, 40);
  expectMarkRound(11, PickMarkOverlay::kPickColour);
  click(mainWindow().widgets().zoomButton);
  expectMarkRound(11, PickMarkOverlay::kPickColour);
}

// Every way a pick ends outside a move: a start, a reset, an opened record.
TEST_F(PickMarkTest, GoesWhenTheGameChangesUnderIt) {
  leftClick(cellCentreX(0), cellCentreY(3));
  click(mainWindow().widgets().resetButton);
  expectNoMark();
  click(mainWindow().widgets().startButton);
  leftClick(cellCentreX(0), cellCentreY(3));
  expectMarkRound(11, PickMarkOverlay::kPickColour);
  click(mainWindow().widgets().startButton);
  expectNoMark();
  leftClick(cellCentreX(0), cellCentreY(3));
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle2-shortest.txt");
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  expectNoMark();
}

// The marks take no pointer: a press on a marked cell reaches the board.
TEST_F(PickMarkTest, TakesNoMouseEvent) {
  EXPECT_TRUE(mainWindow().pickMark().testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(mainWindow().pickMark().geometry(), mainWindow().widgets().board->rect());
}

}  // namespace
