// The puzzle choice, ゲーム選択: its radio group shows the game's chosen puzzle; 新規作成
// shows it to choose one.
#pragma once
#include <optional>

#include "app/SmallWindow.h"

class QLabel;
class QPushButton;

namespace talvo::ui {

class RadioGroup;

class PuzzleChoiceWindow : public SmallWindow {
  Q_OBJECT

 public:
  explicit PuzzleChoiceWindow(QWidget* mainWindow);

  QLabel* puzzleLabel1;
  QLabel* puzzleLabel2;
  QLabel* puzzleLabel3;
  QLabel* puzzleLabel4;
  QLabel* puzzleLabel5;
  RadioGroup* puzzleChoice;
  QPushButton* okButton;
  // Beside each puzzle: its shortest solution and the player's best, under two headings,
  // with a note of what they are.
  QLabel* shortestHeading;
  QLabel* bestHeading;
  QLabel* shortestLabels[5];
  QLabel* bestLabels[5];
  QLabel* resultsNote;

  // The best results as the settings hold them now.
  void showResults();
  // Marks the game's puzzle choice (-1: none), as the game tells it.
  void showChoice(int itemIndex);
  // Shown modally with `current` marked: the item marked when OK closed it; nothing when the
  // close box did, the mark going back to `current`.
  std::optional<int> choose(int current);

 signals:
  // A click on an item while the window is not choosing: the puzzle is taken at once.
  void itemChosen(int itemIndex);
  // OK while not choosing: the main window is set for a new game.
  void okPressed();

 private:
  void okClicked();
  bool choosing_ = false;
};

}  // namespace talvo::ui
