// The program's command line, read before any window system is needed, so that --help and
// --version work without a display.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace talvo::ui {

struct CommandLine {
  // Set when the program is done once the command line is read (help, version, a wrong
  // command line): leave with this status.
  std::optional<int> exitStatus;
  // The record file to open at start, made absolute; empty when none is named.
  std::string recordFile;
};

// arguments[0] is the program as it was started. Help and version go to `out`, a wrong
// command line to `err`. Qt's own options (-platform, -style, ...) are let through for
// the application object, which reads them from argv itself.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
CommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace talvo::ui
