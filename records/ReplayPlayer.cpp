/*
 * Plays one recorded move per tick: it reads four entries (row, column, type, turn flag), has the
 * view erase the old stamp and draw the new one, then stores the piece's place. From replayPos 0
 * the first tick reads entries 1 to 4 and stops at 4, so the next starts at 5. A move that cannot
 * be played is stepped over with the state untouched.
 */
#include "ReplayPlayer.h"

namespace {

constexpr int LAST_RECORD_INDEX = 605;

void replaceActiveType(PuzzleState& s, int before, int after) {
  if (before < 1 || before > 36) return;  // 0 names no piece in activePieces
  for (int& t : s.activePieces) {
    if (t == before) {
      t = after;
      return;
    }
  }
}

}  // namespace

bool replayMovePlayable(int row, int col, int type) {
  return isGridOrigin(row, col) && isTypeIndex(type);
}

ReplayTick replayTick(PuzzleState& s, int& replayPos, MoveView& view) {
  replayPos += 1;
  if (replayPos < 1 || replayPos > LAST_RECORD_INDEX || s.moveRecord[replayPos] == END_MARK)
    return ReplayTick::Ended;

  const int row = s.moveRecord[replayPos];
  const int col = s.moveRecord[replayPos + 1];
  const int type = s.moveRecord[replayPos + 2];
  const int turnFlag = s.moveRecord[replayPos + 3];
  if (!replayMovePlayable(row, col, type)) {
    replayPos += 3;
    return ReplayTick::Skipped;
  }

  s.targetRow = row;
  s.targetCol = col;
  s.currentType = type;
  if (turnFlag == 0) {
    s.picked = 1;
    view.erasePieceAtPosition();
  } else if (turnFlag == 1) {
    s.savedType = s.currentType;
    s.currentType = s.rotatePrev[s.currentType];
    if (isTypeIndex(s.currentType)) {
      s.picked = 1;
      view.erasePieceAtPosition();
    }
    const int before = s.currentType;
    s.currentType = s.savedType;
    replaceActiveType(s, before, s.currentType);
  }
  s.placePending = 1;
  view.drawPieceAtTarget();
  // Stored after the erase, which works from the place held here until now.
  s.positions[s.currentType][0] = s.targetRow;
  s.positions[s.currentType][1] = s.targetCol;
  replayPos += 3;
  return ReplayTick::Played;
}
