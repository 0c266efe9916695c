// The record-files window, Talvo_files, offered when a game is found solved.
#pragma once
#include "app/SmallWindow.h"

class QPushButton;

namespace talvo::ui {

class RecordFilesWindow : public SmallWindow {
  Q_OBJECT

 public:
  explicit RecordFilesWindow(QWidget* mainWindow);

  QPushButton* saveButton;   // save the record
  QPushButton* loadButton;   // load a record; always disabled
  QPushButton* closeButton;  // close

 signals:
  void saveRequested();
  void loadRequested();
};

}  // namespace talvo::ui
