// The review of a game against the shortest: the proven distance to the goal after every
// move, where the line left a shortest one, what each detour cost and the shortest move
// there was to make at its start. For talvo-solve --review and the game's review list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/Hint.h"
#include "solver/SolverBoard.h"
#include "solver/TilingSearch.h"

namespace talvo::solver {

// The distance of a position from which no solution is left.
constexpr int LOCKED_DISTANCE = -1;

// Moves first..last (counted from 1) of the line, none of them shortest, with a shortest
// move before first and after last (or the line's end).
struct ReviewDetour {
  int first = 0;
  int last = 0;
  // Moves over the shortest: the sum of d(i) - d(i-1) + 1 over the run. A locked run
  // counts its moves before the one into the lock only.
  int cost = 0;
  // The run leads into a position with no solution; it then runs to the line's end.
  bool locked = false;
  // A shortest move from the position before `first`; none when that position is solved
  // or locked (a line that starts locked).
  std::optional<HintMove> shortest;
};

enum class ReviewOutcome {
  Solved,       // the line ends at the goal
  Unfinished,   // it ends at a position that can still be solved
  Locked,       // it ends at one that cannot
  Cancelled,    // the cancel flag was raised
  OutOfMemory,  // a search needed more memory than it may take
  Failed,       // a distance could not be proved, or the line is no game (message says why)
};

struct GameReview {
  ReviewOutcome outcome = ReviewOutcome::Failed;
  // d(i) for i = 0..moves(): d(0) from the line's first position; LOCKED_DISTANCE for a
  // position with no solution. Empty unless Solved, Unfinished or Locked.
  std::vector<int> distances;
  std::vector<ReviewDetour> detours;
  int moves() const { return distances.empty() ? 0 : static_cast<int>(distances.size()) - 1; }
  // The moves over the shortest, the detours' costs added: Solved, moves() - d(0);
  // Unfinished, moves() + d(moves()) - d(0); Locked, over the moves before the lock.
  int over = 0;
  int lockedAfter = 0;  // Locked: the move after which no solution is left
  std::string message;  // Failed, Cancelled, OutOfMemory: what went wrong, in English
  int searches = 0;     // the proofs it ran; most distances follow from their neighbours'
  double seconds = 0;
};

// The review of `line`, the positions of a game one move apart from its first (usually the
// puzzle's start), all of engine's puzzle. No move brings the goal more than one move
// nearer; a step is undone by one step back, so after it only d(i-1) - 1 .. d(i-1) + 1
// are left (a turn, clockwise only, by the piece's further turns when they fit), and a
// solved game's own way on bounds each distance too. So most distances need no search and
// the rest a bounded one (options' knownAtLeast, maxLength, knownSolvable and quickFirst
// are set for each); the start's is a full proof. options.timeLimit holds for each
// search, options.cancel for the whole.
GameReview reviewGame(const HintEngine& engine, const std::vector<GamePosition>& line,
                      const HintOptions& options = {});

// The positions of a game of `board`'s puzzle played from its start: the start, then the
// position after each move, up to the first move the walls refuse (the others' cells are
// not looked at: reviewGame refuses a move into one).
std::vector<GamePosition> positionsAlong(const SolverBoard& board, const std::vector<SearchMove>& moves);

}  // namespace talvo::solver
