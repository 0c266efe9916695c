#include "app/PuzzleChoiceWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "app/BestResults.h"
#include "app/RadioGroup.h"
#include "app/WindowDefinition.h"

namespace talvo::ui {

PuzzleChoiceWindow::PuzzleChoiceWindow(QWidget* mainWindow)
    : SmallWindow(mainWindow, "Form2", tr("ゲーム選択"), 12) {
  setBounds(192, 107, 209, 295);
  QWidget* c = client();
  //                                 name       left top  w    h    caption / items
  // clang-format off
  puzzleLabel1 = makeLabel     (c, "Label1",      20,  44,            tr("たるぼ　1　"));
  puzzleLabel2 = makeLabel     (c, "Label2",      20,  71,            tr("たるぼ　2"));
  puzzleLabel3 = makeLabel     (c, "Label3",      20,  97,            tr("たるぼ　3"));
  puzzleLabel4 = makeLabel     (c, "Label4",      20, 123,            tr("たるぼ　4"));
  puzzleLabel5 = makeLabel     (c, "Label5",      20, 150,            tr("たるぼ　5"));
  puzzleChoice = makeRadioGroup(c, "RadioGroup1", 70,  25,  45, 150, {"1", "2", "3", "4", "5"}, 0);
  okButton     = makeButton    (c, "Button1",     16, 208,  75,  25, tr("OK&&閉じる"));
  // A screen reader names each choice after its puzzle, not by its digit.
  const QLabel* puzzleLabels[] = {puzzleLabel1, puzzleLabel2, puzzleLabel3, puzzleLabel4, puzzleLabel5};
  for (int i = 0; i < 5; ++i) puzzleChoice->item(i)->setAccessibleName(puzzleLabels[i]->text().trimmed());
  //                                    name              left top  caption
  shortestHeading = makeLabel(c, "ShortestHeading", 124,  25, tr("最短"));
  bestHeading     = makeLabel(c, "BestHeading",     160,  25, tr("最高"));
  // clang-format on
  const int rowTops[5] = {44, 71, 97, 123, 150};  // beside the puzzles' labels
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    shortestLabels[i] =
        makeLabel(c, ("Shortest" + n).c_str(), 128, rowTops[i], QString::number(shortestSolution(i + 1)));
    bestLabels[i] = makeLabel(c, ("Best" + n).c_str(), 164, rowTops[i], "");
  }
  resultsNote = makeLabel(c, "ResultsNote", 16, 248,
                          tr("最短: 最少手数の解\n最高: あなたの最少手数\n（/ のあとはヒントを使ったとき）"));
  showResults();
  setClientSize(200, 300);

  // While choose() shows the window a click only marks the item; OK takes it.
  connect(puzzleChoice, &RadioGroup::itemClicked, this, [this](int item) {
    if (!choosing_) emit itemChosen(item);
  });
  connect(okButton, &QPushButton::clicked, this, &PuzzleChoiceWindow::okClicked);
  okButton->setDefault(true);  // Enter presses it
  controlsMade();
}

void PuzzleChoiceWindow::showChoice(int itemIndex) { puzzleChoice->setItemIndex(itemIndex); }

void PuzzleChoiceWindow::okClicked() {
  if (choosing_) {
    accept();
    return;
  }
  emit okPressed();
  close();
}

void PuzzleChoiceWindow::showResults() {
  for (int i = 0; i < 5; ++i) {
    const std::optional<int> best = bestresults::best(i + 1);
    const std::optional<int> helped = bestresults::best(i + 1, bestresults::Help::Used);
    QString text = best ? QString::number(*best) : tr("－");
    if (helped) text += '/' + QString::number(*helped);
    bestLabels[i]->setText(text);
  }
}

std::optional<int> PuzzleChoiceWindow::choose(int current) {
  showResults();
  choosing_ = true;
  showChoice(current);
  const int result = exec();
  const int marked = puzzleChoice->itemIndex();
  showChoice(current);  // the mark as the game has it, until OK takes it
  choosing_ = false;
  if (result != QDialog::Accepted) return std::nullopt;
  return marked;
}

}  // namespace talvo::ui
