/*
 * Builds the main window in code and connects its controls to the objects that do the work. Mouse
 * events on the board go to the engine, while buttons and the timer mostly go to commands. Those
 * objects answer through two small adapters, BoardView for drawing and the move count, Window for
 * enabling, showing and the other forms. They share puzzleState, and the renderer paints from the
 * bitmaps that loadPictures() registers in boardImages.
 */
#include "TForm1.h"

#include "PieceCatalogue.h"
#include "ProgramIcon.h"
#include "PuzzleCatalogue.h"
#include "SysUtils.h"
#include "Unit2talvo.h"
#include "Unit3svldtalvo.h"
#include "Unit4timer.h"
#include "Unit5.h"
#include "WindowDefinition.h"
#include "Zoom.h"

TForm1* Form1 = nullptr;

namespace {

PointerButton toPointer(TMouseButton b) {
  switch (b) {
    case mbLeft: return PointerButton::Left;
    case mbRight: return PointerButton::Right;
    case mbMiddle: break;
  }
  // The middle button leaves the switch by its break, so an unlisted value also counts as Middle.
  return PointerButton::Middle;
}

}  // namespace

// Members are built in the order the header declares them, and each is handed references to
// earlier ones, so keep boardImages, renderer, adapter, record, engine, window, commands in that
// order. The adapters receive a form still under construction and may only store the reference.
TForm1::TForm1()
    : TForm("Form1"),
      renderer(puzzleState, boardImages),
      adapter(*this),
      record(puzzleState, adapter),
      engine(puzzleState, record, adapter),
      window(*this),
      commands(puzzleState, record, renderer, adapter, window) {
  using W = TForm1;
  SetCaption("タルボパズル");
  SetFont(kWindowFont, 13);
  SetBounds(0, 0, 777, 701);  // FormCreate makes the client area 550 x 450
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

  //                         name       left top  width height caption        handler
  Button1 = makeButton(this, "Button1",   0,   0,  50, 30, "拡大",       on(this, &W::Button1Click));
  Button2 = makeButton(this, "Button2",   0,  40,  70, 30, "画面初期",   on(this, &W::Button2Click));
  Button3 = makeButton(this, "Button3",   0,  80,  70, 30, "パズル選択", on(this, &W::Button3Click));
  Button5 = makeButton(this, "Button5",   0, 120,  70, 30, "再生",       on(this, &W::Button5Click));
  Button6 = makeButton(this, "Button6",   0, 160,  65, 25, "中止",       on(this, &W::Button6Click));
  Label1  = makeLabel (this, "Label1",   12, 195,            "回数");
  Edit1   = makeEdit  (this, "Edit1",    12, 210,  40, 21, "Edit1");
  Edit1->SetReadOnly(true);  // the move count, written by the program only
  Button4 = makeButton(this, "Button4",   0, 320,  50, 33, "終了",       on(this, &W::Button4Click));
  Button7 = makeButton(this, "Button7",   8, 360,  30, 25, "時",         on(this, &W::Button7Click));
  Button3->SetEnabled(false);
  Button3->SetVisible(false);

  // The board surface, shown unscaled at its own size.
  Image1 = new TImage(this, "Image1");
  Image1->SetBounds(100, 0, 441, 401);
  // Component and bitmap are both 441 x 401, so stretching leaves the scale at one here; change
  // the two sizes together.
  Image1->Stretch = true;
  Image1->Picture()->Bitmap.SetSize(441, 401, 0xFFFFFF);
  Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    Image1MouseDown(s, b, sh, x, y);
  };
  Image1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    Image1MouseUp(s, b, sh, x, y);
  };
  Image1->OnDblClick = on(this, &W::Image1DblClick);
  Image1->OnClick = on(this, &W::Image1Click);
  // The surface takes slot 1 by hand; loadPictures() fills the slots of the embedded pictures.
  images[1] = Image1;
  boardImages.surface = Image1->Canvas();
  loadPictures();

  // Timer, dialogs and menu are handed to own(), whose unique_ptrs free them with the form; the
  // buttons and images get the form as their parent instead.
  Timer1 = own(new TTimer("Timer1"));
  Timer1->SetEnabled(false);
  // 1000 ms equals the first choice in Form4's interval list, so that window and the timer agree
  // before the user picks anything.
  Timer1->SetInterval(1000);
  Timer1->OnTimer = on(this, &W::Timer1Timer);

  OpenDialog1 = own(new TOpenDialog("OpenDialog1"));
  OpenDialog1->Title = "テキストファイルを開く";
  OpenDialog1->Filter = kOpenRecordFileFilter;
  OpenDialog1->DefaultExt = "txt";
  OpenDialog1->Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;

  SaveDialog1 = own(new TSaveDialog("SaveDialog1"));
  SaveDialog1->Title = "名前を付けて保存";
  SaveDialog1->Filter = kRecordFileFilter;
  SaveDialog1->DefaultExt = "txt";  // a record is plain text, and the open dialog lists *.txt
  SaveDialog1->Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;

  MainMenu1 = own(new TMainMenu("MainMenu1"));
  //                                   parent  name           caption                      handler
  File1       = MainMenu1->AddItem(            "File1",       "ファイル(&F)");
  New1        = makeMenuItem(File1,  "New1",        "新規作成(&N)",               nullptr);
  Open1       = makeMenuItem(File1,  "Open1",       "開く(&O)...",                on(this, &W::Open1Click));
  Save1       = makeMenuItem(File1,  "Save1",       "上書き保存(&S)",             nullptr);
  SaveAs1     = makeMenuItem(File1,  "SaveAs1",     "名前をつけて保存(&A)...",    on(this, &W::SaveAs1Click));
  N2          = makeMenuItem(File1,  "N2",          "-",                          nullptr);
  Print1      = makeMenuItem(File1,  "Print1",      "印刷(&P)...",                nullptr);
  PrintSetup1 = makeMenuItem(File1,  "PrintSetup1", "ページ設定(&R)...",          nullptr);
  N1          = makeMenuItem(File1,  "N1",          "-",                          nullptr);
  Exit1       = makeMenuItem(File1,  "Exit1",       "終了(&X)",                   on(this, &W::Exit1Click));
  Help1       = MainMenu1->AddItem(            "Help1",       "ヘルプ");
  About1      = makeMenuItem(Help1,  "About1",      "バージョン情報",             on(this, &W::About1Click));
  New1->SetEnabled(false);
  SetMenu(MainMenu1);

  // Needs the pictures in boardImages, so it must stay after loadPictures().
  makeProgramIcon(boardImages);
  if (!programIcon().Empty()) SetIcon(programIcon());
}

// Picture component ImageN holds the embedded picture "ImageN", at its own size. They only
// hold pictures, so none is ever shown.
void TForm1::loadPictures() {
  for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
    TImage* image = new TImage(this, "Image" + std::to_string(n));
    TBitmap& bitmap = image->Picture()->Bitmap;
    loadBoardPicture(n, bitmap);
    // The bitmap has its size only once it is loaded, hence the bounds come after loading.
    image->SetBounds(0, 0, bitmap.Width(), bitmap.Height());
    image->SetVisible(false);
    images[n] = image;
    // Only the address is kept: the renderer's picture is the bitmap inside the component, so the
    // component must live as long as boardImages is used.
    boardImages.picture[n] = &bitmap;
  }
  Image2 = images[BACKGROUND_PICTURE];
  Image69 = images[WHITE_PICTURE];
}

void TForm1::BoardView::erasePieceAtPosition() { form_.renderer.erasePieceAtPosition(); }
void TForm1::BoardView::drawPieceAtTarget() { form_.renderer.drawPieceAtTarget(); }
void TForm1::BoardView::showMoveCount(int moveCount) { form_.Edit1->SetText(IntToStr(moveCount)); }

TControl* TForm1::control(Control c) const {
  switch (c) {
    case Control::Image1: return Image1;
    case Control::Button1: return Button1;
    case Control::Button2: return Button2;
    case Control::Button3: return Button3;
    case Control::Button5: return Button5;
    case Control::Button6: return Button6;
    case Control::Timer1: break;
  }
  // The timer has no TControl to return, so callers must expect null for it.
  return nullptr;
}

// The timer is handled apart because control() returns null for it, and the other branch
// dereferences the result without a test.
void TForm1::Window::setEnabled(Control c, bool on) {
  if (c == Control::Timer1)
    form_.Timer1->SetEnabled(on);
  else
    form_.control(c)->SetEnabled(on);
}

// A request to show or hide the timer is ignored, since control() returns null for it.
void TForm1::Window::setVisible(Control c, bool on) {
  if (TControl* control = form_.control(c)) control->SetVisible(on);
}

void TForm1::Window::showRecordFiles() { Form3->ShowModal(); }
int TForm1::Window::puzzleChoice() const { return Form2->RadioGroup1->ItemIndex(); }
void TForm1::Window::setPuzzleChoice(int itemIndex) { Form2->RadioGroup1->SetItemIndex(itemIndex); }
// Runs the radio group's own handler, so a choice set from code reaches puzzleState.puzzleNo by
// the same path as a click. With item index 1 selected, puzzleNo becomes 2.
void TForm1::Window::takePuzzleChoice() { Form2->RadioGroup1Click(Form2->RadioGroup1); }

void TForm1::FormCreate(TObject*) {
  SetClientWidth(550);
  SetClientHeight(450);
  Button3->SetVisible(false);
  Button5->SetVisible(false);
  Button6->SetEnabled(false);
  // Comes last, so that whatever the commands set on the controls is not overwritten by the
  // starting states above.
  commands.formCreate();
}

// zoomBoard() returns the button's next caption, so the text follows the zoom state without a copy
// of it being kept here.
void TForm1::Button1Click(TObject*) { Button1->SetCaption(zoomBoard(puzzleState, renderer)); }
void TForm1::Button2Click(TObject*) { commands.reset(); }
void TForm1::Button3Click(TObject*) { commands.start(); }

// Closing raises OnClose, whose handler calls commands.leave() as well, so by this route it runs
// twice; any change to leave() has to allow for that.
void TForm1::Button4Click(TObject*) {
  commands.leave();
  Close();
}

// The menu's 終了 is the button's.
void TForm1::Exit1Click(TObject* Sender) { Button4Click(Sender); }

void TForm1::FormClose(TObject*, TCloseAction& Action) {
  // The window's close box comes here without passing through Button4Click, so leaving is done
  // here too. caFree asks for the form to be destroyed, where the alternative would only hide it.
  commands.leave();
  Action = caFree;
}

void TForm1::About1Click(TObject*) { AboutBox->ShowModal(); }

void TForm1::Button7Click(TObject*) { Form4->ShowModal(); }

void TForm1::Image1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  // X and Y are passed on as the image reports them; the engine does the conversion to board
  // places.
  engine.mouseDown(toPointer(Button), X, Y);
}

void TForm1::Image1MouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  engine.mouseUp(toPointer(Button), X, Y);
}

void TForm1::Image1DblClick(TObject*) { engine.dblClick(); }

void TForm1::Image1Click(TObject*) {}

// The puzzle choice's OK button acts on the main window.
void TForm2::Button1Click(TObject*) {
  Form1->commands.puzzleChosen();
  Close();
}
