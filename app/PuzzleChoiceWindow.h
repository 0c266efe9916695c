// The puzzle choice, ゲーム選択: its radio group shows the game's chosen puzzle; 新規作成
// shows it to choose one.
#pragma once
#include <QImage>
#include <optional>
#include <vector>

#include "app/MyPuzzles.h"
#include "app/SmallWindow.h"

class QLabel;
class QPushButton;
class QTreeWidget;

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
  // Beside each puzzle: its shortest solution and the player's bests without and with help,
  // under three headings, with a note of what they are. They stand right of the radio
  // group, as wide as their texts need.
  QLabel* shortestHeading;
  QLabel* bestHeading;
  QLabel* helpedHeading;
  QLabel* shortestLabels[5];
  QLabel* bestLabels[5];
  QLabel* helpedLabels[5];
  QLabel* resultsNote;
  // Below: each puzzle's start as a small picture, the marked one framed; a click on one
  // marks its puzzle as a click on its item does.
  QLabel* pictures[5];
  QLabel* pictureCaptions[5];
  // Below them, once there is one: my puzzles, each with its picture, shortest and bests.
  // While choose() shows the window a row clicked is marked instead of an item (and an item
  // clicked instead of a row); OK, or a double click on the row, takes it.
  QLabel* myPuzzlesHeading;
  QTreeWidget* myPuzzlesList;

  // The best results as the settings hold them now.
  void showResults();
  // Marks the game's puzzle choice (-1: none), as the game tells it.
  void showChoice(int itemIndex);
  // Shown modally with the puzzle last started from it marked (kept across runs), or
  // `current` before any was; the item marked when OK closed it; nothing when the close box
  // did. The mark then goes back to `current`, the game's.
  // Nothing too when OK took one of my puzzles: chosenMyPuzzle() then says which.
  std::optional<int> choose(int current);
  const std::optional<MyPuzzle>& chosenMyPuzzle() const { return chosenMine_; }
  // Each picture as it is drawn now (its frame included).
  QImage picture(int itemIndex) const;

 signals:
  // A click on an item while the window is not choosing: the puzzle is taken at once.
  void itemChosen(int itemIndex);
  // OK while not choosing: the main window is set for a new game.
  void okPressed();

 protected:
  void setVisible(bool visible) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void okClicked();
  void layOutParts();
  void framePictures();
  void showMyPuzzles();
  int layOutMyPuzzles(int top);  // its bottom
  bool choosing_ = false;
  bool laidOut_ = false;
  QImage starts_[5];
  std::vector<MyPuzzle> mine_;
  std::optional<MyPuzzle> chosenMine_;
};

}  // namespace talvo::ui
