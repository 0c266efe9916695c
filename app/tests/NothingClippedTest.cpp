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

namespace {

class NothingClippedTest : public AppFixture {
 protected:
  // What a control takes: its designed size, grown to its text's room where that is more.
  static void expectGrownOnlyForItsText(const TControl& c) {
    if (c.DesignedWidth() < 0) return;  // sized to its text
    const TSize room = c.TextRoom();
    EXPECT_EQ(c.Width(), std::max(c.DesignedWidth(), room.Width));
    EXPECT_EQ(c.Height(), std::max(c.DesignedHeight(), room.Height));
  }

  // The caption, as the button shows it, inside the area the style draws it in.
  static void expectButtonFits(const TButton& b) {
    auto* w = static_cast<QPushButton*>(b.Widget());
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = w->text();
    if (w->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    const QRect label = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
    const QSize text = QFontMetrics(w->font()).size(Qt::TextShowMnemonic, w->text());
    EXPECT_LE(text.width(), label.width()) << w->text().toStdString();
    EXPECT_LE(text.height(), label.height()) << w->text().toStdString();
  }

  static void expectLabelFits(const TLabel& l) {
    auto* w = static_cast<QLabel*>(l.Widget());
    if (w->wordWrap()) {
      EXPECT_LE(w->heightForWidth(w->width()), w->height());
      return;
    }
    const QSize text = QFontMetrics(w->font()).size(0, w->text());
    EXPECT_LE(text.width(), w->contentsRect().width()) << w->text().toStdString();
    EXPECT_LE(text.height(), w->contentsRect().height()) << w->text().toStdString();
  }

  // One line of text and the edit's own margins inside its frame.
  static void expectEditFits(const TEdit& e) {
    auto* w = static_cast<QLineEdit*>(e.Widget());
    QStyleOptionFrame option;
    option.initFrom(w);
    option.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
    const QRect area = w->style()->subElementRect(QStyle::SE_LineEditContents, &option, w);
    const QFontMetrics fm(w->font());
    EXPECT_LE(fm.height() + 2, area.height());
    EXPECT_LE(fm.horizontalAdvance(w->text()) + 4, area.width()) << w->text().toStdString();
  }

  // Each item at least its own size, inside the frame.
  static void expectItemsFit(const TRadioGroup& g) {
    const QRect inside = g.Widget()->contentsRect();
    const auto items = g.Widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(g.Items().size()));
    for (QRadioButton* item : items) {
      SCOPED_TRACE(item->text().toStdString());
      EXPECT_GE(item->width(), item->sizeHint().width());
      EXPECT_GE(item->height(), item->sizeHint().height());
      EXPECT_TRUE(inside.contains(item->geometry()));
    }
  }

  // Every control of a window on the screen; the number of those with a text.
  static int expectEveryControlFits(const TForm& form) {
    int checked = 0;
    for (TControl* c : form.Controls()) {
      SCOPED_TRACE(form.Name() + "." + c->Name());
      expectGrownOnlyForItsText(*c);
      if (auto* b = dynamic_cast<TButton*>(c))
        expectButtonFits(*b);
      else if (auto* l = dynamic_cast<TLabel*>(c))
        expectLabelFits(*l);
      else if (auto* e = dynamic_cast<TEdit*>(c))
        expectEditFits(*e);
      else if (auto* g = dynamic_cast<TRadioGroup*>(c))
        expectItemsFit(*g);
      else
        continue;  // pictures and the panel have no text
      ++checked;
      // Nor is a control cut by what it stands in.
      EXPECT_TRUE(c->Widget()->parentWidget()->rect().contains(c->Widget()->geometry()));
    }
    return checked;
  }
};

// Each window as it is shown: the main window at start, the others modally (the puzzle
// choice too, which the game itself never shows).
TEST_F(NothingClippedTest, EveryTextOfEveryWindowOnTheScreenFitsItsControl) {
  int checked = expectEveryControlFits(mainWindow());
  setModalHandler([&](TForm& f) {
    checked += expectEveryControlFits(f);
    f.Close();
  });
  const std::vector<TForm*> forms = application().Forms();
  ASSERT_EQ(forms.size(), 5u);
  for (TForm* form : forms)
    if (form != &mainWindow()) form->ShowModal();
  EXPECT_EQ(modalLog().size(), 4u);
  // 29 designed controls and the puzzle choice's 13 labels of shortest and best results.
  EXPECT_EQ(checked, 42) << "every control with a text was measured";
}

// A hidden window's controls take their size when it is asked for.
TEST_F(NothingClippedTest, AHiddenWindowsControlsFitWhenAsked) {
  TRadioGroup& g = *replayInterval().intervalChoice;
  ASSERT_FALSE(replayInterval().Visible());
  EXPECT_EQ(g.Width(), std::max(g.DesignedWidth(), g.TextRoom().Width));
  expectItemsFit(g);
}

// The interval window's items once needed more than its designed 57 pixels.
TEST_F(NothingClippedTest, TheIntervalItemsWidenTheirGroupFromItsPlace) {
  TRadioGroup& g = *replayInterval().intervalChoice;
  EXPECT_GT(g.Width(), g.DesignedWidth());
  EXPECT_EQ(g.Left(), 32);
  EXPECT_EQ(g.Top(), 48);
  EXPECT_LE(g.Left() + g.Width(), replayInterval().firstUnitLabel->Left()) << "it stops short of the label beside it";
}

// A bigger font grows what no longer fits, and a smaller one gives the designed size back.
TEST_F(NothingClippedTest, AControlRefitsWhenItsFontChanges) {
  TButton& b = *recordFiles().loadButton;  // "読み込み", 75 x 25
  recordFiles().SetFont("ＭＳ Ｐゴシック", 30);
  EXPECT_GT(b.Width(), 75);
  EXPECT_GT(b.Height(), 25);
  expectButtonFits(b);
  recordFiles().SetFont("ＭＳ Ｐゴシック", 12);
  EXPECT_EQ(b.Width(), 75);
  EXPECT_EQ(b.Height(), 25);
}

TEST_F(NothingClippedTest, EveryWindowOnTheScreenIsWideEnoughForItsTitle) {
  struct Seen {
    int frameWidth = 0, titleWidth = 0, clientWidth = 0;
  };
  std::map<std::string, Seen> seen;
  auto look = [&](TForm& f) {
    seen[f.Name()] = {f.Widget()->frameGeometry().width(), f.TitleWidth(), f.ClientWidth()};
  };
  setModalHandler([&](TForm& f) {
    look(f);
    f.Close();
  });
  look(mainWindow());
  for (TForm* form : application().Forms())
    if (form != &mainWindow()) form->ShowModal();  // the puzzle choice too, which the game never shows
  ASSERT_EQ(seen.size(), 5u);
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  for (TForm* form : application().Forms()) {
    SCOPED_TRACE(form->Name());
    const Seen& s = seen[form->Name()];
    const int title = metrics.horizontalAdvance(QString::fromStdString(form->Caption()));
    // The title and, beside it, room for the window icon and three buttons of the bar.
    EXPECT_GE(s.titleWidth, title + 4 * metrics.height());
    EXPECT_GE(s.frameWidth, s.titleWidth);
  }
  // The record-files window is wider than its client area for its title; the area keeps
  // its designed size in the window's corner.
  EXPECT_GT(seen["Form3"].frameWidth, 150 + 4);
  EXPECT_EQ(seen["Form3"].clientWidth, 150);
  EXPECT_EQ(recordFiles().ClientWidget()->geometry(), QRect(0, 0, 150, 230));
}

// 190 x 288 is the window's outer size: once the platform reports the frame, the client
// area is what the frame leaves.
TEST_F(NothingClippedTest, TheIntervalWindowsFrameIsItsDesignedSize) {
  QRect frame;
  QMargins margins;
  QSize client;
  setModalHandler([&](TForm& f) {
    frame = f.Widget()->frameGeometry();
    margins = f.Widget()->windowHandle()->frameMargins();
    client = QSize(f.ClientWidth(), f.ClientHeight());
    f.Close();
  });
  mainWindow().widgets().intervalButton->Click();
  ASSERT_EQ(modalLog(), std::vector<std::string>{"Form4"});
  ASSERT_FALSE(margins.isNull()) << "the platform reports no frame";
  EXPECT_EQ(frame, QRect(192, 107, 190, 288));
  EXPECT_EQ(client, QSize(190 - margins.left() - margins.right(), 288 - margins.top() - margins.bottom()));
  expectItemsFit(*replayInterval().intervalChoice);
  EXPECT_TRUE(replayInterval().ClientWidget()->rect().contains(replayInterval().okButton->Widget()->geometry()));
}

}  // namespace
