// The About box, バージョン情報.
#pragma once
#include "app/SmallWindow.h"

class QFrame;
class QLabel;
class QPushButton;

namespace talvo::ui {

class PictureView;

class AboutBox : public SmallWindow {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* mainWindow);

  QFrame* panel;
  PictureView* iconImage;  // the 51 x 50 icon shown at 41 x 41
  QLabel* productName;
  QLabel* version;
  QLabel* credit;  // the credit line
  QLabel* comments;
  QLabel* licence;        // the licence line
  QPushButton* okButton;  // the default button: closes the box, accepted

 protected:
  void controlsFitted() override;
};

}  // namespace talvo::ui
