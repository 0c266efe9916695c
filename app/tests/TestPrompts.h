// The prompts of the window tests: the file dialogs answer what a test queued (a path as if
// typed, or a cancel), or show Qt's real dialog to an action of the test; message boxes are
// recorded, never shown; the print dialog chooses a PDF file a test queued.
#pragma once
#include <QFileDialog>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Prompts.h"

class TestPrompts : public talvo::ui::Prompts {
 public:
  std::optional<QString> chooseFile(const talvo::ui::FileDialogSettings& settings, QWidget* parent) override;
  void showError(const QString& text, QWidget* parent) override;
  void showNotice(const QString& text, QWidget* parent) override;
  // Takes the next queued answer; yes when none is queued.
  bool confirm(const QString& text, QWidget* parent) override;
  bool choosePrinter(QPrinter& printer, QWidget* parent) override;
  // Takes the next queued choice; the first item when none is queued.
  std::optional<int> chooseItem(const QString& title, const QString& label, const QStringList& items,
                                QWidget* parent) override;
  void queueChoice(std::optional<int> index) { choices_.push_back(index); }
  // The lists offered, in order.
  const std::vector<std::vector<std::string>>& lists() const { return lists_; }

  // The next file dialog takes this answer: a path, or nullopt to cancel.
  void queueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
  int pendingAnswers() const { return static_cast<int>(answers_.size()); }
  // The next file dialog with no answer queued is Qt's own, shown; the action runs once it
  // is up, and a dialog still open when it returns is cancelled.
  void queueDialogAction(std::function<void(QFileDialog&)> action) { actions_.push_back(std::move(action)); }
  // The next print goes to this PDF file; without one the print dialog is cancelled.
  void queuePdfOutput(const std::string& path) { pdfOutputs_.push_back(path); }
  void queueConfirm(bool yes) { confirms_.push_back(yes); }
  // The next notice throws `what` instead of being shown: an error escaping what showed it.
  void failNextNotice(std::string what) { noticeFailure_ = std::move(what); }
  // The questions asked, in order.
  const std::vector<std::string>& questions() const { return questions_; }
  int pendingPdfOutputs() const { return static_cast<int>(pdfOutputs_.size()); }
  void clear();

  // The settings the last file dialog came up with.
  const std::optional<talvo::ui::FileDialogSettings>& lastFileDialog() const { return last_; }
  // The texts of the message boxes, in order (the prompts' texts here as UTF-8).
  const std::vector<std::string>& messages() const { return messages_; }
  void clearMessages() { messages_.clear(); }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::deque<std::function<void(QFileDialog&)>> actions_;
  std::deque<std::string> pdfOutputs_;
  std::optional<talvo::ui::FileDialogSettings> last_;
  std::vector<std::string> messages_;
  std::deque<bool> confirms_;
  std::optional<std::string> noticeFailure_;
  std::vector<std::string> questions_;
  std::deque<std::optional<int>> choices_;
  std::vector<std::vector<std::string>> lists_;
};
