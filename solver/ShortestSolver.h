// The shortest solution of a puzzle, with the proof that none is shorter.
//
// The shortest solution is the least, over the tilings T of the goal area, of
// the shortest way to T. The search goes by rounds with a growing limit L,
// starting at the least bound over all tilings. In round L every tiling whose
// bound at the start is at most L is searched with A* up to f = L (the others
// cannot be reached in L moves). A round in which no tiling is reached proves
// that no solution has L moves or fewer; the first round in which one is
// reached therefore yields a solution of exactly L moves, and L is the least
// possible.
//
// What keeps the rounds short, none of it changing what they prove:
// - a tiling whose basin (every position that can reach it) is small and
//   closed is dropped, or solved exactly from the basin when the start is in it;
// - each search first runs with the singles alone, which need no tables, and
//   builds the pair tables (shared through a cache) only when it goes on;
// - before a tiling's first search with the pairs, small searches of each group
//   of three pieces from the start give it a floor (the best split into singles,
//   pairs and triples, still a lower bound); a tiling whose floor is above the
//   round's limit waits for a later round;
// - a search that grows large starts again with a few exact tables of three
//   pieces beside the pairs, chosen at states of that search (a stronger bound,
//   so far fewer states; the tables are cached), and keeps that bound for the
//   later rounds;
// - a search still going once its round has no tiling left for the other threads
//   goes on split over them (ParallelTilingSearch), with the states it has;
// - quick weighted searches find solutions that are not proved shortest; once
//   the rounds below the shortest of them find nothing, it is the answer, and
//   the last round is never run.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "solver/LowerBound.h"
#include "solver/PairTableCache.h"
#include "solver/SolverBoard.h"
#include "solver/TilingBasins.h"
#include "solver/TilingSearch.h"

namespace talvo::solver {

struct SolveProgress {
  int limit = 0;           // the round's move limit
  int tilingsDone = 0;     // tilings finished in this round
  int tilingsInRound = 0;  // tilings searched in this round
  long long expanded = 0;  // states expanded so far, all rounds
  double seconds = 0;      // time since the search began
};

struct RoundStats {
  int limit = 0;
  int tilings = 0;
  long long expanded = 0;
  long long largestSearch = 0;  // most states one search stored
  double seconds = 0;
};

enum class SolveOutcome {
  Solved,                // moves is a shortest solution
  Locked,                // proved: no way from the start fills the goal area
  OutOfRoom,             // a search ran out of room: nothing is proved beyond atLeast
  OutOfMemory,           // an allocation failed: nothing is proved beyond atLeast
  Cancelled,             // the stop flag was raised
  TimedOut,              // the time limit was reached
  OutOfRounds,           // the round limit was reached
  StoppedBetweenRounds,  // betweenRounds asked to stop
  TooLong,               // no solution of at most maxLength moves
  SomeWay,               // someWayOnly: moves is a solution, not proved shortest
  NoWayYet,              // someWayOnly: the quick searches found none, nothing is proved
};

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::TooLong;
  bool solved() const { return outcome == SolveOutcome::Solved; }
  int atLeast = 0;      // proved: no solution has fewer moves
  int knownLength = 0;  // length of the quick first solution, 0 when none was found
  std::vector<SearchMove> moves;
  int tilingsTotal = 0;    // fillings of the goal area
  int plainBound = 0;      // sum of each piece's distance to the nearest goal placement
  int tilingSumBound = 0;  // least sum of the pieces' distances over the tilings
  int startBound = 0;      // the bound used: least pair bound over the tilings
  long long expanded = 0;
  double seconds = 0;
  std::vector<RoundStats> rounds;
  int loweredThreads = 0;  // search threads that ran at the background's priority
  int tripleBounds = 0;    // tilings whose searches went on with triples beside the pairs
  int tripleFloors = 0;    // tilings the triples' floor kept out of a round
  bool rankedAll = false;  // a round went beyond the tilings ranked by their pair bounds at first
  int splitSearches = 0;   // searches that went on split over the threads
};

struct SolveOptions {
  int threads = 1;
  int maxLength = 255;      // no round goes beyond this limit
  int maxRounds = 1 << 20;  // rounds at most
  // Already proved elsewhere: no solution has fewer moves. The rounds start there.
  int knownAtLeast = 0;
  // Called on the calling thread after each round that settles nothing, with
  // the next round's limit; true ends the solve (StoppedBetweenRounds).
  std::function<bool(int)> betweenRounds;
  double timeLimit = 0;  // seconds; 0 for none
  // Raised by the caller to end the search soon (Cancelled).
  const std::atomic<bool>* stop = nullptr;
  // While raised, the search threads started run at a lower priority (a proof in the
  // background); lowered by the caller when someone waits for the answer after all.
  const std::atomic<bool>* lowPriority = nullptr;
  long long maxStatesPerSearch = 1LL << 40;
  // Groups of three pieces in the bound (false: the pairs alone): a floor for each
  // tiling from small searches of the triples at the start, and the tables of a few
  // triples for a search that has stored tripleAfterStates states with the pairs.
  bool triples = true;
  long long tripleAfterStates = 50'000;
  // On more than one thread, a search that has stored at least this many states goes on
  // split over the threads that have nothing left to do in its round.
  long long splitAfterStates = 100'000;
  long long maxStatesAtOnce = 1LL << 40;  // by all the searches running at the same time
  // The tilings' pair bounds at the start are worked out up to this far beyond the least
  // (rankTilingsAt), all of them once a round goes further: the rounds seldom do, and
  // most tilings' pair bounds are never needed.
  int rankMargin = 10;
  double progressEvery = 0.5;  // seconds between progress calls
  // First a quick search for some solution: when the rounds below its length
  // find nothing it is the answer, and the last round is never run.
  bool quickFirst = true;
  // Only the quick searches: `moves` is some solution, not proved shortest
  // (SomeWay, knownLength its length), or empty when they found none.
  bool someWayOnly = false;
  std::function<void(const SolveProgress&)> progress;
  // Called on the calling thread each time a solution shorter than any before is known
  // (checked move by move to a solved position), while the proof goes on.
  std::function<void(const std::vector<SearchMove>&)> shorterWay;
  // Called on the calling thread once the first quick searches are over, before the
  // rounds; true ends the solve (StoppedBetweenRounds).
  std::function<bool()> afterQuick;
};

class ShortestSolver {
 public:
  // Pair and triple tables and what is learnt of the tilings' basins are kept
  // across solves, in cacheBytes at most (a half, a third and a sixth).
  explicit ShortestSolver(const SolverBoard& board, std::size_t cacheBytes = std::size_t{256} << 20);

  const SolverBoard& board() const { return board_; }
  const PieceDistances& distances() const { return distances_; }
  const std::vector<Tiling>& tilings() const { return tilings_; }

  // The least bound over the tilings at position p.
  int bound(const Position& p) const;

  // Safe to call from several threads at once.
  SolveResult solve(const Position& start, const SolveOptions& options) const;

  TripleTableCache& tripleTables() const { return *tripleTables_; }
  PairTableCache& pairTables() const { return *pairTables_; }
  // Builds the pair tables of the `count` tilings nearest to p (the first of a proof
  // from p), asking `stop` between two tilings; how many tilings were done.
  int buildPairTables(const Position& p, int count, const std::function<bool()>& stop = {}) const;
  // The bound of tiling number `tiling`, its pair tables from the cache.
  std::shared_ptr<const TilingBound> boundOf(int tiling) const;
  // The same with up to MAX_TRIPLES triples' tables beside the pairs, chosen for the
  // positions `at` (where a search works): a small A* of each triple's three pieces
  // from a few of them says which triples need more than their pairs say; the
  // tables of the `tries` that gain most are built and those that gain over all of
  // `at` are kept, the most first. The pair bound itself when none gains. `stop` is
  // asked between two steps; once true, no more tables are built. No more are built
  // either once those gaining so far put at.front() above `enough` (a search's limit).
  std::shared_ptr<const TilingBound> tripleBoundOf(int tiling, const std::vector<Position>& at, int tries,
                                                   const std::function<bool()>& stop = {},
                                                   int enough = TilingBound::NO_WAY) const;

 private:
  friend class ProofRun;
  const SolverBoard& board_;
  PieceDistances distances_;
  std::vector<Tiling> tilings_;
  std::unique_ptr<PairTableCache> pairTables_;
  std::unique_ptr<TripleTableCache> tripleTables_;
  std::unique_ptr<TilingBasins> basins_;
};

}  // namespace talvo::solver
