// 遊び方: the goal and every control, in Japanese with its English below (under English, the
// English alone). Shown beside the board (not modal), so that the player can read it while
// playing.
#pragma once
#include <string>

#include "app/SmallWindow.h"

class QPushButton;
class QTextBrowser;

namespace talvo::ui {

class HelpWindow : public SmallWindow {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* mainWindow);

  QTextBrowser* text;
  QPushButton* closeButton;

  // The text as the player reads it.
  std::string plainText() const;
};

}  // namespace talvo::ui
