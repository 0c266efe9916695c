/*
 * Checks that menu items map onto Qt's menu bar, submenus and actions, and that choosing an item
 * runs its handler through the same exception handling as other events. MenuForm builds a two-menu
 * bar in its constructor and MenuTest creates it through the application. The tests then reach
 * items by the form's pointers or by position in Qt's action lists. The last test does without a
 * form and sets up its own application.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "PlatformTestSupport.h"

namespace {

class MenuForm : public TForm {
 public:
  // Items appear in the order they are constructed, which the position checks rely on: in the
  // first menu New1 is 0, Open1 is 1, Save1 is 2, N2 is 3 and Exit1 is 4.
  MenuForm() : TForm("Form1") {
    File1 = MainMenu1.AddItem("File1", "ファイル(&F)");
    New1 = new TMenuItem(File1, "New1", "新規作成(&N)");
    New1->SetEnabled(false);
    Open1 = new TMenuItem(File1, "Open1", "開く(&O)...");
    Save1 = new TMenuItem(File1, "Save1", "上書き保存(&S)");
    // A caption of "-" makes the item a separator, though Caption() still returns "-".
    N2 = new TMenuItem(File1, "N2", "-");
    Exit1 = new TMenuItem(File1, "Exit1", "終了(&X)");
    Help1 = MainMenu1.AddItem("Help1", "ヘルプ");
    About1 = new TMenuItem(Help1, "About1", "バージョン情報");
    SetMenu(&MainMenu1);
  }
  TMainMenu MainMenu1{"MainMenu1"};  // goes before the form's window, which lets go of the bar
  TMenuItem *File1, *New1, *Open1, *Save1, *N2, *Exit1, *Help1, *About1;
};

class MenuTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app->CreateForm(form);
  }
  MenuForm* form = nullptr;
};

TEST_F(MenuTest, BarHoldsTheSubmenusWithTheirItems) {
  QMenuBar* bar = form->MainMenu1.MenuBar();
  EXPECT_EQ(bar->parentWidget(), form->Widget());
  EXPECT_FALSE(bar->isNativeMenuBar());
  const QList<QAction*> top = bar->actions();
  ASSERT_EQ(top.size(), 2);
  EXPECT_EQ(top[0]->text().toStdString(), "ファイル(&F)");
  EXPECT_EQ(top[1]->text().toStdString(), "ヘルプ");
  QMenu* file = top[0]->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file, form->File1->Menu());
  const QList<QAction*> items = file->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[1]->text().toStdString(), "開く(&O)...");
  EXPECT_TRUE(items[3]->isSeparator());
  EXPECT_EQ(items[3], form->N2->Action());
  EXPECT_EQ(form->File1->Items().size(), 5u);
  EXPECT_EQ(form->MainMenu1.Items().size(), 2u);
  EXPECT_EQ(form->Open1->Caption(), "開く(&O)...");
  EXPECT_EQ(form->N2->Caption(), "-");
}

// The disabled New1 has a handler and must not run it. Save1 and N2 have none, and clicking them
// must neither throw nor show a message.
TEST_F(MenuTest, ClickRunsTheHandlerOnlyWhenEnabled) {
  std::vector<std::string> ran;
  form->Open1->OnClick = [&](TObject* s) {
    EXPECT_EQ(s, form->Open1);
    ran.push_back("Open1");
  };
  form->New1->OnClick = [&](TObject*) { ran.push_back("New1"); };
  form->Open1->Click();
  form->New1->Click();  // designed disabled
  EXPECT_FALSE(form->New1->Enabled());
  form->Save1->Click();  // no handler: nothing
  form->N2->Click();
  EXPECT_EQ(ran, std::vector<std::string>{"Open1"});
  EXPECT_TRUE(app->ShownMessages().empty());
}

TEST_F(MenuTest, ChoosingTheActionAsTheUserRunsTheHandler) {
  int about = 0;
  form->About1->OnClick = [&](TObject*) { ++about; };
  // trigger() enters from Qt's side, as a real menu choice does, whereas Click() starts from the
  // item; both must reach OnClick.
  form->About1->Action()->trigger();
  EXPECT_EQ(about, 1);
}

// The second message shows that an exception leaves the item's handler in place and working.
TEST_F(MenuTest, HandlerExceptionIsShown) {
  form->Open1->OnClick = [](TObject*) { throw EFOpenError("a.txt"); };
  form->Open1->Click();
  form->Open1->Click();
  EXPECT_EQ(app->ShownMessages(), (std::vector<std::string>{"ファイル a.txt は開けません",
                                                            "ファイル a.txt は開けません"}));
}

TEST_F(MenuTest, ItemCanOpenAModalForm) {
  TForm about_("AboutBox");
  TForm* about = &about_;
  // Starts at -1 so that a handler that never ran cannot pass for a result. ShowModal blocks
  // inside OnClick, so the closing action is queued before the click.
  int result = -1;
  form->About1->OnClick = [&](TObject*) { result = about->ShowModal(); };
  TForm::QueueModalAction([](TForm& f) { f.Close(); });
  form->About1->Click();
  EXPECT_EQ(result, mrCancel);
}

TEST(MenuWithoutForm, ItemsCanBeMadeAndDestroyed) {
  // Qt keeps referring to argc and argv while the application exists, so they are static and
  // outlive it.
  static int argc = 1;
  static char name[] = "t";
  static char* argv[] = {name, nullptr};
  TApplication application(argc, argv);
  auto menu = std::make_unique<TMainMenu>("M");
  TMenuItem* top = menu->AddItem("A", "&A");
  auto* sub = new TMenuItem(top, "B", "&B");
  // Giving sub a child turns it from a plain item into a submenu, so its Menu() is no longer null
  // and its action carries that menu.
  auto* leaf = new TMenuItem(sub, "C", "&C");  // a submenu inside a submenu
  int ran = 0;
  leaf->OnClick = [&](TObject*) { ++ran; };
  leaf->Click();
  EXPECT_EQ(ran, 1);
  EXPECT_NE(sub->Menu(), nullptr);
  EXPECT_EQ(sub->Action()->menu(), sub->Menu());
  // The menu is destroyed explicitly while the application still exists, since Qt widgets need
  // one; the item pointers must not be used after this.
  menu.reset();
}

}  // namespace
