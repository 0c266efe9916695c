// Undo and redo take a game back and forth exactly: every field a move touches, and the
// whole record, is as it was; a new move clears what could be redone.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "ModelTestSupport.h"
#include "model/GameHistory.h"
#include "model/GameMoves.h"
#include "model/MoveRecord.h"
#include "model/SilentView.h"

using namespace talvo::model;

namespace {

using talvo_test::loadCatalogue;
using talvo_test::startPuzzle;

// Everything of the game a move or an undo could change.
struct Game {
  int board[GRID_ROWS][GRID_COLUMNS];
  int positions[TYPE_SLOTS][2];
  int activePieces[PIECES_IN_PLAY];
  int moveRecord[MOVE_RECORD_CAPACITY];
  int recordEnd, moveCount;

  static Game of(const PuzzleState& s, const MoveRecord& r) {
    Game g{};
    std::memcpy(g.board, s.board, sizeof g.board);
    std::memcpy(g.positions, s.positions, sizeof g.positions);
    std::memcpy(g.activePieces, s.activePieces, sizeof g.activePieces);
    std::memcpy(g.moveRecord, s.moveRecord, sizeof g.moveRecord);
    g.recordEnd = r.recordEnd;
    g.moveCount = r.moveCount;
    return g;
  }
  bool operator==(const Game& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

struct Played {
  PuzzleState s{0};
  SilentView view;
  MoveRecord record{s, view};
  GameMoves moves{s, record, view};
  GameHistory history{s, record, moves};
  std::mt19937 random;

  explicit Played(int puzzle) : random(static_cast<unsigned>(puzzle)) {
    loadCatalogue(s);
    startPuzzle(s, record, puzzle);
  }
  // One legal move, chosen at random and made through the history.
  void playOne() {
    const std::vector<GameMove> legal = moves.legalMoves();
    ASSERT_FALSE(legal.empty());
    const GameHistory::Snapshot before = history.capture();
    const GameMove m = legal[random() % legal.size()];
    ASSERT_EQ(moves.tryMove(m), MoveOutcome::Moved);
    history.moveMade(m, before);
  }
};

class History : public ::testing::TestWithParam<int> {};

// Past the record's 151 moves too, with turns among them.
TEST_P(History, UndoAndRedoWalkTheGameBackAndForthExactly) {
  Played p(GetParam());
  std::vector<Game> games{Game::of(p.s, p.record)};
  for (int i = 0; i < 170; ++i) {
    p.playOne();
    games.push_back(Game::of(p.s, p.record));
  }
  EXPECT_EQ(p.history.undoCount(), 170);
  for (int i = 169; i >= 0; --i) {
    ASSERT_TRUE(p.history.undo());
    ASSERT_TRUE(Game::of(p.s, p.record) == games[static_cast<std::size_t>(i)])
        << "after undoing move " << i + 1;
  }
  EXPECT_FALSE(p.history.canUndo());
  EXPECT_FALSE(p.history.undo());
  EXPECT_TRUE(Game::of(p.s, p.record) == games.front());
  for (int i = 1; i <= 170; ++i) {
    ASSERT_TRUE(p.history.redo());
    ASSERT_TRUE(Game::of(p.s, p.record) == games[static_cast<std::size_t>(i)]) << "after redoing move " << i;
  }
  EXPECT_FALSE(p.history.redo());
}

INSTANTIATE_TEST_SUITE_P(Puzzles, History, ::testing::Range(1, 6));

TEST(History, ANewMoveClearsWhatCouldBeRedoneAndClearForgetsBoth) {
  Played p(1);
  for (int i = 0; i < 5; ++i) p.playOne();
  ASSERT_TRUE(p.history.undo());
  ASSERT_TRUE(p.history.undo());
  EXPECT_TRUE(p.history.canRedo());
  const Game afterThree = Game::of(p.s, p.record);
  p.playOne();
  EXPECT_FALSE(p.history.canRedo());
  ASSERT_TRUE(p.history.undo());
  EXPECT_TRUE(Game::of(p.s, p.record) == afterThree);
  p.history.clear();
  EXPECT_FALSE(p.history.canUndo());
  EXPECT_FALSE(p.history.canRedo());
}

// The game after an undo is the shorter game: its record equals one played without the
// move, entry for entry, so its save writes the same bytes.
TEST(History, AnUndoneGameRecordsLikeTheShorterGame) {
  Played longer(3), shorter(3);
  for (int i = 0; i < 12; ++i) {
    longer.playOne();
    if (i < 11) {
      // The same moves: the random sources are alike.
      shorter.playOne();
    }
  }
  ASSERT_TRUE(longer.history.undo());
  EXPECT_TRUE(Game::of(longer.s, longer.record) == Game::of(shorter.s, shorter.record));
}

}  // namespace
