/*
 * Finds a shortest solution for a puzzle position, or proves that none exists, by joining a
 * breadth-first walk over reachable positions with a solver that works in rounds. A position is
 * first translated into the solver's form, where an empty string means success and other text says
 * why it was refused. The walk then runs briefly, and if it settles nothing the solver starts,
 * handing time back to the same walk between its rounds. Solver moves are translated back into
 * piece places by replaying them. The search for the last solvable position of a history rests on
 * the same two searches.
 */
#include "Hint.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "PieceCatalogue.h"
#include "PuzzleState.h"
#include "ReachableSet.h"
#include "ShortestSolver.h"
#include "SolverBoard.h"
#include "SolverPosition.h"

namespace hint {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string at(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

// Positions the lock check may store before it hands over to the proof: a lock
// whose reachable set is larger is still found by the proof, only slower.
constexpr long long LOCK_CHECK_STATES = 60'000;
// When the proof is still at it after this, the walk goes on between its
// rounds for this share of the time, up to this many positions.
constexpr double FIRST_PROOF_SECONDS = 0.6;
constexpr double WALK_SHARE = 0.2;
constexpr long long WALK_STATES = 2'500'000;

// Bytes one stored state of a search takes: its 16-byte slot in a table at
// most 70% full (twice that for a moment while the table grows) and its
// 9-byte open-list entry; measured about 80 at the peak of a long search.
constexpr long long BYTES_PER_STATE = 80;

}  // namespace

// Copies the type even when it is no valid index, but then leaves row and column at their
// defaults, because the type is itself the index into s.positions.
GamePosition positionOf(const PuzzleState& s) {
  GamePosition p;
  p.puzzle = s.puzzleNo;
  for (int i = 0; i < PIECE_COUNT; ++i) {
    const int type = s.activePieces[i];
    p.pieces[i].type = type;
    if (isTypeIndex(type)) {
      p.pieces[i].row = s.positions[type][0];
      p.pieces[i].col = s.positions[type][1];
    }
  }
  return p;
}

// Pure arithmetic on one piece: walls and other pieces are not looked at, so the caller must know
// the move is legal. A turn changes the type and keeps row and column; an invalid type turns into
// 0.
PiecePlace placeAfter(const PiecePlace& before, MoveKind kind) {
  PiecePlace after = before;
  switch (kind) {
    case MoveKind::Turn:
      after.type = isTypeIndex(before.type) ? rotateNextTable[before.type] : 0;
      break;
    case MoveKind::Down:
      ++after.row;
      break;
    case MoveKind::Up:
      --after.row;
      break;
    case MoveKind::Right:
      ++after.col;
      break;
    case MoveKind::Left:
      --after.col;
      break;
  }
  return after;
}

// Replays the solution from its start and returns how many moves lead to p: 0 for the start,
// length() for the end, -1 when p is not on the way or this result is not a solution. After two
// moves of a five-move solution it gives 2.
int HintResult::movesPlayed(const GamePosition& p) const {
  if (outcome != HintOutcome::Solved || p.puzzle != from.puzzle) return -1;
  GamePosition along = from;
  for (int k = 0;; ++k) {
    if (along == p) return k;
    // Tested after the comparison, so that the final position still counts, and before moves[k]
    // could be read past the end.
    if (k == length()) return -1;
    along.pieces[moves[k].piece] = moves[k].after;
  }
}

// The tail of a shortest solution is itself shortest, so the remaining length also serves as the
// lower bound: with 5 of 12 moves played, moves has 7 entries and atLeast is 7. From the final
// position the result is Solved with no moves.
HintResult HintResult::restFrom(const GamePosition& p) const {
  HintResult rest;
  rest.from = p;
  const int played = movesPlayed(p);
  if (played < 0) {
    rest.outcome = HintOutcome::Invalid;
    rest.message = "the position is not on the solution";
    return rest;
  }
  rest.outcome = HintOutcome::Solved;
  rest.moves.assign(moves.begin() + played, moves.end());
  rest.atLeast = rest.length();
  return rest;
}

struct HintEngine::Impl {
  Impl(int puzzle, std::size_t cacheLimit)
      : board(puzzle), solver(board, cacheLimit), dead(board, solver.distances(), solver.tilings()) {}

  std::string toPosition(const GamePosition& p, Position& out) const { return solverPositionOf(board, p, out); }

  // Takes p by value and moves it along, since a SearchMove names only a piece and a kind. p must
  // be the position the moves were found from, and they must be legal in this order: next[] is
  // used without a test for NO_PLACEMENT.
  std::vector<HintMove> movesOf(Position p, const std::vector<SearchMove>& moves) const {
    std::vector<HintMove> out;
    out.reserve(moves.size());
    for (const SearchMove& m : moves) {
      const Placement& before = board.placement(m.piece, p[m.piece]);
      const int to = before.next[m.kind];
      const Placement& after = board.placement(m.piece, to);
      out.push_back({m.piece, {before.type, before.row, before.col}, static_cast<MoveKind>(m.kind),
                     {after.type, after.row, after.col}});
      p[m.piece] = static_cast<std::uint8_t>(to);
    }
    return out;
  }

  // The order of these three members matters: they are constructed as declared, solver from board,
  // and dead from board and from the solver's distances and tilings.
  SolverBoard board;
  ShortestSolver solver;
  DeadEnds dead;
};

HintEngine::HintEngine(int puzzle, std::size_t cacheLimit) : impl_(std::make_unique<Impl>(puzzle, cacheLimit)) {}

// Defined here, where Impl is complete, because a std::unique_ptr needs the full type to delete
// it.
HintEngine::~HintEngine() = default;

int HintEngine::puzzle() const { return impl_->board.puzzle(); }

GamePosition HintEngine::start() const { return gamePositionOf(impl_->board, impl_->board.start()); }

std::string HintEngine::check(const GamePosition& p) const {
  Position unused;
  return impl_->toPosition(p, unused);
}

// Checks the piece list first, because pos may be used only after toPosition succeeds, then the
// grid. The result is empty when both agree, else the first difference found.
std::string HintEngine::check(const PuzzleState& s) const {
  const GamePosition p = positionOf(s);
  Position pos;
  if (std::string why = impl_->toPosition(p, pos); !why.empty()) return why;
  // The grid must show exactly the box and these pieces.
  const SolverBoard& board = impl_->board;
  // The expected grid starts as the bare walls, and the pieces' type numbers are then written over
  // it.
  SolverBoard::WallGrid want = board.walls();
  for (int i = 0; i < PIECES; ++i) {
    const Placement& q = board.placement(i, pos[i]);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 9; ++c)
        if (q.cells.has(r, c)) want[r][c] = q.type;
  }
  // Compares the whole 11 by 12 grid, not just the 8 by 9 cells pieces can fill, so a damaged
  // border is reported too.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 12; ++c)
      if (s.board[r][c] != want[r][c])
        return "board cell " + at(r, c) + " holds " + std::to_string(s.board[r][c]) + " where " +
               std::to_string(want[r][c]) + " belongs";
  return {};
}

HintResult HintEngine::solve(const PuzzleState& s, const HintOptions& options) const {
  if (std::string why = check(s); !why.empty()) {
    HintResult r;
    r.from = positionOf(s);
    r.outcome = HintOutcome::Invalid;
    r.message = why;
    return r;
  }
  return solve(positionOf(s), options);
}

HintResult HintEngine::solve(const GamePosition& p, const HintOptions& options) const {
  const auto began = Clock::now();
  HintResult r;
  r.from = p;
  Position pos;
  if (std::string why = impl_->toPosition(p, pos); !why.empty()) {
    r.outcome = HintOutcome::Invalid;
    r.message = why;
    return r;
  }
  // Returns a copy of r, so moves, message and counts must be filled in before the call.
  auto finish = [&](HintOutcome outcome) {
    r.outcome = outcome;
    r.seconds = since(began);
    return r;
  };
  if (impl_->board.solved(pos)) return finish(HintOutcome::Solved);

  // A lock whose positions are few is proved at once; a solution found here
  // is a shortest one (breadth first). When the proof goes on, the walk is
  // taken further between its rounds, for about a third of the time: a lock
  // whose reachable set is large keeps the rounds climbing for ever.
  ReachableWalk walk(impl_->board, impl_->dead, pos);
  double walkSeconds = 0;
  Reach verdict = Reach::Open;
  // Takes the walk further and returns true when that settles the answer. The walk keeps its
  // positions between calls and reports a running total, so only the growth is added to r.states:
  // a total going from 60,000 to 200,000 adds 140,000.
  auto lockCheck = [&](long long states, double seconds) {
    if (options.progress) options.progress({HintPhase::LockCheck, since(began), r.atLeast, 0, 0, r.states});
    const auto t0 = Clock::now();
    const long long before = walk.states();
    const ReachResult reach = walk.advance(states, options.cancel, seconds);
    walkSeconds += since(t0);
    r.states += reach.states - before;
    r.stats.lockCheckStates = reach.states;
    verdict = reach.verdict;
    if (verdict == Reach::Solved) {
      r.moves = impl_->movesOf(pos, reach.moves);
      r.atLeast = r.length();
    }
    // A Stopped walk settles the answer only if the cancel flag is set; otherwise the proof goes
    // on and may resume the walk later.
    return verdict == Reach::Closed || verdict == Reach::Solved ||
           (verdict == Reach::Stopped && options.cancel != nullptr && options.cancel->load());
  };
  // Valid only after lockCheck has returned true; what is neither Closed nor Solved is then a
  // cancellation.
  auto lockOutcome = [&] {
    return finish(verdict == Reach::Closed ? HintOutcome::Locked
                  : verdict == Reach::Solved ? HintOutcome::Solved
                                             : HintOutcome::Cancelled);
  };
  if (lockCheck(LOCK_CHECK_STATES, 0)) return lockOutcome();

  // Thread and round counts below one are raised to one, and the proof gets at least a millisecond
  // even if the walk has used up the time limit.
  SolveOptions so;
  so.threads = std::max(1, options.threads);
  so.maxRounds = std::max(1, options.maxRounds);
  so.stop = options.cancel;
  so.timeLimit = std::max(0.001, options.timeLimit - since(began));
  // One search may take the whole room while the others are small.
  so.maxStatesAtOnce = std::max<long long>(1 << 16, static_cast<long long>(options.memoryLimit) / BYTES_PER_STATE);
  so.progressEvery = options.progressEvery;
  if (options.progress)
    so.progress = [&](const SolveProgress& sp) {
      // r.states already holds the walk's positions, while the solver's own count joins it only
      // after solve returns, so nothing is counted twice here.
      options.progress({HintPhase::Search, since(began), sp.limit, sp.tilingsDone, sp.tilingsInRound,
                        r.states + sp.expanded});
    };
  bool walkSettled = false;
  so.betweenRounds = [&](int) {
    const double elapsed = since(began);
    // The share covers all time walked so far. At 10 s with 1.2 s walked, 0.2 * 10 - 1.2 leaves
    // 0.8 s, or less if the time limit is nearer.
    const double budget = std::min(WALK_SHARE * elapsed - walkSeconds, options.timeLimit - elapsed);
    // Very short slices are skipped: at 0.6 s with 0.1 s walked, only 0.02 s would be left, below
    // the 0.05 s minimum.
    if (elapsed < FIRST_PROOF_SECONDS || budget < 0.05 || (verdict != Reach::Open && verdict != Reach::Stopped))
      return false;
    walkSettled = lockCheck(WALK_STATES, budget);
    return walkSettled;
  };
  const SolveResult s = impl_->solver.solve(pos, so);
  r.states += s.expanded;
  r.stats.tilings = s.tilingsTotal;
  r.stats.pairBound = s.startBound;
  r.stats.tilingSumBound = s.tilingSumBound;
  r.stats.nearestSumBound = s.plainBound;
  for (const RoundStats& round : s.rounds)
    r.stats.rounds.push_back({round.limit, round.tilings, round.expanded, round.largestSearch, round.seconds});
  // Comes before the solver's fields are read: the walk has already set r.moves and r.atLeast, and
  // the interrupted proof's bound would overwrite the latter.
  if (walkSettled) return lockOutcome();
  // Kept even when the proof gives up, so the caller still learns a lower bound.
  r.atLeast = s.atLeast;
  if (s.solved) {
    r.moves = impl_->movesOf(pos, s.moves);
    return finish(HintOutcome::Solved);
  }
  if (s.locked) return finish(HintOutcome::Locked);
  if (s.cancelled) return finish(HintOutcome::Cancelled);
  if (s.timedOut)
    r.message = "no proof within " + std::to_string(options.timeLimit) + " s";
  else if (s.outOfRounds)
    r.message = "no proof within " + std::to_string(options.maxRounds) + " rounds";
  else if (s.gaveUp)
    r.message = "a search needed more memory than allowed";
  else
    r.message = "no solution of at most " + std::to_string(so.maxLength) + " moves";
  return finish(HintOutcome::GaveUp);
}

// Tries the cheap answers first and returns at the first definite one. An invalid position or a
// stopped walk gives Unknown. The quick search and the full proof each receive options.timeLimit,
// so a call can last longer than that limit.
Solvability HintEngine::solvability(const GamePosition& p, const HintOptions& options) const {
  Position pos;
  if (!impl_->toPosition(p, pos).empty()) return Solvability::Unknown;
  // What p reaches, briefly; then any way to the goal, quickly; then the proof.
  const ReachResult reach = exploreReachable(impl_->board, impl_->dead, pos, LOCK_CHECK_STATES, options.cancel);
  if (reach.verdict == Reach::Closed) return Solvability::Locked;
  if (reach.verdict == Reach::Solved) return Solvability::Solvable;
  if (reach.verdict == Reach::Stopped) return Solvability::Unknown;
  SolveOptions quick;
  quick.threads = std::max(1, options.threads);
  quick.stop = options.cancel;
  quick.timeLimit = options.timeLimit;
  // Here any solution will do, whatever its length, so the costly proof that it is shortest is put
  // off.
  quick.someWayOnly = true;
  const SolveResult some = impl_->solver.solve(pos, quick);
  if (some.knownLength > 0) return Solvability::Solvable;
  if (some.locked) return Solvability::Locked;
  const HintResult r = solve(p, options);
  if (r.outcome == HintOutcome::Solved) return Solvability::Solvable;
  if (r.outcome == HintOutcome::Locked) return Solvability::Locked;
  return Solvability::Unknown;
}

// Returns how many moves to take back to reach the latest solvable position, 0 if the last one is
// solvable, or -1 if that can't be told. Bisection works because a locked position leads only to
// locked ones. With nine entries locked from index 6, the middles 4, 6 and 5 leave good at 5, so
// the result is 8 - 5 = 3. With more than one entry, history[0] is taken as solvable without a
// test.
int HintEngine::movesToUndo(const std::vector<GamePosition>& history, const HintOptions& options) const {
  if (history.empty()) return -1;
  // Invariant: history[good] can be solved, history[bad] cannot.
  int good = 0;
  int bad = static_cast<int>(history.size()) - 1;
  if (bad == 0) return solvability(history[0], options) == Solvability::Solvable ? 0 : -1;
  if (const Solvability last = solvability(history[bad], options); last != Solvability::Locked)
    return last == Solvability::Solvable ? 0 : -1;
  while (bad - good > 1) {
    const int mid = good + (bad - good) / 2;
    const Solvability v = solvability(history[mid], options);
    // One undecided position leaves the boundary unknown, so no number is guessed.
    if (v == Solvability::Unknown) return -1;
    (v == Solvability::Solvable ? good : bad) = mid;
  }
  return static_cast<int>(history.size()) - 1 - good;
}

}  // namespace hint
