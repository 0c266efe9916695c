// The record-files window, offered when a game is found solved.
#pragma once
#include "Controls.h"
#include "Forms.h"
#include "ProgramWindows.h"

class RecordFilesWindow : public TForm {
 public:
  RecordFilesWindow();

  TButton* saveButton = nullptr;  // save the record
  TButton* loadButton = nullptr;  // load a record; always disabled
  TButton* closeButton = nullptr;  // close

  void created(TObject* Sender);
  void saveClicked(TObject* Sender);
  void loadClicked(TObject* Sender);
  void closeClicked(TObject* Sender);
};

