#include "app/PickMarkOverlay.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace talvo::ui {

using namespace talvo::model;
using namespace talvo::view;

PickMarkOverlay::PickMarkOverlay(talvo::ui::BoardWidget& board, const talvo::game::Game& game)
    : BoardOverlay(board), game_(game) {
  cueTimer_.setSingleShot(true);
  QObject::connect(&cueTimer_, &QTimer::timeout, this, [this] {
    cueType_ = 0;
    cue_ = {};
    update();
  });
  QObject::connect(&board, &BoardWidget::focusRingChanged, this, [this] { update(); });
  show();
}

void PickMarkOverlay::showPick(int type) {
  follow();
  if (cueType_ != 0) {
    cue_ = game_.outline(cueType_);  // the zoom may have moved it
    update();
  }
  if (hintType_ != 0) {
    hint_ = game_.outline(hintType_);
    update();
  }
  PieceOutline outline = type != 0 ? game_.outline(type) : PieceOutline{};
  if (type == pickedType_ && outline.cells == pick_.cells) return;
  pickedType_ = outline.empty() ? 0 : type;
  pick_ = std::move(outline);
  update();
}

void PickMarkOverlay::showHint(int type, MoveKind kind) {
  follow();
  hint_ = type != 0 ? game_.outline(type) : PieceOutline{};
  hintType_ = hint_.empty() ? 0 : type;
  hintKind_ = kind;
  hintWay_ = true;
  update();
}

void PickMarkOverlay::showHintPiece(int type) {
  showHint(type, MoveKind::Turn);
  hintWay_ = false;
}

void PickMarkOverlay::flashRefusal(int type) {
  follow();
  cue_ = game_.outline(type);
  cueType_ = cue_.empty() ? 0 : type;
  cueTimer_.start(kCueMs);
  update();
}

namespace {

enum class Facing { Top, Bottom, Left, Right };

Facing facing(const OutlineSide& side) {
  if (side.y1 == side.y2) return side.y1 == side.cell.Top ? Facing::Top : Facing::Bottom;
  return side.x1 == side.cell.Left ? Facing::Left : Facing::Right;
}

QRect toQRect(const PixelRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The strip of the cell from `from` to `to` pixels inside the side.
QRect strip(const OutlineSide& side, int from, int to) {
  const PixelRect& c = side.cell;
  switch (facing(side)) {
    case Facing::Top:
      return QRect(c.Left, c.Top + from, c.Width(), to - from);
    case Facing::Bottom:
      return QRect(c.Left, c.Bottom - to, c.Width(), to - from);
    case Facing::Left:
      return QRect(c.Left + from, c.Top, to - from, c.Height());
    case Facing::Right:
      break;
  }
  return QRect(c.Right - to, c.Top, to - from, c.Height());
}

}  // namespace

int PickMarkOverlay::band() const { return std::max(4, game_.cellPixels() / 5); }
int PickMarkOverlay::bandEdge() const { return std::max(1, game_.cellPixels() / 20); }

// A band along every outer side of the piece, inside its cells: the edge, the colour, the
// edge. The colour keeps off the outer edge of the cell's other outer sides, so that the
// edge runs unbroken round the corners.
void PickMarkOverlay::paintOutline(const PieceOutline& outline, const QColor& colour) {
  QPainter painter(this);
  scaleToSurface(painter);  // the marks go where the picture's pixels show
  const int depth = band(), edge = bandEdge();
  for (const OutlineSide& side : outline.sides) painter.fillRect(strip(side, 0, depth), kEdgeColour);
  for (const OutlineSide& side : outline.sides) {
    QRect area = toQRect(side.cell);
    for (const OutlineSide& other : outline.sides) {
      if (!(other.cell == side.cell)) continue;
      switch (facing(other)) {
        case Facing::Top:
          area.setTop(area.top() + edge);
          break;
        case Facing::Bottom:
          area.setBottom(area.bottom() - edge);
          break;
        case Facing::Left:
          area.setLeft(area.left() + edge);
          break;
        case Facing::Right:
          area.setRight(area.right() - edge);
          break;
      }
    }
    painter.fillRect(strip(side, edge, depth - edge) & area, colour);
  }
}

// Over the piece's bounding box: a thick arrow from its middle one cell the hinted way, or a
// ring with an arrow head clockwise for a turn.
void PickMarkOverlay::paintHint() {
  if (hint_.empty()) return;
  if (!hintWay_) {
    paintOutline(hint_, kHintColour);
    return;
  }
  QRect box;
  for (const PixelRect& c : hint_.cells) box |= toQRect(c);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  scaleToSurface(painter);
  const double cell = game_.cellPixels();
  QPen pen(kHintColour, std::max(3.0, cell / 6), Qt::SolidLine, Qt::RoundCap);
  painter.setPen(pen);
  const QPointF mid = QRectF(box).center();
  if (hintKind_ == MoveKind::Turn) {
    const double r = cell * 0.45;
    painter.drawArc(QRectF(mid.x() - r, mid.y() - r, 2 * r, 2 * r), 90 * 16, -300 * 16);
    const QPointF tip(mid.x() - r * 0.5, mid.y() - r * 0.87);  // the arc's clockwise end
    painter.drawLine(tip, tip + QPointF(-cell * 0.2, -cell * 0.05));
    painter.drawLine(tip, tip + QPointF(cell * 0.02, cell * 0.22));
    return;
  }
  const StepOffset by = offsetOf(hintKind_);
  const QPointF step(by.cols * cell, by.rows * cell);
  const QPointF tip = mid + step;
  painter.drawLine(mid, tip);
  const QPointF back = -step * 0.35, side(step.y() * 0.3, -step.x() * 0.3);
  painter.drawLine(tip, tip + back + side);
  painter.drawLine(tip, tip + back - side);
}

// A dashed ring inside the board's edge, and one along the picked piece's outer sides,
// outside its band: the pick mark stays as the mouse sees it.
void PickMarkOverlay::paintFocusRing() {
  if (!board_.focusRingShown()) return;
  QPainter painter(this);
  QPen pen(kFocusColour, kFocusRingWidth, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
  painter.setPen(pen);
  const int half = kFocusRingWidth / 2;
  painter.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
  if (pick_.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  for (const OutlineSide& side : pick_.sides) {
    // Each side pushed out of its cell by the ring's half width.
    QPointF a = shownRect(QRect(side.x1, side.y1, 0, 0)).topLeft();
    QPointF b = shownRect(QRect(side.x2, side.y2, 0, 0)).topLeft();
    const double out = kFocusRingWidth / 2.0 + 1;
    switch (facing(side)) {
      case Facing::Top:
        a.ry() -= out, b.ry() -= out;
        break;
      case Facing::Bottom:
        a.ry() += out, b.ry() += out;
        break;
      case Facing::Left:
        a.rx() -= out, b.rx() -= out;
        break;
      case Facing::Right:
        a.rx() += out, b.rx() += out;
        break;
    }
    painter.drawLine(a, b);
  }
}

void PickMarkOverlay::paintEvent(QPaintEvent*) {
  paintHint();
  if (!pick_.empty()) paintOutline(pick_, kPickColour);
  if (!cue_.empty()) paintOutline(cue_, kCueColour);
  paintFocusRing();
}

}  // namespace talvo::ui
