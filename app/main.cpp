// The program entry: the application object and the five windows.
#include "Forms.h"
#include "SysUtils.h"
#include "TForm1.h"
#include "Unit2talvo.h"
#include "Unit3svldtalvo.h"
#include "Unit4timer.h"
#include "Unit5.h"

#ifdef TALVO_STARTUP_PROBE
#include "FirstPaintProbe.h"
#endif

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  try {
    application.Initialize();
    application.SetTitle("TALVO PUZZLE");
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(AboutBox);
#ifdef TALVO_STARTUP_PROBE
    reportFirstPaintAndExit(Form1->Widget());
#endif
    application.Run();
  } catch (const Exception& e) {
    application.ShowException(e);
  }
  return 0;
}
