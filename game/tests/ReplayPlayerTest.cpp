/*
 * Plays move records one tick at a time and checks what each tick draws, stores and returns. A
 * test writes its moves into moveRecord, four numbers per move, and then calls tick(), which hands
 * the shared puzzle state, the read position and a stamp-logging view to replayTick. Each tick
 * reports Played, Skipped or Ended, and the tests compare the stamps, the stored positions, the
 * pieces in play and the read position with worked values. The last test calls replayLength on a
 * state of its own, without ticks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "RecordTestSupport.h"
#include "game/ReplayPlayer.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"

using namespace talvo::model;
using namespace talvo::game;

using namespace recordtest;

namespace {

struct Move {
  // The order of the four fields is the order of a move's entries in the record.
  int row, col, type, turnFlag;
};

// Puzzle 1 at its start, as prepareReplay leaves it, with this record in moveRecord.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    loadRotatePrev(*s);
    // The number has to be set before loadPuzzle, which gets nothing but the state to work from.
    s->puzzleNo = 1;
    loadPuzzle(*s);
    s->clearMoveRecord();
    // Written after the clear so that it stays; the moves themselves start at entry 1.
    s->moveRecord[0] = 1;
  }
  // Move k, counted from 0, fills entries 1 + 4k to 4 + 4k, so n moves end at entry 4n and the
  // mark goes to 4n + 1. Nothing here checks the array's end: the caller keeps the list short
  // enough.
  void record(const std::vector<Move>& moves, bool endMark) {
    int at = 1;
    for (const Move& m : moves) {
      s->moveRecord[at] = m.row;
      s->moveRecord[at + 1] = m.col;
      s->moveRecord[at + 2] = m.type;
      s->moveRecord[at + 3] = m.turnFlag;
      at += 4;
    }
    if (endMark) s->moveRecord[at] = END_MARK;
  }
  ReplayTick tick() { return replayTick(*s, replayPos, view); }

  std::unique_ptr<PuzzleState> s = std::make_unique<PuzzleState>(0);
  // Declared after s because members are built in order of declaration and this one dereferences
  // s.
  StampLog view{*s};
  // Index of the last entry read, so a tick looks for its move at replayPos + 1; at 0 that is the
  // first move.
  int replayPos = 0;
};

TEST_F(Replay, ThreeMovesThenTheEndMark) {
  record({{3, 1, 11, 0}, {3, 2, 11, 0}, {3, 3, 11, 0}}, true);
  ASSERT_EQ(s->positions[11][0], 3);
  ASSERT_EQ(s->positions[11][1], 0);
  for (int k = 1; k <= 3; ++k) {
    view.stamps.clear();
    ASSERT_EQ(tick(), ReplayTick::Played) << "tick " << k;
    EXPECT_EQ(replayPos, 4 * k);
    // The record holds only where a piece goes, so the place to erase comes from positions. For k
    // = 2, piece 11 is erased at (3, 1), drawn at (3, 2), and replayPos is 8.
    EXPECT_EQ(view.stamps, (std::vector<Stamp>{{Stamp::Erase, 11, 3, k - 1}, {Stamp::Draw, 11, 3, k}}));
    EXPECT_EQ(s->positions[11][0], 3);
    EXPECT_EQ(s->positions[11][1], k);
  }
  view.stamps.clear();
  EXPECT_EQ(tick(), ReplayTick::Ended);
  // Ending moves the position by one, from 12 to the mark's own entry, and not by four.
  EXPECT_EQ(replayPos, 13);
  EXPECT_TRUE(view.stamps.empty());
}

TEST_F(Replay, RecordedTurnErasesTheTypeBeforeItAtItsStoredOrigin) {
  ASSERT_EQ(s->rotatePrev[19], 18);
  s->positions[18][0] = 6;
  s->positions[18][1] = 2;
  // Type 19 gets a place other than 18's, so an erase at (6, 2) can only have come from the place
  // stored for 18.
  s->positions[19][0] = 0;
  s->positions[19][1] = 0;
  record({{6, 2, 19, 1}}, true);
  EXPECT_EQ(tick(), ReplayTick::Played);
  EXPECT_EQ(view.stamps, (std::vector<Stamp>{{Stamp::Erase, 18, 6, 2}, {Stamp::Draw, 19, 6, 2}}));
  EXPECT_EQ(s->positions[19][0], 6);
  EXPECT_EQ(s->positions[19][1], 2);
}

TEST_F(Replay, TurnPutsTheNewTypeInPlaceOfTheOldInActivePieces) {
  // puzzle 1's list holds 18 at index 7
  ASSERT_EQ(s->activePieces[7], 18);
  // A turn, a plain move, then a second turn: the last one replaces 19, which is in the list only
  // because the first turn put it there.
  record({{6, 2, 19, 1}, {6, 3, 19, 0}, {6, 3, 20, 1}}, true);
  tick();
  EXPECT_EQ(s->activePieces[7], 19);
  tick();
  EXPECT_EQ(s->activePieces[7], 19);
  tick();
  EXPECT_EQ(s->activePieces[7], 20);
  const int others[] = {1, 5, 9, 11, 13, 15, 17, 22};
  int k = 0;
  for (int i = 0; i < 9; ++i)
    if (i != 7) {
      EXPECT_EQ(s->activePieces[i], others[k++]);
    }
}

TEST_F(Replay, TurnOfAPieceThatDoesNotTurnErasesNothing) {
  // A 0 here means there is no type before 15 to erase or to replace in the list.
  ASSERT_EQ(s->rotatePrev[15], 0);
  record({{4, 2, 15, 1}}, true);
  EXPECT_EQ(tick(), ReplayTick::Played);
  EXPECT_EQ(view.stamps, (std::vector<Stamp>{{Stamp::Draw, 15, 4, 2}}));
  const int list[] = {1, 5, 9, 11, 13, 15, 17, 18, 22};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s->activePieces[i], list[i]);
}

TEST_F(Replay, OtherTurnFlagDrawsWithoutErasing) {
  // Flag 5 is neither 0, which erases the type's own old place, nor 1, which erases the type
  // before it; the position is still stored.
  record({{5, 6, 13, 5}}, true);
  EXPECT_EQ(tick(), ReplayTick::Played);
  EXPECT_EQ(view.stamps, (std::vector<Stamp>{{Stamp::Draw, 13, 5, 6}}));
  EXPECT_EQ(s->positions[13][0], 5);
  EXPECT_EQ(s->positions[13][1], 6);
}

std::vector<Move> steps(int n) {
  std::vector<Move> moves;
  for (int k = 0; k < n; ++k) moves.push_back({3, k % 2, 11, 0});  // 11 back and forth
  return moves;
}

TEST_F(Replay, FullRecordWithEndMarkEndsOnTick152) {
  record(steps(151), true);
  // 151 moves fill entries 1 to 604.
  ASSERT_EQ(s->moveRecord[605], END_MARK);
  int played = 0;
  while (tick() == ReplayTick::Played) ++played;
  EXPECT_EQ(played, 151);
  EXPECT_EQ(replayPos, 605);
}

TEST_F(Replay, FullRecordWithoutEndMarkReadsEntries605To608AndEndsOnTick153) {
  record(steps(151), false);
  s->moveRecord[606] = 4;
  s->moveRecord[607] = 0;
  s->moveRecord[608] = 0;
  int played = 0;
  while (tick() == ReplayTick::Played) ++played;
  EXPECT_EQ(played, 152);
  // The tick after entry 608 ends the replay although no mark was written: 605 is the last entry
  // where a move may start.
  EXPECT_EQ(replayPos, 609);
  // the 152nd tick played entries 605..608 as a move of type 0 to (0, 4)
  EXPECT_EQ(s->positions[0][0], 0);
  EXPECT_EQ(s->positions[0][1], 4);
}

TEST_F(Replay, ChangesNeitherBoardNorTheRecord) {
  record({{3, 1, 11, 0}, {6, 2, 19, 1}, {2, 5, 9, 0}}, true);
  auto before = std::make_unique<PuzzleState>(*s);
  // Loops until Ended, so a skipped move would not cut the run short.
  while (tick() != ReplayTick::Ended) {
  }
  EXPECT_EQ(std::memcmp(s->board, before->board, sizeof s->board), 0);
  EXPECT_EQ(std::memcmp(s->moveRecord, before->moveRecord, sizeof s->moveRecord), 0);
}

// Moves the tables have no entries for: consumed and skipped, nothing read or written.
struct OutsideCase {
  int row, col, type, turnFlag;
};

class ReplayOutside : public Replay, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ReplayOutside, IsSkippedAndTheNextMoveStillPlays) {
  const OutsideCase c = GetParam();
  record({{c.row, c.col, c.type, c.turnFlag}, {3, 1, 11, 0}}, true);
  auto before = std::make_unique<PuzzleState>(*s);

  EXPECT_EQ(tick(), ReplayTick::Skipped);
  EXPECT_EQ(replayPos, 4);
  EXPECT_TRUE(view.stamps.empty());
  // Compares the whole state, so a write to any field would show.
  EXPECT_EQ(std::memcmp(s.get(), before.get(), sizeof(PuzzleState)), 0);

  EXPECT_EQ(tick(), ReplayTick::Played);
  // The erase at (3, 0) shows that piece 11 still stood at its start after the skipped move.
  EXPECT_EQ(view.stamps, (std::vector<Stamp>{{Stamp::Erase, 11, 3, 0}, {Stamp::Draw, 11, 3, 1}}));
  EXPECT_EQ(tick(), ReplayTick::Ended);
}

// Rows run from 0 to 7, columns from 0 to 8 and types from 0 to 37. The cases take values just
// outside, such as row 8, column 9 and type 38, and values far out; one bad field is enough to
// skip a move.
INSTANTIATE_TEST_SUITE_P(Moves, ReplayOutside,
                         ::testing::Values(OutsideCase{-1, 0, 1, 0}, OutsideCase{8, 0, 1, 0},
                                           OutsideCase{0, 9, 1, 0}, OutsideCase{0, -1, 1, 0},
                                           OutsideCase{INT_MIN, 0, 1, 0}, OutsideCase{0, INT_MAX, 1, 0},
                                           OutsideCase{0, 0, -1, 0}, OutsideCase{0, 0, 38, 1},
                                           OutsideCase{0, 0, 100000, 1}, OutsideCase{7, 8, INT_MIN, 0},
                                           OutsideCase{126, 3, 5, 0}));

TEST_F(Replay, EdgesOfTheTablesArePlayed) {
  // The highest row, column and type, then the lowest of each; type 0 counts as a move here.
  record({{7, 8, 37, 0}, {0, 0, 0, 1}}, true);
  EXPECT_EQ(tick(), ReplayTick::Played);
  EXPECT_EQ(s->positions[37][0], 7);
  EXPECT_EQ(s->positions[37][1], 8);
  EXPECT_EQ(tick(), ReplayTick::Played);
  EXPECT_EQ(s->positions[0][0], 0);
  EXPECT_EQ(s->positions[0][1], 0);
  EXPECT_EQ(tick(), ReplayTick::Ended);
}

TEST_F(Replay, EndMarkAtTheFirstMoveEndsAtOnce) {
  record({}, true);
  EXPECT_EQ(tick(), ReplayTick::Ended);
  EXPECT_EQ(replayPos, 1);
  EXPECT_TRUE(view.stamps.empty());
}

// A record of a game not solved carries no end mark: its empty move slots are no moves.
TEST(ReplayLength, CountsTheMovesBeforeTheEndMarkOrTheFirstEmptySlot) {
  PuzzleState s(0);
  EXPECT_EQ(replayLength(s), 0);
  const int move[] = {3, 1, 11, 0};
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < 4; ++i) s.moveRecord[1 + 4 * k + i] = move[i];
  EXPECT_EQ(replayLength(s), 5);
  // Entry 13 is where the fourth move starts, so three are left to count, though the moves behind
  // the mark are still there.
  s.moveRecord[1 + 4 * 3] = END_MARK;
  EXPECT_EQ(replayLength(s), 3);
  // 160 moves fill entries 1 to 640 and overwrite the mark, so only the limit stops the count: the
  // last start is 605 = 1 + 4 * 151, which makes 152 moves.
  for (int k = 0; k < 160; ++k)
    for (int i = 0; i < 4; ++i) s.moveRecord[1 + 4 * k + i] = move[i];
  EXPECT_EQ(replayLength(s), 152) << "the replay reads no slot past entry 605";
}

}  // namespace
