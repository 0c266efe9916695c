// The program's command line, read before any window system is needed, so that --help and
// --version work without a display.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Language.h"

namespace talvo::ui {

// The game's exit statuses besides 0: a wrong command line, and no display to show a window
// on (Qt itself would abort).
constexpr int EXIT_WRITE_ERROR = 1;  // --help or --version could not be written
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_DISPLAY = 3;

struct CommandLine {
  // Set when the program is done once the command line is read (help, version, a wrong
  // command line): leave with this status.
  std::optional<int> exitStatus;
  // The record file to open at start, made absolute; empty when none is named.
  std::string recordFile;
  // The program's name as it was started, for its messages.
  std::string program = "talvo-puzzle";
  // Qt's -platform (its value, "" when not given) and whether -display names an X display.
  std::string platform;
  bool displayNamed = false;
};

// arguments[0] is the program as it was started. Help and version go to `out`, a wrong
// command line to `err`. Qt's own options (-platform, -style, ...) are let through for
// the application object, which reads them from argv itself.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
CommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// Why the platform Qt will use (-platform, else QT_QPA_PLATFORM, else xcb or wayland as Qt
// picks) cannot open a window: the display variable it needs is not set. Empty when it can
// (offscreen, minimal, vnc and the like need none).
std::string missingDisplay(const CommandLine& line, const EnvironmentReader& environment);

}  // namespace talvo::ui
