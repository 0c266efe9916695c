// My puzzles: the puzzles not built in that the player has played (generated, the puzzle of
// the day, designed), each kept as a puzzle file in the data folder's puzzles/ folder, with
// its bests kept as the five's are.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/BestResults.h"
#include "records/PuzzleFile.h"

namespace talvo::game {
class Game;
}

namespace talvo::ui {

// Where they are kept: <data folder>/puzzles (the kept games' data folder).
std::string myPuzzlesFolder();

// The same for alike puzzles (the same pieces in any order), else different: the name of
// its file and of its bests. Letters and digits only.
std::string puzzleKey(const talvo::records::PuzzleDescription& puzzle);

struct MyPuzzle {
  std::string file;
  std::string key;
  talvo::records::PuzzleDescription puzzle;
};

// The puzzle kept among my puzzles, unless it is there already (a proven shortest it lacked
// is added). An empty text, or why it could not be written.
std::string keepMyPuzzle(const talvo::records::PuzzleDescription& puzzle);
// The kept ones in the order they were first kept; a file that no longer reads is left out.
std::vector<MyPuzzle> myPuzzles();

// The bests and the shortest of the puzzle a game plays: one of the five or one not built in.
int shortestOfGame(const talvo::game::Game& game);
std::optional<int> bestOfGame(const talvo::game::Game& game, bestresults::Help help);
bestresults::Offer offerBestOfGame(const talvo::game::Game& game, int moves, bestresults::Help help);

}  // namespace talvo::ui
