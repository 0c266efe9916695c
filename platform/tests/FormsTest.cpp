/*
 * Checks forms, modal showings, timers and message display on live Qt widgets, using the
 * application object `app` that the AppTest fixture provides. CreateForm fills a pointer and runs
 * OnCreate, and CountingForm then records how often its handlers ran and answers each close with
 * its current closeAction. Run and ShowModal block until they end, so what must happen inside them
 * is handed over beforehand with Post or QueueModalAction. Values seen during a showing are copied
 * into locals and compared once the call has returned. Exceptions from handlers end up as text in
 * ShownMessages, which the tests read back.
 */
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QWindow>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "PlatformTestSupport.h"

namespace {

// A window whose design sets its handlers, as the game's windows do.
class CountingForm : public TForm {
 public:
  // The handlers are set in the constructor so that OnCreate is in place before CreateForm fires
  // it; set any later, created would stay 0.
  CountingForm() : TForm("CountingForm") {
    OnCreate = [this](TObject*) { ++created; };
    // The action is an out parameter, read from closeAction at the moment of each close. A test
    // can therefore refuse one close with caNone and allow the next by changing the field in
    // between. closed counts refused attempts too.
    OnClose = [this](TObject*, TCloseAction& action) {
      ++closed;
      action = closeAction;
    };
    button = new TButton(this, "Button1");
    button->SetBounds(10, 10, 75, 25);
    edit = new TEdit(this, "Edit1");
    edit->SetBounds(10, 50, 60, 21);
  }
  // Counts OnCreate runs, not constructions: it must be 1 after CreateForm and stay 1 through
  // later showings.
  int created = 0;
  int closed = 0;
  TCloseAction closeAction = caHide;
  TButton* button;
  TEdit* edit;
};

// Its OnCreate always fails, to show that CreateForm contains the exception and still delivers the
// form.
class ThrowingCreateForm : public TForm {
 public:
  ThrowingCreateForm() : TForm("ThrowingCreateForm") {
    OnCreate = [](TObject*) { throw EConvertError("x"); };
  }
};

using Application_ = AppTest;

// QFontInfo reports the font Qt really resolved, while QFont::family() would just return the
// requested name and hide a missing substitution. Both spellings, full-width and ASCII, must lead
// to the same installed font.
TEST_F(Application_, InitializeSubstitutesTheWindowFont) {
  for (const char* family : {"ＭＳ Ｐゴシック", "MS PGothic"}) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(13);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic")) << family;
  }
}

TEST_F(Application_, TitleIsTheDisplayName) {
  app->SetTitle("TALVO PUZZLE");
  EXPECT_EQ(app->Title(), "TALVO PUZZLE");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("TALVO PUZZLE"));
}

// The order of the CreateForm calls decides which form is the main one, so tests that need a main
// form must create it first. Creating a form runs OnCreate but does not make it visible.
TEST_F(Application_, FirstCreatedFormIsTheMainFormAndOnCreateRuns) {
  CountingForm* first = nullptr;
  CountingForm* second = nullptr;
  app->CreateForm(first);
  app->CreateForm(second);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(app->MainForm(), first);
  EXPECT_EQ(first->created, 1);
  EXPECT_EQ(second->created, 1);
  EXPECT_FALSE(first->Visible()) << "only Run shows the main form";
  EXPECT_FALSE(second->Visible());
}

// The pointer is filled and the form becomes the main form even though OnCreate threw; the
// exception survives only as a message. The "x" given to EConvertError appears quoted inside that
// text.
TEST_F(Application_, ExceptionInOnCreateIsShownAndTheFormExists) {
  ThrowingCreateForm* form = nullptr;
  app->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(app->MainForm(), form);
  EXPECT_EQ(app->ShownMessages(), std::vector<std::string>{"'x' は整数ではありません"});
}

// Guard runs the callable and turns what it throws into a shown message. EFOpenError builds its
// text around the file name, while a plain std::runtime_error is shown with its own text. The
// third call proves that earlier failures leave Guard usable. Messages pile up in order until
// ClearShownMessages.
TEST_F(Application_, GuardShowsTheMessageAndGoesOn) {
  int after = 0;
  app->Guard([] { throw EFOpenError("/no/such.txt"); });
  app->Guard([] { throw std::runtime_error("plain"); });
  app->Guard([&] { ++after; });
  EXPECT_EQ(after, 1);
  EXPECT_EQ(app->ShownMessages(),
            (std::vector<std::string>{"ファイル /no/such.txt は開けません", "plain"}));
  app->ClearShownMessages();
  EXPECT_TRUE(app->ShownMessages().empty());
}

// The counter is raised before the throw, so two clicks give 2 although the first handler run is
// cut short. Only that first run adds a message.
TEST_F(Application_, ExceptionFromAButtonIsShownAndTheNextClickWorks) {
  CountingForm* form = nullptr;
  app->CreateForm(form);
  int clicks = 0;
  form->button->OnClick = [&](TObject*) {
    ++clicks;
    if (clicks == 1) throw EFCreateError("r.txt");
  };
  form->button->Click();
  form->button->Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(app->ShownMessages(), std::vector<std::string>{"ファイル r.txt を作成できません"});
}

TEST_F(Application_, RealMessageBoxIsShownAndDismissed) {
  // With automatic dismissal on, no real box would need to appear. It is switched off so that the
  // queued action gets an actual QMessageBox to inspect.
  app->SetAutoDismissMessages(false);
  QString seenText, seenTitle;
  bool wasVisible = false;
  // The action must be queued before Guard, which does not return until the box is dismissed. It
  // copies text, title and visibility into locals because the box no longer exists when they are
  // compared. ASSERT_NE leaves just the lambda, not the test.
  app->QueueMessageBoxAction([&](QWidget& w) {
    auto* box = qobject_cast<QMessageBox*>(&w);
    ASSERT_NE(box, nullptr);
    wasVisible = box->isVisible();
    seenText = box->text();
    seenTitle = box->windowTitle();
  });
  app->Guard([] { throw EStringListError(0); });
  EXPECT_TRUE(wasVisible);
  EXPECT_EQ(seenText.toStdString(), "リストのインデックスが範囲を超えています (0)");
  EXPECT_EQ(seenTitle.toStdString(), "TALVO PUZZLE");
  EXPECT_EQ(app->PendingMessageBoxActions(), 0);
  EXPECT_EQ(app->ShownMessages().size(), 1u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
}

// The requested size is that of the client area, so the window grows by the height of the bar. If
// the bar were 20 high, the window would be 470 tall and the client area would start at y = 20 and
// still be 450 high. The same geometry is checked again after Show, since Qt lays the window out
// anew then.
TEST_F(Application_, ClientSizeExcludesTheMenuBar) {
  CountingForm* form = nullptr;
  app->CreateForm(form);
  TMainMenu menu("MainMenu1");
  TMenuItem* file = menu.AddItem("File1", "ファイル(&F)");
  new TMenuItem(file, "Exit1", "終了(&X)");
  form->SetFont("ＭＳ Ｐゴシック", 13);
  form->SetMenu(&menu);
  form->SetClientWidth(550);
  form->SetClientHeight(450);
  const int menuHeight = menu.MenuBar()->height();
  EXPECT_GT(menuHeight, 0);
  EXPECT_EQ(form->ClientWidth(), 550);
  EXPECT_EQ(form->ClientHeight(), 450);
  EXPECT_EQ(form->Widget()->height(), 450 + menuHeight);
  EXPECT_EQ(form->ClientWidget()->geometry(), QRect(0, menuHeight, 550, 450));
  form->Show();
  ASSERT_TRUE(WaitUntil([&] { return form->Widget()->isVisible(); }));
  EXPECT_EQ(form->ClientWidth(), 550);
  EXPECT_EQ(form->ClientHeight(), 450);
  EXPECT_EQ(form->ClientWidget()->geometry(), QRect(0, menuHeight, 550, 450));
  EXPECT_TRUE(menu.MenuBar()->isVisible());
}

// A status bar goes below the client area, before or after the client size is set.
TEST_F(Application_, StatusBarSitsBelowTheClientAreaAndKeepsItsSize) {
  // Only the main form has one: the first form made; each case makes a fresh application.
  for (bool barFirst : {true, false}) {
    SCOPED_TRACE(barFirst ? "bar made first" : "bar made after the size");
    if (!barFirst) {
      // A second form in the same application would not be the main form and would have no status
      // bar, so the fixture is torn down and rebuilt by hand for the second pass.
      TearDown();
      SetUp();
    }
    CountingForm* form = nullptr;
    app->CreateForm(form);
    TMainMenu menu("MainMenu1");
    new TMenuItem(menu.AddItem("File1", "ファイル(&F)"), "Exit1", "終了(&X)");
    form->SetFont("ＭＳ Ｐゴシック", 13);
    form->SetMenu(&menu);
    // In this pass the bar is already showing when the client size is set; in the other it appears
    // afterwards and the window has to grow around a fixed client area. Both must end in the same
    // geometry.
    if (barFirst) form->StatusBar()->show();
    form->SetClientWidth(550);
    form->SetClientHeight(450);
    QStatusBar* bar = form->StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form->StatusBar(), bar) << "made once";
    bar->show();  // hidden until shown
    const int menuHeight = menu.MenuBar()->height();
    const int barHeight = bar->height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(form->ClientWidth(), 550);
    EXPECT_EQ(form->ClientHeight(), 450);
    // The three heights stack from the top. With a menu of 20 and a status bar of 18, the window
    // is 20 + 450 + 18 = 488 tall and the status bar begins at y = 470.
    EXPECT_EQ(form->Widget()->height(), menuHeight + 450 + barHeight);
    EXPECT_EQ(form->ClientWidget()->geometry(), QRect(0, menuHeight, 550, 450));
    EXPECT_EQ(bar->geometry(), QRect(0, menuHeight + 450, 550, barHeight));
    // What it shows does not move the client area.
    bar->showMessage(QStringLiteral("パズル 3　手数 12"));
    form->Show();
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(form->ClientHeight(), 450);
    EXPECT_EQ(form->ClientWidget()->geometry(), QRect(0, menuHeight, 550, 450));
    // The menu is local to this pass while the form lives on in the application, so the form is
    // detached before the menu is destroyed.
    form->SetMenu(nullptr);
  }
}

// Without a menu, and before a frame is known, the outer and client sizes coincide: SetBounds with
// 209 by 295 gives exactly that client area. The later client setters then replace each axis in
// turn.
TEST_F(Application_, ClientSizeWithoutMenuIsTheWindowSize) {
  CountingForm* form = nullptr;
  app->CreateForm(form);
  form->SetBounds(192, 107, 209, 295);
  EXPECT_EQ(form->ClientWidth(), 209);
  EXPECT_EQ(form->ClientHeight(), 295);
  form->SetClientWidth(200);
  form->SetClientHeight(300);
  EXPECT_EQ(form->Widget()->size(), QSize(200, 300));
  EXPECT_EQ(form->ClientWidget()->geometry(), QRect(0, 0, 200, 300));
}

// Equal minimum and maximum sizes are what stop the user from resizing the window. Both must
// follow client sizes set after the border style, otherwise the window would be pinned to its
// earlier size.
TEST_F(Application_, DialogBorderKeepsTheSizeFixed) {
  CountingForm* form = nullptr;
  app->CreateForm(form);
  form->SetBorderStyle(bsDialog);
  form->SetClientWidth(298);
  form->SetClientHeight(213);
  EXPECT_EQ(form->Widget()->minimumSize(), QSize(298, 213));
  EXPECT_EQ(form->Widget()->maximumSize(), QSize(298, 213));
  EXPECT_FALSE(form->Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Application_, CaptionIsTheWindowTitle) {
  CountingForm* form = nullptr;
  app->CreateForm(form);
  form->SetCaption("タルボパズル");
  EXPECT_EQ(form->Caption(), "タルボパズル");
  EXPECT_EQ(form->Widget()->windowTitle().toStdString(), "タルボパズル");
}

// The controls already exist when the font is set, so the form has to pass it on to them. The
// button shows that the size arrives, the edit that the family still resolves through the
// substitution.
TEST_F(Application_, FontReachesTheControls) {
  CountingForm* form = nullptr;
  app->CreateForm(form);
  form->SetFont("ＭＳ Ｐゴシック", 12);
  EXPECT_EQ(form->button->Widget()->font().pixelSize(), 12);
  EXPECT_EQ(QFontInfo(form->edit->Widget()->font()).family(), QStringLiteral("IPAPGothic"));
}

// One row of the table: the action OnClose answers with, whether the close comes from the close
// box or from Close(), and whether the form must still be visible afterwards.
struct CloseCase {
  TCloseAction action;
  bool byCloseBox;
  bool staysOpen;
};

class CloseOfASecondForm : public AppTest, public ::testing::WithParamInterface<CloseCase> {};

// The form under test is created second, so that closing it must not end the application even with
// caFree. closed and Visible() are read after the close, which requires the object to outlive a
// caFree close at least that long.
TEST_P(CloseOfASecondForm, RunsOnCloseAndFollowsTheAction) {
  CountingForm* main = nullptr;
  CountingForm* other = nullptr;
  app->CreateForm(main);
  app->CreateForm(other);
  other->closeAction = GetParam().action;
  other->Show();
  if (GetParam().byCloseBox)
    other->ClickCloseBox();
  else
    other->Close();
  EXPECT_EQ(other->closed, 1);
  EXPECT_EQ(other->Visible(), GetParam().staysOpen);
  EXPECT_FALSE(app->Terminated()) << "only the main form ends the application";
}

// Three actions times two ways of closing give six rows. Both ways must agree, and only the caNone
// rows expect the form to stay open.
INSTANTIATE_TEST_SUITE_P(Table, CloseOfASecondForm,
                         ::testing::Values(CloseCase{caHide, false, false},
                                           CloseCase{caHide, true, false},
                                           CloseCase{caFree, false, false},
                                           CloseCase{caFree, true, false},
                                           CloseCase{caNone, false, true},
                                           CloseCase{caNone, true, true}));

TEST_F(Application_, CaFreeOnTheMainFormEndsRun) {
  CountingForm* main = nullptr;
  CountingForm* other = nullptr;
  app->CreateForm(main);
  app->CreateForm(other);
  main->closeAction = caFree;
  bool shownDuringRun = false;
  // Run shows the main form and blocks, so the close has to be posted first and executes inside
  // the loop. If caFree did not end the loop, Run would not return and the test would hang.
  app->Post([&] {
    shownDuringRun = main->Visible();
    main->Close();
  });
  app->Run();
  EXPECT_TRUE(shownDuringRun);
  EXPECT_EQ(main->closed, 1);
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(main->Visible());
  // The other form's OnClose does not run when the application ends through the main form.
  EXPECT_EQ(other->closed, 0);
}

TEST_F(Application_, CloseBoxOfTheMainFormEndsRun) {
  CountingForm* main = nullptr;
  app->CreateForm(main);
  main->closeAction = caFree;
  app->Post([&] { main->ClickCloseBox(); });
  app->Run();
  EXPECT_EQ(main->closed, 1);
  EXPECT_TRUE(app->Terminated());
}

// The first close is refused and must leave the loop running. The second is posted from inside the
// first action, so it can only run if the loop really goes on. That gives two posted actions and
// two OnClose calls, with the application ending on the second.
TEST_F(Application_, CaNoneOnTheMainFormKeepsRunning) {
  CountingForm* main = nullptr;
  app->CreateForm(main);
  main->closeAction = caNone;
  int posted = 0;
  app->Post([&] {
    ++posted;
    main->Close();  // refused
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(main->Visible());
    main->closeAction = caFree;
    app->Post([&] {
      ++posted;
      main->Close();
    });
  });
  app->Run();
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(main->closed, 2);
  EXPECT_TRUE(app->Terminated());
}

// Provides a main form and a second form. The main form is created first because the first one
// created takes that role and is a QMainWindow, while the next becomes a QDialog.
class Modal : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app->CreateForm(main);
    app->CreateForm(dialog);
  }
  CountingForm* main = nullptr;
  CountingForm* dialog = nullptr;
};

// Click runs OnClick and then passes the button's ModalResult to the form, which ends the showing
// and becomes the return value of ShowModal. The close still goes through OnClose once. Afterwards
// both the form's modal state and the widget's modality must be reset, or a later plain Show would
// block the other windows.
TEST_F(Modal, ButtonWithModalResultClosesAndItsResultIsReturned) {
  int clicks = 0;
  dialog->button->ModalResult = mrOk;
  dialog->button->OnClick = [&](TObject*) { ++clicks; };
  bool visibleInside = false, modalInside = false;
  TForm::QueueModalAction([&](TForm& f) {
    visibleInside = f.Visible();
    modalInside = f.Modal();
    EXPECT_EQ(&f, dialog);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog->Widget());
    dialog->button->Click();
    // If the click did not end the showing, this Close would end it with mrCancel, and the mrOk
    // comparison after ShowModal would report the failure.
    if (f.Visible()) f.Close();  // fails below rather than hanging
  });
  // The count shows that the action waits until ShowModal takes it; a leftover action would run in
  // the next showing instead.
  EXPECT_EQ(TForm::PendingModalActions(), 1);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(TForm::PendingModalActions(), 0);
  EXPECT_TRUE(visibleInside);
  EXPECT_TRUE(modalInside);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dialog->closed, 1) << "OnClose runs when a modal form closes";
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
  EXPECT_EQ(dialog->Widget()->windowModality(), Qt::NonModal);
}

TEST_F(Modal, EnterPressesTheDefaultButton) {
  dialog->button->ModalResult = mrOk;
  dialog->button->SetDefault(true);
  TForm::QueueModalAction([&](TForm& f) {
    // The key goes to the form's widget rather than to the button, so the form itself must find
    // the default button. sendEvent delivers synchronously, which is why visibility can be tested
    // on the next line.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.Widget(), &enter);
    if (f.Visible()) f.Close();  // fails below rather than hanging
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
}

// Qt's own window classes: what a window manager and a screen reader are told.
TEST_F(Modal, MainFormIsAMainWindowAndTheOthersAreDialogs) {
  ASSERT_NE(qobject_cast<QMainWindow*>(main->Widget()), nullptr);
  EXPECT_EQ(qobject_cast<QMainWindow*>(main->Widget())->centralWidget(), main->ClientWidget());
  EXPECT_TRUE(main->IsMainWindow());
  ASSERT_NE(qobject_cast<QDialog*>(dialog->Widget()), nullptr);
  EXPECT_FALSE(dialog->IsMainWindow());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(main->Widget())->role(), QAccessible::Window);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->Widget())->role(), QAccessible::Dialog);
  const Qt::WindowFlags flags = dialog->Widget()->windowFlags();
  // The window type occupies several bits that overlap between types, so it is masked out and
  // compared whole; testing the Qt::Dialog bit alone would not be conclusive.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // Even a sizeable border must not bring the maximize button back on a dialog.
  dialog->SetBorderStyle(bsSizeable);
  EXPECT_FALSE(dialog->Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
  TForm loose("Loose");  // made outside CreateForm: a dialog too
  EXPECT_NE(qobject_cast<QDialog*>(loose.Widget()), nullptr);
}

TEST_F(Modal, ADialogIsModalThroughQtAndTransientForTheMainWindow) {
  // A widget has no windowHandle() until its native window exists, so the main form is shown
  // first; otherwise there would be no window to be the transient parent.
  main->Show();
  QWindow* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  QWindow* modalWindow = nullptr;
  // These properties hold only while the dialog is open, so they are recorded inside the showing.
  // The last check confirms that no modal window remains afterwards.
  TForm::QueueModalAction([&](TForm& f) {
    parent = f.Widget()->windowHandle()->transientParent();
    modality = f.Widget()->windowHandle()->modality();
    modalWindow = QGuiApplication::modalWindow();
    f.Close();
  });
  dialog->ShowModal();
  EXPECT_EQ(parent, main->Widget()->windowHandle());
  EXPECT_EQ(modality, Qt::ApplicationModal);
  EXPECT_EQ(modalWindow, dialog->Widget()->windowHandle());
  EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
}

// The offscreen platform reports a frame of its own, as a window manager would.
TEST_F(Modal, ADesignedOuterSizeIncludesTheFrameOnceItIsKnown) {
  dialog->SetCaption("Timer");  // a title that fits in the width
  // Before the first showing, the designed size stands in for the client size, because there are
  // no margins to subtract yet.
  dialog->SetBounds(192, 107, 190, 288);
  EXPECT_EQ(dialog->ClientWidth(), 190) << "no frame is known before the window is shown";
  QRect frame;
  QMargins margins;
  int clientWidth = 0, clientHeight = 0;
  TForm::QueueModalAction([&](TForm& f) {
    frame = f.Widget()->frameGeometry();
    margins = f.Widget()->windowHandle()->frameMargins();
    clientWidth = f.ClientWidth();
    clientHeight = f.ClientHeight();
    f.Close();
  });
  dialog->ShowModal();
  ASSERT_FALSE(margins.isNull()) << "the platform reports no frame";
  // Once the margins are known the outer size stays as designed and the client area gives way.
  // With margins of 2 on the left and right, a width of 190 leaves 186 for the client.
  EXPECT_EQ(frame, QRect(192, 107, 190, 288));
  EXPECT_EQ(clientWidth, 190 - margins.left() - margins.right());
  EXPECT_EQ(clientHeight, 288 - margins.top() - margins.bottom());
  // Width and height are tracked separately: fixing the client width to 150 leaves the height
  // still governed by the designed outer 288.
  dialog->SetClientWidth(150);  // a client size set later wins on its axis
  EXPECT_EQ(dialog->ClientWidth(), 150);
  EXPECT_EQ(dialog->Widget()->frameGeometry().height(), 288);
}

// Escape must ask OnClose instead of dismissing the dialog outright, as QDialog does by default.
// The first key press is refused by caNone, the second is accepted with caHide, so closed ends at
// 2 and the result is mrCancel.
TEST_F(Modal, EscapeClosesThroughOnCloseLikeTheCloseBox) {
  auto escape = [](TForm& f) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.Widget(), &key);
  };
  dialog->closeAction = caNone;
  TForm::QueueModalAction([&](TForm& f) {
    escape(f);
    EXPECT_TRUE(f.Visible()) << "refused by OnClose";
    dialog->closeAction = caHide;
    escape(f);
    if (f.Visible()) f.Close();  // fails below rather than hanging
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(dialog->closed, 2);
}

TEST_F(Modal, StatusBarIsHiddenUntilShownAndNeverTakesTheClientArea) {
  // Only the main form has a status bar; other forms answer with null, so callers must check.
  EXPECT_EQ(dialog->StatusBar(), nullptr);
  main->SetClientWidth(550);
  main->SetClientHeight(450);
  QStatusBar* bar = main->StatusBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(main->StatusBar(), bar);
  // The first StatusBar() call creates the bar hidden, and until it is shown it adds nothing to
  // the window height.
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(main->ClientHeight(), 450);
  EXPECT_EQ(main->Widget()->height(), 450);
  main->Show();
  bar->show();
  bar->showMessage("ready");
  EXPECT_EQ(main->ClientWidth(), 550);
  EXPECT_EQ(main->ClientHeight(), 450);
  // The window is resized at once, but the layout inside may follow later. The expected height
  // therefore uses the bar's size hint, and the positions are compared only after waiting for the
  // client area to settle.
  EXPECT_EQ(main->Widget()->height(), 450 + bar->sizeHint().height());
  ASSERT_TRUE(WaitUntil([&] { return main->ClientWidget()->height() == 450; }));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a client area from 0 with
  // height 450 has its bottom at 449, and the bar starts at 450.
  EXPECT_EQ(bar->geometry().top(), main->ClientWidget()->geometry().bottom() + 1);
  bar->hide();
  EXPECT_EQ(main->Widget()->height(), 450);
}

// The same form is shown twice in a row, so the first result must not carry over and end the
// second showing early. Each way of closing runs OnClose once, giving 2.
TEST_F(Modal, CloseAndCloseBoxEndTheShowingWithCancel) {
  TForm::QueueModalAction([](TForm& f) { f.Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  TForm::QueueModalAction([](TForm& f) { f.ClickCloseBox(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(dialog->closed, 2);
  EXPECT_FALSE(app->Terminated());
}

// A button with no ModalResult must only run its handler. The second click closes from within the
// handler, so the showing can end.
TEST_F(Modal, ButtonWithoutModalResultLeavesTheFormOpen) {
  int clicks = 0;
  dialog->button->OnClick = [&](TObject*) {
    ++clicks;
    if (clicks == 2) dialog->Close();
  };
  TForm::QueueModalAction([&](TForm&) {
    dialog->button->Click();
    EXPECT_TRUE(dialog->Visible());
    dialog->button->Click();
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Modal, CaNoneRefusesTheCloseUntilAllowed) {
  dialog->closeAction = caNone;
  TForm::QueueModalAction([&](TForm& f) {
    f.Close();
    EXPECT_TRUE(f.Visible());
    // A refused close must leave ModalResult at mrNone, because any other value would end the
    // showing despite the refusal.
    EXPECT_EQ(f.ModalResult, mrNone);
    dialog->closeAction = caHide;
    f.Close();
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(dialog->closed, 2);
}

// Assigning ModalResult in a handler is enough to end the showing, with no call to Close. The
// value comes back unchanged, so a form can return numbers of its own.
TEST_F(Modal, ModalResultSetByAHandlerClosesTheForm) {
  dialog->button->OnClick = [&](TObject*) { dialog->ModalResult = 7; };
  TForm::QueueModalAction([&](TForm& f) {
    dialog->button->Click();
    if (f.Visible()) f.Close();  // fails below rather than hanging
  });
  EXPECT_EQ(dialog->ShowModal(), 7);
}

// Closing a modal form hides the object without rebuilding it: the edit text from the first
// showing is still there in the second, and OnCreate has run just once.
TEST_F(Modal, NextShowingKeepsTheState) {
  TForm::QueueModalAction([&](TForm& f) {
    dialog->edit->SetText("1500");
    f.Close();
  });
  dialog->ShowModal();
  std::string seen;
  TForm::QueueModalAction([&](TForm& f) {
    seen = dialog->edit->Text();
    f.Close();
  });
  dialog->ShowModal();
  EXPECT_EQ(seen, "1500");
  EXPECT_EQ(dialog->created, 1);
}

TEST_F(Modal, TimerKeepsFiringWhileAModalFormIsOpen) {
  TTimer timer("Timer1");
  // The watchdog closes the dialog if the other timer never reaches three ticks, so a stalled
  // timer fails the test instead of leaving ShowModal blocked.
  TTimer watchdog("Watchdog");
  int ticks = 0;
  bool watchdogFired = false;
  timer.SetInterval(5);
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3) dialog->Close();
  };
  watchdog.SetInterval(5000);
  watchdog.OnTimer = [&](TObject*) {
    watchdogFired = true;
    dialog->Close();
  };
  // The timers are started from inside the showing, so their ticks can only come from the modal
  // loop. Stopping the timer right after ShowModal keeps the count at exactly 3.
  TForm::QueueModalAction([&](TForm&) {
    timer.SetEnabled(true);
    watchdog.SetEnabled(true);
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  timer.SetEnabled(false);
  EXPECT_FALSE(watchdogFired);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Modal, NestedModalFormsReturnInOrder) {
  std::vector<std::string> order;
  TForm::QueueModalAction([&](TForm& outer) {
    // The inner action is queued only once the outer one is running, directly before
    // main->ShowModal(), so the inner showing takes it. The outer form must stay visible until the
    // inner call has returned.
    TForm::QueueModalAction([&](TForm& inner) {
      order.push_back("inner shown");
      inner.Close();
    });
    main->ShowModal();
    order.push_back("inner returned");
    EXPECT_TRUE(outer.Visible());
    outer.Close();
  });
  dialog->ShowModal();
  order.push_back("outer returned");
  EXPECT_EQ(order, (std::vector<std::string>{"inner shown", "inner returned", "outer returned"}));
}

// Terminate has to break the modal loop without a Close from the form, and still leave the dialog
// hidden.
TEST_F(Modal, TerminateEndsTheModalLoop) {
  TForm::QueueModalAction([&](TForm&) { app->Terminate(); });
  dialog->ShowModal();
  EXPECT_TRUE(app->Terminated());
  EXPECT_FALSE(dialog->Visible());
}

// Tick() runs the handler directly, even on a timer that is not enabled. The first tick throws
// after raising the count and becomes a message; the second runs normally, so ticks is 2 with one
// message.
TEST_F(Application_, TimerStartsStopsAndTicksThroughTheGuard) {
  TTimer timer("Timer1");
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000);
  int ticks = 0;
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    if (++ticks == 1) throw EConvertError("t");
  };
  timer.Tick();
  timer.Tick();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(app->ShownMessages(), std::vector<std::string>{"'t' は整数ではありません"});

  timer.SetInterval(1);
  EXPECT_EQ(ticks, 2) << "a disabled timer does not tick";
  timer.SetEnabled(true);
  EXPECT_TRUE(WaitUntil([&] { return ticks >= 4; }));
  timer.SetEnabled(false);
  // After stopping, a probe timer with an interval of 20 must tick twice. In that time a timer of
  // interval 1 that was still alive would have fired many times, so an unchanged count shows that
  // it really stopped.
  const int stopped = ticks;
  QCoreApplication::processEvents();
  int waited = 0;
  TTimer probe("Probe");
  probe.SetInterval(20);
  probe.OnTimer = [&](TObject*) { ++waited; };
  probe.SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return waited >= 2; }));
  EXPECT_EQ(ticks, stopped) << "a stopped timer does not tick";
}

// If the change waited for the running interval of 100000 to expire, two ticks would not arrive in
// time; the new interval has to restart the timer.
TEST_F(Application_, IntervalChangeWhileRunningTakesEffect) {
  TTimer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(100000);
  timer.SetEnabled(true);
  timer.SetInterval(1);
  EXPECT_EQ(timer.Interval(), 1);
  EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }));
}

// A QTimer with interval 0 fires whenever the event loop is idle. Here 0 means no ticks at all,
// while Enabled() still reports true. The probe's three ticks prove that the loop ran meanwhile.
TEST_F(Application_, IntervalZeroDoesNotTick) {
  TTimer timer("Timer1");
  int ticks = 0, probeTicks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(0);
  timer.SetEnabled(true);
  TTimer probe("Probe");
  probe.SetInterval(10);
  probe.OnTimer = [&](TObject*) { ++probeTicks; };
  probe.SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return probeTicks >= 3; }));
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(timer.Enabled());
}

// The handler calls Tick() on its own timer. Without the skip this would recurse without end; with
// it the inner call does nothing and the count stays 1.
TEST_F(Application_, ATickDuringItsOwnHandlerIsSkipped) {
  TTimer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    timer.Tick();  // as a nested loop inside the handler would
  };
  timer.Tick();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
