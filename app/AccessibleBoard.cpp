/*
 * Builds Qt accessibility interfaces for the board on demand and turns events of play into moves
 * of the accessible focus. A factory makes the interface of a board widget, which creates its
 * piece and words children when they are first asked for and deletes them in its destructor. The
 * children keep no copy of the game: they ask the widget for its present pieces, or the board's
 * interface for words and focus. Words and picks wait in a pending state that a zero-delay timer
 * empties. If Qt has made another interface for the board before the factory is installed, the
 * public functions find nothing to act on and do nothing.
 */
#include "app/AccessibleBoard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "app/BoardWidget.h"

namespace talvo::ui {

namespace {

std::vector<AccessiblePiece> piecesOf(const BoardWidget* board) { return board->accessiblePieces(); }

QString actionText(const char* text) { return QCoreApplication::translate("AccessibleBoard", text); }

// A piece's actions: the name a screen reader calls it by, and the words it shows.
struct ActionName {
  PieceAction action;
  const char* name;
  const char* words;
  const char* key;
};
// clang-format off
constexpr ActionName kActions[] = {
    {PieceAction::Pick,      "pick",       QT_TRANSLATE_NOOP("AccessibleBoard", "選ぶ"),       "N"},
    {PieceAction::StepUp,    "step up",    QT_TRANSLATE_NOOP("AccessibleBoard", "上へ動かす"), "Up"},
    {PieceAction::StepDown,  "step down",  QT_TRANSLATE_NOOP("AccessibleBoard", "下へ動かす"), "Down"},
    {PieceAction::StepLeft,  "step left",  QT_TRANSLATE_NOOP("AccessibleBoard", "左へ動かす"), "Left"},
    {PieceAction::StepRight, "step right", QT_TRANSLATE_NOOP("AccessibleBoard", "右へ動かす"), "Right"},
    {PieceAction::Turn,      "turn",       QT_TRANSLATE_NOOP("AccessibleBoard", "回転する"),   "Space"},
};
// clang-format on

const ActionName* actionNamed(const QString& name) {
  // The names compared are the fixed English ones, so a lookup does not depend on the language of
  // the interface. The pointer returned goes into the static table and stays good.
  for (const ActionName& a : kActions)
    if (name == QLatin1String(a.name)) return &a;
  return nullptr;
}

class BoardInterface;

// One piece: no object of its own, so its interface lives as long as the board's.
// A child of the board with no object or children of its own: it lives as long as the board's
// interface, in the board's window.
class BoardLeaf : public QAccessibleInterface {
 public:
  explicit BoardLeaf(BoardInterface* board) : board_(board) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  BoardInterface* board_;
};

// Holds only a position in the board's list of pieces. After a new game the same interface
// therefore stands for whichever piece is now at that position.
class PieceInterface : public BoardLeaf, public QAccessibleActionInterface {
 public:
  PieceInterface(BoardInterface* board, int index) : BoardLeaf(board), index_(index) {}
  bool isValid() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters because the class has two bases: the void pointer has to point at the
    // action part, which is not where the object itself begins.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    QStringList names;
    for (const ActionName& a : kActions) names << QLatin1String(a.name);
    return names;
  }
  QString localizedActionName(const QString& name) const override {
    const ActionName* a = actionNamed(name);
    return a ? actionText(a->words) : QString();
  }
  QString localizedActionDescription(const QString& name) const override { return localizedActionName(name); }
  QStringList keyBindingsForAction(const QString& name) const override {
    const ActionName* a = actionNamed(name);
    return a ? QStringList{QLatin1String(a->key)} : QStringList{};
  }
  void doAction(const QString& name) override;

 private:
  std::optional<AccessiblePiece> piece() const;
  int index_;
};

// Words the board says: focused in turn with the other one.
class WordsInterface : public BoardLeaf {
 public:
  WordsInterface(BoardInterface* board, int slot) : BoardLeaf(board), slot_(slot) {}
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override;

 private:
  int slot_;
};

// Owns the children through their ids in Qt's accessibility cache. Pieces take the indexes from 0,
// the two words children those after them.
class BoardInterface : public QAccessibleWidget {
 public:
  explicit BoardInterface(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Client) {}
  ~BoardInterface() override {
    // Registering a child handed it to Qt's cache, so it is deleted through the cache by its id
    // and not with delete.
    for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : wordsIds_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }
  BoardWidget* board() const { return static_cast<BoardWidget*>(widget()); }
  int pieceCount() const { return static_cast<int>(piecesOf(board()).size()); }
  // The words' two children follow the pieces once the board has said anything, while it
  // shows pieces.
  int childCount() const override {
    // With 12 pieces this gives 12 before anything is said and 14 after. With no pieces it gives
    // 0, even if words were said earlier.
    const int pieces = pieceCount();
    return pieces + (pieces > 0 && hasSaid() ? 2 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const int pieces = pieceCount();
    if (index < 0 || index >= childCount()) return nullptr;
    if (index >= pieces) return words(index - pieces);
    // Fills the list up to the index asked for, so that a place in children_ is also the piece's
    // index: asking for 3 first makes 0, 1, 2 and 3.
    while (static_cast<int>(children_.size()) <= index) {
      auto* piece = new PieceInterface(const_cast<BoardInterface*>(this), static_cast<int>(children_.size()));
      children_.push_back(QAccessible::registerAccessibleInterface(piece));
    }
    return QAccessible::accessibleInterface(children_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Interfaces made for a larger set of pieces stay in the list. If 12 were made and 10 pieces
    // are in play, those at 10 and 11 answer -1, in keeping with childCount().
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (QAccessible::accessibleInterface(children_[i]) == child)
        return static_cast<int>(i) < pieceCount() ? static_cast<int>(i) : -1;
    for (int slot = 0; slot < 2; ++slot)
      if (wordsIds_[slot] && QAccessible::accessibleInterface(wordsIds_[slot]) == child)
        return childCount() > pieceCount() ? pieceCount() + slot : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Asking for each child also makes those not yet made. Words are left out, since they lie over
    // the whole board and would hide the pieces.
    for (int i = 0; i < pieceCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  // The words said last hold the accessible focus also where the keyboard is elsewhere (a
  // key played on the window from a button); else the picked piece while the board has it.
  QAccessibleInterface* focusChild() const override {
    if (focus_ == Focus::Words && childCount() > pieceCount()) return words(slot_);
    return board()->hasFocus() ? pickedChild() : nullptr;
  }
  QAccessibleInterface* pickedChild() const {
    const std::vector<AccessiblePiece> pieces = piecesOf(board());
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].picked) return child(static_cast<int>(i));
    return nullptr;
  }
  // The pieces' interfaces made so far, for the change notices.
  int childrenMade() const { return static_cast<int>(children_.size()); }

  // Set by focusReturned(), focusPicked() and say() in turn. Board and Piece both let the picked
  // piece count as focused; Words takes that from it.
  enum class Focus { Board, Piece, Words };
  bool pieceFocused() const { return focus_ == Focus::Piece || focus_ == Focus::Board; }
  bool wordsFocused(int slot) const { return focus_ == Focus::Words && slot == slot_; }
  QString wordsOf(int slot) const { return words_[slot]; }
  QString lastWords() const { return hasSaid() ? words_[slot_] : QString(); }
  bool hasSaid() const { return !words_[0].isEmpty() || !words_[1].isEmpty(); }

  QAccessibleInterface* say(const QString& text) {
    // slot_ starts at 1, so the first words go to slot 0, the next to 1, then 0 again. The other
    // slot keeps its old text until its next turn.
    slot_ = 1 - slot_;
    words_[slot_] = text;
    focus_ = Focus::Words;
    return words(slot_);
  }
  QAccessibleInterface* focusPicked() {
    focus_ = Focus::Piece;
    return pickedChild();
  }
  void focusReturned() { focus_ = Focus::Board; }

  // What one command gives to say is said once it is over: its words together, else the
  // pick, so that a screen reader hears one thing a command.
  void sayLater(const QString& text, const QString& topic) {
    // A match is overwritten where it stands, so the order of speaking holds: with a hint's A and
    // then B pending, new words C of the hint's topic give C, B. Words without a topic replace
    // only an equal text.
    const auto same = std::find_if(pendingWords_.begin(), pendingWords_.end(), [&](const auto& p) {
      return p.second == text || (!topic.isEmpty() && p.first == topic);
    });
    if (same != pendingWords_.end())
      *same = {topic, text};
    else
      pendingWords_.push_back({topic, text});
    queue();
  }
  void focusPickedLater() {
    pendingPick_ = true;
    queue();
  }

 private:
  void queue() {
    // However many words and picks one command gives, one timer is started for them.
    if (queued_) return;
    queued_ = true;
    // A delay of 0 runs flush() when control is back in the event loop, after the running command.
    // The board as context drops the call if the widget is destroyed first.
    QTimer::singleShot(0, board(), [this] { flush(); });
  }
  void flush() {
    queued_ = false;
    QStringList text;
    // The list is emptied before anything is announced, so these words are not said again by the
    // next flush.
    for (const auto& [topic, words] : std::exchange(pendingWords_, {})) text << words;
    if (!text.isEmpty())
      focusOn(say(text.join(QCoreApplication::translate("AccessibleBoard", "。"))));
    else if (std::exchange(pendingPick_, false))
      focusOn(focusPicked());
    // A pick that came together with words is dropped here; left set, it would move the focus
    // after some later command.
    pendingPick_ = false;
  }
  static void focusOn(QAccessibleInterface* target) {
    // focusPicked() gives null when no piece is picked, and then no event is sent.
    if (!target) return;
    QAccessibleEvent focused(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }

  QAccessibleInterface* words(int slot) const {
    // An id of 0 means the child has not been made yet. Once made, it is used again with changing
    // text.
    if (!wordsIds_[slot])
      wordsIds_[slot] = QAccessible::registerAccessibleInterface(
          new WordsInterface(const_cast<BoardInterface*>(this), slot));
    return QAccessible::accessibleInterface(wordsIds_[slot]);
  }
  // Mutable because the const queries of Qt's interface create children on first use. The list
  // does not shrink when fewer pieces are in play.
  mutable std::vector<QAccessible::Id> children_;
  mutable std::array<QAccessible::Id, 2> wordsIds_{};
  std::array<QString, 2> words_;
  int slot_ = 1;
  Focus focus_ = Focus::Board;
  std::vector<std::pair<QString, QString>> pendingWords_;  // topic, words
  bool pendingPick_ = false;
  bool queued_ = false;
};

bool BoardLeaf::isValid() const { return board_->isValid(); }
QWindow* BoardLeaf::window() const { return board_->window(); }
QAccessibleInterface* BoardLeaf::parent() const { return board_; }

// Invalid while its index is past the end of the list, and valid again once a game has enough
// pieces.
bool PieceInterface::isValid() const { return BoardLeaf::isValid() && piece().has_value(); }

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
  // Two steps: widgetPoint() takes the surface's pixels to the widget's, then mapToGlobal() takes
  // those to the screen. Only the corner needs the second step, as the size stays the same.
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
  s.focusable = true;
  s.selected = p->picked;
  // All three are needed: a picked piece is not focused while words hold the focus or the keyboard
  // is outside the board.
  s.focused = p->picked && board_->pieceFocused() && board_->board()->hasFocus();
  return s;
}

void PieceInterface::doAction(const QString& name) {
  const ActionName* a = actionNamed(name);
  // An unknown name, or a piece no longer in play, is ignored, so the board gets an index that was
  // in its list just before.
  if (a && piece()) board_->board()->pieceAction(index_, a->action);
}

QString WordsInterface::text(QAccessible::Text t) const {
  return t == QAccessible::Name ? board_->wordsOf(slot_) : QString();
}
// Over the board, the second a pixel inside the first: a screen reader takes two objects of
// one role, name and place for one, and would not say the same words twice in a row.
QRect WordsInterface::rect() const {
  // For a board of 400 x 400 at (0, 0), slot 1 lies at (1, 1) and is 398 x 398.
  return slot_ == 0 ? board_->rect() : board_->rect().adjusted(1, 1, -1, -1);
}
QAccessible::State WordsInterface::state() const {
  QAccessible::State s;
  s.focusable = true;
  s.readOnly = true;
  s.focused = board_->wordsFocused(slot_);
  return s;
}

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
  // The name has to match the class name in Qt's meta-object, namespace included. The cast below
  // rests on this test.
  if (className == QLatin1String("talvo::ui::BoardWidget") && object && object->isWidgetType())
    return new BoardInterface(static_cast<BoardWidget*>(object));
  return nullptr;
}

BoardInterface* boardInterface(BoardWidget* board) {
  // The cast gives null when there is no interface or it is of another kind; the callers then do
  // nothing or return an empty string.
  return dynamic_cast<BoardInterface*>(QAccessible::queryAccessibleInterface(board));
}

}  // namespace

void useAccessibleBoards() {
  // The initializer of a static runs once, so further calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(boardFactory);
    return true;
  }();
  (void)installed;
}

void accessiblePiecesChanged(BoardWidget* board) {
  if (!QAccessible::isActive()) return;
  auto* iface = boardInterface(board);
  if (!iface) return;
  // Only pieces with an interface already made and still in play are announced, so child() creates
  // none here: 3 made of 12 in play gives 3, 12 made with 10 in play gives 10.
  const int count = std::min(iface->childrenMade(), iface->pieceCount());
  for (int i = 0; i < count; ++i) {
    if (QAccessibleInterface* piece = iface->child(i)) {
      QAccessibleEvent moved(piece, QAccessible::LocationChanged);
      QAccessible::updateAccessibility(&moved);
      QAccessibleEvent named(piece, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
  }
}

void sayOnBoard(BoardWidget* board, const QString& words, const QString& topic) {
  // Empty words are turned away here, which lets hasSaid() take an empty slot as one not yet used.
  if (auto* iface = boardInterface(board); iface && !words.isEmpty()) iface->sayLater(words, topic);
}

void focusPickedPiece(BoardWidget* board) {
  if (auto* iface = boardInterface(board)) iface->focusPickedLater();
}

void boardFocusReturned(BoardWidget* board) {
  if (auto* iface = boardInterface(board)) iface->focusReturned();
}

QString wordsSaid(BoardWidget* board) {
  auto* iface = boardInterface(board);
  // Words given to sayOnBoard() show up here only after the timer has run; until then the earlier
  // ones are returned.
  return iface ? iface->lastWords() : QString();
}

}  // namespace talvo::ui
