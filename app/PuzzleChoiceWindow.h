// The puzzle choice: its radio group shows and sets the game's chosen puzzle; 新規作成 shows it.
#pragma once
#include "Controls.h"
#include "Forms.h"
#include "game/Game.h"

class PuzzleChoiceWindow : public TForm {
 public:
  explicit PuzzleChoiceWindow(talvo::game::Game& game);

  TLabel* puzzleLabel1 = nullptr;
  TLabel* puzzleLabel2 = nullptr;
  TLabel* puzzleLabel3 = nullptr;
  TLabel* puzzleLabel4 = nullptr;
  TLabel* puzzleLabel5 = nullptr;
  TRadioGroup* puzzleChoice = nullptr;
  TButton* okButton = nullptr;

  // Beside each puzzle: its shortest solution and the player's best, under two headings,
  // with a note of what they are.
  TLabel* shortestHeading = nullptr;
  TLabel* bestHeading = nullptr;
  TLabel* shortestLabels[5] = {};
  TLabel* bestLabels[5] = {};
  TLabel* resultsNote = nullptr;
  // The best results as the settings hold them now.
  void showResults();

  // Marks the game's puzzle choice (-1: none), as the game tells it.
  void showChoice(int itemIndex);

  void created(TObject* Sender);
  void puzzleChosen(TObject* Sender);
  void okClicked(TObject* Sender);

  // Shown modally with the current choice marked: true when OK closed it. The close box
  // leaves the choice and the puzzle number as they were before.
  bool choose();

 private:
  talvo::game::Game& game_;
  bool choosing_ = false;
};

