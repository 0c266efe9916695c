/*
 * Builds the form that offers the replay intervals. Picking an item sets the main window's timer
 * at once, through a handler kept with the record code, so the button here only closes the form.
 */
#include "Unit4timer.h"

#include "ProgramIcon.h"
#include "WindowDefinition.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : TForm("Form4") {
  using W = TForm4;
  SetCaption("Timer");
  SetFont(kWindowFont, 12);
  SetBounds(192, 107, 190, 288);
  OnCreate = on(this, &W::FormCreate);

  //                                name       left top  w   h   items / caption
  Label1      = makeLabel     (this, "Label1",      16,  24,          "再生表示間隔（秒）");
  // The item texts are the intervals in milliseconds and are converted to numbers as they stand,
  // so they must stay plain integers.
  RadioGroup1 = makeRadioGroup(this, "RadioGroup1", 32,  48, 57, 81, {"1000", "1500"}, 0,
                               on(this, &W::RadioGroup1Click));
  Label2      = makeLabel     (this, "Label2",      96,  72,          "ミリ秒");
  Label3      = makeLabel     (this, "Label3",      96, 104,          "ミリ秒");
  Button1     = makeButton    (this, "Button1",     32, 208, 75, 25, "Ok|閉じる",
                               on(this, &W::Button1Click));

  if (!programIcon().Empty()) SetIcon(programIcon());
}

void TForm4::FormCreate(TObject*) {}

void TForm4::Button1Click(TObject*) { Close(); }
