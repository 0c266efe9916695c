// For a run of the real program (a build of app/main.cpp) on a real window system: once the
// main window is on the screen, opens each of its windows in turn through its own menu
// items and buttons (the file dialogs and the message box included), waits until the window
// system shows it, closes it and goes on; prints a line for each and ends the process:
//   shown NAME TITLE        the window came up on the screen
//   not-shown NAME          it did not come up in time (then exit status 1)
//   done                    every window came up (exit status 0)
#pragma once

namespace talvo::ui {
class MainWindow;
}

void walkDialogsAndExit(talvo::ui::MainWindow* window);
