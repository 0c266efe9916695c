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
  if (!SaveDialog1->Execute()) return;
  saveRecordLine(line, SaveDialog1->FileName);
}

void TForm1::Open1Click(TObject*) {
  PuzzleState& s = puzzleState;
  offerRecordFiles();
  if (!OpenDialog1->Execute()) return;
  if (loadRecordFile(s, record, OpenDialog1->FileName)) {
    Button5->SetVisible(true);
    replayPos = 0;
    s.puzzleNo = s.moveRecord[0];
    loadPuzzle(s);
    Form2->RadioGroup1->SetItemIndex(-1);
    Button3->SetEnabled(false);
  } else {
    Button5->SetVisible(false);
  }
  Button1->SetEnabled(true);
}

void TForm1::Button5Click(TObject*) {
  PuzzleState& s = puzzleState;
  renderer.drawBackground();
  s.puzzleNo = s.moveRecord[0];
  prepareReplay();
  s.notSolved = 0;
}

void TForm1::prepareReplay() {
  PuzzleState& s = puzzleState;
  s.fillPositions(0);
  loadLayoutAndList(s);
  renderer.loadStartPositionsAndDraw();
  replayPos = 0;
  Button1->SetEnabled(false);
  Timer1->SetEnabled(true);
  Button5->SetVisible(false);
  Button6->SetEnabled(true);
  Button2->SetEnabled(false);
  // From here on board holds the puzzle's start while the picture follows the replay:
  // no move may act on it until the next puzzle start enables the board again.
  Image1->SetEnabled(false);
}

void TForm1::Timer1Timer(TObject*) {
  if (replayTick(puzzleState, replayPos, adapter) != ReplayTick::Ended) return;
  Timer1->SetEnabled(false);
  Button6->SetEnabled(false);
  Button5->SetVisible(true);
  Button2->SetEnabled(true);
}

void TForm1::Button6Click(TObject*) {
  Timer1->SetEnabled(false);
  Button6->SetEnabled(false);
  Button2->SetEnabled(true);
}

void TForm3::Button1Click(TObject*) {
  Form1->SaveAs1Click(this);
  if (puzzleState.moveRecord[0] != 0) {
    Form1->Button5->SetVisible(true);
    Form1->Button3->SetEnabled(false);
    Form1->Button6->SetEnabled(true);
  } else {
    Form1->Button5->SetVisible(false);
  }
}

void TForm3::Button2Click(TObject*) { Form1->Open1Click(this); }

void TForm4::RadioGroup1Click(TObject*) {
  const int chosen = RadioGroup1->ItemIndex();
  const auto& items = RadioGroup1->Items();
  // The window's creation may choose its first item before the main window exists.
  if (Form1 == nullptr || chosen < 0 || chosen >= static_cast<int>(items.size())) return;
  Form1->Timer1->SetInterval(StrToInt(items[chosen]));
}
