// What the windows ask of the user and tell the user outside their own controls: the
// record-file dialogs, the message boxes and the print dialog. The program uses Qt's own
// (DesktopPrompts); tests put an answering implementation in its place.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace talvo::ui {

// The options of a record-file dialog.
enum FileDialogOption : unsigned {
  HideReadOnly = 1u << 0,
  PathMustExist = 1u << 1,
  FileMustExist = 1u << 2,
  EnableSizing = 1u << 3,
  OverwritePrompt = 1u << 4,
};

struct FileDialogSettings {
  bool save = false;
  QString title;
  // "name|pattern|name|pattern"; the first entry is selected when the dialog opens.
  QString filter;
  // Without a dot ("txt"); added to a name chosen without an extension.
  QString defaultExt;
  unsigned options = 0;
  QString startFolder;  // where the dialog opens
};

// The title of the program's message boxes: the application's title, which is the program's
// name as the interface's language spells it.
QString messageBoxTitle();

class Prompts {
 public:
  virtual ~Prompts() = default;
  // The file the user chose, as the dialog gave it; nullopt when cancelled.
  virtual std::optional<QString> chooseFile(const FileDialogSettings& settings, QWidget* parent) = 0;
  // A modal message box over `parent`: an error's message, or a notice for the player.
  virtual void showError(const QString& text, QWidget* parent) = 0;
  virtual void showNotice(const QString& text, QWidget* parent) = 0;
  // A question over `parent` answered yes (true) or no.
  virtual bool confirm(const QString& text, QWidget* parent) = 0;
  // The print dialog for `printer`; false when cancelled.
  virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;
  // One of `items` chosen in a modal list over `parent`, the first one selected at the start;
  // nullopt when cancelled.
  virtual std::optional<int> chooseItem(const QString& title, const QString& label, const QStringList& items,
                                        QWidget* parent) = 0;
};

// Qt's own file dialog (not the desktop's, so that its texts are Qt's, in the interface's
// language), QMessageBox and QPrintDialog.
class DesktopPrompts final : public Prompts {
 public:
  std::optional<QString> chooseFile(const FileDialogSettings& settings, QWidget* parent) override;
  void showError(const QString& text, QWidget* parent) override;
  void showNotice(const QString& text, QWidget* parent) override;
  bool confirm(const QString& text, QWidget* parent) override;
  bool choosePrinter(QPrinter& printer, QWidget* parent) override;
  std::optional<int> chooseItem(const QString& title, const QString& label, const QStringList& items,
                                QWidget* parent) override;
};

// The window a message box or dialog stands over: the modal window that is up, else `main`.
QWidget* dialogParent(QWidget* main);

}  // namespace talvo::ui
