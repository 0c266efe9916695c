// The messages of the toolkit-free records library and of the printer are Japanese; the
// shell shows them in the interface's language by matching their known patterns.
#pragma once
#include <string>

namespace talvo::ui {

// `message` with its fixed part translated and its arguments (file names, numbers) kept;
// a message of no known pattern is shown as it is.
std::string shownMessage(const std::string& message);

}  // namespace talvo::ui
