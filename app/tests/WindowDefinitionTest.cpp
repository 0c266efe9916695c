// The make-up of the five windows after start-up: controls, places, captions, fonts,
// states, the menu, the dialogs, the timer and the picture components.
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/PictureView.h"
#include "app/ProgramIcon.h"
#include "app/TextFit.h"
#include "view/BoardImages.h"
#include "view/ProgramIconArt.h"
#include "view/SpriteTable.h"

namespace {

// Negative, so it cannot be mistaken for a designed width or height; the size checks leave out a
// side marked with it.
constexpr int kOwn = -1;  // a label keeps its own size

// One control with what is expected of it. The name is the window's object name, a dot and the
// control's own; left and top are relative to the control's parent, as QWidget::x() and y() are.
struct ControlRow {
  const char* name;
  QWidget* control;
  int left, top, width, height;
  std::string text;
  const char* expectedText;
  bool enabled, visible;
  int fontPx;
};

// Reads the captions while it builds the rows, but hands out the controls as pointers, whose
// place, state and font the test reads later. It must therefore be called when the windows are
// already in the state to be checked. Rows with two empty texts are controls for which no caption
// is compared.
std::vector<ControlRow> controlTable(MainWindow& m) {
  const MainWindow::Widgets& u = m.widgets();
  PuzzleChoiceWindow& p = m.puzzleChoice();
  RecordFilesWindow& r = m.recordFiles();
  ReplayIntervalWindow& t = m.replayInterval();
  AboutBox& a = m.about();
  //        name                     control              left  top  width height text the text shown  enabled
  //        visible font
  return {
      // clang-format off
      {"Form1.Image1",         u.board,              100,   0, 441, 401, "", "",                          true,  true,  13},
      {"Form1.Button1",        u.zoomButton,           0,   0,  50,  30, caption(u.zoomButton), "拡大",       true,  true,  13},
      {"Form1.Button2",        u.resetButton,          0,  40,  70,  30, caption(u.resetButton), "画面初期",      true,  true,  13},
      {"Form1.Button3",        u.startButton,          0,  80,  70,  30, caption(u.startButton), "パズル選択",      false, false, 13},
      {"Form1.Button5",        u.replayButton,         0, 120,  70,  30, caption(u.replayButton), "再生",     true,  false, 13},
      {"Form1.Button6",        u.stopButton,           0, 160,  65,  25, caption(u.stopButton), "中止",       false, true,  13},
      {"Form1.Label1",         u.moveCountLabel,      12, 195, kOwn, kOwn, caption(u.moveCountLabel), "回数", true,  true,  13},
      {"Form1.Edit1",          u.moveCounter,         12, 210,  40,  21, text(u.moveCounter), "0",         true,  true,  13},
      {"Form1.Button4",        u.exitButton,           0, 320,  50,  33, caption(u.exitButton), "終了",       true,  true,  13},
      {"Form1.Button7",        u.intervalButton,       8, 360,  30,  25, caption(u.intervalButton), "時",   true,  true,  13},
      {"Form2.Label1",         p.puzzleLabel1,        20,  44, kOwn, kOwn, caption(p.puzzleLabel1), "たるぼ　1　",   true,  true,  12},
      {"Form2.Label2",         p.puzzleLabel2,        20,  71, kOwn, kOwn, caption(p.puzzleLabel2), "たるぼ　2",   true,  true,  12},
      {"Form2.Label3",         p.puzzleLabel3,        20,  97, kOwn, kOwn, caption(p.puzzleLabel3), "たるぼ　3",   true,  true,  12},
      {"Form2.Label4",         p.puzzleLabel4,        20, 123, kOwn, kOwn, caption(p.puzzleLabel4), "たるぼ　4",   true,  true,  12},
      {"Form2.Label5",         p.puzzleLabel5,        20, 150, kOwn, kOwn, caption(p.puzzleLabel5), "たるぼ　5",   true,  true,  12},
      {"Form2.RadioGroup1",    p.puzzleChoice,        70,  25,  45, 150, "", "",                          true,  true,  12},
      {"Form2.Button1",        p.okButton,            16, 208,  75,  25, caption(p.okButton), "OK&&閉じる",         true,  true,  12},
      {"Form3.Button1",        r.saveButton,          32,  32,  75,  25, caption(r.saveButton), "保存",       true,  true,  12},
      {"Form3.Button2",        r.loadButton,          32,  88,  75,  25, caption(r.loadButton), "読み込み",       false, true,  12},
      {"Form3.Button3",        r.closeButton,         32, 144,  75,  25, caption(r.closeButton), "閉じる",      true,  true,  12},
      {"Form4.Label1",         t.titleLabel,          16,  24, kOwn, kOwn, caption(t.titleLabel), "再生表示間隔（秒）",     true,  true,  12},
      {"Form4.RadioGroup1",    t.intervalChoice,      32,  48,  57,  81, "", "",                          true,  true,  12},
      {"Form4.Label2",         t.firstUnitLabel,      96,  72, kOwn, kOwn, caption(t.firstUnitLabel), "ミリ秒", true,  true,  12},
      {"Form4.Label3",         t.secondUnitLabel,     96, 104, kOwn, kOwn, caption(t.secondUnitLabel), "ミリ秒", true, true,  12},
      {"Form4.Button1",        t.okButton,            32, 208,  75,  25, caption(t.okButton), "Ok|閉じる",         true,  true,  12},
      {"AboutBox.Panel1",      a.panel,                8,   8, 281, 161, "", "",                          true,  true,  12},
      {"AboutBox.ProgramIcon", a.iconImage,            8,   8,  41,  41, "", "",                          true,  true,  12},
      {"AboutBox.ProductName", a.productName,         88,  16, kOwn, kOwn, caption(a.productName), "TalvoPuzzle",    true,  true,  12},
      {"AboutBox.Version",     a.version,             88,  40, kOwn, kOwn, caption(a.version), " Ver.1.0.3..3",        true,  true,  12},
      {"AboutBox.Copyright",   a.credit,               8,  80, kOwn, kOwn, caption(a.credit), "Copyright: TALVO PUZZLE project",         true,  true,  12},
      {"AboutBox.Comments",    a.comments,             8, 104, kOwn, kOwn, caption(a.comments), "Comments:2017/10/17/ReBuild",       true,  true,  12},
      {"AboutBox.Licence",     a.licence,              8, 144, kOwn, kOwn, caption(a.licence), "License: MIT",       true,  true,  12},
      {"AboutBox.OKButton",    a.okButton,           111, 180,  75,  25, caption(a.okButton), "OK",         true,  true,  12},
      // clang-format on
  };
}

// Adds nothing to AppFixture but a suite name of its own for the tests below.
class WindowDefinitionTest : public AppFixture {};

TEST_F(WindowDefinitionTest, EveryControlHasItsPlaceTextStateAndFont) {
  const std::vector<ControlRow> rows = controlTable(mainWindow());
  for (size_t i = 0; i < rows.size(); ++i) {
    const ControlRow& row = rows[i];
    SCOPED_TRACE(row.name);
    QWidget* c = row.control;
    // ASSERT, not EXPECT: the lines below dereference the pointer.
    ASSERT_NE(c, nullptr);
    // Ties the pointer in the row to the named control, so that a row listing the wrong member
    // fails here even if the two controls look alike.
    EXPECT_EQ(name(c->window()) + "." + name(c), row.name);
    EXPECT_EQ(c->x(), row.left);
    EXPECT_EQ(c->y(), row.top);
    // The designed size; a control whose text needs more grows (NothingClippedTest).
    if (row.width != kOwn) {
      // The designed width must match exactly and the real one may be larger: a button designed 70
      // wide passes at 70 or 84 and fails at 69.
      EXPECT_EQ(designedSize(c).width(), row.width);
      EXPECT_GE(c->width(), row.width);
    }
    // Width and height are tested for kOwn separately, so a row may fix one side and leave the
    // other to the control.
    if (row.height != kOwn) {
      EXPECT_EQ(designedSize(c).height(), row.height);
      EXPECT_GE(c->height(), row.height);
    }
    EXPECT_EQ(row.text, row.expectedText);
    EXPECT_EQ(c->isEnabled(), row.enabled);
    // The rows of the four windows that are hidden at start-up say visible too, so isShown has to
    // answer for the control itself. QWidget::isVisible() would be false for every child of a
    // hidden window.
    EXPECT_EQ(isShown(c), row.visible);
    // QFont::pixelSize() is -1 for a font set in points, so this also requires the size to be set
    // in pixels.
    EXPECT_EQ(c->font().pixelSize(), row.fontPx);
    EXPECT_EQ(c->font().family().toStdString(), "ＭＳ Ｐゴシック");
  }
}

TEST_F(WindowDefinitionTest, RadioGroupsHoldTheirItemsWithTheFirstChosen) {
  // The index counts from 0 while the items are named from 1: index 0 is puzzle "1" and index 4
  // would be puzzle "5".
  EXPECT_EQ(puzzleChoice().puzzleChoice->items(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 0);
  // The first entry, chosen at start-up, agrees with the 1000 ms that
  // RecordFileDialogsAndTimerSettings expects of the replay timer.
  EXPECT_EQ(replayInterval().intervalChoice->items(), (std::vector<std::string>{"1000", "1500"}));
  EXPECT_EQ(replayInterval().intervalChoice->itemIndex(), 0);
}

// One window: client holds the size measured when the row is built, clientWidth and clientHeight
// the size expected.
struct WindowRow {
  const char* name;
  QWidget* window;
  QSize client;
  const char* caption;
  int clientWidth, clientHeight;
};

TEST_F(WindowDefinitionTest, WindowsHaveTheirCaptionsSizesAndIcon) {
  // Takes a SmallWindow, which the other four windows are passed as; the main window's row spells
  // out the same two calls instead.
  const auto clientOf = [](SmallWindow& w) { return QSize(w.clientWidth(), w.clientHeight()); };
  const WindowRow rows[] = {
      {"Form1", &mainWindow(), QSize(mainWindow().clientWidth(), mainWindow().clientHeight()), "タルボパズル",
       550, 450},
      {"Form2", &puzzleChoice(), clientOf(puzzleChoice()), "ゲーム選択", 200, 300},
      {"Form3", &recordFiles(), clientOf(recordFiles()), "Talvo_files", 150, 230},
      {"Form4", &replayInterval(), clientOf(replayInterval()), "Timer", 190, 288},
      {"AboutBox", &aboutBox(), clientOf(aboutBox()), "バージョン情報", 298, 213},
  };
  for (const WindowRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(name(row.window), row.name);
    EXPECT_EQ(title(row.window), row.caption);
    // The client area is compared, so the title bar and frame that the desktop may add do not
    // count.
    EXPECT_EQ(row.client, QSize(row.clientWidth, row.clientHeight));
    EXPECT_FALSE(row.window->windowIcon().isNull());
  }
  // Only the main window is shown; the About box has a fixed dialog frame.
  EXPECT_TRUE(mainWindow().isVisible());
  // The other windows exist from the start and can be read by the tests above, but must stay
  // hidden until they are called for.
  EXPECT_FALSE(puzzleChoice().isVisible());
  EXPECT_FALSE(recordFiles().isVisible());
  EXPECT_FALSE(replayInterval().isVisible());
  EXPECT_FALSE(aboutBox().isVisible());
  // Equal minimum and maximum sizes keep the user from resizing the box; the two flags checked
  // next rule out the minimize and maximize buttons.
  EXPECT_EQ(aboutBox().minimumSize(), aboutBox().maximumSize());
  EXPECT_FALSE(aboutBox().windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(aboutBox().windowFlags() & Qt::WindowMaximizeButtonHint);
  // Its OK button closes it as accepted.
  aboutBox().setResult(QDialog::Rejected);
  // The result was set to Rejected just before, so the Accepted expected below can come only from
  // this click.
  click(aboutBox().okButton);
  EXPECT_EQ(aboutBox().result(), QDialog::Accepted);
}

// One menu item and what is expected of it. Handled tells whether its triggered signal is
// connected to the main window, which is false for the separators and for the menus' own entries.
struct MenuRow {
  const char* name;
  QAction* item;
  const char* caption;
  bool enabled, handled;
};

TEST_F(WindowDefinitionTest, MainMenuHasEveryItemInOrder) {
  const MainWindow::Widgets& u = mainWindow().widgets();
  // The order of these rows is not itself checked, since each row is looked up through its own
  // pointer. The order in the menus is pinned by the four action lists at the end of the test, so
  // a new item has to be added both here and to the list of its menu.
  const MenuRow rows[] = {
      {"File1", u.fileMenu->menuAction(), "ファイル(&F)", true, false},
      {"New1", u.newItem, "新規作成(&N)", true, true},
      {"Open1", u.openItem, "開く(&O)...", true, true},
      {"Resume1", u.resumeItem, "前回の続きから(&C)", false, true},
      {"Restart1", u.restartItem, "最初から(&T)", true, true},
      {"Generate1", u.generateItem, "新しいパズルを作る(&G)", true, true},
      {"Today1", u.todayItem, "今日のパズル", true, true},
      {"Design1", u.designItem, "パズルを作る(&D)...", true, true},
      {"Save1", u.saveItem, "上書き保存(&S)", true, true},
      {"SaveAs1", u.saveAsItem, "名前をつけて保存(&A)...", true, true},
      {"Review1", u.reviewItem, "このゲームを振り返る(&V)", false, true},
      {"ReviewFile1", u.reviewFileItem, "記録を振り返る(&W)...", true, true},
      {"N2", u.printSeparator, "-", true, false},
      {"Print1", u.printItem, "印刷(&P)...", true, true},
      {"PrintSetup1", u.pageSetupItem, "ページ設定(&R)...", true, true},
      {"N1", u.exitSeparator, "-", true, false},
      {"Exit1", u.exitItem, "終了(&X)", true, true},
      {"Edit2", u.editMenu->menuAction(), "編集(&E)", true, false},
      {"Undo1", u.undoItem, "元に戻す(&U)", false, true},
      {"Redo1", u.redoItem, "やり直し(&R)", false, true},
      {"N3", u.hintSeparator, "-", true, false},
      {"Hint1", u.hintItem, "ヒント(&H)", true, true},
      {"Solution1", u.solutionItem, "解答(&S)", true, true},
      {"BackToSolvable1", u.undoToSolvableItem, "解ける局面まで戻す(&B)", false, true},
      {"LockWarning1", u.lockWarningItem, "詰み警告", true, true},
      {"Animate1", u.animateItem, "動きを表示", true, true},
      {"Help1", u.helpMenu->menuAction(), "ヘルプ", true, false},
      {"HowToPlay1", u.howToPlayItem, "遊び方(&H)", true, true},
      {"About1", u.aboutItem, "バージョン情報", true, true},
  };
  for (const MenuRow& row : rows) {
    SCOPED_TRACE(row.name);
    QAction* item = row.item;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(name(item), row.name);
    // Separators are expected to give "-" as their caption, so they need no case of their own
    // here.
    EXPECT_EQ(caption(item), row.caption);
    EXPECT_EQ(item->isEnabled(), row.enabled);
    // A command is connected to the window (taken away here, at the end of the test).
    EXPECT_EQ(QObject::disconnect(item, SIGNAL(triggered(bool)), &mainWindow(), nullptr), row.handled);
  }
  // Comparing whole lists of pointers makes a missing, additional or swapped entry fail, which the
  // row by row check above could not notice.
  EXPECT_EQ(mainWindow().menuBar()->actions(),
            (QList<QAction*>{u.fileMenu->menuAction(), u.editMenu->menuAction(), u.helpMenu->menuAction()}));
  EXPECT_EQ(u.editMenu->actions(),
            (QList<QAction*>{u.undoItem, u.redoItem, u.hintSeparator, u.hintItem, u.solutionItem,
                             u.undoToSolvableItem, u.lockWarningItem, u.animateItem}));
  EXPECT_EQ(u.fileMenu->actions(),
            (QList<QAction*>{u.newItem, u.openItem, u.resumeItem, u.restartItem, u.generateItem, u.todayItem,
                             u.designItem, u.saveItem, u.saveAsItem, u.reviewItem, u.reviewFileItem,
                             u.printSeparator, u.printItem, u.pageSetupItem, u.exitSeparator, u.exitItem}));
  EXPECT_EQ(u.helpMenu->actions(), (QList<QAction*>{u.howToPlayItem, u.aboutItem}));
}

// The items grey at start-up: nothing to undo, redo, take back or review.
TEST_F(WindowDefinitionTest, DisabledMenuItemsDoNothing) {
  // A copy taken before the first click. Each item is compared with this same start, so a change
  // made by an early click also shows up in the later rounds.
  const PuzzleState before = state();
  const MainWindow::Widgets& u = mainWindow().widgets();
  for (QAction* item : {u.undoItem, u.redoItem, u.undoToSolvableItem, u.reviewItem}) {
    // Ends the test if an item is enabled, because the click would then run a real command and the
    // checks after it would say nothing about disabled items.
    ASSERT_FALSE(item->isEnabled());
    SCOPED_TRACE(name(item));
    click(item);
    // Compares the whole state in one go, so a field added to PuzzleState is covered without a
    // change here.
    EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
    EXPECT_TRUE(modalLog().empty());
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_FALSE(programEnded());
    EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
    EXPECT_TRUE(mainWindow().widgets().board->isEnabled());
  }
}

TEST_F(WindowDefinitionTest, RecordFileDialogsAndTimerSettings) {
  // Captions and patterns alternate, separated by bars. Only the save dialog is held to this text;
  // the open dialog's first entry lists one pattern more.
  const char* filter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
  const FileDialogSettings& open = mainWindow().openDialog();
  EXPECT_FALSE(open.save);
  EXPECT_EQ(open.title, "テキストファイルを開く");
  // Records saved as .rtf by earlier versions are listed by the first entry too.
  EXPECT_EQ(open.filter, "テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*");
  EXPECT_EQ(open.defaultExt, "txt");
  // The whole set of flags is compared, so an option too many fails as well as a missing one.
  // Opening demands an existing file, where saving below asks before overwriting; the other three
  // flags are common to both.
  EXPECT_EQ(open.options, unsigned(HideReadOnly | PathMustExist | FileMustExist | EnableSizing));
  const FileDialogSettings& save = mainWindow().saveDialog();
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.title, "名前を付けて保存");
  EXPECT_EQ(save.filter, filter);
  EXPECT_EQ(save.defaultExt, "txt");
  EXPECT_EQ(save.options, unsigned(OverwritePrompt | HideReadOnly | PathMustExist | EnableSizing));
  QTimer* timer = mainWindow().widgets().replayTimer;
  EXPECT_EQ(name(timer), "Timer1");
  // The timer has its interval at start-up but must not run yet, or it would tick without a
  // replay.
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  // disconnect returns true only when there was a connection to remove. It really cuts the tick
  // from the window, so nothing after it in this test may rely on the timer.
  EXPECT_TRUE(QObject::disconnect(timer, SIGNAL(timeout()), &mainWindow(), nullptr)) << "the replay's tick";
}

// Size in pixels of each picture component, from the sprite table's cells.
void expectedPictureSize(int n, int& width, int& height) {
  // One pixel less each way than the 441 x 401 picture of the board widget. The background and the
  // white picture have fixed sizes and are settled before the table is searched.
  if (n == BACKGROUND_PICTURE) {
    width = 440, height = 400;
    return;
  }
  if (n == WHITE_PICTURE) {
    width = 45, height = 40;
    return;
  }
  // The search starts at entry 1 and takes the first entry that uses the picture, in whichever of
  // its three roles.
  for (int t = 1; t <= 36; ++t) {
    const SpriteEntry& e = spriteTable[t];
    if (e.mask == n || e.sprite == n || e.floor == n) {
      // Entry sizes are in cells, normally of 20 pixels: an entry 2 wide and 1 high gives 40 x 20.
      // The sprite of entry 26 alone counts 40 pixels a cell, while its mask and floor keep to 20.
      const int perCell = (t == 26 && e.sprite == n) ? 40 : 20;
      width = e.width * perCell, height = e.height * perCell;
      return;
    }
  }
  // No entry uses the number. The size 0 x 0 then makes the comparison fail for a picture that has
  // pixels.
  width = height = 0;
}

// The pictures are the board's pictures by role, not widgets of the window: the board is
// the only picture the window shows.
TEST_F(WindowDefinitionTest, PictureComponentsHoldTheBoardPictures) {
  MainWindow& f = mainWindow();
  EXPECT_EQ(name(f.widgets().board), "Image1");
  EXPECT_EQ(f.widgets().board->picture().Width(), 441);
  EXPECT_EQ(f.widgets().board->picture().Height(), 401);
  // Compared by address, not by content: the surface must be the very canvas of the board widget,
  // so that what is drawn on it lands in the picture shown.
  EXPECT_EQ(f.boardImages().surface, &f.widgets().board->canvas());
  // Starts at 2 because Image1 is the board widget checked above. The picture number is used as
  // the index itself, without an offset.
  for (int n = 2; n <= 111; ++n) {
    SCOPED_TRACE("Image" + std::to_string(n));
    ASSERT_NE(f.boardImages().picture[n], nullptr);
    const PixelImage& bitmap = *f.boardImages().picture[n];
    int width = 0, height = 0;
    expectedPictureSize(n, width, height);
    EXPECT_EQ(bitmap.Width(), width);
    EXPECT_EQ(bitmap.Height(), height);
    PixelImage embedded;
    // Loaded a second time into an image of the test's own, so that the window's picture is
    // compared with its source and not with itself.
    ASSERT_TRUE(loadBoardPicture(n, embedded));
    EXPECT_TRUE(bitmap == embedded);
    // The two pictures that have an accessor by role must be the same through it as through their
    // number.
    if (n == BACKGROUND_PICTURE) {
      EXPECT_TRUE(*f.boardImages().background() == embedded);
    }
    if (n == WHITE_PICTURE) {
      EXPECT_TRUE(*f.boardImages().white() == embedded);
    }
    // They only hold pictures: none is a widget that could show.
    EXPECT_EQ(f.findChild<QWidget*>(QString::fromStdString("Image" + std::to_string(n))), nullptr);
  }
}

TEST_F(WindowDefinitionTest, NoPictureComponentShowsInALargerWindow) {
  // Far beyond the designed 550 x 450, so that a picture placed outside the usual client area
  // would come into view.
  mainWindow().resize(1400, 1200);
  // Lets the events that follow the resize be handled before the widgets are looked at.
  processEvents();
  // findChildren searches at every depth by default, so pictures nested inside other widgets are
  // found too.
  for (QWidget* w : mainWindow().findChildren<QWidget*>()) {
    if (!w->isVisible() || w == mainWindow().widgets().board) continue;
    EXPECT_EQ(qobject_cast<PictureView*>(w), nullptr) << name(w) << " shows a picture";
  }
}

TEST_F(WindowDefinitionTest, MoveCounterTakesNoTypingButStaysEnabled) {
  QLineEdit& counter = *mainWindow().widgets().moveCounter;
  // Read-only and enabled are separate properties in Qt: the first refuses typing, the second
  // keeps the field from being greyed. Both are needed here.
  EXPECT_TRUE(counter.isReadOnly());
  EXPECT_TRUE(counter.isEnabled());
  QWidget* box = &counter;
  for (const char* key : {"9", "x"}) {
    // Sent straight to the field with its text filled in, so the check does not depend on the
    // window having the keyboard focus. A digit and a letter are tried, as a filter for numbers
    // alone would let the 9 through.
    QKeyEvent typed(QEvent::KeyPress, key[0] == '9' ? Qt::Key_9 : Qt::Key_X, Qt::NoModifier, key);
    QCoreApplication::sendEvent(box, &typed);
  }
  EXPECT_EQ(text(&counter), "0");
  // The program can still write to the field: one move takes it from 0 to 1.
  pickAndStep(3, 0, 3, 5);
  EXPECT_EQ(text(&counter), "1");
}

// The icon is the start of puzzle 1: a green frame, pieces on the left, the azure
// floor of the empty goal area on the right.
TEST_F(WindowDefinitionTest, ProgramIconIsASmallPictureOfTheBoard) {
  const PixelImage& icon = programIcon();
  ASSERT_EQ(icon.Width(), PROGRAM_ICON_WIDTH);
  ASSERT_EQ(icon.Height(), PROGRAM_ICON_HEIGHT);
  // A pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest eight.
  // 0xFF0040 gives red 0xFF, green 0x00 and blue 0x40.
  const auto red = [&](int x, int y) { return (icon.Pixel(x, y) >> 16) & 0xFF; };
  const auto green = [&](int x, int y) { return (icon.Pixel(x, y) >> 8) & 0xFF; };
  const auto blue = [&](int x, int y) { return icon.Pixel(x, y) & 0xFF; };
  // Goal area cell (4, 7): scale-1 board pixel (170, 110).
  const int gx = 170 * PROGRAM_ICON_WIDTH / 220, gy = 110 * PROGRAM_ICON_HEIGHT / 200;
  // The point is scaled from a 220 x 200 board to the icon, multiplying first because 170 / 220
  // alone is 0 in integers. Cell (4, 7) gives x = 20 * 7 + 30 = 170 and y = 20 * 4 + 30 = 110.
  // Limits stand in place of exact values, which leaves room for colours mixed in shrinking.
  EXPECT_GT(blue(gx, gy), 0xC0u);
  EXPECT_LT(red(gx, gy), 0x80u);
  // Top band of the frame: dark green.
  EXPECT_GT(green(PROGRAM_ICON_WIDTH / 2 + 6, 1), red(PROGRAM_ICON_WIDTH / 2 + 6, 1));
  // Green has only to exceed red and blue, since a dark green may be low in all three and would
  // miss a fixed limit.
  EXPECT_GT(green(PROGRAM_ICON_WIDTH / 2 + 6, 1), blue(PROGRAM_ICON_WIDTH / 2 + 6, 1));
  // The 4 x 1 piece of row 3 (FF0040) across the left compartment: red.
  const int px = 50 * PROGRAM_ICON_WIDTH / 220, py = 90 * PROGRAM_ICON_HEIGHT / 200;
  // The same rule places this point: row 3 gives y = 20 * 3 + 30 = 90, and x = 50 is column 1,
  // inside the piece.
  EXPECT_GT(red(px, py), 0xC0u);
  EXPECT_LT(green(px, py), 0x60u);
  // The About box shows it, stretched into its 41 x 41 image.
  EXPECT_TRUE(aboutBox().iconImage->picture() == icon);
  // The picture keeps the icon's own size, as the comparison above shows; the 41 x 41 belong to
  // the control, and scaled() has to be on for the picture to fill it.
  EXPECT_EQ(aboutBox().iconImage->size(), QSize(41, 41));
  EXPECT_TRUE(aboutBox().iconImage->scaled());
  // Painting it leaves the game's own state alone.
  const PuzzleState before = state();
  (void)renderProgramIcon(mainWindow().boardImages(), 51, 50);
  // The copy was made after the icon had been read and just before this rendering, so a difference
  // can come only from the rendering itself.
  EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
}

}  // namespace
