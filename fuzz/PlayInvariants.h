// What play must never break, checked after every handler by the fuzz targets and
// by their tests. Every check returns an empty string when the state is sound and
// otherwise says what is wrong, so that a finding can be printed as it is.
#pragma once
#include <string>

#include "model/GameHistory.h"
#include "model/MoveRecord.h"
#include "model/PuzzleState.h"

namespace talvo::fuzz {

// The grid agrees with the pieces in play: nine pieces of nine turn families; the
// cells of each hold its type, at its mask placed on its origin, and no other cell
// holds it; every origin lies in rows 0..7 and columns 0..8; the walls stand; rows
// 9..10 and columns 10..11 hold 0.
std::string checkBoard(const talvo::model::PuzzleState& s);

// The loaded masks and turn tables are the catalogue's, as start-up loaded them.
std::string checkCatalogue(const talvo::model::PuzzleState& s);

// moveCount equals the accepted moves, recordEnd is 4 per recorded move (151 at most),
// moveRecord[0] is the game's puzzle and nothing after the last move but an end mark.
std::string checkRecordCounters(const talvo::model::PuzzleState& s, const talvo::model::MoveRecord& r,
                                int acceptedMoves, int recordPuzzle);

// What one handler may change, kept before it runs.
// The game's position as the undo history keeps it, and the whole record.
struct PlaySnapshot : talvo::model::GameHistory::Position {
  int moveRecord[talvo::model::MOVE_RECORD_CAPACITY];

  static PlaySnapshot of(const talvo::model::PuzzleState& s, const talvo::model::MoveRecord& r);
};

enum class PlayChange { None, Step, Turn };

struct GestureCheck {
  PlayChange change = PlayChange::None;
  std::string failure;  // empty when sound
};

// One board event was handled since `before`: either the game is exactly as it was,
// or exactly one piece made one step or one quarter turn, which was counted and recorded
// while there is room (the caller checks that it left no piece picked).
GestureCheck checkGesture(const PlaySnapshot& before, const talvo::model::PuzzleState& s,
                          const talvo::model::MoveRecord& r);

// The board, positions and pieces are those of `before` (nothing but the picture
// and the counters' display changed).
std::string checkGameUnchanged(const PlaySnapshot& before, const talvo::model::PuzzleState& s);

}  // namespace talvo::fuzz
