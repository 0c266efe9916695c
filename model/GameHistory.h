// Undo and redo of the moves of one game, kept once: each move made and the game as it was
// before it. Before a move is tried the caller takes a snapshot; once the move is made it
// is kept with its move. Undo puts the game back exactly as it was before the move (board,
// positions, pieces in play, the move counter, the record's entries and recordEnd), so
// that a save after an undo is the save of the shorter game; redo makes the move again
// through the move API, which gives the game exactly as it was after. Nothing else is
// drawn here: the caller redraws the board from its positions afterwards.
#pragma once

#include <array>
#include <vector>

#include "model/GameMoves.h"
#include "model/GameRules.h"
#include "model/MoveRecord.h"
#include "model/PuzzleState.h"

namespace talvo::model {

class GameHistory {
 public:
  // The part of the game a move changes, the record apart.
  struct Position {
    int board[GRID_ROWS][GRID_COLUMNS];
    int positions[TYPE_SLOTS][2];
    int activePieces[PIECES_IN_PLAY];
    int recordEnd;
    int moveCount;
    bool operator==(const Position&) const = default;
  };
  using Entries = std::array<int, ENTRIES_PER_MOVE>;
  // The game before a move is tried: its position and the record entries a move made
  // now would write (the four after recordEnd).
  struct Snapshot {
    Position position;
    Entries entries;
  };

  GameHistory(PuzzleState& s, MoveRecord& record, GameMoves& moves) : s_(s), record_(record), moves_(moves) {}

  // The game's position as a move leaves it.
  static Position positionOf(const PuzzleState& s, const MoveRecord& record);

  Snapshot capture() const;
  // `move` was made from `before`: it can be undone; nothing is left to redo.
  void moveMade(const GameMove& move, const Snapshot& before);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  int undoCount() const { return static_cast<int>(undo_.size()); }
  // The positions before each move that can be undone, the oldest first.
  std::vector<Position> positionsBefore() const;
  // Every move kept, the oldest first: the first undoCount() made, the rest undone.
  std::vector<GameMove> moves() const;
  // Each returns false and changes nothing when there is nothing to take back or make again.
  bool undo();
  bool redo();
  // A new game: nothing to undo or redo.
  void clear();

 private:
  struct Step {
    GameMove move;
    Snapshot before;
  };
  void restore(const Snapshot& before);

  PuzzleState& s_;
  MoveRecord& record_;
  GameMoves& moves_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

}  // namespace talvo::model
