// The focus ring: while the board has the keyboard focus that came from the keyboard, a ring
// inside its edge and one round the picked piece, outside the pick mark's band; a board the
// mouse gave the focus to shows as it always did.
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "AppFixture.h"
#include "app/PickMarkOverlay.h"
#include "view/PieceOutline.h"

namespace {

class FocusRingTest : public AppFixture {
 protected:
  BoardWidget* board() { return mainWindow().widgets().board; }
  QImage shown() {
    processEvents();
    return board()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Pixels of the ring's colour in `area` of the shown board.
  static int ringPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.rect().contains(x, y) && QColor(image.pixel(x, y)) == PickMarkOverlay::kFocusColour) ++n;
    return n;
  }
  QRect edge() const { return QRect(0, 0, 450, 3); }  // the top of the board
  // Just outside the top of the picked 4 x 1 piece of row 3.
  QRect aboveThePiece() {
    const PieceOutline o = pieceOutline(state(), mainWindow().game().pickedType());
    QRect box;
    for (const PixelRect& c : o.cells) box |= QRect(c.Left, c.Top, c.Width(), c.Height());
    return QRect(box.left(), box.top() - 3, box.width(), 3);
  }
};

TEST_F(FocusRingTest, ShowsWhileTheKeysPlayOnTheBoard) {
  const QImage before = shown();
  EXPECT_EQ(ringPixels(before, edge()), 0);

  // Tab to the board: the ring inside its edge.
  mainWindow().widgets().resetButton->setFocus(Qt::TabFocusReason);
  QTest::keyClick(mainWindow().widgets().resetButton, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), board());
  ASSERT_TRUE(board()->focusRingShown());
  EXPECT_GT(ringPixels(shown(), edge()), 20);

  // A piece picked by N: the ring round it too.
  QTest::keyClick(board(), Qt::Key_N);
  for (int i = 0; i < 9 && mainWindow().game().pickedType() != state().board[3][0]; ++i)
    QTest::keyClick(board(), Qt::Key_N);
  ASSERT_EQ(mainWindow().game().pickedType(), state().board[3][0]);
  EXPECT_GT(ringPixels(shown(), aboveThePiece()), 10);

  // The focus elsewhere: no ring.
  QTest::keyClick(board(), Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), board());
  EXPECT_EQ(ringPixels(shown(), edge()), 0);
  EXPECT_EQ(ringPixels(shown(), aboveThePiece()), 0);
}

// A click gives the board the focus without the ring: the board looks as it did.
TEST_F(FocusRingTest, AClickGivesTheFocusWithoutTheRing) {
  leftClick(cellCentreX(0), cellCentreY(3));
  ASSERT_EQ(QApplication::focusWidget(), board());
  EXPECT_FALSE(board()->focusRingShown());
  const QImage image = shown();
  EXPECT_EQ(ringPixels(image, image.rect()), 0);
}

}  // namespace
