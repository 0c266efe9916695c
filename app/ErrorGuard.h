// The one place an error that escapes a command ends: its message in a message box, and the
// program goes on.
#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace talvo::ui {

class Prompts;

// An error the shell raises with its message already in the interface's language.
class ShownError : public std::runtime_error {
 public:
  explicit ShownError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Runs `command`; an exception that escapes it is shown through `prompts` over the modal
// window that is up, else over `main`: an error of records/ in the words RecordWords gives its
// code, any other with its own text. The rest of the command does not run.
void guarded(Prompts& prompts, QWidget* main, const std::function<void()>& command);

}  // namespace talvo::ui
