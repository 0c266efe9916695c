#pragma once

#include "model/MoveView.h"
#include "model/PuzzleState.h"

namespace talvo::model {

// The record of the current game in PuzzleState::moveRecord and the counters
// the main window keeps for it.
//   [0]        puzzle number
//   [4k-3..4k] move k (1..151): origin row, origin column, type, turn flag
//   [4k+1]     END_MARK when the game was found solved after move k
// One move as the record holds it: the origin after the move, the type after it and
// the turn flag (STEP_FLAG or TURN_FLAG in a record the game wrote).
struct RecordedMove {
  int row, col, type, turnFlag;
};

// The move whose four entries start at moveRecord[at]; `at` + 3 must lie in the array.
inline RecordedMove recordedMoveAt(const PuzzleState& s, int at) {
  return {s.moveRecord[at], s.moveRecord[at + 1], s.moveRecord[at + 2], s.moveRecord[at + 3]};
}

// What a scan of a record's entries finds: the index of the last end mark at a move's
// start (-1 when there is none) and whether any turn flag is other than 0 or 1.
struct RecordScan {
  int lastEndMark;
  bool badFlag;
};
RecordScan scanRecordEntries(const int (&entries)[MOVE_RECORD_CAPACITY]);

class MoveRecord {
 public:
  MoveRecord(PuzzleState& s, MoveView& view);

  int recordEnd = 0;         // index of the last int written (the end mark after scanRecord)
  int moveCount = 0;         // accepted moves and turns of the game, recorded or not
  int recordHasBadFlag = 0;  // 1 when the last scanned record has a turn flag other than 0 or 1

  // A record for a new game of the puzzle in puzzleNo: entry 0 its number, nothing after it,
  // both counters at 0 (the count is not shown).
  void restart();
  // Counts an accepted step (0) or turn (1) that left `after` (the piece's type and origin
  // after the move), records it while there is room, and shows the count.
  void appendMove(const PieceAt& after, int turnFlag);
  // notSolved = 0 and the end mark after the last move when the goal area is
  // full, else notSolved = 1.
  void goalTest();
  // Finds the last end mark and any bad turn flag of a loaded record.
  void scanRecord();
  // What scanRecord sets, from a scan made elsewhere (of a record read apart from the game).
  void takeScan(const RecordScan& scan);
  // A record read apart from the game, and its scan, replace the whole of moveRecord.
  void takeRecord(const int (&entries)[MOVE_RECORD_CAPACITY], const RecordScan& scan);

 private:
  PuzzleState& s_;
  MoveView& view_;
};

}  // namespace talvo::model
