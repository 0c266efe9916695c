// The replay interval window.
#pragma once
#include "Controls.h"
#include "Forms.h"

// Holds no interval of its own: the choice lives in RadioGroup1 and, once picked, in the main
// window's Timer1.
class TForm4 : public TForm {
 public:
  TForm4();

  TLabel* Label1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TButton* Button1 = nullptr;

  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);  // TForm1Records.cpp
};

extern TForm4* Form4;
