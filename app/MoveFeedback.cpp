/*
 * Turns pieces, moves and refusals into translated text. A piece becomes a list of board cells,
 * which is shifted to the origin and named either as a filled rectangle or by comparing canonical
 * forms with a small table of drawings; its row and column ranges are added from the unshifted
 * cells. A refusal starts from the outcome's general reason, and for a blocked step the piece's
 * cells are tried one step on to tell another piece from a wall. Nothing is kept between calls.
 */
#include "app/MoveFeedback.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <string_view>

#include "model/PieceCatalogue.h"

namespace talvo::ui {

using namespace talvo::model;

namespace {

// QT_TRANSLATE_NOOP only marks a literal for extraction; the lookup happens here, so its context
// must match the one in the macros.
QString words(const char* text) { return QCoreApplication::translate("MoveFeedback", text); }

using Cells = std::vector<std::pair<int, int>>;

// The cells moved to row 0 and column 0, in order.
Cells normalised(Cells cells) {
  // Starts above the board coordinates so that the first cell replaces it. Cells (6,2), (7,2),
  // (7,3) become (0,0), (1,0), (1,1).
  int top = 1 << 20, left = 1 << 20;
  for (const auto& [r, c] : cells) top = std::min(top, r), left = std::min(left, c);
  for (auto& [r, c] : cells) r -= top, c -= left;
  // Sorting makes two lists of the same cells equal whatever order they were collected in.
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The shape whatever way it is turned or flipped: the least of its eight orientations.
Cells canonical(const Cells& cells) {
  Cells best;
  Cells now = cells;
  for (int flip = 0; flip < 2; ++flip) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      // A quarter turn; std::pair holds both old values before r and c are overwritten. The
      // negative columns it produces are shifted away by normalised.
      for (auto& [r, c] : now) std::tie(r, c) = std::pair(c, -r);
      const Cells n = normalised(now);
      if (best.empty() || n < best) best = n;
    }
    // Four quarter turns have brought the cells back to their start, so this mirrors the original
    // for the second pass.
    for (auto& [r, c] : now) c = -c;
  }
  return best;
}

// Rows of a drawing, split by '/': 'X' a cell.
Cells drawn(std::string_view rows) {
  // For example, "X./XX" gives (0,0), (1,0), (1,1); a character other than 'X' or '/' adds no cell
  // but still takes up a column.
  Cells cells;
  int r = 0, c = 0;
  for (const char ch : rows) {
    if (ch == '/') {
      ++r, c = 0;
      continue;
    }
    if (ch == 'X') cells.emplace_back(r, c);
    ++c;
  }
  return cells;
}

// Holds untranslated literals, so the table can be constexpr and the language is applied at
// lookup.
struct NamedShape {
  const char* drawing;
  const char* words;
};

// The shapes that are not rectangles, each in one orientation.
// clang-format off
constexpr NamedShape kShapes[] = {
    {"X./XX",     QT_TRANSLATE_NOOP("MoveFeedback", "L 字の 3 マス")},
    {"X./X./XX",  QT_TRANSLATE_NOOP("MoveFeedback", "L 字の 4 マス")},
    {"XXX/.X.",   QT_TRANSLATE_NOOP("MoveFeedback", "T 字の 4 マス")},
    {"XX./.XX",   QT_TRANSLATE_NOOP("MoveFeedback", "S 字の 4 マス")},
    {"XX/XX/X.",  QT_TRANSLATE_NOOP("MoveFeedback", "P 字の 5 マス")},
    {"X.X/XXX",   QT_TRANSLATE_NOOP("MoveFeedback", "U 字の 5 マス")},
    {"XXXX/.XX.", QT_TRANSLATE_NOOP("MoveFeedback", "台形の 6 マス")},
};
// clang-format on

QString rectangleWords(int width, int height) {
  // A size without words of its own falls through: a row of 5 ends at the counted text, while a
  // row of 6 is still caught by the wide six below.
  const int n = width * height;
  if (n == 1) return words(QT_TRANSLATE_NOOP("MoveFeedback", "1 マス"));
  if (height == 1) {
    if (n == 2) return words(QT_TRANSLATE_NOOP("MoveFeedback", "横一列の 2 マス"));
    if (n == 3) return words(QT_TRANSLATE_NOOP("MoveFeedback", "横一列の 3 マス"));
    if (n == 4) return words(QT_TRANSLATE_NOOP("MoveFeedback", "横一列の 4 マス"));
  }
  if (width == 1) {
    if (n == 2) return words(QT_TRANSLATE_NOOP("MoveFeedback", "縦一列の 2 マス"));
    if (n == 3) return words(QT_TRANSLATE_NOOP("MoveFeedback", "縦一列の 3 マス"));
    if (n == 4) return words(QT_TRANSLATE_NOOP("MoveFeedback", "縦一列の 4 マス"));
  }
  if (width == height && n == 4) return words(QT_TRANSLATE_NOOP("MoveFeedback", "正方形の 4 マス"));
  if (width > height && n == 6) return words(QT_TRANSLATE_NOOP("MoveFeedback", "横長の 6 マス"));
  if (width < height && n == 6) return words(QT_TRANSLATE_NOOP("MoveFeedback", "縦長の 6 マス"));
  return words(QT_TRANSLATE_NOOP("MoveFeedback", "%1 マスの駒")).arg(n);
}

QString shapeWords(const Cells& cells) {
  // The cells must already be normalised, as the extents are taken as largest index plus one.
  int rows = 0, cols = 0;
  for (const auto& [r, c] : cells) rows = std::max(rows, r + 1), cols = std::max(cols, c + 1);
  // Distinct cells fill their box exactly when the counts agree: a 2 by 2 square has 4 of 4, an L
  // of four cells only 4 of 6.
  if (static_cast<int>(cells.size()) == rows * cols) return rectangleWords(cols, rows);
  const Cells shape = canonical(cells);
  // Both sides are made canonical, so one drawing matches its turned and mirrored forms too.
  for (const NamedShape& s : kShapes)
    if (canonical(drawn(s.drawing)) == shape) return words(s.words);
  return words(QT_TRANSLATE_NOOP("MoveFeedback", "%1 マスの駒")).arg(cells.size());
}

QString span(const char* one, const char* range, int from, int to) {
  return from == to ? words(one).arg(from) : words(range).arg(from).arg(to);
}

}  // namespace

QString refusalReason(MoveOutcome outcome, bool turn) {
  switch (outcome) {
    case MoveOutcome::Blocked:
    case MoveOutcome::OffTheBox:
      return turn ? words(QT_TRANSLATE_NOOP("MoveFeedback", "回転できません"))
                  : words(QT_TRANSLATE_NOOP("MoveFeedback", "ふさがっています"));
    case MoveOutcome::NoDirection:
      return words(QT_TRANSLATE_NOOP("MoveFeedback", "その方向には動かせません"));
    case MoveOutcome::DoesNotTurn:
      return words(QT_TRANSLATE_NOOP("MoveFeedback", "この駒は回転しません"));
    // These outcomes yield an empty text, which refusalWords takes as nothing to say.
    case MoveOutcome::NotInPlay:
    case MoveOutcome::Moved:
      break;
  }
  return {};
}

std::vector<std::pair<int, int>> pieceCells(const PieceAt& at) {
  Cells cells;
  // Checked before shapeTable is indexed; a type out of range covers no cells.
  if (!isTypeIndex(at.type)) return cells;
  for (int r = 0; r < MASK_SIZE; ++r)
    for (int c = 0; c < MASK_SIZE; ++c)
      if (shapeTable[at.type][r][c] != 0) cells.emplace_back(at.row + r, at.col + c);
  return cells;
}

QString pieceWords(const PieceAt& at) {
  const Cells cells = pieceCells(at);
  if (cells.empty()) return {};
  // Taken from the unshifted cells, since these are board positions: rows 5 to 6 from zero are
  // told as 6–7.
  int top = 1 << 20, left = 1 << 20, bottom = -1, right = -1;
  for (const auto& [r, c] : cells) {
    top = std::min(top, r), left = std::min(left, c);
    bottom = std::max(bottom, r), right = std::max(right, c);
  }
  // Counted from 1, as a listener counts.
  const QString rows = span(QT_TRANSLATE_NOOP("MoveFeedback", "行 %1"),
                            QT_TRANSLATE_NOOP("MoveFeedback", "行 %1–%2"), top + 1, bottom + 1);
  const QString cols = span(QT_TRANSLATE_NOOP("MoveFeedback", "列 %1"),
                            QT_TRANSLATE_NOOP("MoveFeedback", "列 %1–%2"), left + 1, right + 1);
  // The three-argument form of arg fills the places in one pass, so inserted text is not searched
  // for further markers.
  return words(QT_TRANSLATE_NOOP("MoveFeedback", "%1、%2 %3")).arg(shapeWords(normalised(cells)), rows, cols);
}

QString moveWords(MoveKind kind) {
  switch (kind) {
    case MoveKind::Down:
      return words(QT_TRANSLATE_NOOP("MoveFeedback", "下へ"));
    case MoveKind::Up:
      return words(QT_TRANSLATE_NOOP("MoveFeedback", "上へ"));
    case MoveKind::Right:
      return words(QT_TRANSLATE_NOOP("MoveFeedback", "右へ"));
    case MoveKind::Left:
      return words(QT_TRANSLATE_NOOP("MoveFeedback", "左へ"));
    case MoveKind::Turn:
      break;
  }
  return words(QT_TRANSLATE_NOOP("MoveFeedback", "回転"));
}

QString madeMoveWords(MoveKind kind, const PieceAt& drawn) {
  return words(QT_TRANSLATE_NOOP("MoveFeedback", "%1：%2")).arg(moveWords(kind), pieceWords(drawn));
}

QString refusalWords(const GameMove& move, MoveOutcome outcome, const GamePosition& position) {
  const QString reason = refusalReason(outcome, move.isTurn());
  // A refused turn gets no obstacle named, and an empty reason must not be given a wall suffix.
  if (reason.isEmpty() || move.isTurn()) return reason;
  const QString wall = words(QT_TRANSLATE_NOOP("MoveFeedback", "%1：壁に当たります")).arg(reason);
  if (outcome == MoveOutcome::OffTheBox) return wall;
  if (outcome != MoveOutcome::Blocked) return reason;
  // Pieces are identified by type, so the first entry with the move's type is taken as the one
  // that moves.
  const auto piece = std::find_if(position.pieces.begin(), position.pieces.end(),
                                  [&](const PieceAt& p) { return p.type == move.type; });
  if (piece == position.pieces.end()) return reason;
  const StepOffset by = offsetOf(move.kind);
  bool meetsPiece = false;
  for (auto [r, c] : pieceCells(*piece)) {
    r += by.rows, c += by.cols;
    for (const PieceAt& other : position.pieces) {
      // The piece's own old cells must not count: stepping (2,1), (3,1) by one row lands on (3,1)
      // again. Type 0 entries are passed over as well.
      if (other.type == move.type || other.type == 0) continue;
      const Cells theirs = pieceCells(other);
      meetsPiece = meetsPiece || std::find(theirs.begin(), theirs.end(), std::pair(r, c)) != theirs.end();
    }
  }
  // A blocked step that meets no other piece is put down to a wall.
  return meetsPiece ? words(QT_TRANSLATE_NOOP("MoveFeedback", "%1：ほかの駒に当たります")).arg(reason) : wall;
}

}  // namespace talvo::ui
