#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"

enum TOpenOption : unsigned {
  ofHideReadOnly = 1u << 0,
  ofPathMustExist = 1u << 1,
  ofFileMustExist = 1u << 2,
  ofEnableSizing = 1u << 3,
  ofOverwritePrompt = 1u << 4,
};

// The modal file dialogs. Filter is "name|pattern|name|pattern"; the first entry is
// selected when the dialog opens. DefaultExt ("txt", no dot) is added to a name given
// without an extension. Both open in the folder a file was last chosen in, remembered
// across runs; before that the open dialog opens in the samples folder, the save dialog
// in the home folder.
class TFileDialog : public TComponent {
 public:
  using TComponent::TComponent;
  ~TFileDialog() override;
  std::string Title;
  std::string Filter;
  std::string DefaultExt;
  unsigned Options = 0;
  std::string FileName;
  // true when the user chose a file (FileName holds it), false when cancelled.
  bool Execute();
  std::string StartFolder() const;  // where the dialog opens now
  static void ForgetLastFolder();   // as on the first run

  // Tests: the next Execute of any file dialog takes this answer instead of showing the
  // dialog: a path as if typed (the default extension rule applies), or nullopt to cancel.
  static void QueueAnswer(std::optional<std::string> path);
  static int PendingAnswers();
  // Tests: runs inside the next file dialog that is really shown (no answer queued), after
  // it is shown; the dialog is a QFileDialog. When the action returns with the dialog still
  // open, the dialog is cancelled.
  static void QueueDialogAction(std::function<void(QWidget& dialog)> action);
  static int PendingDialogActions();
  static void ClearQueues();
  // The settings the last Execute ran with, for tests.
  static const TFileDialog* LastExecuted();

 protected:
  virtual bool IsSave() const = 0;
};

class TOpenDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;

 protected:
  bool IsSave() const override { return false; }
};

class TSaveDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;

 protected:
  bool IsSave() const override { return true; }
};

// The samples folder of the program in `programFolder` (SamplesFolder: this program's).
// A run from the build tree says so with the file kBuildTreeMark beside the program, which
// names the source tree's samples; otherwise the install's, found from the program's own
// folder (PREFIX/bin to PREFIX/share/talvo-puzzle/samples) or else at the configured
// prefix. Empty when there is none.
std::string SamplesFolder();
std::string SamplesFolderFor(const std::string& programFolder);
extern const char* const kBuildTreeMark;
// Adds "." + ext when the file name part of path has no extension (no dot at all).
std::string WithDefaultExt(const std::string& path, const std::string& ext);
// The filter as the toolkit's name filters, "name (patterns)", first entry first.
std::vector<std::string> FileDialogNameFilters(const std::string& filter);
