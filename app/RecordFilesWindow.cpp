#include "RecordFilesWindow.h"

#include "ProgramIcon.h"
#include "MainWindow.h"
#include "WindowDefinition.h"


RecordFilesWindow::RecordFilesWindow(MainWindow& main) : TForm("Form3"), main_(main) {
  using W = RecordFilesWindow;
  SetCaption("Talvo_files");
  SetFont(kWindowFont, 12);
  SetBounds(192, 107, 160, 260);  // created() makes the client area 150 x 230
  OnCreate = on(this, &W::created);

  //                         name       left top  w   h   caption     handler
  saveButton = makeButton(this, "Button1",  32,  32, 75, 25, "保存",     on(this, &W::saveClicked));
  loadButton = makeButton(this, "Button2",  32,  88, 75, 25, "読み込み", on(this, &W::loadClicked));
  closeButton = makeButton(this, "Button3",  32, 144, 75, 25, "閉じる",   on(this, &W::closeClicked));

  if (!programIcon().Empty()) SetIcon(programIcon());
}

void RecordFilesWindow::created(TObject*) {
  SetClientWidth(150);
  SetClientHeight(230);
  loadButton->SetEnabled(false);
}

void RecordFilesWindow::closeClicked(TObject*) { Close(); }

void RecordFilesWindow::saveClicked(TObject*) {
  main_.saveAsClicked(this);
  main_.game().recordSaved();
}

void RecordFilesWindow::loadClicked(TObject*) { main_.openClicked(this); }
