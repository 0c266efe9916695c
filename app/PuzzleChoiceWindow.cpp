#include "PuzzleChoiceWindow.h"

#include "BestResults.h"
#include "ProgramIcon.h"
#include "SysUtils.h"
#include "WindowDefinition.h"

#include <optional>
#include <string>


PuzzleChoiceWindow::PuzzleChoiceWindow(talvo::game::Game& game) : TForm("Form2"), game_(game) {
  using W = PuzzleChoiceWindow;
  SetCaption("ゲーム選択");
  SetFont(kWindowFont, 12);
  SetBounds(192, 107, 209, 295);  // created() makes the client area 200 x 300
  OnCreate = on(this, &W::created);

  //                                name       left top  w    h    items / caption
  puzzleLabel1      = makeLabel     (this, "Label1",      20,  44,           "たるぼ　1　");
  puzzleLabel2      = makeLabel     (this, "Label2",      20,  71,           "たるぼ　2");
  puzzleLabel3      = makeLabel     (this, "Label3",      20,  97,           "たるぼ　3");
  puzzleLabel4      = makeLabel     (this, "Label4",      20, 123,           "たるぼ　4");
  puzzleLabel5      = makeLabel     (this, "Label5",      20, 150,           "たるぼ　5");
  puzzleChoice = makeRadioGroup(this, "RadioGroup1", 70,  25, 45, 150, {"1", "2", "3", "4", "5"}, 0,
                               on(this, &W::puzzleChosen));
  okButton     = makeButton    (this, "Button1",     16, 208, 75,  25, "OK&&閉じる",
                               on(this, &W::okClicked));

  //                                   name              left top  caption
  shortestHeading = makeLabel(this, "ShortestHeading", 124,  25, "最短");
  bestHeading     = makeLabel(this, "BestHeading",     160,  25, "最高");
  const int rowTops[5] = {44, 71, 97, 123, 150};  // beside the puzzles' labels
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    shortestLabels[i] = makeLabel(this, ("Shortest" + n).c_str(), 128, rowTops[i],
                                  IntToStr(shortestSolution(i + 1)).c_str());
    bestLabels[i] = makeLabel(this, ("Best" + n).c_str(), 164, rowTops[i], "");
  }
  resultsNote = makeLabel(this, "ResultsNote", 16, 248, "最短: 最少手数の解\n最高: あなたの最少手数\n（/ のあとはヒントを使ったとき）");
  showResults();

  if (!programIcon().Empty()) SetIcon(programIcon());
}

void PuzzleChoiceWindow::created(TObject*) {
  SetClientWidth(200);
  SetClientHeight(300);
  puzzleChosen(puzzleChoice);
}

// While choose() shows the window a click only marks the item; OK takes it.
void PuzzleChoiceWindow::puzzleChosen(TObject*) {
  if (choosing_) return;
  const int chosen = puzzleChoice->ItemIndex();
  if (chosen < 0 || chosen >= static_cast<int>(puzzleChoice->Items().size())) return;
  game_.setPuzzleChoice(chosen);
}

void PuzzleChoiceWindow::showChoice(int itemIndex) {
  if (puzzleChoice->ItemIndex() != itemIndex) puzzleChoice->SetItemIndex(itemIndex);
}

// Shown by choose(), OK takes the choice and the main window starts it. Otherwise it starts
// nothing itself: the main window's counters and buttons are set for a new game.
void PuzzleChoiceWindow::okClicked(TObject*) {
  if (choosing_) {
    ModalResult = mrOk;
    Close();
    return;
  }
  game_.puzzleChosen();
  Close();
}

void PuzzleChoiceWindow::showResults() {
  for (int i = 0; i < 5; ++i) {
    const std::optional<int> best = bestresults::best(i + 1);
    const std::optional<int> helped = bestresults::best(i + 1, bestresults::Help::Used);
    std::string text = best ? IntToStr(*best) : "－";
    if (helped) text += "/" + IntToStr(*helped);
    bestLabels[i]->SetCaption(text);
  }
}

bool PuzzleChoiceWindow::choose() {
  showResults();
  choosing_ = true;
  showChoice(game_.controls().puzzleChoice);
  const int result = ShowModal();
  const int marked = puzzleChoice->ItemIndex();
  showChoice(game_.controls().puzzleChoice);  // the mark as the game has it, until OK takes it
  choosing_ = false;
  if (result != mrOk) return false;
  game_.setPuzzleChoice(marked);
  return true;
}
