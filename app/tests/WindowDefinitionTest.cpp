// The make-up of the five windows after start-up: controls, places, captions, fonts,
// states, the menu, the dialogs, the timer and the picture components.
#include <QFont>
#include <QIcon>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "BoardImages.h"
#include "ProgramIcon.h"
#include "SpriteTable.h"

namespace {

constexpr int kOwn = -1;  // a label keeps its own size

struct ControlRow {
  const char* name;
  std::function<TControl*()> control;
  int left, top, width, height;
  std::function<std::string()> text;
  bool enabled, visible;
  int fontPx;
};

std::vector<ControlRow> controlTable() {
  // The windows are read when a row is checked, after the fixture has made them.
  //        name                    control                        left  top  width height text                                            enabled visible font
  return {
      {"Form1.Image1",      [] { return Form1->Image1; },       100,   0, 441, 401, [] { return std::string(); },              true,  true,  13},
      {"Form1.Button1",     [] { return Form1->Button1; },        0,   0,  50,  30, [] { return Form1->Button1->Caption(); },    true,  true,  13},
      {"Form1.Button2",     [] { return Form1->Button2; },        0,  40,  70,  30, [] { return Form1->Button2->Caption(); },    true,  true,  13},
      {"Form1.Button3",     [] { return Form1->Button3; },        0,  80,  70,  30, [] { return Form1->Button3->Caption(); },    false, false, 13},
      {"Form1.Button5",     [] { return Form1->Button5; },        0, 120,  70,  30, [] { return Form1->Button5->Caption(); },    true,  false, 13},
      {"Form1.Button6",     [] { return Form1->Button6; },        0, 160,  65,  25, [] { return Form1->Button6->Caption(); },    false, true,  13},
      {"Form1.Label1",      [] { return Form1->Label1; },        12, 195, kOwn, kOwn, [] { return Form1->Label1->Caption(); },   true,  true,  13},
      {"Form1.Edit1",       [] { return Form1->Edit1; },         12, 210,  40,  21, [] { return Form1->Edit1->Text(); },         true,  true,  13},
      {"Form1.Button4",     [] { return Form1->Button4; },        0, 320,  50,  33, [] { return Form1->Button4->Caption(); },    true,  true,  13},
      {"Form1.Button7",     [] { return Form1->Button7; },        8, 360,  30,  25, [] { return Form1->Button7->Caption(); },    true,  true,  13},
      {"Form2.Label1",      [] { return Form2->Label1; },        20,  44, kOwn, kOwn, [] { return Form2->Label1->Caption(); },   true,  true,  12},
      {"Form2.Label2",      [] { return Form2->Label2; },        20,  71, kOwn, kOwn, [] { return Form2->Label2->Caption(); },   true,  true,  12},
      {"Form2.Label3",      [] { return Form2->Label3; },        20,  97, kOwn, kOwn, [] { return Form2->Label3->Caption(); },   true,  true,  12},
      {"Form2.Label4",      [] { return Form2->Label4; },        20, 123, kOwn, kOwn, [] { return Form2->Label4->Caption(); },   true,  true,  12},
      {"Form2.Label5",      [] { return Form2->Label5; },        20, 150, kOwn, kOwn, [] { return Form2->Label5->Caption(); },   true,  true,  12},
      {"Form2.RadioGroup1", [] { return Form2->RadioGroup1; },   70,  25,  45, 150, [] { return std::string(); },              true,  true,  12},
      {"Form2.Button1",     [] { return Form2->Button1; },       16, 208,  75,  25, [] { return Form2->Button1->Caption(); },    true,  true,  12},
      {"Form3.Button1",     [] { return Form3->Button1; },       32,  32,  75,  25, [] { return Form3->Button1->Caption(); },    true,  true,  12},
      {"Form3.Button2",     [] { return Form3->Button2; },       32,  88,  75,  25, [] { return Form3->Button2->Caption(); },    false, true,  12},
      {"Form3.Button3",     [] { return Form3->Button3; },       32, 144,  75,  25, [] { return Form3->Button3->Caption(); },    true,  true,  12},
      {"Form4.Label1",      [] { return Form4->Label1; },        16,  24, kOwn, kOwn, [] { return Form4->Label1->Caption(); },   true,  true,  12},
      {"Form4.RadioGroup1", [] { return Form4->RadioGroup1; },   32,  48,  57,  81, [] { return std::string(); },              true,  true,  12},
      {"Form4.Label2",      [] { return Form4->Label2; },        96,  72, kOwn, kOwn, [] { return Form4->Label2->Caption(); },   true,  true,  12},
      {"Form4.Label3",      [] { return Form4->Label3; },        96, 104, kOwn, kOwn, [] { return Form4->Label3->Caption(); },   true,  true,  12},
      {"Form4.Button1",     [] { return Form4->Button1; },       32, 208,  75,  25, [] { return Form4->Button1->Caption(); },    true,  true,  12},
      {"AboutBox.Panel1",   [] { return AboutBox->Panel1; },         8,   8, 281, 161, [] { return std::string(); },              true,  true,  12},
      {"AboutBox.ProgramIcon", [] { return AboutBox->ProgramIcon; }, 8,   8,  41,  41, [] { return std::string(); },              true,  true,  12},
      {"AboutBox.ProductName", [] { return AboutBox->ProductName; }, 88, 16, kOwn, kOwn, [] { return AboutBox->ProductName->Caption(); }, true, true, 12},
      {"AboutBox.Version",  [] { return AboutBox->Version; },       88,  40, kOwn, kOwn, [] { return AboutBox->Version->Caption(); },  true,  true,  12},
      {"AboutBox.Copyright", [] { return AboutBox->Copyright; },     8,  80, kOwn, kOwn, [] { return AboutBox->Copyright->Caption(); }, true, true,  12},
      {"AboutBox.Comments", [] { return AboutBox->Comments; },       8, 104, kOwn, kOwn, [] { return AboutBox->Comments->Caption(); },  true,  true,  12},
      {"AboutBox.OKButton", [] { return AboutBox->OKButton; },     111, 180,  75,  25, [] { return AboutBox->OKButton->Caption(); },   true,  true,  12},
  };
}

const char* const kTexts[] = {
    "", "拡大", "画面初期", "パズル選択", "再生", "中止", "回数", "0", "終了", "時",
    "たるぼ　1　", "たるぼ　2", "たるぼ　3", "たるぼ　4", "たるぼ　5", "", "OK&&閉じる",
    "保存", "読み込み", "閉じる",
    "再生表示間隔（秒）", "", "ミリ秒", "ミリ秒", "Ok|閉じる",
    "", "", "TalvoPuzzle", " Ver.1.0.3..3", "Copyright: TALVO PUZZLE project",
    "Comments:2017/10/17/ReBuild", "OK",
};

class WindowDefinitionTest : public AppFixture {};

TEST_F(WindowDefinitionTest, EveryControlHasItsPlaceTextStateAndFont) {
  const std::vector<ControlRow> rows = controlTable();
  ASSERT_EQ(rows.size(), std::size(kTexts));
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
    EXPECT_EQ(row.text(), kTexts[i]);
    EXPECT_EQ(c->Enabled(), row.enabled);
    EXPECT_EQ(c->Visible(), row.visible);
    EXPECT_EQ(c->Widget()->font().pixelSize(), row.fontPx);
    EXPECT_EQ(c->Widget()->font().family().toStdString(), "ＭＳ Ｐゴシック");
  }
}

TEST_F(WindowDefinitionTest, RadioGroupsHoldTheirItemsWithTheFirstChosen) {
  EXPECT_EQ(form2().RadioGroup1->Items(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(form2().RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(form4().RadioGroup1->Items(), (std::vector<std::string>{"1000", "1500"}));
  EXPECT_EQ(form4().RadioGroup1->ItemIndex(), 0);
}

struct WindowRow {
  const char* name;
  std::function<TForm*()> form;
  const char* caption;
  int clientWidth, clientHeight;
};

TEST_F(WindowDefinitionTest, WindowsHaveTheirCaptionsSizesAndIcon) {
  const WindowRow rows[] = {
      {"Form1", [] { return static_cast<TForm*>(Form1); }, "タルボパズル", 550, 450},
      {"Form2", [] { return static_cast<TForm*>(Form2); }, "ゲーム選択", 200, 300},
      {"Form3", [] { return static_cast<TForm*>(Form3); }, "Talvo_files", 150, 230},
      {"Form4", [] { return static_cast<TForm*>(Form4); }, "Timer", 190, 288},
      {"AboutBox", [] { return static_cast<TForm*>(AboutBox); }, "バージョン情報", 298, 213},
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
  EXPECT_TRUE(form1().Visible());
  EXPECT_FALSE(form2().Visible());
  EXPECT_FALSE(form3().Visible());
  EXPECT_FALSE(form4().Visible());
  EXPECT_FALSE(aboutBox().Visible());
  EXPECT_EQ(aboutBox().Widget()->minimumSize(), aboutBox().Widget()->maximumSize());
  EXPECT_FALSE(aboutBox().Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(aboutBox().Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(aboutBox().OKButton->ModalResult, mrOk);
}

struct MenuRow {
  const char* name;
  std::function<TMenuItem*()> item;
  const char* caption;
  bool enabled, handled;
};

TEST_F(WindowDefinitionTest, MainMenuHasEveryItemInOrder) {
  TForm1*& f = Form1;
  const MenuRow rows[] = {
      {"File1", [&] { return f->File1; }, "ファイル(&F)", true, false},
      {"New1", [&] { return f->New1; }, "新規作成(&N)", false, false},
      {"Open1", [&] { return f->Open1; }, "開く(&O)...", true, true},
      {"Save1", [&] { return f->Save1; }, "上書き保存(&S)", true, false},
      {"SaveAs1", [&] { return f->SaveAs1; }, "名前をつけて保存(&A)...", true, true},
      {"N2", [&] { return f->N2; }, "-", true, false},
      {"Print1", [&] { return f->Print1; }, "印刷(&P)...", true, false},
      {"PrintSetup1", [&] { return f->PrintSetup1; }, "ページ設定(&R)...", true, false},
      {"N1", [&] { return f->N1; }, "-", true, false},
      {"Exit1", [&] { return f->Exit1; }, "終了(&X)", true, true},
      {"Help1", [&] { return f->Help1; }, "ヘルプ", true, false},
      {"About1", [&] { return f->About1; }, "バージョン情報", true, true},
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
  EXPECT_EQ(form1().MainMenu1->Items(), (std::vector<TMenuItem*>{f->File1, f->Help1}));
  EXPECT_EQ(f->File1->Items(), (std::vector<TMenuItem*>{f->New1, f->Open1, f->Save1, f->SaveAs1, f->N2,
                                                        f->Print1, f->PrintSetup1, f->N1, f->Exit1}));
  EXPECT_EQ(f->Help1->Items(), (std::vector<TMenuItem*>{f->About1}));
}

TEST_F(WindowDefinitionTest, MenuItemsWithoutAHandlerDoNothing) {
  const PuzzleState before = state();
  for (TMenuItem* item : {form1().New1, form1().Save1, form1().Print1, form1().PrintSetup1}) {
    SCOPED_TRACE(item->Name());
    item->Click();
    EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
    EXPECT_TRUE(modalLog().empty());
    EXPECT_TRUE(form1().Visible());
    EXPECT_FALSE(application().Terminated());
    EXPECT_EQ(form1().Edit1->Text(), "0");
    EXPECT_TRUE(form1().Image1->Enabled());
  }
}

TEST_F(WindowDefinitionTest, RecordFileDialogsAndTimerSettings) {
  const char* filter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
  const TOpenDialog& open = *form1().OpenDialog1;
  EXPECT_EQ(open.Title, "テキストファイルを開く");
  EXPECT_EQ(open.Filter, filter);
  EXPECT_EQ(open.DefaultExt, "txt");
  EXPECT_EQ(open.Options, unsigned(ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing));
  const TSaveDialog& save = *form1().SaveDialog1;
  EXPECT_EQ(save.Title, "名前を付けて保存");
  EXPECT_EQ(save.Filter, filter);
  EXPECT_EQ(save.DefaultExt, "rtf");
  EXPECT_EQ(save.Options, unsigned(ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing));
  EXPECT_FALSE(form1().Timer1->Enabled());
  EXPECT_EQ(form1().Timer1->Interval(), 1000);
  EXPECT_TRUE(static_cast<bool>(form1().Timer1->OnTimer));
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
  TForm1& f = form1();
  EXPECT_EQ(f.images[1], f.Image1);
  EXPECT_TRUE(f.Image1->Stretch);
  EXPECT_EQ(f.Image1->Picture()->Width(), 441);
  EXPECT_EQ(f.Image1->Picture()->Height(), 401);
  EXPECT_EQ(f.boardImages.surface, f.Image1->Canvas());
  EXPECT_EQ(f.Image2, f.images[2]);
  EXPECT_EQ(f.Image69, f.images[69]);
  for (int n = 2; n <= 111; ++n) {
    SCOPED_TRACE("Image" + std::to_string(n));
    TImage* image = f.images[n];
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
    EXPECT_EQ(f.boardImages.picture[n], &bitmap);
    const bool shown = n == 67 || n == 106;
    EXPECT_EQ(image->Visible(), shown);
  }
  EXPECT_EQ(f.images[67]->Left(), 630);
  EXPECT_EQ(f.images[67]->Top(), 716);
  EXPECT_EQ(f.images[106]->Left(), 90);
  EXPECT_EQ(f.images[106]->Top(), 975);
  // Both lie outside the client area.
  EXPECT_GE(f.images[67]->Left(), f.ClientWidth());
  EXPECT_GE(f.images[106]->Top(), f.ClientHeight());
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
  EXPECT_TRUE(aboutBox().ProgramIcon->Picture()->Bitmap == icon);
  EXPECT_TRUE(aboutBox().ProgramIcon->Stretch);
  // Painting it leaves the game's own state alone.
  const PuzzleState before = state();
  (void)renderProgramIcon(form1().boardImages, 51, 50);
  EXPECT_EQ(std::memcmp(&before, &state(), sizeof before), 0);
}

}  // namespace
