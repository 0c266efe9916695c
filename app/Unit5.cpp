/*
 * Lays out a small dialog once, in its constructor: the icon and four labels go on a bevelled
 * panel, and the OK button sits on the form beneath it.
 */
#include "Unit5.h"

#include "ProgramIcon.h"
#include "WindowDefinition.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox() : TForm("AboutBox") {
  SetCaption("バージョン情報");
  SetFont(kWindowFont, 12);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(298);
  SetClientHeight(213);

  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(8, 8, 281, 161);
  Panel1->SetBevels(bvRaised, bvLowered);

  // Inside the panel.      name           left top  caption
  ProductName = makeLabel(Panel1, "ProductName", 88,  16, "TalvoPuzzle");
  Version     = makeLabel(Panel1, "Version",     88,  40, " Ver.1.0.3..3");
  Copyright   = makeLabel(Panel1, "Copyright",    8,  80, "Copyright: TALVO PUZZLE project");
  Comments    = makeLabel(Panel1, "Comments",     8, 104, "Comments:2017/10/17/ReBuild");
  Comments->SetWordWrap(true);
  // Wrapping needs a set width: 265 from left 8 ends at 273, leaving 8 of the panel's 281 free.
  Comments->SetBounds(8, 104, 265, 40);

  ProgramIcon = new TImage(Panel1, "ProgramIcon");
  ProgramIcon->SetBounds(8, 8, 41, 41);
  ProgramIcon->Stretch = true;  // the 51 x 50 picture shown at 41 x 41
  ProgramIcon->Picture()->Bitmap = programIcon();

  // Centred: 111 + 75 = 186 leaves 112 of the 298 client width on the right.
  OKButton = makeButton(this, "OKButton", 111, 180, 75, 25, "OK", nullptr);
  OKButton->SetDefault(true);
  OKButton->ModalResult = 1;

  // Without a picture the form keeps the icon it had.
  if (!programIcon().Empty()) SetIcon(programIcon());
}
