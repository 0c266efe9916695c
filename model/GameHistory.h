// Undo and redo of the moves of one game. Before a move is tried the caller takes a
// snapshot; once the move is made the snapshot and the state after it are kept. Undo
// puts the game back exactly as it was before the move (board, positions, pieces in
// play, the move counter, the record's entries and recordEnd), so that a save after an
// undo is the save of the shorter game; redo puts it back as it was after. Nothing is
// drawn here: the caller redraws the board from its positions afterwards.
#pragma once

#include <array>
#include <vector>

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

  GameHistory(PuzzleState& s, MoveRecord& record) : s_(s), record_(record) {}

  // The game's position as a move leaves it.
  static Position positionOf(const PuzzleState& s, const MoveRecord& record);

  Snapshot capture() const;
  // A move was made from `before`: it can be undone; nothing is left to redo.
  void moveMade(const Snapshot& before);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  int undoCount() const { return static_cast<int>(undo_.size()); }
  // The positions before each move that can be undone, the oldest first.
  std::vector<Position> positionsBefore() const;
  // Each returns false and changes nothing when there is nothing to take back or make again.
  bool undo();
  bool redo();
  // A new game: nothing to undo or redo.
  void clear();

 private:
  struct Step {
    Position before, after;
    int entriesAt;
    Entries entriesBefore, entriesAfter;
  };
  void restore(const Position& p, int entriesAt, const Entries& entries);

  PuzzleState& s_;
  MoveRecord& record_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

}  // namespace talvo::model
