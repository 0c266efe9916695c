#include "solver/Hint.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <string>

#include "model/PieceCatalogue.h"
#include "model/PuzzleState.h"
#include "solver/MemoryBudget.h"
#include "solver/ReachableSet.h"
#include "solver/ShortestSolver.h"
#include "solver/SolverBoard.h"
#include "solver/SolverPosition.h"
#include "solver/TableFile.h"

using namespace talvo::model;

namespace talvo::solver {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string at(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

// Positions the lock check may store before the quick searches, and after them
// before the rounds when they found no line: a lock whose reachable set is larger
// is still found by the proof or by the walk between its rounds, only slower.
constexpr long long FIRST_LOCK_CHECK_STATES = 4'000;
constexpr long long LOCK_CHECK_STATES = 60'000;
// When the proof is still at it after this, the walk goes on between its
// rounds for this share of the time, up to this many positions.
constexpr double FIRST_PROOF_SECONDS = 0.6;
constexpr double WALK_SHARE = 0.2;
constexpr long long WALK_STATES = 2'500'000;

// The tilings nearest the start whose pair tables are made ready before the first hint:
// a proof's quick searches and first rounds take theirs from the first few tens.
constexpr int PREPARED_TILINGS = 64;

// Bytes one stored state of a search takes: its 16-byte slot in a table at
// most 70% full (twice that for a moment while the table grows) and its
// 9-byte open-list entry; measured about 80 at the peak of a long search.
constexpr long long BYTES_PER_STATE = 80;

// "5 MiB", or in KiB below one MiB: never a size rounded down to 0.
std::string memoryText(long long bytes) {
  if (bytes >= (1 << 20)) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(std::max(1LL, (bytes + 1023) >> 10)) + " KiB";
}

}  // namespace

PieceAt placeAfter(const PieceAt& before, MoveKind kind) {
  PieceAt after = before;
  const GameMove move{before.type, kind};
  if (move.isTurn()) {
    after.type = isTypeIndex(before.type) ? rotateNextTable[before.type] : 0;
  } else {
    const StepOffset by = offsetOf(move.kind);
    after.row += by.rows;
    after.col += by.cols;
  }
  return after;
}

int HintResult::movesPlayed(const GamePosition& p) const {
  if (outcome != HintOutcome::Solved || p.puzzle != from.puzzle) return -1;
  GamePosition along = from;
  for (int k = 0;; ++k) {
    if (along == p) return k;
    if (k == length()) return -1;
    along.pieces[moves[k].piece] = moves[k].after;
  }
}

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
  Impl(SolverBoard&& puzzle, std::size_t cacheLimit)
      : cacheLimit(cacheLimit),
        board(std::move(puzzle)),
        solver(board, cacheLimit),
        dead(board, solver.distances(), solver.tilings()) {}

  std::string toPosition(const GamePosition& p, Position& out) const {
    return solverPositionOf(board, p, out);
  }

  std::vector<HintMove> movesOf(Position p, const std::vector<SearchMove>& moves) const {
    std::vector<HintMove> out;
    out.reserve(moves.size());
    for (const SearchMove& m : moves) {
      const Placement& before = board.placement(m.piece, p[m.piece]);
      const int to = before.after(m.kind);
      const Placement& after = board.placement(m.piece, to);
      out.push_back(
          {m.piece, {before.type, before.row, before.col}, m.kind, {after.type, after.row, after.col}});
      p[m.piece] = static_cast<std::uint8_t>(to);
    }
    return out;
  }

  class Proof;

  std::size_t cacheLimit;
  SolverBoard board;
  ShortestSolver solver;
  DeadEnds dead;
};

HintEngine::HintEngine(int puzzle, std::size_t cacheLimit)
    : impl_(std::make_unique<Impl>(SolverBoard(puzzle), std::min(cacheLimit, memoryBudget() / 4))) {}

HintEngine::HintEngine(const StartPieces& pieces, std::size_t cacheLimit)
    : impl_(std::make_unique<Impl>(SolverBoard(pieces), std::min(cacheLimit, memoryBudget() / 4))) {}

HintEngine::~HintEngine() = default;

int HintEngine::puzzle() const { return impl_->board.puzzle(); }

const SolverBoard& HintEngine::board() const { return impl_->board; }

GamePosition HintEngine::start() const { return gamePositionOf(impl_->board, impl_->board.start()); }

std::string HintEngine::check(const GamePosition& p) const {
  Position unused;
  return impl_->toPosition(p, unused);
}

std::string HintEngine::check(const PuzzleState& s) const {
  const GamePosition p = s.position();
  Position pos;
  if (std::string why = impl_->toPosition(p, pos); !why.empty()) return why;
  // The grid must show exactly the box and these pieces.
  const SolverBoard& board = impl_->board;
  SolverBoard::WallGrid want = board.walls();
  for (int i = 0; i < PIECES; ++i) {
    const Placement& q = board.placement(i, pos[i]);
    for (int r = 0; r < BOX_ROWS; ++r)
      for (int c = 0; c < BOX_COLUMNS; ++c)
        if (q.cells.has(r, c)) want[r][c] = q.type;
  }
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c)
      if (s.board[r][c] != want[r][c])
        return "board cell " + at(r, c) + " holds " + std::to_string(s.board[r][c]) + " where " +
               std::to_string(want[r][c]) + " belongs";
  return {};
}

TablesReady HintEngine::prepare(const std::string& folder, const std::atomic<bool>* cancel) const {
  const std::string file = folder.empty() ? std::string() : tableFileName(folder, impl_->board);
  PairTableCache& cache = impl_->solver.pairTables();
  if (!file.empty()) {
    StoredTables tables;
    if (readTableFile(file, impl_->board, tables) == TableFileRead::Read) {
      cache.keep(tables);
      return TablesReady::Read;
    }
  }
  const auto stop = [cancel] { return cancel != nullptr && cancel->load(); };
  impl_->solver.buildPairTables(impl_->board.start(), PREPARED_TILINGS, stop);
  if (stop()) return TablesReady::Stopped;
  if (!file.empty()) {
    // What the cache holds now: the start's tables, the most recently used first.
    writeTableFile(file, impl_->board, cache.recent(cache.limit()));
  }
  return TablesReady::Built;
}

HintResult HintEngine::solve(const PuzzleState& s, const HintOptions& options) const {
  if (std::string why = check(s); !why.empty()) {
    HintResult r;
    r.from = s.position();
    r.outcome = HintOutcome::Invalid;
    r.message = why;
    return r;
  }
  return solve(s.position(), options);
}

HintResult HintEngine::solve(const GamePosition& p, const HintOptions& options) const {
  const auto began = Clock::now();
  try {
    return prove(p, options);
  } catch (const std::bad_alloc&) {
    // What the searches held is freed on the way here: the game goes on.
    HintResult r;
    r.from = p;
    r.outcome = HintOutcome::OutOfMemory;
    r.message = "an allocation failed";
    r.seconds = since(began);
    return r;
  }
}

// One call of prove: the lock walk beside the rounds of the proof, and what they found.
// A lock whose positions are few is proved at once; a solution found by the walk is a
// shortest one (breadth first). When the proof goes on and the quick searches found no
// line, the walk is taken further between its rounds, for a fifth of the time: a lock
// whose reachable set is large keeps the rounds climbing for ever. A position with a
// line is no lock, and walks no further.
class HintEngine::Impl::Proof {
 public:
  Proof(const Impl& impl, const GamePosition& p, const Position& pos, const HintOptions& options,
        Clock::time_point began)
      : impl_(impl),
        p_(p),
        pos_(pos),
        options_(options),
        began_(began),
        walk_(impl.board, impl.dead, pos),
        lineKnown_(options.knownSolvable) {
    r_.from = p;
  }

  HintResult run() {
    // A small walk first: the quick searches' first line is the first answer, and the
    // rest of the walk waits until it is known.
    if (lockCheck(FIRST_LOCK_CHECK_STATES, 0)) return lockOutcome();
    const SolveOptions so = searchOptions();
    const SolveResult s = impl_.solver.solve(pos_, so);
    takeStats(s);
    if (walkSettled_) return lockOutcome();
    return outcomeOf(s, so);
  }

 private:
  HintResult finish(HintOutcome outcome) {
    r_.outcome = outcome;
    r_.seconds = since(began_);
    return r_;
  }

  // The walk taken on by up to `states` positions (or `seconds`): true when it settled
  // the position (a lock, or a shortest solution) or was cancelled.
  bool lockCheck(long long states, double seconds) {
    if (options_.progress)
      options_.progress({HintPhase::LockCheck, since(began_), r_.atLeast, 0, 0, r_.states});
    const auto t0 = Clock::now();
    const long long before = walk_.states();
    const ReachResult reach = walk_.advance(states, options_.cancel, seconds);
    walkSeconds_ += since(t0);
    r_.states += reach.states - before;
    r_.stats.lockCheckStates = reach.states;
    verdict_ = reach.verdict;
    if (verdict_ == Reach::Solved) {
      r_.moves = impl_.movesOf(pos_, reach.moves);
      r_.atLeast = r_.length();
    }
    return verdict_ == Reach::Closed || verdict_ == Reach::Solved ||
           (verdict_ == Reach::Stopped && options_.cancel != nullptr && options_.cancel->load());
  }

  HintResult lockOutcome() {
    return finish(verdict_ == Reach::Closed   ? HintOutcome::Locked
                  : verdict_ == Reach::Solved ? HintOutcome::Solved
                                              : HintOutcome::Cancelled);
  }

  // The rounds' options: the caps left, the room, and the calls that report lines and
  // progress and take the walk on.
  SolveOptions searchOptions() {
    SolveOptions so;
    so.threads = std::max(1, options_.threads);
    so.maxRounds = std::max(1, options_.maxRounds);
    so.knownAtLeast = options_.knownAtLeast;
    so.maxLength = options_.maxLength;
    so.quickFirst = options_.quickFirst;
    so.stop = options_.cancel;
    so.lowPriority = options_.lowPriority;
    so.timeLimit = std::max(0.001, options_.timeLimit - since(began_));
    // One search may take the whole room while the others are small.
    // The caches may still grow to their limit, and every thread has its stack.
    const std::size_t room = std::min(
        options_.memoryLimit, memoryBudget(memoryFacts(), impl_.cacheLimit + threadStacks(so.threads)));
    so.maxStatesAtOnce = std::max<long long>(1 << 16, static_cast<long long>(room / BYTES_PER_STATE));
    so.progressEvery = options_.progressEvery;
    if (options_.progress)
      so.progress = [this](const SolveProgress& sp) {
        options_.progress({HintPhase::Search, since(began_), sp.limit, sp.tilingsDone, sp.tilingsInRound,
                           r_.states + sp.expanded});
      };
    // A line checked to a full goal area proves that p is no lock: from then on the walk
    // could only find a shortest solution by brute force, which the rounds do sooner.
    so.shorterWay = [this](const std::vector<SearchMove>& way) {
      lineKnown_ = true;
      if (!options_.lineFound) return;
      HintLine line;
      line.from = p_;
      line.moves = impl_.movesOf(pos_, way);
      line.seconds = since(began_);
      options_.lineFound(line);
    };
    so.afterQuick = [this] {
      if (lineKnown_) return false;
      walkSettled_ = lockCheck(LOCK_CHECK_STATES, 0);
      return walkSettled_;
    };
    so.betweenRounds = [this](int) {
      const double elapsed = since(began_);
      const double budget = std::min(WALK_SHARE * elapsed - walkSeconds_, options_.timeLimit - elapsed);
      if (lineKnown_ || elapsed < FIRST_PROOF_SECONDS || budget < 0.05 ||
          (verdict_ != Reach::Open && verdict_ != Reach::Stopped))
        return false;
      walkSettled_ = lockCheck(WALK_STATES, budget);
      return walkSettled_;
    };
    return so;
  }

  void takeStats(const SolveResult& s) {
    r_.states += s.expanded;
    r_.stats.tilings = s.tilingsTotal;
    r_.stats.pairBound = s.startBound;
    r_.stats.tilingSumBound = s.tilingSumBound;
    r_.stats.nearestSumBound = s.plainBound;
    r_.stats.loweredThreads = s.loweredThreads;
    for (const RoundStats& round : s.rounds)
      r_.stats.rounds.push_back(
          {round.limit, round.tilings, round.expanded, round.largestSearch, round.seconds});
  }

  HintResult outcomeOf(const SolveResult& s, const SolveOptions& so) {
    r_.atLeast = s.atLeast;
    switch (s.outcome) {
      case SolveOutcome::Solved:
        r_.moves = impl_.movesOf(pos_, s.moves);
        return finish(HintOutcome::Solved);
      case SolveOutcome::Locked:
        return finish(HintOutcome::Locked);
      case SolveOutcome::Cancelled:
        return finish(HintOutcome::Cancelled);
      case SolveOutcome::TimedOut:
        r_.message = "no proof within " + std::to_string(options_.timeLimit) + " s";
        break;
      case SolveOutcome::OutOfRounds:
        r_.message = "no proof within " + std::to_string(options_.maxRounds) + " rounds";
        break;
      case SolveOutcome::OutOfRoom:
        // The room the search was given, which is never below its floor of states.
        r_.message = "a search needed more than the " + memoryText(so.maxStatesAtOnce * BYTES_PER_STATE) +
                     " of memory it may use";
        return finish(HintOutcome::OutOfMemory);
      case SolveOutcome::OutOfMemory:
        r_.message = "an allocation failed";
        return finish(HintOutcome::OutOfMemory);
      case SolveOutcome::TooLong:
      case SolveOutcome::StoppedBetweenRounds:
      case SolveOutcome::SomeWay:
      case SolveOutcome::NoWayYet:
        r_.message = "no solution of at most " + std::to_string(so.maxLength) + " moves";
        break;
    }
    return finish(HintOutcome::GaveUp);
  }

  const Impl& impl_;
  const GamePosition& p_;
  const Position pos_;
  const HintOptions& options_;
  const Clock::time_point began_;
  HintResult r_;
  ReachableWalk walk_;
  double walkSeconds_ = 0;
  Reach verdict_ = Reach::Open;
  bool walkSettled_ = false;
  bool lineKnown_;  // a line of the quick searches or the rounds, or one the caller knows of
};

HintResult HintEngine::prove(const GamePosition& p, const HintOptions& options) const {
  const auto began = Clock::now();
  Position pos;
  if (std::string why = impl_->toPosition(p, pos); !why.empty()) {
    HintResult r;
    r.from = p;
    r.outcome = HintOutcome::Invalid;
    r.message = why;
    return r;
  }
  if (impl_->board.solved(pos)) {
    HintResult r;
    r.from = p;
    r.outcome = HintOutcome::Solved;
    r.seconds = since(began);
    return r;
  }
  return Impl::Proof(*impl_, p, pos, options, began).run();
}

Solvability HintEngine::solvability(const GamePosition& p, const HintOptions& options) const {
  try {
    return judge(p, options);
  } catch (const std::bad_alloc&) {
    return Solvability::Unknown;
  }
}

Solvability HintEngine::judge(const GamePosition& p, const HintOptions& options) const {
  Position pos;
  if (!impl_->toPosition(p, pos).empty()) return Solvability::Unknown;
  // What p reaches, briefly; then any way to the goal, quickly; then the proof.
  const ReachResult reach =
      exploreReachable(impl_->board, impl_->dead, pos, LOCK_CHECK_STATES, options.cancel);
  if (reach.verdict == Reach::Closed) return Solvability::Locked;
  if (reach.verdict == Reach::Solved) return Solvability::Solvable;
  if (reach.verdict == Reach::Stopped) return Solvability::Unknown;
  SolveOptions quick;
  quick.threads = std::max(1, options.threads);
  quick.stop = options.cancel;
  quick.timeLimit = options.timeLimit;
  quick.someWayOnly = true;
  const SolveResult some = impl_->solver.solve(pos, quick);
  if (some.knownLength > 0) return Solvability::Solvable;
  if (some.outcome == SolveOutcome::Locked) return Solvability::Locked;
  const HintResult r = solve(p, options);
  if (r.outcome == HintOutcome::Solved) return Solvability::Solvable;
  if (r.outcome == HintOutcome::Locked) return Solvability::Locked;
  return Solvability::Unknown;
}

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
    if (v == Solvability::Unknown) return -1;
    (v == Solvability::Solvable ? good : bad) = mid;
  }
  return static_cast<int>(history.size()) - 1 - good;
}

}  // namespace talvo::solver
