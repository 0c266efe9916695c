/*
 * Tests the controls on a real form, comparing what a control reports about itself with the state
 * of the Qt widget behind it. ControlTest creates the form through the application; RadioGroupTest
 * and ImageTest run that set-up first, then add one control whose handlers write to a log, so that
 * a test can compare which events came and in what order. Mouse input is built as Qt events and
 * sent straight to the widget, so the real pointer plays no part. The painting tests read pixels
 * from a grabbed image or count paint events, and let the event loop run where Qt paints later.
 */
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "PlatformTestSupport.h"

namespace {

class EmptyForm : public TForm {
 public:
  // The client area has to hold the image of ImageTest, which starts at x 100 and is 441 wide: it
  // ends at 541, inside 550, and its height of 401 is inside 450.
  EmptyForm() : TForm("Form1") { SetClientWidth(550), SetClientHeight(450); }
};

class ControlTest : public AppTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the next line already uses the application.
    AppTest::SetUp();
    app->CreateForm(form);
  }
  EmptyForm* form = nullptr;
};

TEST_F(ControlTest, BoundsAreWidgetPixelsInTheClientArea) {
  // Here and in most tests below the control is made with new and left to the form; the test does
  // not delete it.
  auto* b = new TButton(form, "Button2");
  b->SetBounds(0, 40, 70, 30);
  EXPECT_EQ(b->Left(), 0);
  EXPECT_EQ(b->Top(), 40);
  EXPECT_EQ(b->Width(), 70);
  EXPECT_EQ(b->Height(), 30);
  // The parent is the form's client widget, not its window, so the position counts from the corner
  // of the client area.
  EXPECT_EQ(b->Widget()->parentWidget(), form->ClientWidget());
  EXPECT_EQ(b->Form(), form);
  EXPECT_EQ(b->Name(), "Button2");
}

TEST_F(ControlTest, VisibleIsTheControlsOwnSetting) {
  auto* shown = new TButton(form, "Button1");
  auto* hidden = new TButton(form, "Button3");
  hidden->SetVisible(false);
  EXPECT_TRUE(shown->Visible()) << "while the form is hidden too";
  EXPECT_FALSE(hidden->Visible());
  // Qt's isVisible() also asks whether the ancestors are shown, so it is false here although the
  // button's own setting is true. The two must not be mixed up: Visible() answers for the control
  // alone.
  EXPECT_FALSE(shown->Widget()->isVisible());
  form->Show();
  EXPECT_TRUE(shown->Widget()->isVisible());
  EXPECT_FALSE(hidden->Widget()->isVisible());
  hidden->SetVisible(true);
  EXPECT_TRUE(hidden->Widget()->isVisible());
  form->Hide();
  // Hiding the form takes the button off the screen but leaves its setting, so it will come back
  // with the form.
  EXPECT_TRUE(hidden->Visible());
}

TEST_F(ControlTest, ControlMadeWhileTheFormIsShownIsVisible) {
  form->Show();
  // Qt leaves a child hidden when it is added to a parent that is already shown, so the control
  // has to show its widget itself. Without that, a label made late would not appear.
  auto* late = new TLabel(form, "Label1");
  late->SetCaption("回数");
  EXPECT_TRUE(late->Widget()->isVisible());
}

TEST_F(ControlTest, EnabledIsTheControlsOwnSetting) {
  auto* b = new TButton(form, "Button6");
  EXPECT_TRUE(b->Enabled());
  b->SetEnabled(false);
  EXPECT_FALSE(b->Enabled());
  EXPECT_FALSE(b->Widget()->isEnabled());
  b->SetEnabled(true);
  EXPECT_TRUE(b->Widget()->isEnabled());
}

TEST_F(ControlTest, ButtonClickRunsOnClickOnlyWhenEnabled) {
  auto* b = new TButton(form, "Button2");
  std::vector<TObject*> senders;
  b->OnClick = [&](TObject* s) { senders.push_back(s); };
  b->Click();
  b->SetEnabled(false);
  b->Click();
  b->SetEnabled(true);
  b->SetVisible(false);
  b->Click();  // the game clicks hidden buttons only through their handlers; the guard still runs
  // Three clicks give two entries: the first and the last. The one in the middle met a disabled
  // button and was dropped, while hiding the button stopped nothing.
  EXPECT_EQ(senders, (std::vector<TObject*>{b, b}));
}

TEST_F(ControlTest, ButtonWithoutHandlerDoesNothing) {
  auto* b = new TButton(form, "Button1");
  b->Click();
  // An exception in a handler ends up in ShownMessages(), so an empty list shows that the missing
  // handler was skipped and not called.
  EXPECT_TRUE(app->ShownMessages().empty());
}

TEST_F(ControlTest, RealPushButtonClickRunsOnClick) {
  auto* b = new TButton(form, "Button1");
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  // The cast gives access to the Qt button itself; the events below go to it and do not pass
  // through Click().
  auto* w = static_cast<QPushButton*>(b->Widget());
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // A Qt button fires on release, and only if the pointer is still inside, so both events use the
  // same point. The set of held buttons is empty here because it describes the state after the
  // release.
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  EXPECT_EQ(clicks, 1);
}

struct CaptionCase {
  std::string caption;
  // What the label must display once the accelerator marks are taken out.
  std::string labelShows;
  // Empty when the caption marks no letter.
  QKeySequence accelerator;
};

class Captions : public ControlTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, FollowTheAcceleratorRules) {
  const CaptionCase& c = GetParam();
  auto* b = new TButton(form, "Button1");
  b->SetCaption(c.caption);
  EXPECT_EQ(b->Caption(), c.caption);
  // Qt's own rule for a button's text is the same: "&&" is "&", "&x" is Alt+x.
  EXPECT_EQ(QKeySequence::mnemonic(static_cast<QPushButton*>(b->Widget())->text()),
            c.accelerator);
  auto* l = new TLabel(form, "Label1");
  l->SetCaption(c.caption);
  EXPECT_EQ(l->Caption(), c.caption);
  // A QLabel without a buddy draws "&" as it stands, so the widget must be given text with the
  // marks already resolved, while Caption() still returns what was set.
  EXPECT_EQ(static_cast<QLabel*>(l->Widget())->text().toStdString(), c.labelShows);
}

// Pairs are read from the left. In "&&&A" the first two make one "&" and the third marks the A, so
// the label shows "&A" and the button answers to Alt+A. A single "&" at the end has no letter to
// mark and disappears. The brackets in "(&O)" are ordinary text and stay.
INSTANTIATE_TEST_SUITE_P(
    Table, Captions,
    ::testing::Values(CaptionCase{"OK&&閉じる", "OK&閉じる", QKeySequence()},
                      CaptionCase{"Ok|閉じる", "Ok|閉じる", QKeySequence()},
                      CaptionCase{"開く(&O)...", "開く(O)...", QKeySequence(Qt::ALT | Qt::Key_O)},
                      CaptionCase{"&&&A", "&A", QKeySequence(Qt::ALT | Qt::Key_A)},
                      CaptionCase{"拡大", "拡大", QKeySequence()},
                      CaptionCase{"end&", "end", QKeySequence()}));

TEST_F(ControlTest, LabelIsSizedToItsTextAtItsPosition) {
  auto* l = new TLabel(form, "Label1");
  l->SetCaption("再生表示間隔（秒）");
  l->SetPosition(16, 24);
  EXPECT_EQ(l->Left(), 16);
  EXPECT_EQ(l->Top(), 24);
  // No size was set: the label takes the widget's size hint, so the text is neither cut nor
  // surrounded by spare room.
  EXPECT_EQ(QSize(l->Width(), l->Height()), l->Widget()->sizeHint());
  const int wide = l->Width();
  // A shorter caption must shrink the label too, with its left edge staying at 16.
  l->SetCaption("秒");
  EXPECT_LT(l->Width(), wide);
  EXPECT_EQ(l->Left(), 16);
  // The font is set on the form and not on the label, so this covers both the inheritance of the
  // font and the new fit that must follow it.
  form->SetFont("ＭＳ Ｐゴシック", 24);
  EXPECT_EQ(QSize(l->Width(), l->Height()), l->Widget()->sizeHint()) << "refitted to the font";
}

TEST_F(ControlTest, EditHoldsText) {
  auto* e = new TEdit(form, "Edit1");
  e->SetBounds(12, 210, 40, 21);
  // A new edit is empty; it does not start with its own name as text. That is why the next step
  // sets exactly that name.
  EXPECT_EQ(e->Text(), "");
  e->SetText("Edit1");
  EXPECT_EQ(e->Text(), "Edit1");
  e->SetText("たるぼ 151");
  EXPECT_EQ(static_cast<QLineEdit*>(e->Widget())->text().toStdString(), "たるぼ 151");
  EXPECT_EQ(e->Text(), "たるぼ 151");
}

struct BevelCase {
  TBevelCut inner, outer;
  // Qt's frame enum values, kept as plain integers so that one table can hold both.
  int shape, shadow;
};

class Bevels : public ControlTest, public ::testing::WithParamInterface<BevelCase> {};

TEST_P(Bevels, MapToAFrameLook) {
  auto* p = new TPanel(form, "Panel1");
  p->SetBevels(GetParam().inner, GetParam().outer);
  auto* frame = static_cast<QFrame*>(p->Widget());
  EXPECT_EQ(frame->frameShape(), GetParam().shape);
  // Without a frame the shadow has no effect, and the 0 in that row of the table is only a filler,
  // so it is not compared.
  if (GetParam().shape != QFrame::NoFrame) {
    EXPECT_EQ(frame->frameShadow(), GetParam().shadow);
  }
}

// One visible cut, or two raised ones, gives a simple panel edge. Two different cuts need a box,
// and its shadow follows the outer cut: raised inside and lowered outside is sunken, the reverse
// is raised.
INSTANTIATE_TEST_SUITE_P(
    Table, Bevels,
    ::testing::Values(BevelCase{bvNone, bvNone, QFrame::NoFrame, 0},
                      BevelCase{bvNone, bvRaised, QFrame::Panel, QFrame::Raised},
                      BevelCase{bvNone, bvLowered, QFrame::Panel, QFrame::Sunken},
                      BevelCase{bvRaised, bvNone, QFrame::Panel, QFrame::Raised},
                      BevelCase{bvRaised, bvLowered, QFrame::Box, QFrame::Sunken},
                      BevelCase{bvLowered, bvRaised, QFrame::Box, QFrame::Raised},
                      BevelCase{bvRaised, bvRaised, QFrame::Panel, QFrame::Raised}));

TEST_F(ControlTest, ControlsInAPanelAreItsChildren) {
  auto* panel = new TPanel(form, "Panel1");
  panel->SetBounds(8, 8, 281, 161);
  auto* name = new TLabel(panel, "ProductName");
  name->SetCaption("TalvoPuzzle");
  name->SetPosition(88, 16);
  auto* icon = new TImage(panel, "ProgramIcon");
  icon->SetBounds(8, 8, 41, 41);
  EXPECT_EQ(name->Widget()->parentWidget(), panel->Widget());
  EXPECT_EQ(icon->Widget()->parentWidget(), panel->Widget());
  // The label was given the panel as its parent, so the form has to be found by way of the panel.
  EXPECT_EQ(name->Form(), form);
  // Positions inside a panel count from the panel's corner: 8 + 88 = 96 across and 8 + 16 = 24
  // down.
  EXPECT_EQ(name->Widget()->mapTo(form->ClientWidget(), QPoint(0, 0)), QPoint(96, 24));
}

TEST_F(ControlTest, AControlDeletedBeforeItsFormLeavesIt) {
  auto* b = new TButton(form, "Button1");
  // A QPointer becomes null when its object is destroyed, so it can be asked about the widget
  // after the control is gone, where a plain pointer would dangle.
  QPointer<QWidget> w = b->Widget();
  delete b;
  EXPECT_TRUE(w.isNull());
  // The form's own destruction (in TearDown) must not touch it again.
}

// ---------------------------------------------------------------------------------------------

class RadioGroupTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    group = new TRadioGroup(form, "RadioGroup1");
    group->SetBounds(70, 25, 45, 150);
    group->SetItems({"1", "2", "3", "4", "5"});
    // The handler logs the index the group reports at that moment, not one passed to it. The
    // expected lists below therefore also prove that ItemIndex() is already up to date when
    // OnClick runs.
    group->OnClick = [this](TObject* s) {
      EXPECT_EQ(s, group);
      clicks.push_back(group->ItemIndex());
    };
  }
  // Returns the buttons in child order, which the tests take to be the order of the items. Only
  // direct children count, so a radio button nested deeper would not shift the positions.
  std::vector<QRadioButton*> Buttons() const {
    const QList<QRadioButton*> found =
        group->Widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
  }
  // Reads the choice from the Qt buttons, independently of ItemIndex(). It gives the position of
  // the checked button, -1 when none is checked and -2 when several are, so a group that lost its
  // exclusiveness fails against any expected index.
  int Checked() const {
    const auto b = Buttons();
    int checked = -1, count = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
      if (b[i]->isChecked()) checked = static_cast<int>(i), ++count;
    return count > 1 ? -2 : checked;
  }
  TRadioGroup* group = nullptr;
  std::vector<int> clicks;
};

TEST_F(RadioGroupTest, StartsWithNoChoiceAndTheItems) {
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(group->Items(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  ASSERT_EQ(Buttons().size(), 5u);
  EXPECT_EQ(Buttons()[2]->text(), QStringLiteral("3"));
  EXPECT_EQ(Checked(), -1);
}

TEST_F(RadioGroupTest, SettingAnItemRunsOnClickEvenWhenAlreadyChosen) {
  group->SetItemIndex(0);
  // The second call changes nothing in the buttons, so a group that relied on Qt's signal for a
  // changed state would miss it. The log must hold 0 twice.
  group->SetItemIndex(0);
  group->SetItemIndex(3);
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 3}));
  EXPECT_EQ(group->ItemIndex(), 3);
  EXPECT_EQ(Checked(), 3);
}

TEST_F(RadioGroupTest, MinusOneClearsTheChoiceAndRunsNothing) {
  group->SetItemIndex(1);
  clicks.clear();
  // Qt does not let the checked button of an exclusive set be unchecked on its own, so clearing
  // takes more than unchecking it. The steps after this make sure that whatever was done for it
  // has not left two buttons checked.
  group->SetItemIndex(-1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(Checked(), -1);
  group->SetItemIndex(0);  // the group is still exclusive afterwards
  group->ClickItem(2);
  EXPECT_EQ(Checked(), 2);
  EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
}

TEST_F(RadioGroupTest, OutOfRangeIndexChangesNothing) {
  group->SetItemIndex(2);
  clicks.clear();
  // Five items allow 0 to 4. The calls try the first index past the end, one below -1, which is
  // the value for no choice, and a click far past the end; all must leave item 2 chosen.
  group->SetItemIndex(5);
  group->SetItemIndex(-2);
  group->ClickItem(7);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(group->ItemIndex(), 2);
}

TEST_F(RadioGroupTest, UserClickChoosesAndRunsOnClick) {
  form->Show();
  group->ClickItem(4);
  EXPECT_EQ(group->ItemIndex(), 4);
  EXPECT_EQ(clicks, std::vector<int>{4});
  // A real mouse click on the second item.
  QRadioButton* b = Buttons()[1];
  // A quarter of the width from the left and half way down, so that the point lies on the part of
  // the button that takes clicks even if the button is wider than its text.
  const QPointF at(b->width() / 4.0, b->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QApplication::sendEvent(b, &release);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(clicks, (std::vector<int>{4, 1}));
  EXPECT_EQ(Checked(), 1);
}

TEST_F(RadioGroupTest, DisabledGroupTakesNoClick) {
  group->SetEnabled(false);
  group->ClickItem(1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(group->ItemIndex(), -1);
}

TEST_F(RadioGroupTest, ItemsAreStackedInsideTheGroup) {
  // Showing the form makes Qt carry out the pending layout; before that the buttons need not have
  // their final geometry.
  form->Show();
  const auto b = Buttons();
  for (std::size_t i = 0; i < b.size(); ++i) {
    const QRect r = b[i]->geometry();
    EXPECT_TRUE(group->Widget()->rect().contains(r)) << i;
    if (i > 0) {
      // bottom() is the last row inside the rectangle, top + height - 1. A button at 10 with
      // height 20 has bottom() 29, and a neighbour starting at 30 passes.
      EXPECT_GE(r.top(), b[i - 1]->geometry().bottom()) << i;
    }
  }
}

TEST_F(RadioGroupTest, HandlerExceptionIsShown) {
  group->OnClick = [](TObject*) { throw EConvertError("x"); };
  group->SetItemIndex(0);
  // The choice is made before the handler runs, so it stands although the handler threw.
  EXPECT_EQ(group->ItemIndex(), 0);
  EXPECT_EQ(app->ShownMessages(), std::vector<std::string>{"'x' は整数ではありません"});
}

TEST_F(RadioGroupTest, CaptionIsTheGroupTitle) {
  group->SetCaption("間隔");
  EXPECT_EQ(group->Caption(), "間隔");
  EXPECT_EQ(static_cast<QGroupBox*>(group->Widget())->title().toStdString(), "間隔");
}

// ---------------------------------------------------------------------------------------------

class ImageTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    image = new TImage(form, "Image1");
    image->SetBounds(100, 0, 441, 401);
    image->Stretch = true;
    // The bitmap has the size of the control, so stretching is one to one and the coordinates in
    // the tests are widget and bitmap pixels alike.
    image->Picture()->Bitmap.SetSize(441, 401, 0xFFFFFF);
    Log(image);
    form->Show();
  }
  // Takes the image as a parameter so that a test can log a second image into the same list. The
  // coordinates logged are those the handler receives, which for a stretched picture are bitmap
  // pixels.
  void Log(TImage* im) {
    auto name = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
    im->OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
      events.push_back(std::string("down ") + name(b) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    im->OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
      events.push_back(std::string("up ") + name(b) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    im->OnClick = [this](TObject*) { events.push_back("click"); };
    im->OnDblClick = [this](TObject*) { events.push_back("dblclick"); };
  }
  void Send(TImage* im, QEvent::Type type, Qt::MouseButton button, QPointF at) {
    QWidget* w = im->Widget();
    // Qt's event carries the buttons held after the event, so a release no longer counts its own
    // button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  // Plays the sequence Qt delivers for a double click: the second press is replaced by a
  // double-click event, and a release follows it as usual.
  void DoubleClick(TImage* im, Qt::MouseButton button, QPointF at) {
    Send(im, QEvent::MouseButtonPress, button, at);
    Send(im, QEvent::MouseButtonRelease, button, at);
    Send(im, QEvent::MouseButtonDblClick, button, at);
    Send(im, QEvent::MouseButtonRelease, button, at);
  }
  // grab() renders the widget by sending it a paint event, so a PaintSpy counts it too; tests look
  // at the spy first. The fixed format gives pixel() one layout, and the callers mask off the top
  // byte.
  QImage Grab(TImage* im) { return im->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  TImage* image = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(ImageTest, LeftDoubleClickComesInThePlatformOrder) {
  DoubleClick(image, Qt::LeftButton, QPointF(45, 65));
  // The click comes before the up of the same release, and the double click before the second
  // down. The second release brings no further click.
  EXPECT_EQ(events, (Events{"down L 45,65", "click", "up L 45,65", "dblclick", "down L 45,65",
                            "up L 45,65"}));
}

TEST_F(ImageTest, RightClickHasNoClick) {
  Send(image, QEvent::MouseButtonPress, Qt::RightButton, QPointF(300, 20));
  Send(image, QEvent::MouseButtonRelease, Qt::RightButton, QPointF(300, 20));
  EXPECT_EQ(events, (Events{"down R 300,20", "up R 300,20"}));
}

TEST_F(ImageTest, RightDoubleClickIsTwoPlainClicks) {
  DoubleClick(image, Qt::RightButton, QPointF(10, 10));
  // The right button has neither click nor double click, so Qt's double-click event must be turned
  // back into a plain down, or the second press would be lost.
  EXPECT_EQ(events, (Events{"down R 10,10", "up R 10,10", "down R 10,10", "up R 10,10"}));
}

TEST_F(ImageTest, ReleaseOutsideTheImageIsNoClick) {
  Send(image, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(10, 10));
  // The image is 441 wide, so 500 lies outside. The up still arrives, with that coordinate, so
  // that code which began something on the press can finish it.
  Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(500, 10));
  EXPECT_EQ(events, (Events{"down L 10,10", "up L 500,10"}));
}

TEST_F(ImageTest, DisabledImageRaisesNothing) {
  image->SetEnabled(false);
  DoubleClick(image, Qt::LeftButton, QPointF(45, 65));
  Send(image, QEvent::MouseButtonPress, Qt::RightButton, QPointF(45, 65));
  Send(image, QEvent::MouseButtonRelease, Qt::RightButton, QPointF(45, 65));
  EXPECT_TRUE(events.empty());
  image->SetEnabled(true);
  Send(image, QEvent::MouseButtonPress, Qt::RightButton, QPointF(1, 2));
  EXPECT_EQ(events, Events{"down R 1,2"});
}

TEST_F(ImageTest, HandlerExceptionIsShownAndTheRestOfTheEventsCome) {
  image->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {
    throw EFOpenError("x");
  };
  Send(image, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(1, 1));
  Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(1, 1));
  // The failed handler leaves no entry, and the release that follows still delivers its two
  // events.
  EXPECT_EQ(events, (Events{"click", "up L 1,1"}));
  EXPECT_EQ(app->ShownMessages(), std::vector<std::string>{"ファイル x は開けません"});
}

TEST_F(ImageTest, StretchedPictureMapsThePointerToBitmapPixels) {
  auto* icon = new TImage(form, "ProgramIcon");
  icon->SetBounds(0, 0, 41, 41);
  icon->Stretch = true;
  icon->Picture()->Bitmap.SetSize(82, 123);
  Log(icon);
  icon->SetVisible(true);
  Send(icon, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(10, 20));
  // The bitmap has 82 pixels over a width of 41 and 123 over a height of 41, factors of 2 and 3,
  // so (10, 20) becomes (20, 60). Unequal factors would reveal swapped axes.
  EXPECT_EQ(events, Events{"down L 20,60"});
}

TEST_F(ImageTest, PaintsItsBitmapUnscaled) {
  TCanvas* canvas = image->Canvas();
  canvas->FillRect({0, 0, 441, 401}, 0x000000);
  // The right and bottom edges are not filled: the rectangle covers 20 to 59 across and 40 to 79
  // down. The pixels checked below lie just inside and just outside those edges.
  canvas->FillRect({20, 40, 60, 80}, 0x12AB34);
  const QImage shot = Grab(image);
  ASSERT_EQ(shot.size(), QSize(441, 401));
  EXPECT_EQ(shot.pixel(20, 40) & 0xFFFFFF, 0x12AB34u);
  EXPECT_EQ(shot.pixel(59, 79) & 0xFFFFFF, 0x12AB34u);
  EXPECT_EQ(shot.pixel(60, 80) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(shot.pixel(19, 40) & 0xFFFFFF, 0x000000u);
}

TEST_F(ImageTest, StretchScalesByNearestPixel) {
  auto* icon = new TImage(form, "ProgramIcon");
  icon->SetBounds(0, 0, 40, 40);
  icon->Stretch = true;
  TBitmap& b = icon->Picture()->Bitmap;
  b.SetSize(2, 2, 0xFF0000);
  b.SetPixel(1, 1, 0x0000FF);
  const QImage shot = Grab(icon);
  EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  // Two bitmap pixels over 40 give 20 widget pixels apiece, so 19 is the last of the first and 20
  // the first of the second. Smooth scaling would blend the colours at this border.
  EXPECT_EQ(shot.pixel(19, 19) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(shot.pixel(39, 39) & 0xFFFFFF, 0x0000FFu);
  icon->Stretch = false;  // unscaled: the picture at the top left only
  const QImage plain = Grab(icon);
  EXPECT_EQ(plain.pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
}

// Counts the paint events a widget gets and the area they cover.
class PaintSpy : public QObject {
 public:
  // Qt drops the filter when either object is destroyed, so a spy may go before its widget.
  explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  QRegion area;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      area += static_cast<QPaintEvent*>(e)->region();
    }
    // False passes the event on, so the widget still paints while it is watched.
    return false;
  }
};

TEST_F(ImageTest, CanvasChangeRepaintsTheChangedRectangle) {
  PaintSpy spy(image->Widget());
  ASSERT_TRUE(WaitUntil([&] { return spy.paints > 0; })) << "the first showing paints it all";
  // Works off any paint still queued from the first showing; otherwise it could land in the counts
  // after they are reset.
  QCoreApplication::processEvents();
  spy.paints = 0;
  spy.area = QRegion();
  image->Canvas()->FillRect({40, 60, 80, 100}, 0x0000FF);
  ASSERT_TRUE(WaitUntil([&] { return spy.paints > 0; }));
  // The filled rectangle ends before 80 and 100, so from (40, 60) it measures 40 by 40. A larger
  // area would mean that the whole image is repainted for a small change.
  EXPECT_EQ(spy.area, QRegion(40, 60, 40, 40)) << "only what changed";
  EXPECT_EQ(Grab(image).pixel(50, 70) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(ImageTest, HiddenPicturesAreCheap) {
  std::vector<TImage*> pictures;
  // Makes 110 images, numbered 2 to 111, enough for a cost per hidden picture to matter.
  for (int n = 2; n <= 111; ++n) {
    auto* p = new TImage(form, "Image" + std::to_string(n));
    p->Picture()->Bitmap.SetSize(40, 40, 0x808080);
    p->SetBounds(n, n, 40, 40);
    p->SetVisible(false);
    pictures.push_back(p);
  }
  // Whatever creating the pictures has queued is handled before the spies are attached, so they
  // see just the effects of the drawing that follows.
  QCoreApplication::processEvents();
  std::vector<std::unique_ptr<PaintSpy>> spies;
  for (TImage* p : pictures) spies.push_back(std::make_unique<PaintSpy>(p->Widget()));
  for (TImage* p : pictures) p->Canvas()->FillRect({0, 0, 10, 10}, 0);
  form->ClientWidget()->repaint();
  QCoreApplication::processEvents();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_FALSE(pictures[i]->Widget()->testAttribute(Qt::WA_NativeWindow));
    // internalWinId() reports a native window without making one, which winId() would do. Zero
    // means the picture costs no window of its own.
    EXPECT_EQ(pictures[i]->Widget()->internalWinId(), 0u);
    EXPECT_EQ(spies[i]->paints, 0);
  }
}

TEST_F(ImageTest, EmptyBitmapPaintsNothing) {
  auto* empty = new TImage(form, "Image3");
  empty->SetBounds(0, 0, 20, 20);
  const QImage shot = Grab(empty);  // must not read any pixel
  EXPECT_EQ(shot.size(), QSize(20, 20));
}

TEST_F(ImageTest, InvalidateRepaintsAfterTheBitmapWasReplaced) {
  PaintSpy spy(image->Widget());
  ASSERT_TRUE(WaitUntil([&] { return spy.paints > 0; }));
  spy.paints = 0;
  image->Picture()->Bitmap = TBitmap(441, 401, 0x00FF00);
  // The bitmap was assigned as a whole and not drawn on through the canvas, so the repaint is
  // asked for explicitly.
  image->Invalidate();
  ASSERT_TRUE(WaitUntil([&] { return spy.paints > 0; }));
  EXPECT_EQ(Grab(image).pixel(200, 200) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace
