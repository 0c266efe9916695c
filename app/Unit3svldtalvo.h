// The record-files window, offered when a game is found solved.
#pragma once
#include "Controls.h"
#include "Forms.h"

class TForm3 : public TForm {
 public:
  TForm3();

  TButton* Button1 = nullptr;  // save the record
  TButton* Button2 = nullptr;  // load a record; always disabled
  TButton* Button3 = nullptr;  // close

  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);  // TForm1Records.cpp
  void Button2Click(TObject* Sender);  // TForm1Records.cpp
  void Button3Click(TObject* Sender);
};

extern TForm3* Form3;
