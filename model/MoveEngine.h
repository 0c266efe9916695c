#pragma once

#include <optional>

#include "model/GameMoves.h"
#include "model/MoveRecord.h"
#include "model/MoveView.h"
#include "model/PuzzleState.h"

namespace talvo::model {

enum class PointerButton { Left, Right, Middle };

// What a gesture on the board asks of the game: a move of the picked piece, or no move.
struct GestureMove {
  enum class Ask {
    Nothing,      // another button, off the board, or nothing picked: not a move at all
    NoDirection,  // a right click that gives the picked piece (move.type) no direction
    Move,         // the step or turn `move` of the picked piece
  };
  Ask ask = Ask::Nothing;
  GameMove move{};
};

// Picks, steps and turns pieces from the pointer gestures on the board image: the
// press picks, the direction rules turn a right click into a step, a double click
// into a turn, and the move API (GameMoves) makes or refuses the move.
class MoveEngine {
 public:
  MoveEngine(PuzzleState& s, MoveRecord& record, MoveView& view);

  // Distances from the picked piece's origin to the target cell of the last
  // release; never negative, at most one per axis non-zero.
  int rightDistance = 0;
  int leftDistance = 0;
  int downDistance = 0;
  int upDistance = 0;

  // Whether a pointer position lies on a cell of rows 0..7, columns 0..8.
  bool onBoard(int x, int y) const;
  struct Cell {
    int row, col;
    bool operator==(const Cell&) const = default;
  };
  // The board cell under a pointer position; nullopt off the board.
  std::optional<Cell> cellAt(int x, int y) const;

  void mouseDown(PointerButton b, int x, int y);  // Image1MouseDown: pick

  // The move a release or a double click asks for. The release keeps its pointer
  // position and cell and the four distances; neither touches the grid.
  GestureMove releaseAsks(PointerButton b, int x, int y);
  GestureMove doubleClickAsks() const;
  // Makes the move a gesture asked for through the move API: its outcome, NoDirection for
  // a right click without a direction (the pick stays), nullopt when it asked for none.
  std::optional<MoveOutcome> make(const GestureMove& g);

  // Both in one, as the board's handlers: Image1MouseUp steps, Image1DblClick turns.
  std::optional<MoveOutcome> mouseUp(PointerButton b, int x, int y);
  std::optional<MoveOutcome> dblClick();

  // The pick without a pointer, for the keyboard: the piece in play of this type is picked
  // as a left press on one of its cells picks it (false, and nothing changes, for a type
  // not in play); the pick is dropped as a press on an empty cell drops it.
  bool pickPiece(int type);
  void dropPick();
  // The type of the picked piece, or 0 when none is picked.
  int pickedType() const;
  // Where the pointer last went down, or up with the right button on the board.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }

  // The moves the gestures are made with.
  GameMoves& moves() { return moves_; }
  const GameMoves& moves() const { return moves_; }

  // The step a release on cell (row, col) would take the piece of `type`, worked out
  // exactly as a release does (distances, the family rules and the final choice between
  // the axes); the distance fields hold their values for that cell.
  std::optional<MoveKind> chooseStep(int type, int row, int col);

 private:
  // The one-cell step towards cell (row, col) the rules give the piece of `type`; sets the
  // distances.
  std::optional<MoveKind> stepTowards(int type, int row, int col);

  PuzzleState& s_;
  GameMoves moves_;
  // The gestures' own scratch: where the pointer last went down or up, and the piece the
  // last press picked (0 for none).
  int pointerX_ = 0, pointerY_ = 0;
  int picked_ = 0;
};

}  // namespace talvo::model
