#include "game/ReplayPlayer.h"

#include "model/MoveRecord.h"

using namespace talvo::model;

namespace talvo::game {

namespace {

constexpr int LAST_RECORD_INDEX = RECORD_LENGTH - 1;

void replaceActiveType(PuzzleState& s, int before, int after) {
  if (!isPieceType(before)) return;  // 0 names no piece in activePieces
  for (int& t : s.activePieces) {
    if (t == before) {
      t = after;
      return;
    }
  }
}

}  // namespace

bool replayMovePlayable(int row, int col, int type) { return isGridOrigin(row, col) && isTypeIndex(type); }

ReplayTick replayTick(PuzzleState& s, int& replayPos, MoveView& view) {
  replayPos += 1;
  if (replayPos < 1 || replayPos > LAST_RECORD_INDEX || s.moveRecord[replayPos] == END_MARK)
    return ReplayTick::Ended;

  const RecordedMove m = recordedMoveAt(s, replayPos);
  // The entries after the move's first, which the tick consumes with it.
  constexpr int REST_OF_MOVE = ENTRIES_PER_MOVE - 1;
  if (!replayMovePlayable(m.row, m.col, m.type)) {
    replayPos += REST_OF_MOVE;
    return ReplayTick::Skipped;
  }

  MoveChange change{false, {}, {m.type, m.row, m.col}, m.turnFlag == TURN_FLAG};
  if (m.turnFlag == STEP_FLAG) {
    change.erases = true;
    change.erased = {m.type, s.positions[m.type][0], s.positions[m.type][1]};
  } else if (m.turnFlag == TURN_FLAG) {
    // The piece before the turn, where a record names one.
    const int before = s.rotatePrev[m.type];
    if (isTypeIndex(before)) {
      change.erases = true;
      change.erased = {before, s.positions[before][0], s.positions[before][1]};
    }
    replaceActiveType(s, before, m.type);
  }
  // A flag other than a step's or a turn's erases nothing and draws the piece where the
  // record says.
  view.showMove(change);
  s.positions[m.type][0] = m.row;
  s.positions[m.type][1] = m.col;
  replayPos += REST_OF_MOVE;
  return ReplayTick::Played;
}

int replayLength(const PuzzleState& s) {
  int moves = 0;
  // Slots the tick would skip count too.
  for (int at = 1; at <= LAST_RECORD_INDEX && s.moveRecord[at] != END_MARK; at += ENTRIES_PER_MOVE) {
    const RecordedMove m = recordedMoveAt(s, at);
    if (m.row == 0 && m.col == 0 && m.type == 0 && m.turnFlag == 0) break;
    ++moves;
  }
  return moves;
}

}  // namespace talvo::game
