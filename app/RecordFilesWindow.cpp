/*
 * Stacks three buttons and passes save and load clicks on as signals, leaving the file work to
 * whoever connects to them; the close button closes the window directly.
 */
#include "app/RecordFilesWindow.h"

#include <QPushButton>

#include "app/WindowDefinition.h"

namespace talvo::ui {

RecordFilesWindow::RecordFilesWindow(QWidget* mainWindow)
    : SmallWindow(mainWindow, "Form3", tr("Talvo_files"), 12) {
  setBounds(192, 107, 160, 260);
  QWidget* c = client();
  //                              name      left top  w   h   caption
  // clang-format off
  saveButton  = makeButton(c, "Button1", 32,  32, 75, 25, tr("保存"));
  loadButton  = makeButton(c, "Button2", 32,  88, 75, 25, tr("読み込み"));
  // clang-format on
  closeButton = makeButton(c, "Button3", 32, 144, 75, 25, tr("閉じる"));
  setClientSize(150, 230);
  // A disabled button sends no clicks, so loadRequested is not emitted while this holds.
  loadButton->setEnabled(false);

  connect(saveButton, &QPushButton::clicked, this, &RecordFilesWindow::saveRequested);
  connect(loadButton, &QPushButton::clicked, this, &RecordFilesWindow::loadRequested);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  controlsMade();
}

}  // namespace talvo::ui
