// The program entry: the application object and the five windows.
#include "Forms.h"
#include "SysUtils.h"
#include "MainWindow.h"
#include "PuzzleChoiceWindow.h"
#include "RecordFilesWindow.h"
#include "ReplayIntervalWindow.h"
#include "AboutBox.h"

#ifdef TALVO_STARTUP_PROBE
#include "FirstPaintProbe.h"
#endif

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  try {
    application.Initialize();
    application.SetTitle("TALVO PUZZLE");
    application.CreateForm(windows.main, puzzleState);
    application.CreateForm(windows.puzzleChoice, windows.main->game());
    application.CreateForm(windows.recordFiles, *windows.main);
    application.CreateForm(windows.replayInterval, windows.main->game());
    application.CreateForm(windows.about);
#ifdef TALVO_STARTUP_PROBE
    reportFirstPaintAndExit(windows.main->Widget());
#endif
    application.Run();
  } catch (const Exception& e) {
    application.ShowException(e);
  }
  return 0;
}
