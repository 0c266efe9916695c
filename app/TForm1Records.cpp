// Record files and the replay player: the main window's commands that save, load and
// replay moveRecord, and the handlers of the record-files and interval windows that
// serve them. The file format and the replay step live in records/.
#include <string>

#include "PuzzleCatalogue.h"
#include "RecordFile.h"
#include "ReplayPlayer.h"
#include "SysUtils.h"
#include "TForm1.h"
#include "Unit2talvo.h"
#include "Unit3svldtalvo.h"
#include "Unit4timer.h"

void TForm1::SaveAs1Click(TObject*) {
  const std::string line = recordLine(puzzleState);
  // The record has room for the first moves only; say so rather than save a game that
  // silently replays to an unsolved board.
  if (record.moveCount > MoveRecord::RECORDED_MOVES) Application->ShowMessage(recordFullNotice(record.moveCount));
  if (!SaveDialog1->Execute()) return;
  saveRecordLine(line, SaveDialog1->FileName);
}

void TForm1::Open1Click(TObject*) {
  commands.offerRecordFiles();
  if (!OpenDialog1->Execute()) return;
  commands.openRecord(OpenDialog1->FileName);
}

void TForm1::Button5Click(TObject*) { commands.startReplay(); }
void TForm1::Timer1Timer(TObject*) { commands.tick(); }
void TForm1::Button6Click(TObject*) { commands.stopReplay(); }

void TForm3::Button1Click(TObject*) {
  Form1->SaveAs1Click(this);
  Form1->commands.recordSaved();
}

void TForm3::Button2Click(TObject*) { Form1->Open1Click(this); }

void TForm4::RadioGroup1Click(TObject*) {
  const int chosen = RadioGroup1->ItemIndex();
  const auto& items = RadioGroup1->Items();
  // The window's creation may choose its first item before the main window exists.
  if (Form1 == nullptr || chosen < 0 || chosen >= static_cast<int>(items.size())) return;
  Form1->Timer1->SetInterval(StrToInt(items[chosen]));
}
