// The move API: what a step or turn makes or refuses, that its queries agree with it,
// and that the gestures and the API make the same moves.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "ModelTestSupport.h"
#include "model/GameMoves.h"
#include "model/MoveEngine.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

using B = PointerButton;
using D = MoveKind;

// A game on a state of its own, with the gesture layer and the API over it.
struct Game {
  std::unique_ptr<PuzzleState> owned = std::make_unique<PuzzleState>(0);
  PuzzleState& s = *owned;
  FakeView view{s};
  MoveRecord record{s, view};
  MoveEngine engine{s, record, view};
  GameMoves& moves = engine.moves();

  Game() {
    loadCatalogue(s);
    s.fillCellOrigins(CELL_PIXELS, CELL_PIXELS);
  }

  void startPuzzle(int p) { talvo_test::startPuzzle(s, record, p); }

  // The same game as `other`, with nothing drawn or shown yet.
  void copy(const Game& other) {
    s = other.s;
    record.recordEnd = other.record.recordEnd;
    record.moveCount = other.record.moveCount;
    view.calls.clear();
    view.edit1.clear();
    view.shown = 0;
  }

  // Puzzle 1 as it starts, or with `pieces` the empty box with them, and only them, in
  // play; nothing drawn yet.
  void setUp(const std::vector<std::pair<int, std::pair<int, int>>>& pieces) {
    if (pieces.empty())
      startPuzzle(1);
    else
      boxWith(pieces);
    view.calls.clear();
  }

  // The empty box of puzzle 1's layout with the given pieces, and only them, in play.
  void boxWith(const std::vector<std::pair<int, std::pair<int, int>>>& pieces) {
    startPuzzle(1);
    Grid g = wallsOnly();
    for (int& a : s.activePieces) a = 0;
    int i = 0;
    for (const auto& [t, at] : pieces) {
      ASSERT_TRUE(stamp(g, t, at.first, at.second));
      s.positions[t][0] = at.first;
      s.positions[t][1] = at.second;
      s.activePieces[i++] = t;
    }
    setBoard(s, g);
  }

  // The cell a press picks type t by: the first filled cell of its top row.
  std::pair<int, int> pickCell(int t) const {
    int j = 0;
    while (shapeTable[t][0][j] == 0) ++j;
    return {s.positions[t][0], s.positions[t][1] + j};
  }
  void click(B b, int row, int col) {
    engine.mouseDown(b, pixelOfCol(s, col), pixelOfRow(s, row));
    engine.mouseUp(b, pixelOfCol(s, col), pixelOfRow(s, row));
  }
  // A left click on the piece, then a right click on the target cell.
  void rightClickAfterPick(int t, int row, int col) {
    const auto [pr, pc] = pickCell(t);
    click(B::Left, pr, pc);
    click(B::Right, row, col);
  }
  // The first click of a double click on the piece, then the double click.
  void doubleClick(int t) {
    const auto [pr, pc] = pickCell(t);
    click(B::Left, pr, pc);
    engine.dblClick();
  }
};

// The game as play changes it, and what was drawn and shown.
struct Played {
  Grid board;
  std::vector<int> positions, active, moves;
  int recordEnd, moveCount;
  std::vector<FakeView::Call> calls;
  std::string edit1;
  bool operator==(const Played&) const = default;
};

Played played(const Game& g) {
  Played p{boardOf(g.s), {}, {}, {}, g.record.recordEnd, g.record.moveCount, g.view.calls, g.view.edit1};
  for (const auto& at : g.s.positions) p.positions.insert(p.positions.end(), {at[0], at[1]});
  p.active.assign(std::begin(g.s.activePieces), std::end(g.s.activePieces));
  p.moves.assign(std::begin(g.s.moveRecord), std::end(g.s.moveRecord));
  return p;
}

bool sameState(const PuzzleState& a, const PuzzleState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A gesture's move, made or refused, leaves no piece picked: the next one needs a new pick.
void expectNoPickAfter(const Game& byGesture) { EXPECT_EQ(byGesture.engine.pickedType(), 0); }

// The origins where type t stands on the empty box.
std::vector<std::pair<int, int>> standingOrigins(int t) {
  std::vector<std::pair<int, int>> origins;
  for (int r = 0; r < BOX_ROWS; ++r)
    for (int c = 0; c < BOX_COLUMNS; ++c) {
      Grid g = wallsOnly();
      if (stamp(g, t, r, c)) origins.push_back({r, c});
    }
  return origins;
}

}  // namespace

TEST(GameMoves, EveryPuzzleLayoutHasTheSameEmptyBox) {
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    Grid g{};
    for (int r = 0; r < LAYOUT_ROWS; ++r)
      for (int c = 0; c < LAYOUT_COLUMNS; ++c)
        g[r][c] = isPieceType(layoutTable[p][r][c]) ? 0 : layoutTable[p][r][c];
    EXPECT_EQ(g, wallsOnly()) << "puzzle " << p;
  }
}

// Every type, at every origin where it stands on the empty box, right-clicked on every
// cell of the box: the gesture and tryStep with the direction the rules give make
// the same move, or the same refusal.
TEST(GestureAndApi, AgreeOnEveryStepOfEveryTypeFromEveryOrigin) {
  Game start, byGesture, byApi;
  int moved = 0, blocked = 0, none = 0;
  for (int t = FIRST_PIECE_TYPE; t <= LAST_PIECE_TYPE; ++t) {
    const auto origins = standingOrigins(t);
    ASSERT_FALSE(origins.empty()) << "type " << t;
    for (const auto& [r0, c0] : origins) {
      start.boxWith({{t, {r0, c0}}});
      for (int row = 0; row < BOX_ROWS; ++row)
        for (int col = 0; col < BOX_COLUMNS; ++col) {
          SCOPED_TRACE(testing::Message() << "type " << t << " at (" << r0 << ", " << c0
                                          << "), right click on (" << row << ", " << col << ")");
          byGesture.copy(start);
          byGesture.rightClickAfterPick(t, row, col);
          byApi.copy(start);
          const std::optional<D> step = expectedStepOf(t, r0, c0, row, col);
          if (!step) {
            ++none;
            EXPECT_EQ(played(byGesture), played(start));
            EXPECT_EQ(byGesture.engine.pickedType(), t);
            continue;
          }
          const MoveOutcome o = byApi.moves.tryStep(t, *step);
          ASSERT_TRUE(o == MoveOutcome::Moved || o == MoveOutcome::Blocked) << outcomeName(o);
          (o == MoveOutcome::Moved ? moved : blocked) += 1;
          EXPECT_EQ(byGesture.record.moveCount, o == MoveOutcome::Moved ? 1 : 0);
          EXPECT_EQ(played(byGesture), played(byApi));
          expectNoPickAfter(byGesture);
        }
    }
  }
  EXPECT_GT(moved, 0);
  EXPECT_GT(blocked, 0);
  EXPECT_GT(none, 0);
}

TEST(GestureAndApi, AgreeOnTheTurnOfEveryTypeAtEveryOrigin) {
  Game start, byGesture, byApi;
  int moved = 0, blocked = 0, fixed = 0;
  for (int t = FIRST_PIECE_TYPE; t <= LAST_PIECE_TYPE; ++t)
    for (const auto& [r0, c0] : standingOrigins(t)) {
      SCOPED_TRACE(testing::Message() << "type " << t << " at (" << r0 << ", " << c0 << ")");
      start.boxWith({{t, {r0, c0}}});
      byGesture.copy(start);
      byGesture.doubleClick(t);
      byApi.copy(start);
      const MoveOutcome o = byApi.moves.tryTurn(t);
      EXPECT_EQ(played(byGesture), played(byApi));
      if (o == MoveOutcome::DoesNotTurn) {
        ++fixed;
        EXPECT_TRUE(t == 15 || t == 22);
        EXPECT_TRUE(sameState(byApi.s, start.s));
        EXPECT_EQ(byGesture.engine.pickedType(), t);  // the gesture keeps its pick
        continue;
      }
      ASSERT_TRUE(o == MoveOutcome::Moved || o == MoveOutcome::Blocked) << outcomeName(o);
      (o == MoveOutcome::Moved ? moved : blocked) += 1;
      EXPECT_EQ(byGesture.record.moveCount, o == MoveOutcome::Moved ? 1 : 0);
      expectNoPickAfter(byGesture);
    }
  EXPECT_GT(moved, 0);
  EXPECT_GT(blocked, 0);
  EXPECT_GT(fixed, 0);
}

// The same on the five puzzles as play leaves them, with other pieces in the way: a
// random game made through the API, and at every position a random right click and a
// double click on a random piece.
TEST(GestureAndApi, AgreeOnPositionsOfEveryPuzzle) {
  std::mt19937 rng(12345u);
  auto below = [&](std::size_t n) { return static_cast<int>(rng() % n); };
  Game game, byGesture, byApi;
  int moved = 0;
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    game.startPuzzle(p);
    for (int k = 0; k < 400; ++k) {
      SCOPED_TRACE(testing::Message() << "puzzle " << p << ", position " << k);
      const int t = game.s.activePieces[below(PIECES_IN_PLAY)];
      const int r0 = game.s.positions[t][0], c0 = game.s.positions[t][1];
      const int row = below(BOX_ROWS), col = below(BOX_COLUMNS);
      byGesture.copy(game);
      byGesture.rightClickAfterPick(t, row, col);
      byApi.copy(game);
      if (const std::optional<D> d = expectedStepOf(t, r0, c0, row, col)) {
        moved += byApi.moves.tryStep(t, *d) == MoveOutcome::Moved;
        expectNoPickAfter(byGesture);
      }
      EXPECT_EQ(played(byGesture), played(byApi));

      byGesture.copy(game);
      byGesture.doubleClick(t);
      byApi.copy(game);
      moved += byApi.moves.tryTurn(t) == MoveOutcome::Moved;
      EXPECT_EQ(played(byGesture), played(byApi));

      const std::vector<GameMove> legal = game.moves.legalMoves();
      ASSERT_FALSE(legal.empty());
      ASSERT_EQ(game.moves.tryMove(legal[below(legal.size())]), MoveOutcome::Moved);
    }
  }
  EXPECT_GT(moved, 100);
}

struct RefusalCase {
  const char* name;
  std::vector<std::pair<int, std::pair<int, int>>> pieces;  // empty: puzzle 1 as it starts
  GameMove move;
  MoveOutcome want;
};

const RefusalCase refusals[] = {
    {"type 0", {}, GameMove::step(0, D::Right), MoveOutcome::NotInPlay},
    {"type 37", {}, GameMove::turn(37), MoveOutcome::NotInPlay},
    {"a type beyond the tables", {}, GameMove::step(40, D::Down), MoveOutcome::NotInPlay},
    {"a negative type", {}, GameMove::turn(-1), MoveOutcome::NotInPlay},
    {"a type the puzzle does not have", {}, GameMove::step(2, D::Right), MoveOutcome::NotInPlay},
    {"the turn of a type the puzzle does not have", {}, GameMove::turn(14), MoveOutcome::NotInPlay},
    {"the square", {}, GameMove::turn(15), MoveOutcome::DoesNotTurn},
    {"the single cell", {}, GameMove::turn(22), MoveOutcome::DoesNotTurn},
    {"up from the top row", {}, GameMove::step(1, D::Up), MoveOutcome::OffTheBox},
    {"left from the left column", {}, GameMove::step(17, D::Left), MoveOutcome::OffTheBox},
    {"right from the last column", {{22, {0, 8}}}, GameMove::step(22, D::Right), MoveOutcome::OffTheBox},
    {"down from the last row", {{22, {7, 5}}}, GameMove::step(22, D::Down), MoveOutcome::OffTheBox},
    {"a move of no kind", {}, GameMove{11, static_cast<MoveKind>(0)}, MoveOutcome::NoDirection},
};

TEST(GameMoves, ARefusalBeforeTheGridChangesNothingAtAll) {
  Game g;
  for (const RefusalCase& c : refusals) {
    SCOPED_TRACE(c.name);
    g.setUp(c.pieces);
    g.engine.pickPiece(9);  // a pick made before stays
    const int picked = g.engine.pickedType();
    Game before;
    before.copy(g);
    EXPECT_EQ(g.moves.outcomeOf(c.move), c.want);
    EXPECT_FALSE(g.moves.isLegal(c.move));
    EXPECT_EQ(g.moves.tryMove(c.move), c.want);
    EXPECT_TRUE(sameState(g.s, before.s));
    EXPECT_EQ(played(g), played(before));
    EXPECT_EQ(g.view.shown, 0);
    EXPECT_EQ(g.engine.pickedType(), picked);
  }
}

struct BlockedCase {
  const char* name;
  std::vector<std::pair<int, std::pair<int, int>>> pieces;  // empty: puzzle 1 as it starts
  GameMove move;
};

const BlockedCase blockedCases[] = {
    {"down onto the piece below", {}, GameMove::step(9, D::Down)},
    {"right onto the dividing wall", {}, GameMove::step(18, D::Right)},
    {"the turn against the row below", {}, GameMove::turn(1)},
    {"onto the right wall", {{11, {0, 5}}}, GameMove::step(11, D::Right)},
    {"onto the bottom wall", {{12, {4, 5}}}, GameMove::step(12, D::Down)},
    {"from the opening up into the wall", {{22, {3, 4}}}, GameMove::step(22, D::Up)},
    {"onto another piece", {{15, {0, 0}}, {22, {0, 2}}}, GameMove::step(15, D::Right)},
    {"a turn onto the bottom wall", {{11, {7, 0}}}, GameMove::turn(11)},
};

TEST(GameMoves, ABlockedMoveLeavesTheGameAndDropsThePick) {
  Game g;
  for (const BlockedCase& c : blockedCases) {
    SCOPED_TRACE(c.name);
    g.setUp(c.pieces);
    Game before;
    before.copy(g);
    EXPECT_EQ(g.moves.outcomeOf(c.move), MoveOutcome::Blocked);
    EXPECT_TRUE(sameState(g.s, before.s));
    EXPECT_EQ(g.moves.tryMove(c.move), MoveOutcome::Blocked);
    EXPECT_EQ(played(g), played(before));
    EXPECT_EQ(g.view.shown, 0);
  }
}

TEST(GameMoves, AStepMovesDrawsAndRecords) {
  Game g;
  g.startPuzzle(1);
  g.record.recordEnd = 8;  // two moves made before
  g.record.moveCount = 2;
  ASSERT_EQ(g.moves.tryStep(11, D::Right), MoveOutcome::Moved);
  EXPECT_EQ(g.s.positions[11][0], 3);
  EXPECT_EQ(g.s.positions[11][1], 1);
  for (int c = 0; c < LAYOUT_COLUMNS; ++c)
    EXPECT_EQ(g.s.board[3][c], c >= 1 && c <= 4 ? 11 : c == 9 ? WALL : 0);
  EXPECT_EQ(g.view.calls, (std::vector<FakeView::Call>{{'E', 11, 3, 0, 1}, {'D', 11, 3, 1, 1}}));
  EXPECT_EQ(g.view.edit1, "3");
  EXPECT_EQ(g.record.moveCount, 3);
  EXPECT_EQ(g.record.recordEnd, 12);
  EXPECT_EQ(std::vector<int>(g.s.moveRecord + 9, g.s.moveRecord + 13),
            (std::vector<int>{3, 1, 11, STEP_FLAG}));
}

TEST(GameMoves, ATurnReplacesTheTypeInPlayAndKeepsTheOrigin) {
  Game g;
  g.boxWith({{15, {0, 0}}, {13, {3, 5}}});
  ASSERT_EQ(g.moves.tryTurn(13), MoveOutcome::Moved);
  EXPECT_EQ(g.s.activePieces[1], 14);
  EXPECT_EQ(g.s.positions[14][0], 3);
  EXPECT_EQ(g.s.positions[14][1], 5);
  EXPECT_EQ(g.s.positions[13][0], 3);  // the old type's entry keeps its value
  EXPECT_EQ(g.s.board[3][5], 14);
  EXPECT_EQ(g.s.board[4][5], 14);
  EXPECT_EQ(g.s.board[3][6], 0);
  EXPECT_EQ(g.view.calls, (std::vector<FakeView::Call>{{'E', 13, 3, 5, 1}, {'D', 14, 3, 5, 1}}));
  EXPECT_EQ(std::vector<int>(g.s.moveRecord + 1, g.s.moveRecord + 5),
            (std::vector<int>{3, 5, 14, TURN_FLAG}));
  EXPECT_EQ(g.moves.tryTurn(13), MoveOutcome::NotInPlay);  // 13 is no longer in play
  EXPECT_EQ(g.moves.tryTurn(14), MoveOutcome::Moved);
  EXPECT_EQ(g.s.activePieces[1], 13);
}

// On random games of every puzzle, every piece's every move: what outcomeOf says is
// what tryMove does, legalMoves lists exactly the moves it makes, and neither query
// changes anything.
TEST(GameMoves, TheQueriesAgreeWithTheMoves) {
  std::mt19937 rng(777u);
  Game game, trial;
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    game.startPuzzle(p);
    for (int k = 0; k < 250; ++k) {
      SCOPED_TRACE(testing::Message() << "puzzle " << p << ", position " << k);
      Game before;
      before.copy(game);
      std::vector<GameMove> wanted;
      for (const int t : game.s.activePieces)
        for (const MoveKind kind : MOVE_KINDS_IN_ORDER) {
          const GameMove m{t, kind};
          const MoveOutcome o = game.moves.outcomeOf(m);
          trial.copy(game);
          ASSERT_EQ(trial.moves.tryMove(m), o) << "type " << t << " kind " << static_cast<int>(kind);
          if (o == MoveOutcome::Moved) wanted.push_back(m);
        }
      const std::vector<GameMove> legal = game.moves.legalMoves();
      EXPECT_EQ(legal, wanted);
      EXPECT_TRUE(sameState(game.s, before.s));
      ASSERT_FALSE(legal.empty());
      ASSERT_EQ(game.moves.tryMove(legal[rng() % legal.size()]), MoveOutcome::Moved);
    }
  }
}

TEST(GameMoves, TheLegalMovesOfAPieceAtTheStart) {
  Game g;
  g.startPuzzle(1);
  // The only empty cells are the opening's: 11 can go right into it; 15 would meet
  // the wall below the opening, and no turn finds room.
  EXPECT_EQ(g.moves.legalMovesOf(11), (std::vector<GameMove>{GameMove::step(11, D::Right)}));
  EXPECT_TRUE(g.moves.legalMovesOf(15).empty());
  EXPECT_TRUE(g.moves.legalMovesOf(2).empty());  // not in play
  EXPECT_EQ(g.moves.legalMoves(), (std::vector<GameMove>{GameMove::step(11, D::Right)}));
  // Once 11 is in the opening it can go on right, or back left.
  ASSERT_EQ(g.moves.tryStep(11, D::Right), MoveOutcome::Moved);
  EXPECT_EQ(g.moves.legalMovesOf(11),
            (std::vector<GameMove>{GameMove::step(11, D::Right), GameMove::step(11, D::Left)}));
}

TEST(GameMoves, IsSolvedIsTheGoalTestWithoutItsWrites) {
  Game g;
  for (int p = 1; p <= PUZZLE_COUNT; ++p) {
    SCOPED_TRACE(p);
    g.startPuzzle(p);
    EXPECT_FALSE(g.moves.isSolved());
    // The start layout moved five columns right fills the goal area.
    Grid solved = wallsOnly();
    for (int r = 0; r < BOX_ROWS; ++r)
      for (int c = 0; c < DIVIDER_COLUMN; ++c) solved[r][c + GOAL_FIRST_COLUMN] = layoutTable[p][r][c];
    for (const bool full : {true, false}) {
      Grid board = solved;
      if (!full) board[7][8] = 0;
      board[3][4] = full ? 0 : 22;  // an opening cell does not count
      setBoard(g.s, board);
      g.s.notSolved = 7;
      Game before;
      before.copy(g);
      EXPECT_EQ(g.moves.isSolved(), full);
      EXPECT_TRUE(sameState(g.s, before.s));
      g.record.goalTest();
      EXPECT_EQ(g.s.notSolved, full ? 0 : 1);
    }
  }
}

TEST(GameMove, AValueOfTypeAndKind) {
  const GameMove step = GameMove::step(11, D::Left);
  EXPECT_FALSE(step.isTurn());
  EXPECT_EQ(step.kind, D::Left);
  const GameMove turn = GameMove::turn(11);
  EXPECT_TRUE(turn.isTurn());
  EXPECT_EQ(turn.kind, D::Turn);
  EXPECT_NE(step, turn);
  EXPECT_EQ(step, (GameMove{11, MoveKind::Left}));
  for (const D d : {D::Down, D::Up, D::Right, D::Left}) {
    const StepOffset o = offsetOf(d);
    EXPECT_EQ((o.rows != 0) + (o.cols != 0), 1);
    EXPECT_EQ(GameMove::step(5, d).kind, d);
  }
  EXPECT_EQ(offsetOf(D::Turn).rows + offsetOf(D::Turn).cols, 0);
}
