// 遊び方: the goal and every control, in Japanese with an English translation below. Shown
// beside the board (not modal), so that the player can read it while playing.
#pragma once
#include <string>

#include "platform/Controls.h"
#include "platform/Forms.h"

class QTextBrowser;

class HelpWindow : public TForm {
 public:
  HelpWindow();

  QTextBrowser* text = nullptr;
  TButton* closeButton = nullptr;

  // The text as the player reads it.
  std::string plainText() const;
  void closeClicked(TObject* Sender);
};
