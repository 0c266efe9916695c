/*
 * Builds the window that offers the replay intervals and reports a clicked one in milliseconds.
 * The radio group's item texts are both what the player reads and the values sent, and the unit
 * labels are separate controls kept clear of the group as it grows.
 */
#include "app/ReplayIntervalWindow.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/RadioGroup.h"
#include "app/WindowDefinition.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace talvo::ui {

ReplayIntervalWindow::ReplayIntervalWindow(QWidget* mainWindow)
    : SmallWindow(mainWindow, "Form4", tr("Timer"), 12) {
  setBounds(192, 107, 190, 288);
  QWidget* c = client();
  //                                   name       left top  w   h   caption / items
  // clang-format off
  titleLabel      = makeLabel     (c, "Label1",      16,  24,         tr("再生表示間隔（秒）"));
  intervalChoice  = makeRadioGroup(c, "RadioGroup1", 32,  48, 57, 81, {"1000", "1500"}, 0);
  firstUnitLabel  = makeLabel     (c, "Label2",      96,  72,         tr("ミリ秒"));
  secondUnitLabel = makeLabel     (c, "Label3",      96, 104,         tr("ミリ秒"));
  okButton        = makeButton    (c, "Button1",     32, 208, 75, 25, tr("Ok|閉じる"));
  // clang-format on

  connect(intervalChoice, &RadioGroup::itemClicked, this, [this](int item) {
    // The item's text is parsed as the interval: item 1, "1500", sends 1500. An item must
    // therefore stay a plain integer, its unit in the label beside it.
    emit intervalChosen(parseInteger(intervalChoice->items()[static_cast<std::size_t>(item)]));
  });
  connect(okButton, &QPushButton::clicked, this, &QDialog::close);
  okButton->setDefault(true);  // Enter presses it
  controlsMade();
}

// The units stay beside their items when the group grows into them.
void ReplayIntervalWindow::controlsFitted() {
  // As built, the group spans 32 to 88, so 88 + 1 + 4 = 93 and the units stay at 96. Were it 80
  // wide, its right edge would be 111 and they would move to 116.
  constexpr int kUnitsLeft = 96, kGap = 4;
  const int left = std::max(kUnitsLeft, intervalChoice->geometry().right() + 1 + kGap);
  firstUnitLabel->move(left, firstUnitLabel->y());
  secondUnitLabel->move(left, secondUnitLabel->y());
  SmallWindow::controlsFitted();
}

}  // namespace talvo::ui
