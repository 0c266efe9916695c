#include "AboutBox.h"

#include "ProgramIcon.h"
#include "WindowDefinition.h"


AboutBox::AboutBox() : TForm("AboutBox") {
  SetCaption("バージョン情報");
  SetFont(kWindowFont, 12);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(298);
  SetClientHeight(213);

  panel = new TPanel(this, "Panel1");
  panel->SetBounds(8, 8, 281, 161);
  panel->SetBevels(bvRaised, bvLowered);

  // Inside the panel.      name           left top  caption
  productName = makeLabel(panel, "ProductName", 88,  16, "TalvoPuzzle");
  version     = makeLabel(panel, "Version",     88,  40, " Ver.1.0.3..3");
  credit   = makeLabel(panel, "Copyright",    8,  80, "Copyright: TALVO PUZZLE project");
  comments    = makeLabel(panel, "Comments",     8, 104, "Comments:2017/10/17/ReBuild");
  comments->SetWordWrap(true);
  comments->SetBounds(8, 104, 265, 40);

  iconImage = new TImage(panel, "ProgramIcon");
  iconImage->SetBounds(8, 8, 41, 41);
  iconImage->Stretch = true;  // the 51 x 50 picture shown at 41 x 41
  iconImage->Picture()->Bitmap = programIcon();

  okButton = makeButton(this, "OKButton", 111, 180, 75, 25, "OK", nullptr);
  okButton->SetDefault(true);
  okButton->ModalResult = mrOk;

  if (!programIcon().Empty()) SetIcon(programIcon());
}
