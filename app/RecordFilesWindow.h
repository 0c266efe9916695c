// The record-files window, offered when a game is found solved.
#pragma once
#include "Controls.h"
#include "Forms.h"

class MainWindow;

class RecordFilesWindow : public TForm {
 public:
  // Its buttons save and open through the main window.
  explicit RecordFilesWindow(MainWindow& main);

  TButton* saveButton = nullptr;  // save the record
  TButton* loadButton = nullptr;  // load a record; always disabled
  TButton* closeButton = nullptr;  // close

  void created(TObject* Sender);
  void saveClicked(TObject* Sender);
  void loadClicked(TObject* Sender);
  void closeClicked(TObject* Sender);

 private:
  MainWindow& main_;
};

