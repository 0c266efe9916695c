/*
 * Answers the program's dialogs in a test: each kind of question takes the front of its own queue,
 * and gets a fixed reply once that queue is empty. A file or print dialog is then cancelled, a
 * yes-or-no question gets yes, and a list gets its first item. Message texts, questions, offered
 * lists and the last file dialog's settings are kept for the test to read, until clear() empties
 * queues and records alike.
 */
#include "TestPrompts.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <stdexcept>
#include <utility>

std::optional<QString> TestPrompts::chooseFile(const talvo::ui::FileDialogSettings& settings,
                                               QWidget* parent) {
  last_ = settings;
  if (!answers_.empty()) {
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    if (!answer) return std::nullopt;
    return QString::fromStdString(*answer);
  }
  if (actions_.empty()) return std::nullopt;
  auto action = std::move(actions_.front());
  actions_.pop_front();
  // Queued before the dialog opens, because chooseFile below blocks until it closes; the dialog's
  // own event loop then runs the action.
  QTimer::singleShot(0, [action = std::move(action)] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    action(*dialog);
    // A dialog left open would keep chooseFile, and the test with it, waiting.
    if (dialog->isVisible()) dialog->reject();
  });
  return talvo::ui::DesktopPrompts().chooseFile(settings, parent);
}

void TestPrompts::showError(const QString& text, QWidget*) { messages_.push_back(text.toStdString()); }
void TestPrompts::showNotice(const QString& text, QWidget*) {
  // exchange empties the failure before the throw, so one call of failNextNotice fails one notice.
  if (std::optional<std::string> failure = std::exchange(noticeFailure_, std::nullopt))
    throw std::runtime_error(*failure);
  messages_.push_back(text.toStdString());
}

bool TestPrompts::confirm(const QString& text, QWidget*) {
  questions_.push_back(text.toStdString());
  if (confirms_.empty()) return true;
  const bool yes = confirms_.front();
  confirms_.pop_front();
  return yes;
}

bool TestPrompts::choosePrinter(QPrinter& printer, QWidget*) {
  if (pdfOutputs_.empty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdfOutputs_.front()));
  pdfOutputs_.pop_front();
  return true;
}

std::optional<int> TestPrompts::chooseItem(const QString&, const QString&, const QStringList& items,
                                           QWidget*) {
  std::vector<std::string>& list = lists_.emplace_back();
  for (const QString& item : items) list.push_back(item.toStdString());
  if (choices_.empty()) return items.empty() ? std::nullopt : std::optional<int>(0);
  const std::optional<int> chosen = choices_.front();
  choices_.pop_front();
  return chosen;
}

void TestPrompts::clear() {
  answers_.clear();
  actions_.clear();
  pdfOutputs_.clear();
  last_.reset();
  messages_.clear();
  confirms_.clear();
  noticeFailure_.reset();
  questions_.clear();
  choices_.clear();
  lists_.clear();
}
