// The program entry: the command line, the application, then the main window, which makes
// the four small windows at its start-up; closing the main window ends the program.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DesktopIntegration.h"
#include "app/MainWindow.h"
#include "app/ProgramSetup.h"
#include "app/Prompts.h"
#include "app/WaylandSeat.h"

#ifdef TALVO_STARTUP_PROBE
#include "FirstPaintProbe.h"
#endif
#ifdef TALVO_SHOWN_PROBE
#include "ShownProbe.h"
#endif
#ifdef TALVO_DIALOGS_PROBE
#include "DialogsProbe.h"
#endif

using namespace talvo::ui;

int main(int argc, char** argv) {
  // Before the application, which needs a display.
  const CommandLine commandLine = parseCommandLine(argc, argv, std::cout, std::cerr);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  // Qt would abort where no window can be shown: a word and a status of its own instead.
  if (const std::string missing =
          missingDisplay(commandLine, [](const char* name) { return std::getenv(name); });
      !missing.empty()) {
    std::cerr << commandLine.program << ": " << missing << "\n";
    return EXIT_NO_DISPLAY;
  }

  // Qt's Wayland input method would crash at the first empty text field on a compositor without a seat.
  avoidSeatlessWaylandInputMethod(commandLine);
  QApplication application(argc, argv);
  // Japanese for ja and the C locale, English for every other; before any window is made.
  talvo::ui::prepareApplication(languageOfEnvironment());
  setDesktopIdentity();
  talvo::ui::DesktopPrompts prompts;
  // An error of the start-up is shown by the window's own guard, and the program goes on.
  talvo::ui::MainWindow window(prompts);
  window.startUp();
  // Ended from outside (a logout, kill, Ctrl+C in the terminal): the unfinished game is kept
  // and the program ends at once, without a window in the way.
  window.endOnQuitSignals();
  // Once the main window has been painted, so that a message box stands over it and the look
  // at every caption's glyphs (which loads fonts the first paint does not need) does not hold
  // the window back; the record file is opened after the word on the fonts is read.
  afterFirstPaint(&window, [&] {
    warnWhenCaptionsCannotBeDrawn(&window, prompts);
    if (!commandLine.recordFile.empty()) window.openNamedFile(commandLine.recordFile);
  });
#ifdef TALVO_STARTUP_PROBE
  reportFirstPaintAndExit(&window);
#endif
#ifdef TALVO_SHOWN_PROBE
  reportShownWindowAndExit(&window);
#endif
#ifdef TALVO_DIALOGS_PROBE
  walkDialogsAndExit(&window);
#endif
  window.show();
  QApplication::exec();
  return 0;
}
