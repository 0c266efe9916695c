// The replay interval window.
#pragma once
#include "Controls.h"
#include "Forms.h"
#include "game/Game.h"

class ReplayIntervalWindow : public TForm {
 public:
  // Its choice sets the game's replay interval.
  explicit ReplayIntervalWindow(talvo::game::Game& game);

  TLabel* titleLabel = nullptr;
  TRadioGroup* intervalChoice = nullptr;
  TLabel* firstUnitLabel = nullptr;
  TLabel* secondUnitLabel = nullptr;
  TButton* okButton = nullptr;

  void created(TObject* Sender);
  void okClicked(TObject* Sender);
  void intervalChosen(TObject* Sender);

 private:
  talvo::game::Game& game_;
};

