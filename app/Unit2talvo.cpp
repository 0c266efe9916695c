/*
 * Builds the form whose radio group holds the puzzle number and copies that number into the shared
 * puzzleState. The copy is made on creation and again whenever the group's handler runs, including
 * when the main window calls it directly. The OK button's handler is defined with the main window,
 * as it acts on that window's commands.
 */
#include "Unit2talvo.h"

#include "ProgramIcon.h"
#include "PuzzleState.h"
#include "SysUtils.h"
#include "WindowDefinition.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : TForm("Form2") {
  using W = TForm2;
  SetCaption("ゲーム選択");
  SetFont(kWindowFont, 12);
  SetBounds(192, 107, 209, 295);  // FormCreate makes the client area 200 x 300
  OnCreate = on(this, &W::FormCreate);

  //                                name       left top  w    h    items / caption
  Label1      = makeLabel     (this, "Label1",      20,  44,           "たるぼ　1　");
  Label2      = makeLabel     (this, "Label2",      20,  71,           "たるぼ　2");
  Label3      = makeLabel     (this, "Label3",      20,  97,           "たるぼ　3");
  Label4      = makeLabel     (this, "Label4",      20, 123,           "たるぼ　4");
  Label5      = makeLabel     (this, "Label5",      20, 150,           "たるぼ　5");
  RadioGroup1 = makeRadioGroup(this, "RadioGroup1", 70,  25, 45, 150, {"1", "2", "3", "4", "5"}, 0,
                               on(this, &W::RadioGroup1Click));
  Button1     = makeButton    (this, "Button1",     16, 208, 75,  25, "OK&&閉じる",
                               on(this, &W::Button1Click));

  if (!programIcon().Empty()) SetIcon(programIcon());
}

void TForm2::FormCreate(TObject*) {
  SetClientWidth(200);
  SetClientHeight(300);
  // Puts the preselected first item into puzzleState, so puzzleNo is 1 without a click.
  RadioGroup1Click(RadioGroup1);
}

void TForm2::RadioGroup1Click(TObject*) {
  const int chosen = RadioGroup1->ItemIndex();
  if (chosen < 0 || chosen >= static_cast<int>(RadioGroup1->Items().size())) return;
  // The number is read from the item's text, not its index: index 2 holds "3" and gives 3. Item
  // texts must therefore stay numeric.
  puzzleState.puzzleNo = StrToInt(RadioGroup1->Items()[chosen]);
}
