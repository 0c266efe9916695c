#include "MoveEngine.h"

#include <cassert>

#include "PieceCatalogue.h"

namespace {

// Turn families as far as the direction rules tell them apart.
enum class Family { None, Row, Column, TwoRow, TwoColumn, Leaning, Single };

constexpr Family familyTable[38] = {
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

constexpr bool isPieceType(int t) { return t >= 1 && t <= 36; }

}  // namespace

MoveEngine::MoveEngine(PuzzleState& s, MoveRecord& record, MoveView& view)
    : s_(s), record_(record), view_(view) {}

bool MoveEngine::onBoard(int x, int y) const {
  const int cs = s_.cellSize;
  if (cs <= 0) return false;
  if (x < cs || x > s_.boardRight - cs || y < s_.boardTop || y > s_.boardBottom - cs) return false;
  // The geometry fields always describe rows 0..7 and columns 0..8; the cell
  // check keeps grid reads in range even if they were ever set otherwise.
  return isGridOrigin((y - cs) / cs, (x - cs) / cs);
}

void MoveEngine::mouseDown(PointerButton b, int x, int y) {
  s_.mouseX = x;
  s_.mouseY = y;
  if (!onBoard(x, y) || b != PointerButton::Left) return;
  s_.picked = 1;
  const int cs = s_.cellSize;
  s_.cellIndex = (y - cs) / cs * 9 + (x - cs) / cs;
  s_.pickRow = s_.cellIndex / 9;
  s_.pickCol = s_.cellIndex % 9;
  const int code = s_.board[s_.pickRow][s_.pickCol];
  if (!isPieceType(code)) {
    s_.picked = 0;  // empty cell or wall: nothing picked, an earlier pick dropped
    return;
  }
  s_.currentType = code;
}

void MoveEngine::resolveRelease() {
  const int t = s_.currentType;
  if (!isTypeIndex(t)) return;
  const int r0 = s_.positions[t][0];
  const int c0 = s_.positions[t][1];
  if (s_.targetRow > r0) {
    downDistance = s_.targetRow - r0;
    s_.targetRow = r0 + 1;
    s_.dirDown = 1;
  }
  if (s_.targetRow < r0) {
    upDistance = r0 - s_.targetRow;
    s_.targetRow = r0 - 1;
    s_.dirUp = 2;
  }
  if (s_.targetCol > c0) {
    rightDistance = s_.targetCol - c0;
    s_.targetCol = c0 + 1;
    s_.dirRight = 3;
  }
  if (s_.targetCol < c0) {
    leftDistance = c0 - s_.targetCol;
    s_.targetCol = c0 - 1;
    s_.dirLeft = 4;
  }

  resolveDirection();

  // Final choice between the diagonal pairs the rules leave.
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

void MoveEngine::mouseUp(PointerButton b, int x, int y) {
  rightDistance = leftDistance = downDistance = upDistance = 0;
  if (!onBoard(x, y) || b != PointerButton::Right || s_.picked != 1) return;
  s_.placePending = 1;
  s_.mouseX = x;
  s_.mouseY = y;
  const int cs = s_.cellSize;
  s_.cellIndex = (y - cs) / cs * 9 + (x - cs) / cs;
  s_.targetRow = s_.cellIndex / 9;
  s_.targetCol = s_.cellIndex % 9;
  resolveRelease();
  if (s_.dirDown == 0 && s_.dirUp == 0 && s_.dirRight == 0 && s_.dirLeft == 0) return;
  assert((s_.dirDown != 0) + (s_.dirUp != 0) + (s_.dirRight != 0) + (s_.dirLeft != 0) == 1);

  s_.fillOccupancy(0);
  s_.liftPiece();
  s_.rebuildOccupancy();
  s_.fits = fitTest();
  if (s_.fits != 1) {
    cancelMove();
    return;
  }
  view_.erasePieceAtPosition();
  view_.drawPieceAtTarget();
  s_.placeAtTarget();
  s_.positions[s_.currentType][0] = s_.targetRow;
  s_.positions[s_.currentType][1] = s_.targetCol;
  record_.appendMove(0);
  s_.dirDown = s_.dirUp = s_.dirRight = s_.dirLeft = 0;
}

void MoveEngine::dblClick() {
  if (!onBoard(s_.mouseX, s_.mouseY) || s_.picked != 1) return;
  if (!isPieceType(s_.currentType)) return;
  const int next = s_.rotateNext[s_.currentType];
  if (next == 0) return;  // the square and the single cell do not turn
  if (!isPieceType(next)) return;

  s_.typeBeforeRotation = s_.currentType;
  const int before = s_.typeBeforeRotation;
  s_.targetRow = s_.positions[before][0];
  s_.targetCol = s_.positions[before][1];
  s_.fillOccupancy(0);
  s_.liftPiece();
  s_.currentType = next;
  s_.rebuildOccupancy();
  s_.fits = fitTest();
  s_.currentType = before;
  if (s_.fits != 1) {
    cancelMove();
    return;
  }
  view_.erasePieceAtPosition();
  s_.currentType = next;
  s_.placePending = 1;
  s_.targetRow = s_.positions[before][0];
  s_.targetCol = s_.positions[before][1];
  view_.drawPieceAtTarget();
  s_.positions[s_.currentType][0] = s_.positions[before][0];
  s_.positions[s_.currentType][1] = s_.positions[before][1];
  s_.placeAtTarget();
  replaceActiveType();
  record_.appendMove(1);
}

int MoveEngine::fitTest() {
  const int t = s_.currentType;
  const int row = s_.targetRow;
  const int col = s_.targetCol;
  assert(isTypeIndex(t));
  assert(isGridOrigin(row, col));
  int blocked = 0;
  if (!isTypeIndex(t) || !isGridOrigin(row, col)) {
    blocked = 1;  // nothing can be placed outside the grid
  } else {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (s_.shapes[t][i][j] != 0 && s_.occupancy[row + i][col + j] != 0) ++blocked;
  }
  s_.fitTestResult = blocked == 0 ? 1 : 0;
  return s_.fitTestResult;
}

void MoveEngine::cancelMove() {
  s_.placeAtPosition();
  s_.placePending = 0;
  s_.picked = 0;
  s_.dirDown = s_.dirUp = s_.dirRight = s_.dirLeft = 0;
}

void MoveEngine::resolveDirection() {
  const int t = s_.currentType;
  if (!isPieceType(t)) return;
  const Family family = familyTable[t];
  const PieceExtent e = pieceExtent(t);
  const int w = e.width;
  const int h = e.height;
  const int r0 = s_.positions[t][0];
  const int c0 = s_.positions[t][1];
  const int down = downDistance;
  const int up = upDistance;
  const int right = rightDistance;
  const int left = leftDistance;

  // Dropping a direction clears its flag and puts the tentative target back
  // on the origin along that axis; dropping it again changes nothing.
  auto dropDown = [&] {
    if (s_.dirDown != 0) { s_.dirDown = 0; s_.targetRow = r0; }
  };
  auto dropUp = [&] {
    if (s_.dirUp != 0) { s_.dirUp = 0; s_.targetRow = r0; }
  };
  auto dropRight = [&] {
    if (s_.dirRight != 0) { s_.dirRight = 0; s_.targetCol = c0; }
  };
  auto dropLeft = [&] {
    if (s_.dirLeft != 0) { s_.dirLeft = 0; s_.targetCol = c0; }
  };

  switch (family) {
    case Family::Row:
      if (down >= 1 && right >= w) {
        dropDown(); dropRight();
      } else if (up >= 1 && right >= w) {
        dropUp(); dropRight();
      } else if (down >= 1 && left >= 1) {
        dropDown(); dropLeft();
      }
      if (right >= 1 && (down >= 1 || up >= 1)) dropRight();
      break;

    case Family::Column:
      if (down >= h && right >= 1) {
        dropDown(); dropRight();
      } else if (up >= 1 && right >= 1) {
        dropUp(); dropRight();
      } else if (down >= h && left >= 1) {
        dropDown(); dropLeft();
      }
      if (down >= 1 && (right >= 1 || left >= 1)) dropDown();
      break;

    case Family::TwoRow:
      if (down >= 2 && right >= w) {
        dropDown(); dropRight();
      } else if (w == 4 && down >= 2 && right >= 3) {
        dropRight();
      } else if (up >= 1 && right >= w) {
        dropUp(); dropRight();
      } else if (down >= 2 && left >= 1) {
        dropDown(); dropLeft();
      }
      if (up >= 1 && right >= 1) dropRight();
      if (down >= 1 && left >= 1) dropDown();
      if (down == 1 && right == 1) {
        dropDown(); dropRight();
      }
      break;

    case Family::TwoColumn:
      if (down >= h && right >= 2) {
        dropDown(); dropRight();
      } else if (up >= 1 && right >= 2) {
        dropUp(); dropRight();
      } else if (down >= h && left >= 1) {
        dropDown(); dropLeft();
      }
      if (up >= 1 && right >= 1) dropRight();
      if (down >= 1 && left >= 1) dropDown();
      if (down >= 1 && right >= 2) {
        dropDown();
      } else if (down >= 1 && right >= 1) {
        dropRight();
      }
      break;

    case Family::Leaning:
      if (down >= 3 && right >= 2) {
        dropDown(); dropRight();
      } else if (up >= 1 && right >= 2) {
        dropUp(); dropRight();
      } else if (up >= 1 && right >= 1) {
        dropRight();
      } else if (down >= 3 && left >= 1) {
        dropDown(); dropLeft();
      }
      if (!(down == 3 && right == 1) && down >= 1 && (right >= 1 || left >= 1)) dropDown();
      break;

    case Family::Single:
      if (down >= 1 && right >= 1) {
        dropDown(); dropRight();
      }
      if (up >= 1 && right >= 1) {
        dropUp(); dropRight();
      }
      if (down >= 1 && left >= 1) {
        dropDown(); dropLeft();
      }
      break;

    case Family::None:
      break;
  }
}

void MoveEngine::replaceActiveType() {
  for (int& t : s_.activePieces)
    if (t == s_.typeBeforeRotation) t = s_.currentType;
}

StepDirection MoveEngine::chooseStep(int row, int col) {
  rightDistance = leftDistance = downDistance = upDistance = 0;
  s_.dirDown = s_.dirUp = s_.dirRight = s_.dirLeft = 0;
  s_.targetRow = row;
  s_.targetCol = col;
  resolveRelease();
  StepDirection d = StepDirection::None;
  if (s_.dirDown != 0) d = StepDirection::Down;
  if (s_.dirUp != 0) d = StepDirection::Up;
  if (s_.dirRight != 0) d = StepDirection::Right;
  if (s_.dirLeft != 0) d = StepDirection::Left;
  s_.dirDown = s_.dirUp = s_.dirRight = s_.dirLeft = 0;
  return d;
}
