// Every text of every window fits where it is shown, measured with the metrics of the font
// the control is shown in; a control grows for its text only, from its designed place; the
// windows are wide enough for their titles; the interval window's frame is its designed size.
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <string>

#include "AppFixture.h"
#include "app/TextFit.h"
#include "app/WindowDefinition.h"

namespace {

class NothingClippedTest : public AppFixture {
 protected:
  // What a control takes: its designed size, grown to its text's room where that is more.
  static void expectGrownOnlyForItsText(const QWidget* c) {
    const QSize designed = designedSize(c);
    if (designed.width() < 0) return;  // sized to its text
    const QSize room = textRoom(c);
    EXPECT_EQ(c->width(), std::max(designed.width(), room.width()));
    EXPECT_EQ(c->height(), std::max(designed.height(), room.height()));
  }

  // The caption, as the button shows it, inside the area the style draws it in.
  static void expectButtonFits(const QPushButton* w) {
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = w->text();
    if (w->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    const QRect label = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
    const QSize text = QFontMetrics(w->font()).size(Qt::TextShowMnemonic, w->text());
    EXPECT_LE(text.width(), label.width()) << w->text().toStdString();
    EXPECT_LE(text.height(), label.height()) << w->text().toStdString();
  }

  static void expectLabelFits(const QLabel* w) {
    if (w->wordWrap()) {
      EXPECT_LE(w->heightForWidth(w->width()), w->height());
      return;
    }
    const QSize text = QFontMetrics(w->font()).size(0, w->text());
    EXPECT_LE(text.width(), w->contentsRect().width()) << w->text().toStdString();
    EXPECT_LE(text.height(), w->contentsRect().height()) << w->text().toStdString();
  }

  // One line of text and the edit's own margins inside its frame.
  static void expectEditFits(const QLineEdit* w) {
    QStyleOptionFrame option;
    option.initFrom(w);
    option.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
    const QRect area = w->style()->subElementRect(QStyle::SE_LineEditContents, &option, w);
    const QFontMetrics fm(w->font());
    EXPECT_LE(fm.height() + 2, area.height());
    EXPECT_LE(fm.horizontalAdvance(w->text()) + 4, area.width()) << w->text().toStdString();
  }

  // Each item at least its own size, inside the frame.
  static void expectItemsFit(const RadioGroup* g) {
    const QRect inside = g->contentsRect();
    const auto items = g->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(g->items().size()));
    for (QRadioButton* item : items) {
      SCOPED_TRACE(item->text().toStdString());
      EXPECT_GE(item->width(), item->sizeHint().width());
      EXPECT_GE(item->height(), item->sizeHint().height());
      EXPECT_TRUE(inside.contains(item->geometry()));
    }
  }

  // Every control of a window on the screen; the number of those with a text.
  static int expectEveryControlFits(const QWidget& window) {
    int checked = 0;
    for (QWidget* c : designedControls(&window)) {
      SCOPED_TRACE(name(&window) + "." + name(c));
      expectGrownOnlyForItsText(c);
      if (auto* b = qobject_cast<QPushButton*>(c))
        expectButtonFits(b);
      else if (auto* l = qobject_cast<QLabel*>(c))
        expectLabelFits(l);
      else if (auto* e = qobject_cast<QLineEdit*>(c))
        expectEditFits(e);
      else if (auto* g = qobject_cast<RadioGroup*>(c))
        expectItemsFit(g);
      else
        continue;  // pictures and the panel have no text
      ++checked;
      // Nor is a control cut by what it stands in.
      EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry()));
    }
    return checked;
  }
};

// Each window as it is shown: the main window at start, the others modally (the puzzle
// choice too, which the game itself never shows).
TEST_F(NothingClippedTest, EveryTextOfEveryWindowOnTheScreenFitsItsControl) {
  int checked = expectEveryControlFits(mainWindow());
  setModalHandler([&](QDialog& f) {
    checked += expectEveryControlFits(f);
    f.close();
  });
  const std::vector<SmallWindow*> windows = smallWindows();
  ASSERT_EQ(windows.size(), 4u);
  for (SmallWindow* window : windows) window->exec();
  EXPECT_EQ(modalLog().size(), 4u);
  // 29 designed controls, the puzzle choice's 13 labels of shortest and best results and the
  // About box's licence line.
  EXPECT_EQ(checked, 43) << "every control with a text was measured";
}

// A hidden window's controls take their size when it is asked for.
TEST_F(NothingClippedTest, AHiddenWindowsControlsFitWhenAsked) {
  RadioGroup& g = *replayInterval().intervalChoice;
  ASSERT_FALSE(replayInterval().isVisible());
  fitControls(&replayInterval());
  EXPECT_EQ(g.width(), std::max(designedSize(&g).width(), textRoom(&g).width()));
  expectItemsFit(&g);
}

// The interval window's items once needed more than its designed 57 pixels.
TEST_F(NothingClippedTest, TheIntervalItemsWidenTheirGroupFromItsPlace) {
  RadioGroup& g = *replayInterval().intervalChoice;
  fitControls(&replayInterval());
  EXPECT_GT(g.width(), designedSize(&g).width());
  EXPECT_EQ(g.x(), 32);
  EXPECT_EQ(g.y(), 48);
  EXPECT_LE(g.x() + g.width(), replayInterval().firstUnitLabel->x())
      << "it stops short of the label beside it";
}

// A bigger font grows what no longer fits, and a smaller one gives the designed size back.
TEST_F(NothingClippedTest, AControlRefitsWhenItsFontChanges) {
  QPushButton& b = *recordFiles().loadButton;  // "読み込み", 75 x 25
  fitControls(&recordFiles());
  recordFiles().setFont(windowFont(30));
  EXPECT_GT(b.width(), 75);
  EXPECT_GT(b.height(), 25);
  expectButtonFits(&b);
  recordFiles().setFont(windowFont(12));
  EXPECT_EQ(b.width(), 75);
  EXPECT_EQ(b.height(), 25);
}

TEST_F(NothingClippedTest, EveryWindowOnTheScreenIsWideEnoughForItsTitle) {
  struct Seen {
    int frameWidth = 0, titleWidth = 0, clientWidth = 0;
  };
  std::map<std::string, Seen> seen;
  auto look = [&](QWidget& w, int clientWidth) {
    seen[name(&w)] = {w.frameGeometry().width(), titleBarWidth(&w), clientWidth};
  };
  setModalHandler([&](QDialog& f) {
    look(f, static_cast<SmallWindow&>(f).clientWidth());
    f.close();
  });
  look(mainWindow(), mainWindow().clientWidth());
  for (SmallWindow* window : smallWindows())
    window->exec();  // the puzzle choice too, which the game never shows
  ASSERT_EQ(seen.size(), 5u);
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  std::vector<QWidget*> windows{&mainWindow()};
  for (SmallWindow* window : smallWindows()) windows.push_back(window);
  for (QWidget* window : windows) {
    SCOPED_TRACE(name(window));
    const Seen& s = seen[name(window)];
    const int title = metrics.horizontalAdvance(window->windowTitle());
    // The title and, beside it, room for the window icon and three buttons of the bar.
    EXPECT_GE(s.titleWidth, title + 4 * metrics.height());
    EXPECT_GE(s.frameWidth, s.titleWidth);
  }
  // The record-files window is wider than its client area for its title; the area keeps
  // its designed size in the window's corner.
  EXPECT_GT(seen["Form3"].frameWidth, 150 + 4);
  EXPECT_EQ(seen["Form3"].clientWidth, 150);
  EXPECT_EQ(recordFiles().client()->geometry(), QRect(0, 0, 150, 230));
}

// 190 x 288 is the window's outer size: once the platform reports the frame, the client
// area is what the frame leaves.
TEST_F(NothingClippedTest, TheIntervalWindowsFrameIsItsDesignedSize) {
  QRect frame;
  QMargins margins;
  QSize client;
  setModalHandler([&](QDialog& f) {
    frame = f.frameGeometry();
    margins = f.windowHandle()->frameMargins();
    client = QSize(replayInterval().clientWidth(), replayInterval().clientHeight());
    f.close();
  });
  click(mainWindow().widgets().intervalButton);
  ASSERT_EQ(modalLog(), std::vector<std::string>{"Form4"});
  ASSERT_FALSE(margins.isNull()) << "the platform reports no frame";
  EXPECT_EQ(frame, QRect(192, 107, 190, 288));
  EXPECT_EQ(client, QSize(190 - margins.left() - margins.right(), 288 - margins.top() - margins.bottom()));
  expectItemsFit(replayInterval().intervalChoice);
  EXPECT_TRUE(replayInterval().client()->rect().contains(replayInterval().okButton->geometry()));
}

}  // namespace
