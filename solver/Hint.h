// Hints for a game in progress: from any position of a built-in puzzle, a proven
// shortest solution (so its first move and the number of moves left), or the
// proof that the position can no longer be solved. No toolkit: the game calls it
// from a worker thread, and talvo-solve uses it for --from.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/GameMoves.h"
#include "model/GameRules.h"
#include "model/PuzzleStart.h"

namespace talvo::model {
class PuzzleState;
}

namespace talvo::solver {

class SolverBoard;

using model::GamePosition;
using model::PieceAt;

struct HintMove {
  int piece = 0;   // index in activePieces
  PieceAt before;  // type and origin before the move
  model::MoveKind kind = model::MoveKind::Turn;
  PieceAt after;  // after it: one cell further, or the next type at the same origin
  // The move as the game makes it: named by the piece's type before it.
  model::GameMove move() const { return {before.type, kind}; }
  bool operator==(const HintMove&) const = default;
};

// The piece moved as `kind` says, on a board without other pieces; the type
// after a turn is the game's next type of the turn order (rotateNext).
PieceAt placeAfter(const PieceAt& before, model::MoveKind kind);

enum class HintOutcome {
  Solved,       // moves is a shortest solution from `from`; none is shorter
  Locked,       // no sequence of moves from `from` fills the goal area
  Cancelled,    // the cancel flag was raised: nothing proved
  GaveUp,       // the time or round cap was reached: nothing proved
  OutOfMemory,  // the searches needed more memory than they may take (memoryLimit, the
                // process's budget) or an allocation failed: nothing proved
  Invalid,      // `from` is not a position of the puzzle (message says why)
};

// What the proof did, for tools and benchmarks.
struct HintRound {
  int limit = 0;    // no solution has fewer moves than this when the round ends
  int tilings = 0;  // goal fillings searched
  long long expanded = 0;
  long long largestSearch = 0;  // most states one search stored
  double seconds = 0;
};

struct HintStats {
  int tilings = 0;          // fillings of the goal area
  int pairBound = 0;        // the bound the proof starts from
  int tilingSumBound = 0;   // least sum of the pieces' distances over the fillings
  int nearestSumBound = 0;  // sum of each piece's distance to its nearest goal place
  long long lockCheckStates = 0;
  int loweredThreads = 0;  // search threads that ran at the background's priority
  std::vector<HintRound> rounds;
};

struct HintResult {
  HintOutcome outcome = HintOutcome::GaveUp;
  GamePosition from;
  std::vector<HintMove> moves;  // Solved only; empty when `from` is solved already
  int length() const { return static_cast<int>(moves.size()); }
  // Solved, Cancelled, GaveUp: no solution from `from` has fewer moves.
  int atLeast = 0;
  std::string message;  // Invalid, GaveUp, OutOfMemory: what went wrong, in English
  double seconds = 0;
  long long states = 0;  // positions the searches expanded
  HintStats stats;

  // How many moves of this solution lead from `from` to p: 0 for `from`
  // itself, length() for the solved end; -1 when p is not on the line.
  int movesPlayed(const GamePosition& p) const;
  // The rest of the line from p, itself proven shortest (a shorter way from a
  // point of a shortest solution would shorten the whole); outcome Invalid
  // when p is not on the line.
  HintResult restFrom(const GamePosition& p) const;
};

// LockCheck: looking at what the position reaches; Search: the rounds of the proof.
enum class HintPhase { LockCheck, Search };

struct HintProgress {
  HintPhase phase = HintPhase::LockCheck;
  double seconds = 0;   // since the call began
  int bound = 0;        // the round's move limit: no solution is shorter than this
  int tilingsDone = 0;  // goal fillings finished in this round
  int tilingsInRound = 0;
  long long states = 0;  // positions expanded so far
};

// A solution line known before the proof is done: every move checked legal in turn
// and the goal area full after the last. Its length is an upper bound of the
// shortest; the proof may still find a shorter line, which may start otherwise.
struct HintLine {
  GamePosition from;
  std::vector<HintMove> moves;
  int length() const { return static_cast<int>(moves.size()); }
  double seconds = 0;  // since the call began
};

struct HintOptions {
  int threads = 2;
  double timeLimit = 30;  // seconds, then GaveUp
  int maxRounds = 60;     // rounds of the proof beyond the first bound, then GaveUp
  // Proved elsewhere: no solution from the position has fewer moves (the rounds start there).
  int knownAtLeast = 0;
  // No longer solution is looked for: GaveUp, with atLeast above it, when none is this short.
  int maxLength = 255;
  // Some solution from the position is known (found elsewhere): after its first small walk
  // no time goes to looking for a lock.
  bool knownSolvable = false;
  // First quick searches for some line, before the rounds: the first answer of a hint.
  // A check within a narrow range of lengths has no use for them.
  bool quickFirst = true;
  // Bytes for the searches' tables; never more than the process's memoryBudget().
  std::size_t memoryLimit = std::size_t{640} << 20;
  // Raised by the caller (any thread) to stop the call soon; may be null.
  const std::atomic<bool>* cancel = nullptr;
  // While raised, the search threads started run at a lower priority: a proof in the
  // background. Lowered when a hint waits for it; may be null.
  const std::atomic<bool>* lowPriority = nullptr;
  // Called on the calling thread, at most once every progressEvery seconds
  // and once when the search ends; may be empty.
  std::function<void(const HintProgress&)> progress;
  double progressEvery = 0.1;
  // Called on the calling thread each time a line shorter than any before is known,
  // before the proof ends (the first call is the first answer); may be empty.
  std::function<void(const HintLine&)> lineFound;
};

enum class Solvability { Solvable, Locked, Unknown };

enum class TablesReady {
  Read,     // the puzzle's table file was sound and its tables are kept
  Built,    // built for the tilings nearest the start (and written when a folder was given)
  Stopped,  // the cancel flag was raised first: nothing written
};

// The solver of one puzzle, with the tables it keeps between calls (bounded
// by cacheLimit bytes). Every method may be called from several threads at
// once; a call works on its own copy of the position.
class HintEngine {
 public:
  // puzzle must be 1..5; building takes a fraction of a second. The caches take at
  // most a quarter of the process's memoryBudget().
  explicit HintEngine(int puzzle, std::size_t cacheLimit = std::size_t{240} << 20);
  // The solver of a start that is not built in (a puzzle file's): puzzle() NOT_BUILT_IN.
  // The pieces must keep the rules of model::checkStart (std::invalid_argument otherwise).
  explicit HintEngine(const model::StartPieces& pieces, std::size_t cacheLimit = std::size_t{240} << 20);
  ~HintEngine();
  HintEngine(const HintEngine&) = delete;
  HintEngine& operator=(const HintEngine&) = delete;

  int puzzle() const;
  // The board it solves on: the built-in puzzle's, or the pieces' of a start not built in.
  const SolverBoard& board() const;
  // The puzzle's start.
  GamePosition start() const;

  // Empty when p is a position of this puzzle: every piece of its list in one
  // of the orientations its turns reach, inside the box, none on another.
  // Otherwise what is wrong, in English.
  std::string check(const GamePosition& p) const;
  // The same for a game's state, whose board grid must also hold exactly the
  // walls and the pieces where positions has them.
  std::string check(const model::PuzzleState& s) const;

  // Makes ready the pair tables the first hints of the puzzle need, which depend on its
  // pieces only: read from its file in `folder` when that is sound (see TableFile.h), else
  // built for the tilings nearest its start and written there; no file with an empty
  // folder. For a thread of its own before the first hint; up to a second or two.
  TablesReady prepare(const std::string& folder, const std::atomic<bool>* cancel = nullptr) const;

  // A proven shortest solution from p, or the proof that none exists.
  HintResult solve(const GamePosition& p, const HintOptions& options = {}) const;
  HintResult solve(const model::PuzzleState& s, const HintOptions& options = {}) const;

  // Quick: whether any solution exists from p (Solvable) or none (Locked),
  // decided by exploring what p can reach and by a fast search for any way to
  // the goal; Unknown when neither settles it within the options' caps.
  Solvability solvability(const GamePosition& p, const HintOptions& options = {}) const;
  // history runs from a solvable position (usually the game's start) to a
  // locked one, one move apart. The number of moves to take back from its end
  // to the last solvable position on it; -1 when that could not be decided.
  // Solvability only shrinks along a game, so few positions are asked.
  int movesToUndo(const std::vector<GamePosition>& history, const HintOptions& options = {}) const;

 private:
  HintResult prove(const GamePosition& p, const HintOptions& options) const;
  Solvability judge(const GamePosition& p, const HintOptions& options) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talvo::solver
