// Record files and replay. Placeholder bodies so that the program links; the record
// file and replay commands are written here.
#include "TForm1.h"
#include "Unit3svldtalvo.h"
#include "Unit4timer.h"

void TForm1::SaveAs1Click(TObject*) {}
void TForm1::Open1Click(TObject*) {}
void TForm1::Button5Click(TObject*) {}
void TForm1::prepareReplay() {}
void TForm1::Timer1Timer(TObject*) {}
void TForm1::Button6Click(TObject*) {}
void TForm3::Button1Click(TObject*) {}
void TForm3::Button2Click(TObject*) {}
void TForm4::RadioGroup1Click(TObject*) {}
