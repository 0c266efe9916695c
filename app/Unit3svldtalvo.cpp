/*
 * Builds a small form with save, load and close buttons. Only closing is handled here; the save
 * and load handlers sit with the main window's record code, because they call its methods.
 */
#include "Unit3svldtalvo.h"

#include "ProgramIcon.h"
#include "WindowDefinition.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : TForm("Form3") {
  using W = TForm3;
  SetCaption("Talvo_files");
  SetFont(kWindowFont, 12);
  SetBounds(192, 107, 160, 260);  // FormCreate makes the client area 150 x 230
  OnCreate = on(this, &W::FormCreate);

  //                         name       left top  w   h   caption     handler
  Button1 = makeButton(this, "Button1",  32,  32, 75, 25, "保存",     on(this, &W::Button1Click));
  Button2 = makeButton(this, "Button2",  32,  88, 75, 25, "読み込み", on(this, &W::Button2Click));
  Button3 = makeButton(this, "Button3",  32, 144, 75, 25, "閉じる",   on(this, &W::Button3Click));

  if (!programIcon().Empty()) SetIcon(programIcon());
}

void TForm3::FormCreate(TObject*) {
  SetClientWidth(150);
  SetClientHeight(230);
  // The handler is connected in the constructor, but the disabled button keeps the user from
  // reaching it.
  Button2->SetEnabled(false);
}

void TForm3::Button3Click(TObject*) { Close(); }
