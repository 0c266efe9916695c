// The one place an error that escapes a command ends: its message in a message box, and the
// program goes on.
#pragma once
#include <functional>

class QWidget;

namespace talvo::ui {

class Prompts;

// Runs `command`; an exception that escapes it is shown through `prompts` over the modal
// window that is up, else over `main`. The rest of the command does not run.
void guarded(Prompts& prompts, QWidget* main, const std::function<void()>& command);

}  // namespace talvo::ui
