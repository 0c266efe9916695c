// The puzzle choice. Never shown; its radio group holds the chosen puzzle.
#pragma once
#include "Controls.h"
#include "Forms.h"

class TForm2 : public TForm {
 public:
  TForm2();

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TButton* Button1 = nullptr;

  void FormCreate(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);
  void Button1Click(TObject* Sender);  // acts on the main window (TForm1.cpp)
};

extern TForm2* Form2;
