// Each puzzle's proven shortest solution, and the fewest moves in which the player has
// solved it, kept across runs in the user's settings.
#pragma once
#include <optional>
#include <string>

namespace talvo::ui {

// Moves of the shortest solution of puzzle 1..5, as talvo-solve proves them; 0 for any
// other number.
int shortestSolution(int puzzle);

namespace bestresults {

// A game finished with a hint or with 解答 counts apart from one played without help.
enum class Help { None, Used };

// The player's best for puzzle 1..5, if it was ever solved (without help, unless asked);
// a stored count below the puzzle's shortest solution is none.
std::optional<int> best(int puzzle, Help help = Help::None);
enum class Offer {
  NewBest,    // kept: the first result or fewer moves than the best so far
  NotBetter,  // no better than the best kept, or fewer moves than the shortest solution
  NotStored,  // better, but the settings could not be written
};
// Offers `moves` as the best of the puzzle. The bests are read and written under a lock
// beside the settings file, so two running games keep the better of their results.
Offer offer(int puzzle, int moves, Help help = Help::None);

// The same for a puzzle not built in, known by `key` (a name of letters and digits), whose
// shortest solution is `shortest` moves (0 when not proven).
std::optional<int> best(const std::string& key, int shortest, Help help = Help::None);
Offer offer(const std::string& key, int shortest, int moves, Help help = Help::None);

// The settings file the bests are kept in (to name it when it cannot be written).
std::string settingsFile();

}  // namespace bestresults

}  // namespace talvo::ui
