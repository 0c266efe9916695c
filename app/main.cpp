// The program entry: the application, then the main window, which makes the four small
// windows at its start-up; closing the main window ends the program.
#include <QApplication>

#include "app/MainWindow.h"
#include "app/ProgramSetup.h"
#include "app/Prompts.h"
#include "model/PuzzleState.h"

#ifdef TALVO_STARTUP_PROBE
#include "FirstPaintProbe.h"
#endif

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  talvo::ui::prepareApplication();
  talvo::ui::DesktopPrompts prompts;
  // An error of the start-up is shown by the window's own guard, and the program goes on.
  talvo::ui::MainWindow window(puzzleState, prompts);
  window.startUp();
#ifdef TALVO_STARTUP_PROBE
  reportFirstPaintAndExit(&window);
#endif
  window.show();
  QApplication::exec();
  return 0;
}
