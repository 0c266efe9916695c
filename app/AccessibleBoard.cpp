/*
 * Presents the board to assistive technology as a parent interface with one child per piece. Qt
 * reaches it through a factory keyed on the widget's class name, which has to be installed before
 * it can build the board's interface. Piece interfaces are made on demand, registered with Qt and
 * kept by id in the board's interface. They store just an index and read the board's current
 * pieces again for each answer, so a move needs no update here, just the change notices sent at
 * the end.
 */
#include "app/AccessibleBoard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <optional>

#include "app/BoardWidget.h"

namespace talvo::ui {

namespace {

std::vector<AccessiblePiece> piecesOf(const BoardWidget* board) { return board->accessiblePieces(); }

class BoardInterface;

// One piece: no object of its own, so its interface lives as long as the board's.
class PieceInterface : public QAccessibleInterface {
 public:
  PieceInterface(BoardInterface* board, int index) : board_(board), index_(index) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override;

 private:
  // Empty when the board now has fewer pieces than this index needs, as an interface may outlast
  // its piece.
  std::optional<AccessiblePiece> piece() const;
  BoardInterface* board_;
  int index_;
};

class BoardInterface : public QAccessibleWidget {
 public:
  explicit BoardInterface(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Client) {}
  ~BoardInterface() override {
    // Deleting by id also takes the interface out of Qt's registry. The children point back to
    // this object, so they must not outlive it.
    for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
  }
  BoardWidget* board() const { return static_cast<BoardWidget*>(widget()); }
  int childCount() const override { return static_cast<int>(piecesOf(board()).size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Fills the list in order up to the index asked for, so that children_[i] stands for piece i.
    // Asking for child 3 first makes 0, 1, 2 and 3.
    while (static_cast<int>(children_.size()) <= index) {
      auto* piece = new PieceInterface(const_cast<BoardInterface*>(this), static_cast<int>(children_.size()));
      children_.push_back(QAccessible::registerAccessibleInterface(piece));
    }
    return QAccessible::accessibleInterface(children_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Searches the interfaces made so far without making more. One whose index is past the current
    // piece count is reported as no child.
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (QAccessible::accessibleInterface(children_[i]) == child)
        return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const std::vector<AccessiblePiece> pieces = piecesOf(board());
    // A picked piece counts as focused only while the board has the keyboard focus.
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].picked && board()->hasFocus()) return child(static_cast<int>(i));
    return nullptr;
  }
  // The pieces' interfaces made so far, for the change notices.
  int childrenMade() const { return static_cast<int>(children_.size()); }

 private:
  mutable std::vector<QAccessible::Id> children_;
};

// The board is tested first, because piece() reads through its widget.
bool PieceInterface::isValid() const { return board_->isValid() && piece().has_value(); }
QWindow* PieceInterface::window() const { return board_->window(); }
QAccessibleInterface* PieceInterface::parent() const { return board_; }

std::optional<AccessiblePiece> PieceInterface::piece() const {
  const std::vector<AccessiblePiece> pieces = piecesOf(board_->board());
  if (index_ >= static_cast<int>(pieces.size())) return std::nullopt;
  return pieces[index_];
}

QString PieceInterface::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return {};
  const auto p = piece();
  return p ? p->name : QString();
}

// Where the piece is drawn, on the screen.
QRect PieceInterface::rect() const {
  const auto p = piece();
  if (!p) return {};
  BoardWidget* board = board_->board();
  const QRect& r = p->surfaceRect;
  // widgetPoint gives the middle of a surface pixel as shown, so the rectangle follows the board's
  // current scale. It runs from the middle of the piece's first pixel to the middle of its last.
  const QPointF topLeft = board->widgetPoint(r.topLeft()), bottomRight = board->widgetPoint(r.bottomRight());
  const QRect local(topLeft.toPoint(), bottomRight.toPoint());
  return QRect(board->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State PieceInterface::state() const {
  QAccessible::State s;
  const auto p = piece();
  if (!p) {
    s.invalid = true;
    return s;
  }
  s.selectable = true;
  s.selected = p->picked;
  s.focused = p->picked && board_->board()->hasFocus();
  return s;
}

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
  // Null for other classes leaves them to Qt's remaining factories.
  if (className == QLatin1String("talvo::ui::BoardWidget") && object && object->isWidgetType())
    return new BoardInterface(static_cast<BoardWidget*>(object));
  return nullptr;
}

}  // namespace

void useAccessibleBoards() {
  // The static's initialiser runs once, so the factory is installed a single time however many
  // boards are constructed.
  static const bool installed = [] {
    QAccessible::installFactory(boardFactory);
    return true;
  }();
  (void)installed;
}

void accessiblePiecesChanged(BoardWidget* board) {
  if (!QAccessible::isActive()) return;
  auto* iface = dynamic_cast<BoardInterface*>(QAccessible::queryAccessibleInterface(board));
  if (!iface) return;
  // Pieces without an interface have not been handed out, and child() would create them here. With
  // 3 made and 8 in play, 3 are announced; with 10 made and 8 in play, 8.
  const int count = std::min(iface->childrenMade(), iface->childCount());
  for (int i = 0; i < count; ++i) {
    if (QAccessibleInterface* piece = iface->child(i)) {
      QAccessibleEvent moved(piece, QAccessible::LocationChanged);
      QAccessible::updateAccessibility(&moved);
      QAccessibleEvent named(piece, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
  }
}

}  // namespace talvo::ui
