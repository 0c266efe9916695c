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
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "LowerBound.h"
#include "SolverBoard.h"
#include "TilingSearch.h"

struct SolveProgress {
  int limit = 0;             // the round's move limit
  int tilingsDone = 0;       // tilings finished in this round
  int tilingsInRound = 0;    // tilings searched in this round
  long long expanded = 0;    // states expanded so far, all rounds
  double seconds = 0;        // time since the search began
};

struct RoundStats {
  int limit = 0;
  int tilings = 0;
  long long expanded = 0;
  long long largestSearch = 0;  // most states one search stored
  double seconds = 0;
};

struct SolveResult {
  bool solved = false;        // a shortest solution was found
  bool locked = false;        // proved: no way from the start fills the goal area
  bool gaveUp = false;        // a search ran out of room: nothing is proved
  bool cancelled = false;     // the stop flag was raised
  bool timedOut = false;      // the time limit was reached
  bool outOfRounds = false;   // the round limit was reached
  int atLeast = 0;            // proved: no solution has fewer moves
  std::vector<SearchMove> moves;
  int tilingsTotal = 0;       // fillings of the goal area
  int plainBound = 0;         // sum of each piece's distance to the nearest goal placement
  int tilingSumBound = 0;     // least sum of the pieces' distances over the tilings
  int startBound = 0;         // the bound used: least pair bound over the tilings
  long long expanded = 0;
  double seconds = 0;
  std::vector<RoundStats> rounds;
};

struct SolveOptions {
  int threads = 1;
  int maxLength = 255;          // no round goes beyond this limit
  int maxRounds = 1 << 20;      // rounds at most
  double timeLimit = 0;         // seconds; 0 for none
  // Raised by the caller to end the search soon (cancelled).
  const std::atomic<bool>* stop = nullptr;
  long long maxStatesPerSearch = 1LL << 40;
  double progressEvery = 0.5;   // seconds between progress calls
  std::function<void(const SolveProgress&)> progress;
};

class ShortestSolver {
 public:
  explicit ShortestSolver(const SolverBoard& board);

  const SolverBoard& board() const { return board_; }
  const PieceDistances& distances() const { return distances_; }
  const std::vector<Tiling>& tilings() const { return tilings_; }

  // The least bound over the tilings at position p.
  int bound(const Position& p) const;

  SolveResult solve(const Position& start, const SolveOptions& options) const;

 private:
  const SolverBoard& board_;
  PieceDistances distances_;
  std::vector<Tiling> tilings_;
};
