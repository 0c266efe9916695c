// The program entry: the command line, the application object and the five windows.
#include <iostream>

#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "app/CommandLine.h"
#include "app/DesktopIntegration.h"
#include "app/MainWindow.h"
#include "app/PuzzleChoiceWindow.h"
#include "app/RecordFilesWindow.h"
#include "app/ReplayIntervalWindow.h"
#include "app/AboutBox.h"

#ifdef TALVO_STARTUP_PROBE
#include "FirstPaintProbe.h"
#endif
#ifdef TALVO_SHOWN_PROBE
#include "ShownProbe.h"
#endif

using namespace talvo::model;

int main(int argc, char** argv) {
  // Before the application object, which needs a display.
  const CommandLine commandLine = parseCommandLine(argc, argv, std::cout, std::cerr);
  if (commandLine.exitStatus) return *commandLine.exitStatus;

  TApplication application(argc, argv);
  try {
    application.Initialize();
    application.SetTitle("TALVO PUZZLE");
    setDesktopIdentity();
    application.CreateForm(windows.main, puzzleState);
    application.CreateForm(windows.puzzleChoice, windows.main->game());
    application.CreateForm(windows.recordFiles, *windows.main);
    application.CreateForm(windows.replayInterval, windows.main->game());
    application.CreateForm(windows.about);
    // From the event loop, once the main window is up, so that a message box stands over
    // it; the record file is opened after the word on the fonts is read.
    application.Post([&commandLine] {
      warnWhenCaptionsCannotBeDrawn(windows.main->Widget());
      if (!commandLine.recordFile.empty()) windows.main->openNamedFile(commandLine.recordFile);
    });
#ifdef TALVO_STARTUP_PROBE
    reportFirstPaintAndExit(windows.main->Widget());
#endif
#ifdef TALVO_SHOWN_PROBE
    reportShownWindowAndExit(windows.main->Widget());
#endif
    application.Run();
  } catch (const Exception& e) {
    application.ShowException(e);
  }
  return 0;
}
