#include "model/MoveEngine.h"

#include <algorithm>
#include <cassert>

#include "model/PieceCatalogue.h"

namespace talvo::model {

namespace {

// Turn families as far as the direction rules tell them apart.
enum class Family { None, Row, Column, TwoRow, TwoColumn, Leaning, Single };

constexpr Family familyTable[TYPE_SLOTS] = {
    Family::None,                                                                // 0
    Family::TwoRow,    Family::TwoColumn, Family::TwoRow,    Family::TwoColumn,  // 1..4
    Family::Leaning,   Family::TwoRow,    Family::Leaning,   Family::TwoRow,     // 5..8
    Family::Row,       Family::Column,    Family::Row,       Family::Column,     // 9..12
    Family::Row,       Family::Column,    Family::TwoRow,    Family::TwoRow,     // 13..16
    Family::TwoColumn, Family::TwoRow,    Family::TwoRow,    Family::TwoRow,     // 17..20
    Family::TwoRow,    Family::Single,    Family::TwoColumn, Family::TwoRow,     // 21..24
    Family::TwoColumn, Family::TwoRow,    Family::TwoRow,    Family::TwoColumn,  // 25..28
    Family::TwoRow,    Family::Leaning,   Family::TwoRow,    Family::TwoColumn,  // 29..32
    Family::TwoRow,    Family::TwoColumn, Family::TwoRow,    Family::TwoColumn,  // 33..36
    Family::None,                                                                // 37
};

// What the family rules read: the distances to the target cell and the piece's
// bounding rectangle.
struct Aim {
  int down, up, right, left;
  int w, h;
};

// The directions still open while a release is resolved, one flag per direction. Dropping
// a direction clears its flag; dropping it again changes nothing.
struct Drops {
  bool toDown = false, toUp = false, toRight = false, toLeft = false;
  void down() { toDown = false; }
  void up() { toUp = false; }
  void right() { toRight = false; }
  void left() { toLeft = false; }
};

// Pieces one row tall.
void rowRules(const Aim& a, Drops& drop) {
  if (a.down >= 1 && a.right >= a.w) {
    drop.down();
    drop.right();
  } else if (a.up >= 1 && a.right >= a.w) {
    drop.up();
    drop.right();
  } else if (a.down >= 1 && a.left >= 1) {
    drop.down();
    drop.left();
  }
  if (a.right >= 1 && (a.down >= 1 || a.up >= 1)) drop.right();
}

// Pieces one column wide.
void columnRules(const Aim& a, Drops& drop) {
  if (a.down >= a.h && a.right >= 1) {
    drop.down();
    drop.right();
  } else if (a.up >= 1 && a.right >= 1) {
    drop.up();
    drop.right();
  } else if (a.down >= a.h && a.left >= 1) {
    drop.down();
    drop.left();
  }
  if (a.down >= 1 && (a.right >= 1 || a.left >= 1)) drop.down();
}

// Pieces two rows tall.
void twoRowRules(const Aim& a, Drops& drop) {
  if (a.down >= 2 && a.right >= a.w) {
    drop.down();
    drop.right();
  } else if (a.w == 4 && a.down >= 2 && a.right >= 3) {
    drop.right();
  } else if (a.up >= 1 && a.right >= a.w) {
    drop.up();
    drop.right();
  } else if (a.down >= 2 && a.left >= 1) {
    drop.down();
    drop.left();
  }
  if (a.up >= 1 && a.right >= 1) drop.right();
  if (a.down >= 1 && a.left >= 1) drop.down();
  if (a.down == 1 && a.right == 1) {
    drop.down();
    drop.right();
  }
}

// Pieces two columns wide and three or four rows tall.
void twoColumnRules(const Aim& a, Drops& drop) {
  if (a.down >= a.h && a.right >= 2) {
    drop.down();
    drop.right();
  } else if (a.up >= 1 && a.right >= 2) {
    drop.up();
    drop.right();
  } else if (a.down >= a.h && a.left >= 1) {
    drop.down();
    drop.left();
  }
  if (a.up >= 1 && a.right >= 1) drop.right();
  if (a.down >= 1 && a.left >= 1) drop.down();
  if (a.down >= 1 && a.right >= 2) {
    drop.down();
  } else if (a.down >= 1 && a.right >= 1) {
    drop.right();
  }
}

// The three-tall pieces with one cell leaning out of their left column.
void leaningRules(const Aim& a, Drops& drop) {
  if (a.down >= 3 && a.right >= 2) {
    drop.down();
    drop.right();
  } else if (a.up >= 1 && a.right >= 2) {
    drop.up();
    drop.right();
  } else if (a.up >= 1 && a.right >= 1) {
    drop.right();
  } else if (a.down >= 3 && a.left >= 1) {
    drop.down();
    drop.left();
  }
  if (!(a.down == 3 && a.right == 1) && a.down >= 1 && (a.right >= 1 || a.left >= 1)) drop.down();
}

// The single cell.
void singleRules(const Aim& a, Drops& drop) {
  if (a.down >= 1 && a.right >= 1) {
    drop.down();
    drop.right();
  }
  if (a.up >= 1 && a.right >= 1) {
    drop.up();
    drop.right();
  }
  if (a.down >= 1 && a.left >= 1) {
    drop.down();
    drop.left();
  }
}

}  // namespace

MoveEngine::MoveEngine(PuzzleState& s, MoveRecord& record, MoveView& view) : s_(s), moves_(s, record, view) {}

bool MoveEngine::onBoard(int x, int y) const {
  const int cs = s_.cellSize;
  if (cs <= 0) return false;
  if (x < cs || x > s_.boardRight - cs || y < s_.boardTop || y > s_.boardBottom - cs) return false;
  // The geometry fields always describe the box's rows and columns; the cell
  // check keeps grid reads in range even if they were ever set otherwise.
  return isGridOrigin((y - cs) / cs, (x - cs) / cs);
}

std::optional<MoveEngine::Cell> MoveEngine::cellAt(int x, int y) const {
  if (!onBoard(x, y)) return std::nullopt;
  const int cs = s_.cellSize;
  return Cell{(y - cs) / cs, (x - cs) / cs};
}

void MoveEngine::mouseDown(PointerButton b, int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  if (b != PointerButton::Left) return;
  const std::optional<Cell> at = cellAt(x, y);
  if (!at) return;
  // An empty cell or a wall picks nothing and drops an earlier pick.
  const int code = s_.board[at->row][at->col];
  picked_ = isPieceType(code) ? code : 0;
}

bool MoveEngine::pickPiece(int type) {
  if (!moves_.inPlay(type)) return false;
  picked_ = type;
  return true;
}

void MoveEngine::dropPick() { picked_ = 0; }

int MoveEngine::pickedType() const { return picked_; }

std::optional<MoveKind> MoveEngine::stepTowards(int type, int row, int col) {
  rightDistance = leftDistance = downDistance = upDistance = 0;
  if (!isTypeIndex(type)) return std::nullopt;
  const int r0 = s_.positions[type][0];
  const int c0 = s_.positions[type][1];
  downDistance = std::max(row - r0, 0);
  upDistance = std::max(r0 - row, 0);
  rightDistance = std::max(col - c0, 0);
  leftDistance = std::max(c0 - col, 0);
  Drops open{downDistance > 0, upDistance > 0, rightDistance > 0, leftDistance > 0};
  if (isPieceType(type)) {
    const PieceExtent e = pieceExtent(type);
    const Aim a{downDistance, upDistance, rightDistance, leftDistance, e.width, e.height};
    switch (familyTable[type]) {
      case Family::Row:
        rowRules(a, open);
        break;
      case Family::Column:
        columnRules(a, open);
        break;
      case Family::TwoRow:
        twoRowRules(a, open);
        break;
      case Family::TwoColumn:
        twoColumnRules(a, open);
        break;
      case Family::Leaning:
        leaningRules(a, open);
        break;
      case Family::Single:
        singleRules(a, open);
        break;
      case Family::None:
        break;
    }
  }
  // The final choice between the diagonal pairs the family rules leave: down against right
  // by the distances (equal keeps down), up and left both dropped.
  if (open.toDown && open.toRight) {
    if (downDistance < rightDistance)
      open.down();
    else
      open.right();
  } else if (open.toUp && open.toLeft) {
    open.up();
    open.left();
  }
  // The rules leave one direction at most; a type without rules keeps the first open one.
  assert(!isPieceType(type) || open.toDown + open.toUp + open.toRight + open.toLeft <= 1);
  if (open.toDown) return MoveKind::Down;
  if (open.toUp) return MoveKind::Up;
  if (open.toRight) return MoveKind::Right;
  if (open.toLeft) return MoveKind::Left;
  return std::nullopt;
}

std::optional<MoveKind> MoveEngine::chooseStep(int type, int row, int col) {
  return stepTowards(type, row, col);
}

GestureMove MoveEngine::releaseAsks(PointerButton b, int x, int y) {
  rightDistance = leftDistance = downDistance = upDistance = 0;
  const std::optional<Cell> at = cellAt(x, y);
  if (!at || b != PointerButton::Right || picked_ == 0) return {};
  pointerX_ = x;
  pointerY_ = y;
  const int type = picked_;
  const std::optional<MoveKind> d = stepTowards(type, at->row, at->col);
  // No direction: nothing moves and the piece stays picked.
  if (!d) return {GestureMove::Ask::NoDirection, GameMove{type, MoveKind::Turn}};
  return {GestureMove::Ask::Move, GameMove::step(type, *d)};
}

GestureMove MoveEngine::doubleClickAsks() const {
  if (!onBoard(pointerX_, pointerY_) || picked_ == 0) return {};
  return {GestureMove::Ask::Move, GameMove::turn(picked_)};
}

std::optional<MoveOutcome> MoveEngine::make(const GestureMove& g) {
  switch (g.ask) {
    case GestureMove::Ask::Nothing:
      return std::nullopt;
    case GestureMove::Ask::NoDirection:
      return MoveOutcome::NoDirection;
    case GestureMove::Ask::Move:
      break;
  }
  // The piece as it stands on the board the pick was made on; the square and the single
  // cell do not turn, and the pick then stays. A move made or refused needs a new pick.
  const MoveOutcome o = moves_.movePicked(g.move);
  if (o == MoveOutcome::Moved || o == MoveOutcome::Blocked) picked_ = 0;
  return o;
}

std::optional<MoveOutcome> MoveEngine::mouseUp(PointerButton b, int x, int y) {
  return make(releaseAsks(b, x, y));
}

std::optional<MoveOutcome> MoveEngine::dblClick() { return make(doubleClickAsks()); }

}  // namespace talvo::model
