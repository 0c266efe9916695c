// The replay interval window.
#pragma once
#include "Controls.h"
#include "Forms.h"
#include "ProgramWindows.h"

class ReplayIntervalWindow : public TForm {
 public:
  ReplayIntervalWindow();

  TLabel* titleLabel = nullptr;
  TRadioGroup* intervalChoice = nullptr;
  TLabel* firstUnitLabel = nullptr;
  TLabel* secondUnitLabel = nullptr;
  TButton* okButton = nullptr;

  void created(TObject* Sender);
  void okClicked(TObject* Sender);
  void intervalChosen(TObject* Sender);
};

