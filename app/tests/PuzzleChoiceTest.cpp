// The puzzle choice as a player sees it, in both languages: every text whole and apart from
// the others, each puzzle's start pictured, the bests with and without help, the puzzle last
// chosen marked, the arrows moving the mark and Enter taking it.
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/BestResults.h"
#include "app/TextFit.h"
#include "view/BoardImages.h"
#include "view/ProgramIconArt.h"

namespace {

class PuzzleChoiceTest : public AppFixture, public ::testing::WithParamInterface<UiLanguage> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    restartProgram(GetParam());
  }
  // 新規作成 with `look` run on the shown window, which then closes unless it did.
  void whileShown(const std::function<void(PuzzleChoiceWindow&)>& look) {
    setModalHandler([&](QDialog& form) {
      if (&form == static_cast<QDialog*>(&puzzleChoice())) look(puzzleChoice());
      if (form.isVisible()) form.close();
    });
    click(mainWindow().widgets().newItem);
    setModalHandler(nullptr);
  }
  // The parts beside the designed controls: results, note, pictures and their captions.
  static std::vector<QWidget*> addedParts(PuzzleChoiceWindow& w) {
    std::vector<QWidget*> parts{w.shortestHeading, w.bestHeading, w.helpedHeading, w.resultsNote};
    for (int i = 0; i < 5; ++i) {
      for (QWidget* p : {static_cast<QWidget*>(w.shortestLabels[i]), static_cast<QWidget*>(w.bestLabels[i]),
                         static_cast<QWidget*>(w.helpedLabels[i]), static_cast<QWidget*>(w.pictures[i]),
                         static_cast<QWidget*>(w.pictureCaptions[i])})
        parts.push_back(p);
    }
    return parts;
  }
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, PuzzleChoiceTest,
                         ::testing::Values(UiLanguage::Japanese, UiLanguage::English), [](const auto& info) {
                           return info.param == UiLanguage::English ? "English" : "Japanese";
                         });

// Each text in the font it is shown in fits its label, inside the window; no added part
// overlaps another or any designed control, which keep their places.
TEST_P(PuzzleChoiceTest, NothingIsClippedOrOverlapped) {
  ASSERT_TRUE(bestresults::offer(2, 123, bestresults::Help::Used) == bestresults::Offer::NewBest);
  int seen = 0;
  whileShown([&](PuzzleChoiceWindow& w) {
    const QRect window = w.rect();
    std::vector<QWidget*> all = addedParts(w);
    for (QWidget* c : designedControls(&w))
      if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
    seen = static_cast<int>(all.size());
    for (QWidget* part : all) {
      SCOPED_TRACE(name(part));
      EXPECT_TRUE(part->isVisible());
      EXPECT_TRUE(window.contains(part->geometry())) << "cut by the window's edge";
      if (auto* l = qobject_cast<QLabel*>(part); l && !l->text().isEmpty()) {
        const QSize text = QFontMetrics(l->font()).size(0, l->text());
        EXPECT_LE(text.width(), l->contentsRect().width()) << l->text();
        EXPECT_LE(text.height(), l->contentsRect().height()) << l->text();
      }
    }
    const std::vector<QWidget*> added = addedParts(w);
    for (QWidget* a : added)
      for (QWidget* b : all)
        if (a != b) {
          EXPECT_FALSE(a->geometry().intersects(b->geometry())) << name(a) << " on " << name(b);
        }
    // The designed area keeps its size and its controls their places; the radio group
    // stands right of the puzzles' labels, at its place where they leave it room (English),
    // else a few pixels right of the widest (たるぼ reaches into its frame).
    EXPECT_EQ(w.client()->geometry(), QRect(0, 0, 200, 300));
    EXPECT_EQ(w.okButton->pos(), QPoint(16, 208));
    int labelsEnd = 0;
    for (const QLabel* l : {w.puzzleLabel1, w.puzzleLabel2, w.puzzleLabel3, w.puzzleLabel4, w.puzzleLabel5})
      labelsEnd = std::max(labelsEnd, l->geometry().right() + 1);
    const QRect group = w.puzzleChoice->geometry();
    EXPECT_EQ(group.size(), QSize(45, 150));
    EXPECT_EQ(group.top(), 25);
    if (GetParam() == UiLanguage::English) {
      EXPECT_EQ(group.left(), 70);
      EXPECT_LE(labelsEnd, 70);
    } else {
      EXPECT_GT(labelsEnd, 70);
      EXPECT_GT(group.left(), labelsEnd);
      EXPECT_LE(group.left(), labelsEnd + 4);
    }
  });
  EXPECT_EQ(seen, 29 + 7) << "every added part and designed control was measured";
  // Nor does a grown caption of the main window reach into the board.
  const auto& u = mainWindow().widgets();
  for (QPushButton* b :
       {u.zoomButton, u.resetButton, u.replayButton, u.stopButton, u.exitButton, u.intervalButton})
    EXPECT_LE(b->geometry().right(), u.board->x() - 1) << b->text();
}

// Each puzzle's start at a sixth of the board, the marked one framed in the highlight colour.
TEST_P(PuzzleChoiceTest, EachPuzzlesStartIsPicturedAndTheMarkedOneFramed) {
  BoardImages images;
  useBoardPictures(images);
  whileShown([&](PuzzleChoiceWindow& w) {
    const QColor highlight = w.palette().color(QPalette::Highlight);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i + 1);
      const QImage shown = w.picture(i);
      ASSERT_EQ(shown.size(), QSize(80, 73));
      const PixelImage start = renderPuzzleStart(images, i + 1, 74, 67);
      for (int y = 0; y < 67; y += 6)
        for (int x = 0; x < 74; x += 5)
          ASSERT_EQ(shown.pixel(x + 3, y + 3) & 0xFFFFFF, start.Pixel(x, y)) << x << "," << y;
      EXPECT_EQ(shown.pixelColor(0, 0) == highlight, i == w.puzzleChoice->itemIndex());
      EXPECT_EQ(w.pictures[i]->accessibleName(), w.pictureCaptions[i]->text());
    }
    EXPECT_NE(w.picture(0), w.picture(4));
    // A click on a picture marks its puzzle, and the frame follows.
    const QPointF centre = QRectF(w.pictures[3]->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, w.pictures[3]->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.pictures[3], &press);
    EXPECT_EQ(w.puzzleChoice->itemIndex(), 3);
    EXPECT_EQ(w.picture(3).pixelColor(0, 0), highlight);
    EXPECT_NE(w.picture(0).pixelColor(0, 0), highlight);
  });
  EXPECT_EQ(state().puzzleNo, 1) << "closed by its close box: nothing taken";
}

// Each best in its own column: a best with help is its number, not a dash.
TEST_P(PuzzleChoiceTest, BestsWithAndWithoutHelpAreShownApart) {
  ASSERT_EQ(bestresults::offer(2, 90, bestresults::Help::Used), bestresults::Offer::NewBest);
  ASSERT_EQ(bestresults::offer(3, 80), bestresults::Offer::NewBest);
  ASSERT_EQ(bestresults::offer(4, 84), bestresults::Offer::NewBest);
  ASSERT_EQ(bestresults::offer(4, 100, bestresults::Help::Used), bestresults::Offer::NewBest);
  std::vector<std::string> best, helped;
  whileShown([&](PuzzleChoiceWindow& w) {
    for (int i = 0; i < 5; ++i) {
      best.push_back(caption(w.bestLabels[i]));
      helped.push_back(caption(w.helpedLabels[i]));
    }
  });
  const std::string none = GetParam() == UiLanguage::English ? "-" : "－";
  EXPECT_EQ(best, (std::vector<std::string>{none, none, "80", "84", none}));
  EXPECT_EQ(helped, (std::vector<std::string>{none, "90", none, "100", none}));
}

// The puzzle last chosen is marked when the window comes up, also in the next run, with
// the focus on it; the arrows move the mark and Enter starts the marked puzzle.
TEST_P(PuzzleChoiceTest, ComesUpOnTheLastPuzzleAndFollowsTheKeys) {
  startPuzzle(3);
  if (HasFatalFailure()) return;
  restartProgram(GetParam());
  ASSERT_EQ(state().puzzleNo, 1);
  int marked = -2;
  std::vector<int> afterKeys;
  setModalHandler([&](QDialog& form) {
    marked = puzzleChoice().puzzleChoice->itemIndex();
    QWidget* focus = form.focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, puzzleChoice().puzzleChoice->item(2));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
      QTest::keyClick(form.focusWidget(), key);
      afterKeys.push_back(puzzleChoice().puzzleChoice->itemIndex());
    }
    EXPECT_EQ(state().puzzleNo, 1) << "a key only marks";
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    if (form.isVisible()) form.close();
  });
  click(mainWindow().widgets().newItem);
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(afterKeys, (std::vector<int>{3, 4, 3, 2, 1}));
  EXPECT_FALSE(puzzleChoice().isVisible());
  EXPECT_EQ(state().puzzleNo, 2) << "Enter took the marked puzzle";
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
}

}  // namespace
