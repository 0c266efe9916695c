#include "MoveEngine.h"

#include <cassert>

#include "PieceCatalogue.h"

namespace {

// Turn families as far as the direction rules tell them apart.
enum class Family { None, Row, Column, TwoRow, TwoColumn, Leaning, Single };

constexpr Family familyTable[TYPE_SLOTS] = {
    Family::None,                                                  // 0
    Family::TwoRow,    Family::TwoColumn, Family::TwoRow,    Family::TwoColumn,  // 1..4
    Family::Leaning,   Family::TwoRow,    Family::Leaning,   Family::TwoRow,     // 5..8
    Family::Row,       Family::Column,    Family::Row,       Family::Column,     // 9..12
    Family::Row,       Family::Column,    Family::TwoRow,    Family::TwoRow,     // 13..16
    Family::TwoColumn, Family::TwoRow,    Family::TwoRow,    Family::TwoRow,     // 17..20
    Family::TwoRow,    Family::Single,    Family::TwoColumn, Family::TwoRow,     // 21..24
    Family::TwoColumn, Family::TwoRow,    Family::TwoRow,    Family::TwoColumn,  // 25..28
    Family::TwoRow,    Family::Leaning,   Family::TwoRow,    Family::TwoColumn,  // 29..32
    Family::TwoRow,    Family::TwoColumn, Family::TwoRow,    Family::TwoColumn,  // 33..36
    Family::None,                                                  // 37
};

// What the family rules read: the distances to the target cell and the piece's
// bounding rectangle.
struct Aim {
  int down, up, right, left;
  int w, h;
};

// Dropping a direction clears its flag and puts the tentative target back on the
// origin along that axis; dropping it again changes nothing.
class Drops {
 public:
  Drops(PuzzleState& s, int r0, int c0) : s_(s), r0_(r0), c0_(c0) {}
  void down() {
    if (s_.dirDown != 0) { s_.dirDown = 0; s_.targetRow = r0_; }
  }
  void up() {
    if (s_.dirUp != 0) { s_.dirUp = 0; s_.targetRow = r0_; }
  }
  void right() {
    if (s_.dirRight != 0) { s_.dirRight = 0; s_.targetCol = c0_; }
  }
  void left() {
    if (s_.dirLeft != 0) { s_.dirLeft = 0; s_.targetCol = c0_; }
  }

 private:
  PuzzleState& s_;
  int r0_, c0_;
};

// Pieces one row tall.
void rowRules(const Aim& a, Drops& drop) {
  if (a.down >= 1 && a.right >= a.w) {
    drop.down(); drop.right();
  } else if (a.up >= 1 && a.right >= a.w) {
    drop.up(); drop.right();
  } else if (a.down >= 1 && a.left >= 1) {
    drop.down(); drop.left();
  }
  if (a.right >= 1 && (a.down >= 1 || a.up >= 1)) drop.right();
}

// Pieces one column wide.
void columnRules(const Aim& a, Drops& drop) {
  if (a.down >= a.h && a.right >= 1) {
    drop.down(); drop.right();
  } else if (a.up >= 1 && a.right >= 1) {
    drop.up(); drop.right();
  } else if (a.down >= a.h && a.left >= 1) {
    drop.down(); drop.left();
  }
  if (a.down >= 1 && (a.right >= 1 || a.left >= 1)) drop.down();
}

// Pieces two rows tall.
void twoRowRules(const Aim& a, Drops& drop) {
  if (a.down >= 2 && a.right >= a.w) {
    drop.down(); drop.right();
  } else if (a.w == 4 && a.down >= 2 && a.right >= 3) {
    drop.right();
  } else if (a.up >= 1 && a.right >= a.w) {
    drop.up(); drop.right();
  } else if (a.down >= 2 && a.left >= 1) {
    drop.down(); drop.left();
  }
  if (a.up >= 1 && a.right >= 1) drop.right();
  if (a.down >= 1 && a.left >= 1) drop.down();
  if (a.down == 1 && a.right == 1) {
    drop.down(); drop.right();
  }
}

// Pieces two columns wide and three or four rows tall.
void twoColumnRules(const Aim& a, Drops& drop) {
  if (a.down >= a.h && a.right >= 2) {
    drop.down(); drop.right();
  } else if (a.up >= 1 && a.right >= 2) {
    drop.up(); drop.right();
  } else if (a.down >= a.h && a.left >= 1) {
    drop.down(); drop.left();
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
    drop.down(); drop.right();
  } else if (a.up >= 1 && a.right >= 2) {
    drop.up(); drop.right();
  } else if (a.up >= 1 && a.right >= 1) {
    drop.right();
  } else if (a.down >= 3 && a.left >= 1) {
    drop.down(); drop.left();
  }
  if (!(a.down == 3 && a.right == 1) && a.down >= 1 && (a.right >= 1 || a.left >= 1)) drop.down();
}

// The single cell.
void singleRules(const Aim& a, Drops& drop) {
  if (a.down >= 1 && a.right >= 1) {
    drop.down(); drop.right();
  }
  if (a.up >= 1 && a.right >= 1) {
    drop.up(); drop.right();
  }
  if (a.down >= 1 && a.left >= 1) {
    drop.down(); drop.left();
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

int MoveEngine::cellIndexAt(int x, int y) const {
  const int cs = s_.cellSize;
  return (y - cs) / cs * BOX_COLUMNS + (x - cs) / cs;
}

void MoveEngine::mouseDown(PointerButton b, int x, int y) {
  s_.mouseX = x;
  s_.mouseY = y;
  if (!onBoard(x, y) || b != PointerButton::Left) return;
  s_.picked = 1;
  s_.cellIndex = cellIndexAt(x, y);
  s_.pickRow = s_.cellIndex / BOX_COLUMNS;
  s_.pickCol = s_.cellIndex % BOX_COLUMNS;
  const int code = s_.board[s_.pickRow][s_.pickCol];
  if (!isPieceType(code)) {
    s_.picked = 0;  // empty cell or wall: nothing picked, an earlier pick dropped
    return;
  }
  s_.currentType = code;
}

bool MoveEngine::pickPiece(int type) {
  if (!moves_.inPlay(type)) return false;
  s_.picked = 1;
  s_.currentType = type;
  return true;
}

void MoveEngine::dropPick() { s_.picked = 0; }

int MoveEngine::pickedType() const { return s_.picked == 1 && isPieceType(s_.currentType) ? s_.currentType : 0; }

void MoveEngine::aimAtTarget(int r0, int c0) {
  if (s_.targetRow > r0) {
    downDistance = s_.targetRow - r0;
    s_.targetRow = r0 + 1;
    s_.dirDown = static_cast<int>(StepDirection::Down);
  }
  if (s_.targetRow < r0) {
    upDistance = r0 - s_.targetRow;
    s_.targetRow = r0 - 1;
    s_.dirUp = static_cast<int>(StepDirection::Up);
  }
  if (s_.targetCol > c0) {
    rightDistance = s_.targetCol - c0;
    s_.targetCol = c0 + 1;
    s_.dirRight = static_cast<int>(StepDirection::Right);
  }
  if (s_.targetCol < c0) {
    leftDistance = c0 - s_.targetCol;
    s_.targetCol = c0 - 1;
    s_.dirLeft = static_cast<int>(StepDirection::Left);
  }
}

void MoveEngine::chooseBetweenAxes(int r0, int c0) {
  if (s_.dirDown != 0 && s_.dirRight != 0) {
    if (downDistance < rightDistance) {
      s_.dirDown = 0;
      s_.targetRow = r0;
    } else {
      s_.dirRight = 0;
      s_.targetCol = c0;
    }
  } else if (s_.dirUp != 0 && s_.dirLeft != 0) {
    s_.dirUp = 0;
    s_.targetRow = r0;
    s_.dirLeft = 0;
    s_.targetCol = c0;
  }
}

void MoveEngine::resolveRelease() {
  const int t = s_.currentType;
  if (!isTypeIndex(t)) return;
  const int r0 = s_.positions[t][0];
  const int c0 = s_.positions[t][1];
  aimAtTarget(r0, c0);
  resolveDirection();
  chooseBetweenAxes(r0, c0);
}

std::optional<MoveOutcome> MoveEngine::mouseUp(PointerButton b, int x, int y) {
  rightDistance = leftDistance = downDistance = upDistance = 0;
  if (!onBoard(x, y) || b != PointerButton::Right || s_.picked != 1) return std::nullopt;
  s_.placePending = 1;
  s_.mouseX = x;
  s_.mouseY = y;
  s_.cellIndex = cellIndexAt(x, y);
  s_.targetRow = s_.cellIndex / BOX_COLUMNS;
  s_.targetCol = s_.cellIndex % BOX_COLUMNS;
  resolveRelease();
  const StepDirection d = flaggedDirection(s_);
  if (d == StepDirection::None) return MoveOutcome::NoDirection;  // the piece stays picked
  assert((s_.dirDown != 0) + (s_.dirUp != 0) + (s_.dirRight != 0) + (s_.dirLeft != 0) == 1);
  const MoveOutcome o = moves_.stepPiece(s_.currentType, d);
  // Moved and Blocked end with the flags clear; a step refused before it was tried
  // (a picked type outside 1..36) must not leave them set either.
  if (o != MoveOutcome::Moved && o != MoveOutcome::Blocked) clearDirectionFlags(s_);
  return o;
}

std::optional<MoveOutcome> MoveEngine::dblClick() {
  if (!onBoard(s_.mouseX, s_.mouseY) || s_.picked != 1) return std::nullopt;
  // The square and the single cell do not turn; the pick then stays.
  return moves_.turnPiece(s_.currentType);
}

void MoveEngine::resolveDirection() {
  const int t = s_.currentType;
  if (!isPieceType(t)) return;
  const PieceExtent e = pieceExtent(t);
  const Aim a{downDistance, upDistance, rightDistance, leftDistance, e.width, e.height};
  Drops drop(s_, s_.positions[t][0], s_.positions[t][1]);
  switch (familyTable[t]) {
    case Family::Row: rowRules(a, drop); break;
    case Family::Column: columnRules(a, drop); break;
    case Family::TwoRow: twoRowRules(a, drop); break;
    case Family::TwoColumn: twoColumnRules(a, drop); break;
    case Family::Leaning: leaningRules(a, drop); break;
    case Family::Single: singleRules(a, drop); break;
    case Family::None: break;
  }
}

StepDirection MoveEngine::chooseStep(int row, int col) {
  rightDistance = leftDistance = downDistance = upDistance = 0;
  clearDirectionFlags(s_);
  s_.targetRow = row;
  s_.targetCol = col;
  resolveRelease();
  // Exactly one flag is left, or none.
  StepDirection d = StepDirection::None;
  if (s_.dirDown != 0) d = StepDirection::Down;
  if (s_.dirUp != 0) d = StepDirection::Up;
  if (s_.dirRight != 0) d = StepDirection::Right;
  if (s_.dirLeft != 0) d = StepDirection::Left;
  clearDirectionFlags(s_);
  return d;
}
