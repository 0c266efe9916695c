// The About box.
#pragma once
#include "Controls.h"
#include "Forms.h"

// The constructor fills every pointer below; the icon and labels have Panel1 as parent, the button
// the form.
class TAboutBox : public TForm {
 public:
  TAboutBox();

  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Copyright = nullptr;  // the credit line
  TLabel* Comments = nullptr;
  TButton* OKButton = nullptr;
};

extern TAboutBox* AboutBox;
