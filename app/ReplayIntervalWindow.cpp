#include "ReplayIntervalWindow.h"

#include "ProgramIcon.h"
#include "SysUtils.h"
#include "WindowDefinition.h"


ReplayIntervalWindow::ReplayIntervalWindow(talvo::game::Game& game) : TForm("Form4"), game_(game) {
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
  if (chosen < 0 || chosen >= static_cast<int>(items.size())) return;
  game_.setReplayInterval(StrToInt(items[chosen]));
}
