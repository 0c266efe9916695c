// The replay interval window: its choice sets the time between two moves of a replay.
#pragma once
#include "app/SmallWindow.h"

class QLabel;
class QPushButton;

namespace talvo::ui {

class RadioGroup;

class ReplayIntervalWindow : public SmallWindow {
  Q_OBJECT

 public:
  explicit ReplayIntervalWindow(QWidget* mainWindow);

  QLabel* titleLabel;
  RadioGroup* intervalChoice;
  QLabel* firstUnitLabel;
  QLabel* secondUnitLabel;
  QPushButton* okButton;

 signals:
  // An item was clicked: its interval, in milliseconds.
  void intervalChosen(int ms);

 protected:
  void controlsFitted() override;
};

}  // namespace talvo::ui
