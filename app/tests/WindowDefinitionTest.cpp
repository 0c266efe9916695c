// The make-up of the five windows after start-up: controls, places, captions, fonts,
// states, the menu, the dialogs, the timer and the picture components.
#include <QFont>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "view/BoardImages.h"
#include "app/ProgramIcon.h"
#include "view/SpriteTable.h"

using namespace talvo::view;

using namespace talvo::model;

namespace {

constexpr int kOwn = -1;  // a label keeps its own size

struct ControlRow {
  const char* name;
  std::function<TControl*()> control;
  int left, top, width, height;
  std::function<std::string()> text;
  const char* expectedText;
  bool enabled, visible;
  int fontPx;
};

std::vector<ControlRow> controlTable() {
  // The windows are read when a row is checked, after the fixture has made them.
  //        name                    control                        left  top  width height text                 the text shown     enabled visible font
  return {
      {"Form1.Image1",      [] { return windows.main->widgets().boardImage; },       100,   0, 441, 401, [] { return std::string(); }, "",              true,  true,  13},
      {"Form1.Button1",     [] { return windows.main->widgets().zoomButton; },        0,   0,  50,  30, [] { return windows.main->widgets().zoomButton->Caption(); }, "拡大",    true,  true,  13},
      {"Form1.Button2",     [] { return windows.main->widgets().resetButton; },        0,  40,  70,  30, [] { return windows.main->widgets().resetButton->Caption(); }, "画面初期",    true,  true,  13},
      {"Form1.Button3",     [] { return windows.main->widgets().startButton; },        0,  80,  70,  30, [] { return windows.main->widgets().startButton->Caption(); }, "パズル選択",    false, false, 13},
      {"Form1.Button5",     [] { return windows.main->widgets().replayButton; },        0, 120,  70,  30, [] { return windows.main->widgets().replayButton->Caption(); }, "再生",    true,  false, 13},
      {"Form1.Button6",     [] { return windows.main->widgets().stopButton; },        0, 160,  65,  25, [] { return windows.main->widgets().stopButton->Caption(); }, "中止",    false, true,  13},
      {"Form1.Label1",      [] { return windows.main->widgets().moveCountLabel; },        12, 195, kOwn, kOwn, [] { return windows.main->widgets().moveCountLabel->Caption(); }, "回数",   true,  true,  13},
      {"Form1.Edit1",       [] { return windows.main->widgets().moveCounter; },         12, 210,  40,  21, [] { return windows.main->widgets().moveCounter->Text(); }, "0",         true,  true,  13},
      {"Form1.Button4",     [] { return windows.main->widgets().exitButton; },        0, 320,  50,  33, [] { return windows.main->widgets().exitButton->Caption(); }, "終了",    true,  true,  13},
      {"Form1.Button7",     [] { return windows.main->widgets().intervalButton; },        8, 360,  30,  25, [] { return windows.main->widgets().intervalButton->Caption(); }, "時",    true,  true,  13},
      {"Form2.Label1",      [] { return windows.puzzleChoice->puzzleLabel1; },        20,  44, kOwn, kOwn, [] { return windows.puzzleChoice->puzzleLabel1->Caption(); }, "たるぼ　1　",   true,  true,  12},
      {"Form2.Label2",      [] { return windows.puzzleChoice->puzzleLabel2; },        20,  71, kOwn, kOwn, [] { return windows.puzzleChoice->puzzleLabel2->Caption(); }, "たるぼ　2",   true,  true,  12},
      {"Form2.Label3",      [] { return windows.puzzleChoice->puzzleLabel3; },        20,  97, kOwn, kOwn, [] { return windows.puzzleChoice->puzzleLabel3->Caption(); }, "たるぼ　3",   true,  true,  12},
      {"Form2.Label4",      [] { return windows.puzzleChoice->puzzleLabel4; },        20, 123, kOwn, kOwn, [] { return windows.puzzleChoice->puzzleLabel4->Caption(); }, "たるぼ　4",   true,  true,  12},
      {"Form2.Label5",      [] { return windows.puzzleChoice->puzzleLabel5; },        20, 150, kOwn, kOwn, [] { return windows.puzzleChoice->puzzleLabel5->Caption(); }, "たるぼ　5",   true,  true,  12},
      {"Form2.RadioGroup1", [] { return windows.puzzleChoice->puzzleChoice; },   70,  25,  45, 150, [] { return std::string(); }, "",              true,  true,  12},
      {"Form2.Button1",     [] { return windows.puzzleChoice->okButton; },       16, 208,  75,  25, [] { return windows.puzzleChoice->okButton->Caption(); }, "OK&&閉じる",    true,  true,  12},
      {"Form3.Button1",     [] { return windows.recordFiles->saveButton; },       32,  32,  75,  25, [] { return windows.recordFiles->saveButton->Caption(); }, "保存",    true,  true,  12},
      {"Form3.Button2",     [] { return windows.recordFiles->loadButton; },       32,  88,  75,  25, [] { return windows.recordFiles->loadButton->Caption(); }, "読み込み",    false, true,  12},
      {"Form3.Button3",     [] { return windows.recordFiles->closeButton; },       32, 144,  75,  25, [] { return windows.recordFiles->closeButton->Caption(); }, "閉じる",    true,  true,  12},
      {"Form4.Label1",      [] { return windows.replayInterval->titleLabel; },        16,  24, kOwn, kOwn, [] { return windows.replayInterval->titleLabel->Caption(); }, "再生表示間隔（秒）",   true,  true,  12},
      {"Form4.RadioGroup1", [] { return windows.replayInterval->intervalChoice; },   32,  48,  57,  81, [] { return std::string(); }, "",              true,  true,  12},
      {"Form4.Label2",      [] { return windows.replayInterval->firstUnitLabel; },        96,  72, kOwn, kOwn, [] { return windows.replayInterval->firstUnitLabel->Caption(); }, "ミリ秒",   true,  true,  12},
      {"Form4.Label3",      [] { return windows.replayInterval->secondUnitLabel; },        96, 104, kOwn, kOwn, [] { return windows.replayInterval->secondUnitLabel->Caption(); }, "ミリ秒",   true,  true,  12},
      {"Form4.Button1",     [] { return windows.replayInterval->okButton; },       32, 208,  75,  25, [] { return windows.replayInterval->okButton->Caption(); }, "Ok|閉じる",    true,  true,  12},
      {"AboutBox.Panel1",   [] { return windows.about->panel; },         8,   8, 281, 161, [] { return std::string(); }, "",              true,  true,  12},
      {"AboutBox.ProgramIcon", [] { return windows.about->iconImage; }, 8,   8,  41,  41, [] { return std::string(); }, "",              true,  true,  12},
      {"AboutBox.ProductName", [] { return windows.about->productName; }, 88, 16, kOwn, kOwn, [] { return windows.about->productName->Caption(); }, "TalvoPuzzle", true, true, 12},
      {"AboutBox.Version",  [] { return windows.about->version; },       88,  40, kOwn, kOwn, [] { return windows.about->version->Caption(); }, " Ver.1.0.3..3",  true,  true,  12},
      {"AboutBox.Copyright", [] { return windows.about->credit; },     8,  80, kOwn, kOwn, [] { return windows.about->credit->Caption(); }, "Copyright: TALVO PUZZLE project", true, true,  12},
      {"AboutBox.Comments", [] { return windows.about->comments; },       8, 104, kOwn, kOwn, [] { return windows.about->comments->Caption(); }, "Comments:2017/10/17/ReBuild",  true,  true,  12},
      {"AboutBox.OKButton", [] { return windows.about->okButton; },     111, 180,  75,  25, [] { return windows.about->okButton->Caption(); }, "OK",   true,  true,  12},
  };
}


class WindowDefinitionTest : public AppFixture {};

TEST_F(WindowDefinitionTest, EveryControlHasItsPlaceTextStateAndFont) {
  const std::vector<ControlRow> rows = controlTable();
  for (size_t i = 0; i < rows.size(); ++i) {
    const ControlRow& row = rows[i];
    SCOPED_TRACE(row.name);
    TControl* c = row.control();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), row.left);
    EXPECT_EQ(c->Top(), row.top);
    // The designed size; a control whose text needs more grows (NothingClippedTest).
    if (row.width != kOwn) {
      EXPECT_EQ(c->DesignedWidth(), row.width);
      EXPECT_GE(c->Width(), row.width);
    }
    if (row.height != kOwn) {
      EXPECT_EQ(c->DesignedHeight(), row.height);
      EXPECT_GE(c->Height(), row.height);
    }
    EXPECT_EQ(row.text(), row.expectedText);
    EXPECT_EQ(c->Enabled(), row.enabled);
    EXPECT_EQ(c->Visible(), row.visible);
    EXPECT_EQ(c->Widget()->font().pixelSize(), row.fontPx);
    EXPECT_EQ(c->Widget()->font().family().toStdString(), "ＭＳ Ｐゴシック");
  }
}

TEST_F(WindowDefinitionTest, RadioGroupsHoldTheirItemsWithTheFirstChosen) {
  EXPECT_EQ(puzzleChoice().puzzleChoice->Items(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(puzzleChoice().puzzleChoice->ItemIndex(), 0);
  EXPECT_EQ(replayInterval().intervalChoice->Items(), (std::vector<std::string>{"1000", "1500"}));
  EXPECT_EQ(replayInterval().intervalChoice->ItemIndex(), 0);
}

struct WindowRow {
  const char* name;
  std::function<TForm*()> form;
  const char* caption;
  int clientWidth, clientHeight;
};

TEST_F(WindowDefinitionTest, WindowsHaveTheirCaptionsSizesAndIcon) {
  const WindowRow rows[] = {
      {"Form1", [] { return static_cast<TForm*>(windows.main); }, "タルボパズル", 550, 450},
      {"Form2", [] { return static_cast<TForm*>(windows.puzzleChoice); }, "ゲーム選択", 200, 300},
      {"Form3", [] { return static_cast<TForm*>(windows.recordFiles); }, "Talvo_files", 150, 230},
      {"Form4", [] { return static_cast<TForm*>(windows.replayInterval); }, "Timer", 190, 288},
      {"AboutBox", [] { return static_cast<TForm*>(windows.about); }, "バージョン情報", 298, 213},
  };
  for (const WindowRow& row : rows) {
    SCOPED_TRACE(row.name);
    TForm* form = row.form();
    EXPECT_EQ(form->Name(), row.name);
    EXPECT_EQ(form->Caption(), row.caption);
    EXPECT_EQ(form->ClientWidth(), row.clientWidth);
    EXPECT_EQ(form->ClientHeight(), row.clientHeight);
    EXPECT_FALSE(form->Widget()->windowIcon().isNull());
  }
  // Only the main window is shown; the About box has a fixed dialog frame.
  EXPECT_TRUE(mainWindow().Visible());
  EXPECT_FALSE(puzzleChoice().Visible());
  EXPECT_FALSE(recordFiles().Visible());
  EXPECT_FALSE(replayInterval().Visible());
  EXPECT_FALSE(aboutBox().Visible());
  EXPECT_EQ(aboutBox().Widget()->minimumSize(), aboutBox().Widget()->maximumSize());
  EXPECT_FALSE(aboutBox().Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(aboutBox().Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(aboutBox().okButton->ModalResult, mrOk);
}

struct MenuRow {
  const char* name;
  std::function<TMenuItem*()> item;
  const char* caption;
  bool enabled, handled;
};

TEST_F(WindowDefinitionTest, MainMenuHasEveryItemInOrder) {
  MainWindow*& f = windows.main;
  const MenuRow rows[] = {
      {"File1", [&] { return f->widgets().fileMenu; }, "ファイル(&F)", true, false},
      {"New1", [&] { return f->widgets().newItem; }, "新規作成(&N)", false, true},
      {"Open1", [&] { return f->widgets().openItem; }, "開く(&O)...", true, true},
      {"Save1", [&] { return f->widgets().saveItem; }, "上書き保存(&S)", true, true},
      {"SaveAs1", [&] { return f->widgets().saveAsItem; }, "名前をつけて保存(&A)...", true, true},
      {"N2", [&] { return f->widgets().printSeparator; }, "-", true, false},
      {"Print1", [&] { return f->widgets().printItem; }, "印刷(&P)...", true, true},
      {"PrintSetup1", [&] { return f->widgets().pageSetupItem; }, "ページ設定(&R)...", true, true},
      {"N1", [&] { return f->widgets().exitSeparator; }, "-", true, false},
      {"Exit1", [&] { return f->widgets().exitItem; }, "終了(&X)", true, true},
      {"Edit2", [&] { return f->widgets().editMenu; }, "編集(&E)", true, false},
      {"Undo1", [&] { return f->widgets().undoItem; }, "元に戻す(&U)", false, true},
      {"Redo1", [&] { return f->widgets().redoItem; }, "やり直し(&R)", false, true},
      {"N3", [&] { return f->widgets().hintSeparator; }, "-", true, false},
      {"Hint1", [&] { return f->widgets().hintItem; }, "ヒント(&H)", true, true},
      {"Solution1", [&] { return f->widgets().solutionItem; }, "解答(&S)", true, true},
      {"BackToSolvable1", [&] { return f->widgets().undoToSolvableItem; }, "解ける局面まで戻す(&B)", false, true},
      {"LockWarning1", [&] { return f->widgets().lockWarningItem; }, "詰み警告", true, true},
      {"Help1", [&] { return f->widgets().helpMenu; }, "ヘルプ", true, false},
      {"HowToPlay1", [&] { return f->widgets().howToPlayItem; }, "遊び方(&H)", true, true},
      {"About1", [&] { return f->widgets().aboutItem; }, "バージョン情報", true, true},
  };
  for (const MenuRow& row : rows) {
    SCOPED_TRACE(row.name);
    TMenuItem* item = row.item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), row.name);
    EXPECT_EQ(item->Caption(), row.caption);
    EXPECT_EQ(item->Enabled(), row.enabled);
    EXPECT_EQ(static_cast<bool>(item->OnClick), row.handled);
  }
  EXPECT_EQ(mainWindow().widgets().mainMenu->Items(), (std::vector<TMenuItem*>{f->widgets().fileMenu, f->widgets().editMenu, f->widgets().helpMenu}));
  EXPECT_EQ(f->widgets().editMenu->Items(), (std::vector<TMenuItem*>{f->widgets().undoItem, f->widgets().redoItem, f->widgets().hintSeparator, f->widgets().hintItem,
                                                        f->widgets().solutionItem, f->widgets().undoToSolvableItem,
                                                        f->widgets().lockWarningItem}));
  EXPECT_EQ(f->widgets().fileMenu->Items(), (std::vector<TMenuItem*>{f->widgets().newItem, f->widgets().openItem, f->widgets().saveItem, f->widgets().saveAsItem, f->widgets().printSeparator,
                                                        f->widgets().printItem, f->widgets().pageSetupItem, f->widgets().exitSeparator, f->widgets().exitItem}));
  EXPECT_EQ(f->widgets().helpMenu->Items(), (std::vector<TMenuItem*>{f->widgets().howToPlayItem, f->widgets().aboutItem}));
}

// 新規作成 is disabled while the start button is hidden, as at start-up.
TEST_F(WindowDefinitionTest, DisabledMenuItemsDoNothing) {
  const PuzzleState before = state();
  for (TMenuItem* item : {mainWindow().widgets().newItem}) {
    ASSERT_FALSE(item->Enabled());
    SCOPED_TRACE(item->Name());
    item->Click();
    EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
    EXPECT_TRUE(modalLog().empty());
    EXPECT_TRUE(mainWindow().Visible());
    EXPECT_FALSE(application().Terminated());
    EXPECT_EQ(mainWindow().widgets().moveCounter->Text(), "0");
    EXPECT_TRUE(mainWindow().widgets().boardImage->Enabled());
  }
}

TEST_F(WindowDefinitionTest, RecordFileDialogsAndTimerSettings) {
  const char* filter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
  const TOpenDialog& open = *mainWindow().widgets().openDialog;
  EXPECT_EQ(open.Title, "テキストファイルを開く");
  // Records saved as .rtf by earlier versions are listed by the first entry too.
  EXPECT_EQ(open.Filter, "テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*");
  EXPECT_EQ(open.DefaultExt, "txt");
  EXPECT_EQ(open.Options, unsigned(ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing));
  const TSaveDialog& save = *mainWindow().widgets().saveDialog;
  EXPECT_EQ(save.Title, "名前を付けて保存");
  EXPECT_EQ(save.Filter, filter);
  EXPECT_EQ(save.DefaultExt, "txt");
  EXPECT_EQ(save.Options, unsigned(ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing));
  EXPECT_FALSE(mainWindow().widgets().replayTimer->Enabled());
  EXPECT_EQ(mainWindow().widgets().replayTimer->Interval(), 1000);
  EXPECT_TRUE(static_cast<bool>(mainWindow().widgets().replayTimer->OnTimer));
}

// Size in pixels of each picture component, from the sprite table's cells.
void expectedPictureSize(int n, int& width, int& height) {
  if (n == BACKGROUND_PICTURE) {
    width = 440, height = 400;
    return;
  }
  if (n == WHITE_PICTURE) {
    width = 45, height = 40;
    return;
  }
  for (int t = 1; t <= 36; ++t) {
    const SpriteEntry& e = spriteTable[t];
    if (e.mask == n || e.sprite == n || e.floor == n) {
      const int perCell = (t == 26 && e.sprite == n) ? 40 : 20;
      width = e.width * perCell, height = e.height * perCell;
      return;
    }
  }
  width = height = 0;
}

TEST_F(WindowDefinitionTest, PictureComponentsHoldTheBoardPictures) {
  MainWindow& f = mainWindow();
  EXPECT_EQ(f.widgets().pictureImages[1], f.widgets().boardImage);
  EXPECT_TRUE(f.widgets().boardImage->Stretch);
  EXPECT_EQ(f.widgets().boardImage->Picture()->Width(), 441);
  EXPECT_EQ(f.widgets().boardImage->Picture()->Height(), 401);
  EXPECT_EQ(f.boardImages().surface, f.widgets().boardImage->Canvas());
  EXPECT_EQ(f.widgets().backgroundImage, f.widgets().pictureImages[2]);
  EXPECT_EQ(f.widgets().whiteImage, f.widgets().pictureImages[69]);
  for (int n = 2; n <= 111; ++n) {
    SCOPED_TRACE("Image" + std::to_string(n));
    TImage* image = f.widgets().pictureImages[n];
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Name(), "Image" + std::to_string(n));
    const TBitmap& bitmap = image->Picture()->Bitmap;
    int width = 0, height = 0;
    expectedPictureSize(n, width, height);
    EXPECT_EQ(bitmap.Width(), width);
    EXPECT_EQ(bitmap.Height(), height);
    TBitmap embedded;
    ASSERT_TRUE(loadBoardPicture(n, embedded));
    EXPECT_TRUE(bitmap == embedded);
    EXPECT_EQ(f.boardImages().picture[n], &bitmap);
    // They only hold pictures: none shows, not even when the window is made larger.
    EXPECT_FALSE(image->Visible());
  }
}

TEST_F(WindowDefinitionTest, NoPictureComponentShowsInALargerWindow) {
  mainWindow().Widget()->resize(1400, 1200);
  processEvents();
  for (int n = 2; n <= 111; ++n) {
    SCOPED_TRACE("Image" + std::to_string(n));
    EXPECT_FALSE(mainWindow().widgets().pictureImages[n]->Widget()->isVisible());
  }
}

TEST_F(WindowDefinitionTest, MoveCounterTakesNoTypingButStaysEnabled) {
  TEdit& counter = *mainWindow().widgets().moveCounter;
  EXPECT_TRUE(counter.ReadOnly());
  EXPECT_TRUE(counter.Enabled());
  QWidget* box = counter.Widget();
  for (const char* key : {"9", "x"}) {
    QKeyEvent typed(QEvent::KeyPress, key[0] == '9' ? Qt::Key_9 : Qt::Key_X, Qt::NoModifier, key);
    QCoreApplication::sendEvent(box, &typed);
  }
  EXPECT_EQ(counter.Text(), "0");
  pickAndStep(3, 0, 3, 5);
  EXPECT_EQ(counter.Text(), "1");
}

// The icon is the start of puzzle 1: a green frame, pieces on the left, the azure
// floor of the empty goal area on the right.
TEST_F(WindowDefinitionTest, ProgramIconIsASmallPictureOfTheBoard) {
  const TBitmap& icon = programIcon();
  ASSERT_EQ(icon.Width(), PROGRAM_ICON_WIDTH);
  ASSERT_EQ(icon.Height(), PROGRAM_ICON_HEIGHT);
  const auto red = [&](int x, int y) { return (icon.Pixel(x, y) >> 16) & 0xFF; };
  const auto green = [&](int x, int y) { return (icon.Pixel(x, y) >> 8) & 0xFF; };
  const auto blue = [&](int x, int y) { return icon.Pixel(x, y) & 0xFF; };
  // Goal area cell (4, 7): scale-1 board pixel (170, 110).
  const int gx = 170 * PROGRAM_ICON_WIDTH / 220, gy = 110 * PROGRAM_ICON_HEIGHT / 200;
  EXPECT_GT(blue(gx, gy), 0xC0u);
  EXPECT_LT(red(gx, gy), 0x80u);
  // Top band of the frame: dark green.
  EXPECT_GT(green(PROGRAM_ICON_WIDTH / 2 + 6, 1), red(PROGRAM_ICON_WIDTH / 2 + 6, 1));
  EXPECT_GT(green(PROGRAM_ICON_WIDTH / 2 + 6, 1), blue(PROGRAM_ICON_WIDTH / 2 + 6, 1));
  // The 4 x 1 piece of row 3 (FF0040) across the left compartment: red.
  const int px = 50 * PROGRAM_ICON_WIDTH / 220, py = 90 * PROGRAM_ICON_HEIGHT / 200;
  EXPECT_GT(red(px, py), 0xC0u);
  EXPECT_LT(green(px, py), 0x60u);
  // The About box shows it, stretched into its 41 x 41 image.
  EXPECT_TRUE(aboutBox().iconImage->Picture()->Bitmap == icon);
  EXPECT_TRUE(aboutBox().iconImage->Stretch);
  // Painting it leaves the game's own state alone.
  const PuzzleState before = state();
  (void)renderProgramIcon(mainWindow().boardImages(), 51, 50);
  EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
}

}  // namespace
