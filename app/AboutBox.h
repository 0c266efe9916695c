// The About box.
#pragma once
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "app/ProgramWindows.h"

class AboutBox : public TForm {
 public:
  AboutBox();

  TPanel* panel = nullptr;
  TImage* iconImage = nullptr;
  TLabel* productName = nullptr;
  TLabel* version = nullptr;
  TLabel* credit = nullptr;  // the credit line
  TLabel* comments = nullptr;
  TButton* okButton = nullptr;
};

