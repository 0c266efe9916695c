/*
 * Pins down how a game's moves are kept in the 900 integers of moveRecord: entry 0 holds the
 * puzzle number, and move k fills entries 4k-3 to 4k with row, column, type and turn flag.
 * appendMove writes from the entry after recordEnd, goalTest puts the end mark in that same entry
 * without moving recordEnd, and scanRecord moves recordEnd onto the mark it finds. Several tests
 * set recordEnd and moveCount by hand to reach a boundary, then compare the entire array so that a
 * stray write shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/MoveRecord.h"
#include "model/PieceCatalogue.h"
#include "model/PuzzleCatalogue.h"
#include "model/PuzzleState.h"

using namespace talvo::model;

using namespace talvo_test;

namespace {

class MoveRecordTest : public testing::Test {
 protected:
  // Move k of the test games goes to (k % 8, k % 9) with type k % 36 + 1.
  void appendMoves(int n) {
    // last is fixed before the loop because appendMove raises moveCount on each call; with 3 moves
    // made, n = 2 runs k = 4 and 5.
    for (int k = record.moveCount + 1, last = record.moveCount + n; k <= last; ++k) {
      record.appendMove({k % 36 + 1, k % 8, k % 9}, k % 2);
    }
  }

  std::vector<int> moves() const { return {std::begin(s.moveRecord), std::end(s.moveRecord)}; }

  // Puzzle p solved: its start layout moved five columns right, into the goal.
  void solvedBoard(int p) {
    // The left compartment stays empty; layout column 0 lands in column 5 and column 3 in column
    // 8.
    Grid g = wallsOnly();
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 4; ++c) g[r][c + 5] = layoutTable[p][r][c];
    setBoard(s, g);
  }

  // s comes first because members are initialised in declaration order and the other two are built
  // from it.
  PuzzleState s;
  FakeView view{s};
  MoveRecord record{s, view};
};

}  // namespace

// Move 151 is the last one stored. Later moves still raise moveCount and are still shown, but
// leave the array and recordEnd alone.
TEST_F(MoveRecordTest, AppendWritesFourEntriesPerMoveUpToTheHundredAndFiftyFirst) {
  struct Case {
    int k;
    bool written;
  };
  for (Case c : {Case{1, true}, Case{2, true}, Case{151, true}, Case{152, false}, Case{153, false}}) {
    SCOPED_TRACE(c.k);
    s.clearMoveRecord();
    s.moveRecord[0] = 1;
    record.recordEnd = record.moveCount = 0;
    appendMoves(c.k - 1);
    const std::vector<int> before = moves();
    const int endBefore = record.recordEnd;
    view.shown = 0;
    appendMoves(1);
    EXPECT_EQ(record.moveCount, c.k);
    EXPECT_EQ(view.edit1, std::to_string(c.k));
    EXPECT_EQ(view.shown, 1);
    std::vector<int> want = before;
    if (c.written) {
      // For k = 151 these are entries 601 to 604, holding 7, 7, 8 and 1.
      want[4 * c.k - 3] = c.k % 8;
      want[4 * c.k - 2] = c.k % 9;
      want[4 * c.k - 1] = c.k % 36 + 1;
      want[4 * c.k] = c.k % 2;
      EXPECT_EQ(record.recordEnd, 4 * c.k);
    } else {
      EXPECT_EQ(record.recordEnd, endBefore);
      EXPECT_EQ(record.recordEnd, 604);
    }
    EXPECT_EQ(moves(), want);
    EXPECT_EQ(s.moveRecord[0], 1);
  }
}

// moveCount is within its limit in these cases, so recordEnd decides: a write from 602 is accepted
// and one from 605 refused, although both fit in the array. A move refused here still advances
// recordEnd by one, unlike a move refused for its count.
TEST_F(MoveRecordTest, AppendAfterAScannedRecordKeepsInsideTheRecord) {
  // After a scan recordEnd points at the end mark, not at a turn flag.
  struct Case {
    int recordEnd, moveCount;
    int firstWritten;  // -1: nothing written
    int endAfter;
  };
  for (Case c : {Case{605, 0, -1, 606}, Case{604, 0, -1, 605}, Case{601, 0, 602, 605}, Case{9, 0, 10, 13},
                 Case{756, 150, -1, 757}, Case{-7, 0, -1, -6}}) {
    SCOPED_TRACE(c.recordEnd);
    s.clearMoveRecord();
    record.recordEnd = c.recordEnd;
    record.moveCount = c.moveCount;
    record.appendMove({5, 3, 4}, 1);
    std::vector<int> want(900, 0);
    if (c.firstWritten >= 0) {
      want[c.firstWritten] = 3;
      want[c.firstWritten + 1] = 4;
      want[c.firstWritten + 2] = 5;
      want[c.firstWritten + 3] = 1;
    }
    EXPECT_EQ(moves(), want);
    EXPECT_EQ(record.recordEnd, c.endAfter);
    EXPECT_EQ(record.moveCount, c.moveCount + 1);
  }
}

TEST_F(MoveRecordTest, GoalTestMarksTheEndOfAFullGoalArea) {
  for (int p = 1; p <= 5; ++p) {
    for (int k : {0, 1, 3, 151}) {
      SCOPED_TRACE(testing::Message() << "puzzle " << p << ", " << k << " moves");
      s.clearMoveRecord();
      record.recordEnd = record.moveCount = 0;
      appendMoves(k);
      solvedBoard(p);
      const Grid board = boardOf(s);
      std::vector<int> want = moves();
      // The mark takes the first entry of the move that would come next: entry 1 after no moves,
      // 605 after 151.
      want[4 * k + 1] = END_MARK;
      // Set to the opposite of the expected result, so the 0 must come from goalTest.
      s.notSolved = 1;
      record.goalTest();
      EXPECT_EQ(s.notSolved, 0);
      EXPECT_EQ(moves(), want);
      // Again: the same mark at the same place.
      record.goalTest();
      EXPECT_EQ(s.notSolved, 0);
      EXPECT_EQ(moves(), want);
      EXPECT_EQ(boardOf(s), board);
    }
  }
}

TEST_F(MoveRecordTest, GoalTestWithAnyGoalCellEmptyWritesNothing) {
  appendMoves(3);
  const std::vector<int> before = moves();
  for (int r = 0; r < 8; ++r)
    for (int c = 5; c < 9; ++c) {
      SCOPED_TRACE(testing::Message() << r << "," << c);
      solvedBoard(1);
      s.board[r][c] = 0;
      // Filled opening cells are not part of the goal.
      s.board[3][4] = 13;
      s.board[4][4] = 13;
      s.notSolved = 0;
      record.goalTest();
      EXPECT_EQ(s.notSolved, 1);
      EXPECT_EQ(moves(), before);
    }
  // The start position is far from solved.
  s.puzzleNo = 1;
  loadPuzzle(s);
  record.goalTest();
  EXPECT_EQ(s.notSolved, 1);
  EXPECT_EQ(moves(), before);
}

// The mark is held to the array's bounds, not to the 151-move limit: 898 writes entry 899 and -1
// writes entry 0, while 899 and -2 write nothing. notSolved is 0 either way.
TEST_F(MoveRecordTest, GoalTestNeverWritesOutsideTheArray) {
  solvedBoard(2);
  for (int end : {898, 899, 5000, -1, -2, -100}) {
    SCOPED_TRACE(end);
    s.clearMoveRecord();
    record.recordEnd = end;
    record.goalTest();
    std::vector<int> want(900, 0);
    if (end + 1 >= 0 && end + 1 < 900) want[end + 1] = END_MARK;
    EXPECT_EQ(moves(), want);
    EXPECT_EQ(s.notSolved, 0);
  }
}

// The scan looks for the mark in entry 4k+1, from 5 to 605, and checks the turn flag in entry 4k,
// from 4 to 604. A flag other than 0 or 1 is bad even when it lies beyond the mark.
TEST_F(MoveRecordTest, ScanFindsTheLastEndMarkAndAnyBadTurnFlag) {
  struct Entry {
    int index, value;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;  // on top of 151 recorded moves with flags 0 and 1
    int recordEndBefore;
    int wantEnd, wantBad;
  };
  const Case cases[] = {
      {"end mark after move 1", {{5, END_MARK}}, 0, 5, 0},
      {"end mark after move 37", {{149, END_MARK}}, 0, 149, 0},
      {"end mark after move 151", {{605, END_MARK}}, 0, 605, 0},
      {"several end marks: the last wins", {{9, END_MARK}, {201, END_MARK}, {41, END_MARK}}, 0, 201, 0},
      {"no end mark keeps recordEnd", {}, 77, 77, 0},
      {"end mark at index 1 is not a slot", {{1, END_MARK}}, 33, 33, 0},
      {"127 as a column or a type is not a mark", {{6, END_MARK}, {7, END_MARK}}, 12, 12, 0},
      {"bad flag before the end mark", {{8, 2}, {13, END_MARK}}, 0, 13, 1},
      {"bad flag after the end mark", {{13, END_MARK}, {400, 2}}, 0, 13, 1},
      {"bad flag in the last slot", {{604, -1}}, 0, 0, 1},
      {"end mark in a flag slot is a bad flag", {{12, END_MARK}}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.clearMoveRecord();
    record.recordEnd = record.moveCount = 0;
    appendMoves(151);
    s.moveRecord[0] = 1;
    for (Entry e : c.entries) s.moveRecord[e.index] = e.value;
    const std::vector<int> before = moves();
    // The moves left recordEnd at 604; replacing it tells a value that was kept from one that was
    // found.
    record.recordEnd = c.recordEndBefore;
    record.recordHasBadFlag = 1 - c.wantBad;
    record.scanRecord();
    EXPECT_EQ(record.recordEnd, c.wantEnd);
    EXPECT_EQ(record.recordHasBadFlag, c.wantBad);
    EXPECT_EQ(moves(), before);
  }
}

// After a game of 151 moves and its end mark: a new game's record
// holds its puzzle number alone, and its first move goes to entries 1..4.
TEST_F(MoveRecordTest, RestartLeavesTheNumberAloneAndTheNextMoveFirst) {
  // The state's number differs from the 2 in entry 0, so restart must take the 4 from puzzleNo.
  s.puzzleNo = 4;
  s.moveRecord[0] = 2;
  appendMoves(151);
  solvedBoard(2);
  record.goalTest();
  ASSERT_EQ(s.moveRecord[605], END_MARK);
  view.shown = 0;
  record.restart();
  EXPECT_EQ(record.moveCount, 0);
  EXPECT_EQ(record.recordEnd, 0);
  EXPECT_EQ(view.shown, 0);
  std::vector<int> want(moves().size(), 0);
  want[0] = 4;
  EXPECT_EQ(moves(), want);
  appendMoves(1);
  want[1] = 1;
  want[2] = 1;
  want[3] = 2;
  want[4] = 1;
  EXPECT_EQ(moves(), want);
  EXPECT_EQ(record.moveCount, 1);
}
