/*
 * Keeps the flat move record and its counter. recordEnd is the index that ties the parts together:
 * appending moves it on, the goal test marks the entry after it, and a scan sets it from the end
 * mark found.
 */
#include "model/MoveRecord.h"

#include <algorithm>
#include <iterator>

namespace talvo::model {

MoveRecord::MoveRecord(PuzzleState& s, MoveView& view) : s_(s), view_(view) {}

void MoveRecord::restart() {
  s_.startRecord();
  recordEnd = 0;
  moveCount = 0;
}

void MoveRecord::appendMove(const PieceAt& after, int turnFlag) {
  ++moveCount;
  if (moveCount < MAX_RECORDED_MOVES + 1) {
    // The first move fills entries 1 to 4 and leaves recordEnd at 4; move 151 fills 601 to 604.
    // Later moves are only counted.
    ++recordEnd;
    // recordEnd >= 1 only guards against a counter set from outside.
    if (recordEnd >= 1 && recordEnd < RECORD_LENGTH - 1) {
      s_.moveRecord[recordEnd] = after.row;
      s_.moveRecord[recordEnd + 1] = after.col;
      s_.moveRecord[recordEnd + 2] = after.type;
      s_.moveRecord[recordEnd + 3] = turnFlag;
      recordEnd += 3;
    }
  }
  view_.showMoveCount(moveCount);
}

void MoveRecord::goalTest() {
  s_.notSolved = 0;
  if (goalAreaFull(s_.board)) {
    // recordEnd itself stays, so a repeated test writes the same entry and the next recorded move
    // overwrites the mark.
    const int at = recordEnd + 1;
    if (at >= 0 && at < MOVE_RECORD_CAPACITY) s_.moveRecord[at] = END_MARK;
  } else {
    s_.notSolved = 1;
  }
}

RecordScan scanRecordEntries(const int (&entries)[MOVE_RECORD_CAPACITY]) {
  RecordScan scan{-1, false};
  for (int j = ENTRIES_PER_MOVE; j <= ENTRIES_PER_MOVE * MAX_RECORDED_MOVES; j += ENTRIES_PER_MOVE) {
    // This entry is otherwise the next move's row, 0 to 7, which cannot equal the mark.
    if (entries[j + 1] == END_MARK) scan.lastEndMark = j + 1;
    if (entries[j] != 0 && entries[j] != 1) scan.badFlag = true;
  }
  return scan;
}

void MoveRecord::scanRecord() { takeScan(scanRecordEntries(s_.moveRecord)); }

void MoveRecord::takeRecord(const int (&entries)[MOVE_RECORD_CAPACITY], const RecordScan& scan) {
  std::copy(std::begin(entries), std::end(entries), s_.moveRecord);
  takeScan(scan);
}

void MoveRecord::takeScan(const RecordScan& scan) {
  // Without a mark recordEnd keeps its earlier value.
  if (scan.lastEndMark >= 0) recordEnd = scan.lastEndMark;
  recordHasBadFlag = scan.badFlag ? 1 : 0;
}

}  // namespace talvo::model
