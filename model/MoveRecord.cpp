#include "MoveRecord.h"

MoveRecord::MoveRecord(PuzzleState& s, MoveView& view) : s_(s), view_(view) {}

void MoveRecord::appendMove(int turnFlag) {
  ++moveCount;
  if (moveCount < MAX_RECORDED_MOVES + 1) {
    ++recordEnd;
    // recordEnd >= 1 only guards against a counter set from outside.
    if (recordEnd >= 1 && recordEnd < RECORD_LENGTH - 1) {
      s_.moveRecord[recordEnd] = s_.targetRow;
      s_.moveRecord[recordEnd + 1] = s_.targetCol;
      s_.moveRecord[recordEnd + 2] = s_.currentType;
      s_.moveRecord[recordEnd + 3] = turnFlag;
      recordEnd += 3;
    }
  }
  view_.showMoveCount(moveCount);
}

void MoveRecord::goalTest() {
  s_.notSolved = 0;
  s_.rebuildOccupancy();
  if (goalAreaFull(s_.occupancy)) {
    const int at = recordEnd + 1;
    if (at >= 0 && at < MOVE_RECORD_CAPACITY) s_.moveRecord[at] = END_MARK;
  } else {
    s_.notSolved = 1;
  }
}

void MoveRecord::scanRecord() {
  int bad = 0;
  for (int j = ENTRIES_PER_MOVE; j <= ENTRIES_PER_MOVE * MAX_RECORDED_MOVES; j += ENTRIES_PER_MOVE) {
    if (s_.moveRecord[j + 1] == END_MARK) recordEnd = j + 1;
    if (s_.moveRecord[j] != 0 && s_.moveRecord[j] != 1) ++bad;
  }
  recordHasBadFlag = bad >= 1 ? 1 : 0;
}
