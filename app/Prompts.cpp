/*
 * Asks the user for files, answers, a printer or a list item through Qt's modal dialogs. Each call
 * builds its dialog on the stack, blocks in exec() until it closes and turns the result into a
 * plain value, so nothing is kept between calls. A cancelled choice comes back as nullopt or
 * false. Saving passes through a file dialog subclass that can refuse to close.
 */
#include "app/Prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "app/RecordFileDialogs.h"

namespace talvo::ui {

namespace {

// Qt's own file dialog, which refuses a file in a folder that does not exist when the path
// must exist.
class RecordFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  RecordFileDialog(QWidget* parent, const QString& title, bool pathMustExist)
      : QFileDialog(parent, title), pathMustExist_(pathMustExist) {
    // The check in accept() needs Qt's own widgets: a desktop dialog closes by itself, before
    // accept() could hold it open.
    setOption(QFileDialog::DontUseNativeDialog);
  }

  void accept() override {
    // Returning without the base call leaves the dialog open, so the name can be corrected.
    // Opening goes straight to the base class.
    if (pathMustExist_ && acceptMode() == AcceptSave && !folderExists()) return;
    QFileDialog::accept();
  }

 private:
  // Qt's own message for a folder it cannot find, in Qt's own words from Qt's own
  // translations (so not one of this program's texts to translate).
  bool folderExists() {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return true;
    const QFileInfo file(files.front());
    // An existing folder goes on to the base class, which can enter it. For /a/b/x.txt with /a/b
    // missing, the warning names /a/b.
    if (file.isDir() || file.absoluteDir().exists()) return true;
    // Both strings are lookup keys into Qt's translations and must match Qt's source text exactly;
    // without a match, translate() returns the English.
    static const char* const context = "QFileDialog";
    static const char* const text =
        "%1\nDirectory not found.\nPlease verify the correct directory name was given.";
    const QString message = QCoreApplication::translate(context, text);
    QMessageBox::warning(this, windowTitle(), message.arg(QDir::toNativeSeparators(file.absolutePath())));
    return false;
  }

  bool pathMustExist_;
};

void showBox(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
  QMessageBox box(icon, messageBoxTitle(), text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

// The application's name stays as it is (the settings and data folders are named after it).
QString messageBoxTitle() { return QCoreApplication::translate("Prompts", "TALVO PUZZLE"); }

// A modal window comes first, even over a visible main window, as it blocks input to the others. A
// hidden or null main gives a box without a parent.
QWidget* dialogParent(QWidget* main) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return main && main->isVisible() ? main : nullptr;
}

std::optional<QString> DesktopPrompts::chooseFile(const FileDialogSettings& s, QWidget* parent) {
  RecordFileDialog dialog(parent, s.title, s.options & PathMustExist);
  if (s.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the missing flag has to switch that off.
    if (!(s.options & OverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((s.options & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  const QStringList filters = fileDialogNameFilters(s.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
  }
  if (!s.defaultExt.isEmpty()) dialog.setDefaultSuffix(s.defaultExt);
  dialog.setDirectory(s.startFolder);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front();
}

void DesktopPrompts::showError(const QString& text, QWidget* parent) {
  showBox(QMessageBox::Critical, text, parent);
}

void DesktopPrompts::showNotice(const QString& text, QWidget* parent) {
  showBox(QMessageBox::Information, text, parent);
}

bool DesktopPrompts::confirm(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, messageBoxTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);  // Enter keeps the game
  // Escape or closing the box also gives No, the only button in the No role.
  return box.exec() == QMessageBox::Yes;
}

bool DesktopPrompts::choosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QCoreApplication::translate("Prompts", "印刷"));
  return dialog.exec() == QDialog::Accepted;
}

std::optional<int> DesktopPrompts::chooseItem(const QString& title, const QString& label,
                                              const QStringList& list, QWidget* parent) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setComboBoxItems(list);
  dialog.setComboBoxEditable(false);
  dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The dialog returns text, not a position, so the items must differ: with A, B, C, choosing B
  // gives 1. An empty list finds nothing and ends as nullopt.
  const qsizetype chosen = list.indexOf(dialog.textValue());
  if (chosen < 0) return std::nullopt;
  return static_cast<int>(chosen);
}

}  // namespace talvo::ui

#include "Prompts.moc"
