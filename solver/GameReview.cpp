#include "solver/GameReview.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <new>

#include "solver/SolverBoard.h"
#include "solver/SolverPosition.h"
#include "solver/TilingSearch.h"

using namespace talvo::model;

namespace talvo::solver {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int NO_BOUND = 1 << 20;
// Beyond every limit a search takes (a record holds far fewer moves).
constexpr int LONGEST_SEARCH = 255;

// The legal move that leads from p to q; false when there is none.
bool moveBetween(const SolverBoard& board, const Position& p, const Position& q, SearchMove& move) {
  int moved = -1;
  for (int piece = 0; piece < PIECES; ++piece)
    if (p[piece] != q[piece]) {
      if (moved >= 0) return false;
      moved = piece;
    }
  if (moved < 0) return false;
  const CellSet occupied = board.occupied(p);
  for (const MoveKind kind : MOVE_KINDS_IN_ORDER)
    if (board.moveTarget(p, occupied, moved, kind) == q[moved]) {
      move = {moved, kind};
      return true;
    }
  return false;
}

// Moves that lead from q, reached from p by `move`, back to p: one step the other way
// (the cells it left are still free), or the piece's further clockwise turns when each
// fits; NO_BOUND when they do not.
int movesBack(const SolverBoard& board, const Position& p, const Position& q, const SearchMove& move) {
  if (move.kind != MoveKind::Turn) return 1;
  Position at = q;
  for (int turns = 1; turns < MOVE_KINDS * 2; ++turns) {
    const int to = board.moveTarget(at, board.occupied(at), move.piece, MoveKind::Turn);
    if (to == NO_PLACEMENT) return NO_BOUND;
    at[move.piece] = static_cast<std::uint8_t>(to);
    if (at == p) return turns;
  }
  return NO_BOUND;
}

class Review {
 public:
  Review(const HintEngine& engine, const std::vector<GamePosition>& line, const HintOptions& options)
      : engine_(engine), line_(line), options_(options), board_(engine.board()) {}

  GameReview run() {
    if (line_.empty()) return failed("no positions to review");
    for (std::size_t i = 0; i < line_.size(); ++i) {
      if (line_[i].puzzle != engine_.puzzle())
        return failed("position " + std::to_string(i) + " is not of puzzle " +
                      std::to_string(engine_.puzzle()));
      Position p;
      if (const std::string why = solverPositionOf(board_, line_[i], p); !why.empty())
        return failed("position " + std::to_string(i) + ": " + why);
      positions_.push_back(p);
    }
    for (std::size_t i = 1; i < positions_.size(); ++i) {
      SearchMove m{0, MoveKind::Turn};
      if (!moveBetween(board_, positions_[i - 1], positions_[i], m))
        return failed("move " + std::to_string(i) + " is no move of the game");
      moves_.push_back(m);
    }
    const int last = static_cast<int>(moves_.size());
    solvedEnd_ = board_.solved(positions_.back());
    review_.distances.assign(last + 1, LOCKED_DISTANCE);
    lines_.resize(last + 1);
    for (int i = 0; i <= last; ++i)
      if (!distanceAt(i)) return stopped();
    if (!findDetours()) return stopped();
    const int end = review_.distances.back();
    review_.outcome = end == 0                 ? ReviewOutcome::Solved
                      : end == LOCKED_DISTANCE ? ReviewOutcome::Locked
                                               : ReviewOutcome::Unfinished;
    review_.seconds = since();
    return review_;
  }

 private:
  double since() const { return std::chrono::duration<double>(Clock::now() - began_).count(); }

  static std::string where(int i) { return i == 0 ? "at the start" : "after move " + std::to_string(i); }

  GameReview failed(const std::string& why) {
    GameReview r;
    r.outcome = ReviewOutcome::Failed;
    r.message = why;
    r.searches = review_.searches;
    r.seconds = since();
    return r;
  }

  GameReview stopped() {
    GameReview r = failed(failure_);
    r.outcome = stoppedBy_;
    return r;
  }

  // A proof from position i, whose distance is known to lie in atLeast..upTo (upTo may be
  // NO_BOUND, else a way of upTo moves is known). True when it settles the distance: a
  // shortest solution, a lock, or the proof that none is shorter than upTo.
  bool prove(int i, int atLeast, int upTo, HintResult& r) {
    HintOptions o = options_;
    o.knownAtLeast = std::max(0, atLeast);
    o.maxLength = upTo >= NO_BOUND ? LONGEST_SEARCH : upTo - 1;
    // A way of upTo moves is known: no lock to look for.
    o.knownSolvable = upTo < NO_BOUND;
    // The rounds from atLeast are few and short: a quick line would save none of them.
    o.quickFirst = upTo >= NO_BOUND;
    o.lineFound = {};
    r = engine_.solve(line_[i], o);
    ++review_.searches;
    if (r.outcome == HintOutcome::Solved || r.outcome == HintOutcome::Locked) return true;
    // The search went up to upTo - 1 in vain: the known way of upTo moves is a shortest.
    if (r.outcome == HintOutcome::GaveUp && upTo < NO_BOUND && r.atLeast >= upTo) return true;
    stoppedBy_ = r.outcome == HintOutcome::Cancelled     ? ReviewOutcome::Cancelled
                 : r.outcome == HintOutcome::OutOfMemory ? ReviewOutcome::OutOfMemory
                                                         : ReviewOutcome::Failed;
    failure_ = where(i) + ": " + (r.outcome == HintOutcome::Cancelled ? "cancelled" : r.message);
    return false;
  }

  // d(i), from the proof of its predecessor when it can be.
  bool distanceAt(int i) {
    std::vector<int>& d = review_.distances;
    if (const auto seen = firstAt_.find(positions_[i]); seen != firstAt_.end()) {
      d[i] = d[seen->second];
      lines_[i] = lines_[seen->second];
      return true;
    }
    firstAt_.emplace(positions_[i], i);
    if (board_.solved(positions_[i])) {
      d[i] = 0;
      return true;
    }
    // A position after a lock is locked too.
    if (i > 0 && d[i - 1] == LOCKED_DISTANCE) return true;
    if (i > 0 && lines_[i - 1] && lines_[i - 1]->movesPlayed(line_[i]) == 1) {
      d[i] = d[i - 1] - 1;
      lines_[i] = lines_[i - 1]->restFrom(line_[i]);
      return true;
    }
    int atLeast = 0;
    int upTo = NO_BOUND;
    if (i > 0) {
      // One move never brings the goal more than one move nearer.
      atLeast = d[i - 1] - 1;
      upTo =
          d[i - 1] + std::min(NO_BOUND, movesBack(board_, positions_[i - 1], positions_[i], moves_[i - 1]));
    }
    // The game's own way on.
    if (solvedEnd_) upTo = std::min(upTo, static_cast<int>(moves_.size()) - i);
    if (atLeast == upTo) {
      d[i] = atLeast;
      return true;
    }
    HintResult r;
    if (!prove(i, atLeast, upTo, r)) return false;
    if (r.outcome == HintOutcome::Locked) return true;
    if (r.outcome == HintOutcome::Solved) {
      d[i] = r.length();
      lines_[i] = std::move(r);
    } else {
      d[i] = upTo;
    }
    return true;
  }

  // A shortest first move from position i, proved when none is known yet; none from a
  // solved or locked position.
  bool shortestMoveAt(int i, std::optional<HintMove>& move) {
    const int d = review_.distances[i];
    if (d <= 0) return true;
    if (!lines_[i]) {
      HintResult r;
      if (!prove(i, d, d + 1, r)) return false;
      if (r.outcome != HintOutcome::Solved || r.length() != d) {
        failure_ = where(i) + ": no shortest line found again";
        return false;
      }
      lines_[i] = std::move(r);
    }
    move = lines_[i]->moves.front();
    return true;
  }

  bool findDetours() {
    const std::vector<int>& d = review_.distances;
    const int last = static_cast<int>(moves_.size());
    const auto shortest = [&](int i) { return d[i] != LOCKED_DISTANCE && d[i] == d[i - 1] - 1; };
    for (int i = 1; i <= last; ++i) {
      if (d[i] == LOCKED_DISTANCE && d[i - 1] != LOCKED_DISTANCE) review_.lockedAfter = i;
      if (shortest(i)) continue;
      if (review_.detours.empty() || review_.detours.back().last != i - 1) {
        ReviewDetour detour;
        detour.first = i;
        if (!shortestMoveAt(i - 1, detour.shortest)) return false;
        review_.detours.push_back(detour);
      }
      ReviewDetour& detour = review_.detours.back();
      detour.last = i;
      if (d[i] == LOCKED_DISTANCE)
        detour.locked = true;
      else
        detour.cost += d[i] - d[i - 1] + 1;
    }
    for (const ReviewDetour& detour : review_.detours) review_.over += detour.cost;
    return true;
  }

  const HintEngine& engine_;
  const std::vector<GamePosition>& line_;
  const HintOptions& options_;
  const Clock::time_point began_ = Clock::now();
  const SolverBoard& board_;
  std::vector<Position> positions_;
  std::vector<SearchMove> moves_;  // move i leads from position i - 1 to i: moves_[i - 1]
  bool solvedEnd_ = false;
  // A proven shortest solution from each position where one is known.
  std::vector<std::optional<HintResult>> lines_;
  std::map<Position, int> firstAt_;
  GameReview review_;
  ReviewOutcome stoppedBy_ = ReviewOutcome::Failed;
  std::string failure_;
};

}  // namespace

GameReview reviewGame(const HintEngine& engine, const std::vector<GamePosition>& line,
                      const HintOptions& options) {
  try {
    return Review(engine, line, options).run();
  } catch (const std::bad_alloc&) {
    GameReview r;
    r.outcome = ReviewOutcome::OutOfMemory;
    r.message = "an allocation failed";
    return r;
  }
}

std::vector<GamePosition> positionsAlong(const SolverBoard& board, const std::vector<SearchMove>& moves) {
  Position p = board.start();
  std::vector<GamePosition> out{gamePositionOf(board, p)};
  for (const SearchMove& m : moves) {
    const int to = board.placement(m.piece, p[m.piece]).after(m.kind);
    if (to == NO_PLACEMENT) break;
    p[m.piece] = static_cast<std::uint8_t>(to);
    out.push_back(gamePositionOf(board, p));
  }
  return out;
}

}  // namespace talvo::solver
