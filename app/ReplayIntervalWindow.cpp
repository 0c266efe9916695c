#include "ReplayIntervalWindow.h"

#include "ProgramIcon.h"
#include "SysUtils.h"
#include "MainWindow.h"
#include "WindowDefinition.h"


ReplayIntervalWindow::ReplayIntervalWindow() : TForm("Form4") {
  using W = ReplayIntervalWindow;
  SetCaption("Timer");
  SetFont(kWindowFont, 12);
  SetBounds(192, 107, 190, 288);
  OnCreate = on(this, &W::created);

  //                                name       left top  w   h   items / caption
  titleLabel      = makeLabel     (this, "Label1",      16,  24,          "再生表示間隔（秒）");
  intervalChoice = makeRadioGroup(this, "RadioGroup1", 32,  48, 57, 81, {"1000", "1500"}, 0,
                               on(this, &W::intervalChosen));
  firstUnitLabel      = makeLabel     (this, "Label2",      96,  72,          "ミリ秒");
  secondUnitLabel      = makeLabel     (this, "Label3",      96, 104,          "ミリ秒");
  okButton     = makeButton    (this, "Button1",     32, 208, 75, 25, "Ok|閉じる",
                               on(this, &W::okClicked));

  if (!programIcon().Empty()) SetIcon(programIcon());
}

void ReplayIntervalWindow::created(TObject*) {}

void ReplayIntervalWindow::okClicked(TObject*) { Close(); }

void ReplayIntervalWindow::intervalChosen(TObject*) {
  const int chosen = intervalChoice->ItemIndex();
  const auto& items = intervalChoice->Items();
  // The window's creation may choose its first item before the main window exists.
  if (windows.main == nullptr || chosen < 0 || chosen >= static_cast<int>(items.size())) return;
  windows.main->replayTimer->SetInterval(StrToInt(items[chosen]));
}
