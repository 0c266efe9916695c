// Moves slide over the board: the piece between its cells at mid-time, the final pixels
// those of the board drawn without the slide, a new move ending the running slide, and
// nothing drawn over the board with the setting off.
#include <QApplication>
#include <QImage>
#include <QSettings>

#include "AppFixture.h"
#include "app/MoveAnimation.h"
#include "view/SpriteTable.h"

namespace {

class MoveAnimationTest : public AppFixture {
 protected:
  void animate(bool on) { slide().setEnabled(on); }
  MoveAnimation& slide() { return mainWindow().moveAnimation(); }
  BoardWidget& board() { return *mainWindow().widgets().board; }
  QImage shot() { return board().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  Rgb at(const QImage& image, int row, int col, int dx) {
    return image.pixel(state().cellX[row][col] + dx, state().cellY[row][col] + 10) & 0xFFFFFF;
  }
  // The clock held at `fraction` of the slide.
  void holdAt(double fraction) {
    slide().clock().pause();
    slide().clock().setCurrentTime(static_cast<int>(slide().clock().duration() * fraction));
  }
  void expectShowsThePicture(const QImage& image) {
    const PixelImage& surface = board().picture();
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x)
        ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, surface.Pixel(x, y)) << x << "," << y;
  }
  static constexpr Rgb kRed = 0xFF0040, kFloor = 0x0080FF;
};

// Puzzle 1's 4 x 1 red piece of row 3 steps right into the opening.
TEST_F(MoveAnimationTest, AStepSlidesAndEndsOnTheBoardAsDrawn) {
  QImage still;
  {
    pickAndStep(3, 0, 3, 5);
    ASSERT_FALSE(slide().running());
    still = shot();
  }
  restartProgram();
  animate(true);
  pickAndStep(3, 0, 3, 5);
  ASSERT_TRUE(slide().running());
  EXPECT_EQ(slide().change().drawn.col, slide().change().erased.col + 1);
  holdAt(0.5);
  const QImage mid = shot();
  // Half a cell on: the piece covers the right half of its old first cell and the left half
  // of its new last one.
  EXPECT_EQ(at(mid, 3, 0, 15), kRed);
  EXPECT_EQ(at(mid, 3, 0, 4), kFloor);
  EXPECT_EQ(at(mid, 3, 4, 5), kRed);
  EXPECT_EQ(at(mid, 3, 4, 15), kFloor);
  // The picture itself has the move's final pixels all along.
  EXPECT_EQ(board().picture().Pixel(state().cellX[3][0] + 15, state().cellY[3][0] + 10), kFloor);
  slide().clock().setCurrentTime(slide().clock().duration());
  QApplication::processEvents();
  EXPECT_FALSE(slide().running());
  const QImage end = shot();
  expectShowsThePicture(end);
  EXPECT_EQ(end, still);
}

// A turn cross-fades: halfway, a cell only the turned piece covers and a cell only the old
// one covered are both between the piece's colour and the floor; at the end the board is
// the picture.
TEST_F(MoveAnimationTest, ATurnCrossFadesAndEndsOnTheBoardAsDrawn) {
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(mainWindow().game().makeMove(GameMove::step(11, MoveKind::Right)), MoveOutcome::Moved);
  ASSERT_EQ(state().positions[11][1], 5);
  animate(true);
  ASSERT_EQ(mainWindow().game().makeMove(GameMove::turn(11)), MoveOutcome::Moved);
  ASSERT_TRUE(slide().running());
  EXPECT_TRUE(slide().change().turned);
  holdAt(0.5);
  const QImage mid = shot();
  const Rgb red = spriteTable[11].colour;
  for (const auto& [row, col] : {std::pair{5, 5}, std::pair{3, 7}}) {
    const Rgb p = at(mid, row, col, 10);
    EXPECT_NE(p, red) << row << "," << col;
    EXPECT_NE(p, kFloor) << row << "," << col;
  }
  slide().clock().setCurrentTime(slide().clock().duration());
  QApplication::processEvents();
  EXPECT_FALSE(slide().running());
  expectShowsThePicture(shot());
}

TEST_F(MoveAnimationTest, ANewMoveEndsTheRunningSlideAtOnce) {
  animate(true);
  pickAndStep(3, 0, 3, 5);
  holdAt(0.5);
  const MoveChange first = slide().change();
  pickAndStep(3, 1, 3, 5);  // the red piece again, one more step
  ASSERT_TRUE(slide().running());
  EXPECT_NE(slide().change(), first);
  EXPECT_EQ(slide().clock().currentTime(), 0);
  slide().finish();
  expectShowsThePicture(shot());
}

TEST_F(MoveAnimationTest, SwitchedOffNothingIsDrawnOverTheBoard) {
  animate(true);
  slide().choose(false);
  pickAndStep(3, 0, 3, 5);
  EXPECT_FALSE(slide().running());
  EXPECT_TRUE(slide().isHidden());
  expectShowsThePicture(shot());
  // Kept for the next run (which the window tests' start switches off again).
  EXPECT_FALSE(QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle"))
                   .value(QStringLiteral("view/animateMoves"), true)
                   .toBool());
}

// 動きを表示 in the 編集 menu turns the slides off and on, and is kept for the next run.
TEST_F(MoveAnimationTest, TheMenuItemTurnsTheSlidesOffAndOnAndIsKept) {
  QAction* item = mainWindow().widgets().animateItem;
  ASSERT_TRUE(item->isCheckable());
  mainWindow().moveAnimation().setEnabled(true);
  item->setChecked(true);
  click(item);
  EXPECT_FALSE(mainWindow().moveAnimation().enabled());
  EXPECT_FALSE(item->isChecked());
  restartProgram();
  EXPECT_FALSE(mainWindow().widgets().animateItem->isChecked()) << "kept off";
  click(mainWindow().widgets().animateItem);
  EXPECT_TRUE(mainWindow().moveAnimation().enabled());
  EXPECT_TRUE(mainWindow().widgets().animateItem->isChecked());
}

}  // namespace
