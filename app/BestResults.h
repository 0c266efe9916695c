// Each puzzle's proven shortest solution, and the fewest moves in which the player has
// solved it, kept across runs in the user's settings.
#pragma once
#include <optional>

// Moves of the shortest solution of puzzle 1..5, as talvo-solve proves them; 0 for any
// other number.
int shortestSolution(int puzzle);

namespace bestresults {

// The player's best for puzzle 1..5, if it was ever solved.
std::optional<int> best(int puzzle);
// Keeps `moves` as the best of the puzzle when it is the first result or fewer moves than
// the best so far; true when it did.
bool offer(int puzzle, int moves);

}  // namespace bestresults
