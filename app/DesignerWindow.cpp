/*
 * Lets the player lay pieces on a drawn board, proves the result on a worker thread, and saves,
 * loads or hands over the puzzle. The board widget turns mouse and arrow keys into cell signals,
 * and the window keeps the pieces in pieces_, in drawing order. Each edit of pieces_ passes
 * through piecesChanged(), which ends a running proof, forgets its finding, redraws and lets
 * showState() work out labels and buttons afresh. A proof reaches the window only through queued
 * calls carrying its id, so pieces_, proven_ and the widgets are touched on the window's thread
 * alone. Ended proofs wait in stopping_ until their threads are done.
 */
#include "app/DesignerWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/MoveFeedback.h"
#include "app/Prompts.h"
#include "app/RecordFileDialogs.h"
#include "app/RecordWords.h"
#include "model/PieceCatalogue.h"
#include "records/RecordText.h"
#include "solver/UsableCores.h"
#include "view/BoardImages.h"
#include "view/BoardRenderer.h"
#include "view/SpriteTable.h"

namespace talvo::ui {

using model::PieceAt;
using solver::HintOutcome;

namespace {

// The board as the game draws it at scale 2: a cell of 40 pixels, one cell of margin left
// of and above the box.
constexpr int kCell = 2 * model::CELL_PIXELS;
// A proof longer than this gives up: the player is told and may try again.
constexpr double kProofSeconds = 120;
// Icons are drawn at 10 pixels a cell, on a square MASK_SIZE cells wide, so that all the families
// show at one scale and the buttons are of one size.
constexpr int kIconCell = 10;
constexpr int kIconSize = model::MASK_SIZE * kIconCell;

// Copies a 32-bit pixel buffer into an image of its own. The QImage constructor used here only
// points at the caller's memory, so without copy() the result would dangle once p is gone, as it
// is for the local surface in redraw().
QImage toImage(const view::PixelImage& p) {
  return QImage(reinterpret_cast<const uchar*>(p.Bits()), p.Width(), p.Height(), p.Width() * 4,
                QImage::Format_RGB32)
      .copy();
}

// A family's piece as the board draws it, centred on a transparent square.
QIcon familyIcon(int type) {
  // The lambda returns by value, so this is a copy, and binding it to a const reference keeps it
  // alive to the end of the function.
  const view::BoardImages& images = [] {
    static view::BoardImages i;
    view::useBoardPictures(i);
    return i;
  }();
  // The mask tells which pixels belong to the piece: a red value under 128 does, the rest stay
  // transparent. Both images are read at the same coordinates over the sprite's size, so the mask
  // must be at least as large as the sprite.
  const QImage mask = toImage(*images.mask(type));
  const QImage sprite = toImage(*images.sprite(type));
  QImage piece(sprite.size(), QImage::Format_ARGB32);
  piece.fill(Qt::transparent);
  for (int y = 0; y < piece.height(); ++y)
    for (int x = 0; x < piece.width(); ++x)
      if (qRed(mask.pixel(x, y)) < 128) piece.setPixel(x, y, sprite.pixel(x, y) | 0xFF000000u);
  // The whole sprite is scaled into a rectangle of the piece's extent. An extent of 3 by 2 cells,
  // for instance, gives 30 by 20 pixels, with the space left in the square split evenly on either
  // side.
  const model::PieceExtent e = model::pieceExtent(type);
  const QSize shown(e.width * kIconCell, e.height * kIconCell);
  const QRect place(QPoint((kIconSize - shown.width()) / 2, (kIconSize - shown.height()) / 2), shown);
  QPixmap icon(kIconSize, kIconSize);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.drawImage(place, piece);
  // The painter has to let go of the pixmap before the pixmap is put into an icon.
  p.end();
  // A family that cannot be laid shows its shape only, in a plain grey: the style's own
  // greying leaves a light piece nearly white.
  QImage grey = piece;
  // Every pixel of the piece takes the same grey, while transparent ones are skipped so that the
  // outline stays that of the coloured icon.
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x)
      if (qAlpha(grey.pixel(x, y)) != 0) grey.setPixel(x, y, qRgb(170, 170, 170));
  QPixmap greyed(kIconSize, kIconSize);
  greyed.fill(Qt::transparent);
  QPainter g(&greyed);
  g.drawImage(place, grey);
  g.end();
  QIcon out(icon);
  // Qt picks this pixmap by itself when the button is disabled, so showState() need only call
  // setEnabled() to switch between the two looks.
  out.addPixmap(greyed, QIcon::Disabled);
  return out;
}

}  // namespace

// --- the board -------------------------------------------------------------------------

DesignerBoard::DesignerBoard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DesignerBoard"));
  // The size is fixed to the picture's, so widget pixels are picture pixels and the mouse handlers
  // can divide by kCell without any scaling.
  setFixedSize(model::BOARD_IMAGE_WIDTH, model::BOARD_IMAGE_HEIGHT);
  // Focus comes by click as well as by Tab; without it the arrow keys would not reach
  // keyPressEvent().
  setFocusPolicy(Qt::StrongFocus);
}

QSize DesignerBoard::sizeHint() const { return {model::BOARD_IMAGE_WIDTH, model::BOARD_IMAGE_HEIGHT}; }

// The inverse of the division in the mouse handlers. Row 2, column 1 gives x = 2 * 40 + 20 = 100
// and y = 3 * 40 + 20 = 140, and back again 140 / 40 - 1 = 2 and 100 / 40 - 1 = 1.
QPoint DesignerBoard::cellCentre(int row, int col) {
  return {(col + 1) * kCell + kCell / 2, (row + 1) * kCell + kCell / 2};
}

// The focus frame is drawn over the picture, one pixel in from the edge, so that its 2-pixel pen
// is not cut off by the widget's border.
void DesignerBoard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  if (hasFocus()) {
    p.setPen(QPen(palette().highlight(), 2, Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

// The margin takes the first 40 pixels, hence the - 1: x = 30 gives column -1 and x = 40 gives
// column 0. The cell is noted even when it is no grid origin and no signal goes out, so that
// mouseMoveEvent() has a cell to compare with.
void DesignerBoard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int row = at.y() / kCell - 1, col = at.x() / kCell - 1;
  lastRow_ = row, lastCol_ = col;
  if (model::isGridOrigin(row, col)) emit cellPressed(row, col);
}

void DesignerBoard::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  // A pointer that leaves the widget drags on along its edge.
  const int row = std::clamp(at.y() / kCell - 1, -1, model::BOX_ROWS);
  // One cell beyond the box is allowed on each side. Division rounds toward zero, so x = -10 gives
  // 0 - 1 = -1, while x = -50 gives -2 and is held at -1.
  const int col = std::clamp(at.x() / kCell - 1, -1, model::BOX_COLUMNS);
  // Moves within one cell are dropped, so the window hears of a drag once for each cell entered
  // and not for each pixel.
  if (row == lastRow_ && col == lastCol_) return;
  lastRow_ = row, lastCol_ = col;
  emit cellDragged(row, col);
}

// The board only asks for a step; the window decides whether a piece is chosen and how far it may
// go. Other keys go to the base class, which leaves them unhandled so that they travel on to the
// dialog.
void DesignerBoard::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      emit stepAsked(-1, 0);
      return;
    case Qt::Key_Down:
      emit stepAsked(1, 0);
      return;
    case Qt::Key_Left:
      emit stepAsked(0, -1);
      return;
    case Qt::Key_Right:
      emit stepAsked(0, 1);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// --- the proof -------------------------------------------------------------------------

// One proof on a thread of its own; its answers come back through the window's event queue,
// and only the current proof's are taken.
struct DesignerWindow::Proof {
  // Each queued answer carries this number. One that was still in the event queue when its proof
  // was replaced no longer matches proof_->id and is dropped.
  unsigned id = 0;
  // Shared with the thread's function, which holds its own reference, so the flag lives as long as
  // the search that reads it.
  std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  // A QThread must not be destroyed while it runs, so a Proof may be let go only after wait() on
  // its thread has returned.
  std::unique_ptr<QThread> thread;
};

// --- the window ------------------------------------------------------------------------

DesignerWindow::DesignerWindow(Prompts& prompts, QWidget* parent, ProofSearch search)
    : QDialog(parent), prompts_(prompts), search_(std::move(search)) {
  // An empty search falls back to the real solver; a caller can pass another function in its
  // place. Either way it is called on the proof's thread, so it must not touch widgets.
  if (!search_)
    search_ = [](const model::StartPieces& start, const solver::HintOptions& options) {
      // The engine is built inside the call, on the proof's thread, so each proof works with an
      // engine of its own.
      const solver::HintEngine engine(start);
      return engine.solve(engine.start(), options);
    };
  setObjectName(QStringLiteral("DesignerWindow"));
  setWindowTitle(tr("パズルを作る"));
  setModal(false);

  // The order matters from here on: layOut() and connectCommands() use the widgets made before
  // them, and redraw() and showState() write to those widgets, so they come last.
  board = new DesignerBoard(this);
  board->setAccessibleName(tr("作る盤"));

  QGroupBox* paletteBox = makePalette();
  makeControls();
  layOut(paletteBox);
  connectCommands();
  redraw();
  showState();
}

// The 13 families, one button each, a family laid greyed.
QGroupBox* DesignerWindow::makePalette() {
  auto* paletteBox = new QGroupBox(tr("駒の形"), this);
  paletteBox->setObjectName(QStringLiteral("PaletteBox"));
  auto* paletteGrid = new QGridLayout(paletteBox);
  palette_ = new QButtonGroup(this);
  palette_->setExclusive(true);
  for (int i = 0; i < model::TURN_FAMILIES; ++i) {
    auto* b = new QToolButton(paletteBox);
    b->setObjectName(QStringLiteral("Family%1").arg(i + 1));
    b->setCheckable(true);
    b->setIcon(familyIcon(model::turnFamilies()[i]));
    b->setIconSize(QSize(kIconSize, kIconSize));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFixedSize(kIconSize + 8, kIconSize + 8);
    b->setToolTip(tr("形 %1").arg(i + 1));
    b->setAccessibleName(tr("形 %1").arg(i + 1));
    // The button's id is its index in model::turnFamilies(), which is how chosenFamily() gets from
    // the checked button back to a family. With four buttons to a row, index 5 lands in row 1,
    // column 1.
    palette_->addButton(b, i);
    paletteGrid->addWidget(b, i / 4, i % 4);
    familyButtons[i] = b;
  }
  // idClicked comes from clicks and not from setChecked(), so the unchecking done in showState()
  // and cellPressed() does not call familyClicked() again.
  connect(palette_, &QButtonGroup::idClicked, this, &DesignerWindow::familyClicked);

  return paletteBox;
}

void DesignerWindow::makeControls() {
  turnButton = new QPushButton(tr("回す(&T)"), this);
  removeButton = new QPushButton(tr("外す(&M)"), this);
  clearButton = new QPushButton(tr("すべて外す(&A)"), this);
  builtInButton = new QPushButton(tr("最初の形から(&B)..."), this);
  openButton = new QPushButton(tr("開く(&O)..."), this);
  statusLabel = new QLabel(this);
  statusLabel->setObjectName(QStringLiteral("DesignerStatus"));
  statusLabel->setWordWrap(true);
  statusLabel->setTextFormat(Qt::PlainText);
  checkButton = new QPushButton(tr("解けるか調べる(&C)"), this);
  stopButton = new QPushButton(tr("中止(&P)"), this);
  progressBar = new QProgressBar(this);
  progressBar->setRange(0, 0);  // a search has no known end: the bar shows it runs
  progressBar->setTextVisible(false);
  progressBar->setFixedHeight(12);
  resultLabel = new QLabel(this);
  resultLabel->setObjectName(QStringLiteral("DesignerResult"));
  resultLabel->setWordWrap(true);
  resultLabel->setTextFormat(Qt::PlainText);
  nameLabel = new QLabel(tr("名前(&N):"), this);
  nameEdit = new QLineEdit(this);
  nameEdit->setObjectName(QStringLiteral("DesignerName"));
  // The buddy is what makes the label's mnemonic work: Alt+N moves the focus to the name field.
  nameLabel->setBuddy(nameEdit);
  saveButton = new QPushButton(tr("保存(&S)..."), this);
  playButton = new QPushButton(tr("遊ぶ(&Y)"), this);
  const std::pair<QPushButton*, const char*> names[] = {
      {turnButton, "TurnButton"},       {removeButton, "RemoveButton"}, {clearButton, "ClearButton"},
      {builtInButton, "BuiltInButton"}, {openButton, "OpenButton"},     {checkButton, "CheckButton"},
      {stopButton, "StopButton"},       {saveButton, "SaveButton"},     {playButton, "PlayButton"}};
  for (const auto& [b, n] : names) {
    b->setObjectName(QString::fromLatin1(n));
    // Push buttons in a QDialog are auto-default, so without this Enter in the name field would
    // press one of them.
    b->setAutoDefault(false);
  }
}

void DesignerWindow::layOut(QGroupBox* paletteBox) {
  // Board left, the palette and the piece commands right; below them what is wrong, the
  // proof, and the file.
  auto* side = new QVBoxLayout;
  side->addWidget(paletteBox);
  auto* pieceRow = new QHBoxLayout;
  pieceRow->addWidget(turnButton);
  pieceRow->addWidget(removeButton);
  side->addLayout(pieceRow);
  side->addWidget(clearButton);
  side->addStretch(1);
  side->addWidget(builtInButton);
  side->addWidget(openButton);
  auto* top = new QHBoxLayout;
  top->addWidget(board, 0, Qt::AlignTop);
  top->addLayout(side);
  auto* proofRow = new QHBoxLayout;
  proofRow->addWidget(checkButton);
  proofRow->addWidget(stopButton);
  proofRow->addWidget(progressBar, 1);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(nameLabel);
  fileRow->addWidget(nameEdit, 1);
  fileRow->addWidget(saveButton);
  fileRow->addWidget(playButton);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(statusLabel);
  all->addLayout(proofRow);
  all->addWidget(resultLabel);
  all->addLayout(fileRow);
  // The window cannot be made smaller than its contents need, but it can still grow; the stretch
  // in the side column and the name field take up the extra room.
  all->setSizeConstraint(QLayout::SetMinimumSize);
}

void DesignerWindow::connectCommands() {
  connect(board, &DesignerBoard::cellPressed, this, &DesignerWindow::cellPressed);
  connect(board, &DesignerBoard::cellDragged, this, &DesignerWindow::cellDragged);
  connect(board, &DesignerBoard::stepAsked, this, &DesignerWindow::step);
  // The commands take no argument, so the checked flag that clicked() carries is dropped by the
  // connection.
  const auto on = [this](QPushButton* b, void (DesignerWindow::*command)()) {
    connect(b, &QPushButton::clicked, this, command);
  };
  on(turnButton, &DesignerWindow::turnChosen);
  on(removeButton, &DesignerWindow::removeChosen);
  on(clearButton, &DesignerWindow::clearAll);
  on(checkButton, &DesignerWindow::checkClicked);
  on(stopButton, &DesignerWindow::stopClicked);
  on(saveButton, &DesignerWindow::saveClicked);
  on(openButton, &DesignerWindow::openClicked);
  on(builtInButton, &DesignerWindow::builtInClicked);
  on(playButton, &DesignerWindow::playClicked);
  // The keys act anywhere in the window but in the name, which takes the letters it types.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_R), QKeySequence(Qt::Key_Space)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &DesignerWindow::turnChosen);
  for (const QKeySequence& key : {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &DesignerWindow::removeChosen);
}

// Blocks until each proof's thread has ended. A proof still running is moved in with the stopped
// ones so that one loop deals with them all.
DesignerWindow::~DesignerWindow() {
  // The threads post to this window: they end before it goes.
  if (proof_) stopping_.push_back(std::move(proof_));
  for (const std::unique_ptr<Proof>& p : stopping_) {
    *p->cancel = true;
    // A search may be blocked waiting on the atomic itself; setting the value alone would not wake
    // it, and the wait() below would then hang.
    p->cancel->notify_all();
    p->thread->wait();
  }
}

// checkedId() is -1 when no button is checked, which becomes 0 here; callers take 0 to mean that
// no family is offered.
int DesignerWindow::chosenFamily() const {
  const int id = palette_->checkedId();
  return id >= 0 ? model::turnFamilies()[id] : 0;
}

// Finds a piece by the cells it covers, not by its origin, and gives -1 for a bare cell. Walking
// backwards makes the visible piece win where two overlap.
int DesignerWindow::pieceAt(int row, int col) const {
  // The last laid is drawn on top.
  for (int i = static_cast<int>(pieces_.size()) - 1; i >= 0; --i)
    for (const auto& [r, c] : pieceCells(pieces_[i]))
      if (r == row && c == col) return i;
  return -1;
}

// Nothing is laid or stored yet: cellPressed() asks the palette for the offered family when the
// board is clicked.
void DesignerWindow::familyClicked(int) { showState(); }

void DesignerWindow::cellPressed(int row, int col) {
  board->setFocus(Qt::MouseFocusReason);
  // A family offered is laid even on a piece (a mask's origin may be a cell it leaves empty);
  // with none offered a click chooses the piece there.
  const int family = chosenFamily();
  if (family != 0 && pieces_.size() < model::PIECES_IN_PLAY) {
    // The clicked cell becomes the piece's origin, even if the piece then overlaps another or
    // sticks out of the compartment. Such positions are allowed while editing; faultText() names
    // them and description() refuses them.
    pieces_.push_back({family, row, col});
    chosen_ = static_cast<int>(pieces_.size()) - 1;
    // The family is laid: nothing is offered until the player chooses again.
    palette_->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // around this call and then restored.
    palette_->button(palette_->checkedId())->setChecked(false);
    palette_->setExclusive(true);
    piecesChanged();
  } else {
    // Choosing a piece, or none when the cell is bare, leaves pieces_ as it was. So
    // piecesChanged() is not called, and a running or finished proof stays good.
    chosen_ = pieceAt(row, col);
    redraw();
    showState();
  }
  dragRow_ = row, dragCol_ = col;
  if (chosen_ >= 0) dragStart_ = pieces_[chosen_];
}

void DesignerWindow::cellDragged(int row, int col) {
  if (chosen_ < 0 || dragRow_ < 0) return;
  PieceAt moved = dragStart_;
  moved.row = std::clamp(dragStart_.row + row - dragRow_, 0, model::BOX_ROWS - 1);
  moved.col = std::clamp(dragStart_.col + col - dragCol_, 0, model::BOX_COLUMNS - 1);
  if (moved == pieces_[chosen_]) return;
  pieces_[chosen_] = moved;
  piecesChanged();
}

// Moves the chosen piece's origin, which is held between 0 and the last row or column of the box;
// the piece's other cells may still lie outside the compartment.
void DesignerWindow::step(int rows, int cols) {
  if (chosen_ < 0) return;
  PieceAt& p = pieces_[chosen_];
  const PieceAt moved{p.type, std::clamp(p.row + rows, 0, model::BOX_ROWS - 1),
                      std::clamp(p.col + cols, 0, model::BOX_COLUMNS - 1)};
  // A step against the edge changes nothing, and returning here keeps the proof that
  // piecesChanged() would throw away.
  if (moved == p) return;
  p = moved;
  piecesChanged();
}

void DesignerWindow::turnChosen() {
  if (chosen_ < 0) return;
  // The next type of its family, at the same origin, as a turn in the game.
  pieces_[chosen_].type = model::rotateNextTable[pieces_[chosen_].type];
  piecesChanged();
}

void DesignerWindow::removeChosen() {
  if (chosen_ < 0) return;
  // Erasing shifts the index of each later piece down by one, so chosen_ must not keep its old
  // value: it would point at the next piece or past the end. The family is offered again by
  // showState().
  pieces_.erase(pieces_.begin() + chosen_);
  chosen_ = -1;
  piecesChanged();
}

void DesignerWindow::clearAll() {
  pieces_.clear();
  chosen_ = -1;
  piecesChanged();
}

void DesignerWindow::piecesChanged() {
  dragStart_ = chosen_ >= 0 ? pieces_[chosen_] : PieceAt{};
  // What was proved was the former pieces'.
  if (proof_) endProof();
  // This has to come before showState(), which reads proven_ to enable the save and play buttons.
  // After any change the puzzle must be proved again before it can be played.
  proven_.reset();
  resultLabel->clear();
  redraw();
  showState();
}

// Replaces all the pieces and the name. A known shortest counts as a proof, so such a puzzle can
// be played at once, without a search.
void DesignerWindow::edit(const records::PuzzleDescription& puzzle) {
  if (proof_) endProof();
  pieces_.assign(puzzle.pieces.begin(), puzzle.pieces.end());
  chosen_ = -1;
  nameEdit->setText(QString::fromStdString(puzzle.name));
  piecesChanged();
  if (puzzle.shortest) {
    // Set after piecesChanged(), which clears proven_ and the result text; the second showState()
    // below then enables the play button.
    proven_ = HintOutcome::Solved;
    shortest_ = *puzzle.shortest;
    resultLabel->setText(tr("解けます：最短 %n 手（ファイルに書かれた手数）", nullptr, shortest_));
    showState();
  }
}

// The one test of whether the pieces form a start: the buttons, the proof, saving and playing all
// ask here. It is built anew on each call, so it reflects the current pieces, name and proof.
std::optional<records::PuzzleDescription> DesignerWindow::description() const {
  // The description holds a fixed number of pieces, so the count must match before they are copied
  // into it.
  if (pieces_.size() != model::PIECES_IN_PLAY) return std::nullopt;
  records::PuzzleDescription d;
  std::copy(pieces_.begin(), pieces_.end(), d.pieces.begin());
  if (!model::checkStart(d.pieces).ok()) return std::nullopt;
  const QString name = nameEdit->text().trimmed();
  // Spaces around the name are cut off, and a name that is then empty is replaced by the default
  // one.
  d.name = records::puzzleNameOf((name.isEmpty() ? tr("わたしのパズル") : name).toStdString());
  // The shortest is given only for a proven solution; shortest_ may still hold the number of an
  // earlier puzzle.
  if (proven_ == HintOutcome::Solved) d.shortest = shortest_;
  return d;
}

// Gives the first fault the check reports, and otherwise how far the filling has come. The check's
// piece and other are indices into pieces_.
QString DesignerWindow::faultText() const {
  const model::StartCheck c = model::checkPieces(pieces_);
  const auto piece = [&](int i) { return pieceWords(pieces_[i]); };
  switch (c.fault) {
    case model::StartFault::TypeOutOfRange:
      return tr("この種類の駒はありません：%1").arg(pieces_[c.piece].type);
    case model::StartFault::SameFamily:
      return tr("同じ形の駒が 2 つあります：%1 と %2").arg(piece(c.other), piece(c.piece));
    case model::StartFault::OutsideCompartment:
      return tr("左の部屋からはみ出しています：%1").arg(piece(c.piece));
    case model::StartFault::Overlap:
      return tr("駒が重なっています：%1 と %2").arg(piece(c.other), piece(c.piece));
    case model::StartFault::Gap:
    case model::StartFault::None:
      break;
  }
  // Adding up cell counts is right only because overlaps and cells outside the compartment have
  // returned above, so each cell counted is a different one of the compartment.
  int filled = 0;
  for (const PieceAt& p : pieces_) filled += static_cast<int>(pieceCells(p).size());
  const int empty = model::COMPARTMENT_CELLS - filled;
  const int laid = static_cast<int>(pieces_.size());
  if (laid == 0)
    return tr("右の形を選び、盤のマスをクリックして置きます。9 個で左の部屋をすき間なく埋めます。");
  // For example, 7 pieces with 10 cells bare names both numbers, 9 pieces with bare cells names
  // the cells alone, and 8 pieces with none bare says that the count is wrong.
  if (laid < model::PIECES_IN_PLAY && empty > 0)
    return tr("あと %1 マス空いています（駒は %2 個、9 個で埋めます）").arg(empty).arg(laid);
  if (empty > 0) return tr("あと %1 マス空いています").arg(empty);
  if (laid < model::PIECES_IN_PLAY)
    return tr("左の部屋は埋まりましたが、駒が %1 個です：9 個で埋めます").arg(laid);
  return tr("左の部屋が埋まりました。「解けるか調べる」で確かめられます。");
}

// Works out every label and button state from pieces_, chosen_, proof_ and proven_, so it must run
// after any of these changes. It also overwrites the status text, such as the message that a file
// was saved.
void DesignerWindow::showState() {
  const int laid = static_cast<int>(pieces_.size());
  for (int i = 0; i < model::TURN_FAMILIES; ++i) {
    const int family = model::turnFamilies()[i];
    // Compared by family and not by type, because turning a piece changes its type while its
    // family stays taken.
    const bool used = std::any_of(pieces_.begin(), pieces_.end(),
                                  [&](const PieceAt& p) { return model::turnFamily(p.type) == family; });
    familyButtons[i]->setEnabled(!used && laid < model::PIECES_IN_PLAY);
    // A disabled button can still be checked, and chosenFamily() would go on offering its family,
    // so it is unchecked here.
    if (!familyButtons[i]->isEnabled() && familyButtons[i]->isChecked()) {
      palette_->setExclusive(false);
      familyButtons[i]->setChecked(false);
      palette_->setExclusive(true);
    }
  }
  turnButton->setEnabled(chosen_ >= 0);
  removeButton->setEnabled(chosen_ >= 0);
  clearButton->setEnabled(laid > 0);
  statusLabel->setText(faultText());
  const bool start = description().has_value();
  checkButton->setEnabled(start && !proving());
  stopButton->setEnabled(proving());
  progressBar->setVisible(proving());
  // An unproven start may be saved, but not one proven locked. Playing asks for more: a solution
  // must be known.
  saveButton->setEnabled(start && proven_ != HintOutcome::Locked);
  playButton->setEnabled(start && proven_ == HintOutcome::Solved);
}

void DesignerWindow::redraw() {
  // The pictures are loaded once, on the first redraw. Each call then works on a copy, because the
  // copy's surface points at a canvas that lives only for this call.
  static const view::BoardImages pictures = [] {
    view::BoardImages i;
    view::useBoardPictures(i);
    return i;
  }();
  // This state is there for the renderer alone; the designer's pieces are not put into it but
  // drawn one by one from pieces_, so a later one covers an earlier one.
  model::PuzzleState s;
  s.enlarge();
  view::PixelImage surface(model::BOARD_IMAGE_WIDTH, model::BOARD_IMAGE_HEIGHT);
  view::RasterCanvas canvas(surface);
  view::BoardImages images = pictures;
  images.surface = &canvas;
  view::BoardRenderer renderer(s, images);
  renderer.drawBackground();
  for (const PieceAt& p : pieces_) renderer.drawPiece(p.type, p.row, p.col);
  // From here on the marks go onto a separate copy, which outlives the local surface.
  QImage picture = toImage(surface);

  QPainter painter(&picture);
  const auto cellRect = [](int r, int c) { return QRect((c + 1) * kCell, (r + 1) * kCell, kCell, kCell); };
  // The cells two pieces share, and those a piece covers outside the compartment.
  int covered[model::GRID_ROWS][model::GRID_COLUMNS] = {};
  // Counts how many pieces cover each grid cell. Cells off the grid are left out, which also keeps
  // the index within the array.
  for (const PieceAt& p : pieces_)
    for (const auto& [r, c] : pieceCells(p))
      if (r >= 0 && r < model::GRID_ROWS && c >= 0 && c < model::GRID_COLUMNS) ++covered[r][c];
  // A count of 2 marks an overlap anywhere; a count of 1 is marked only outside the compartment.
  for (int r = 0; r < model::GRID_ROWS; ++r)
    for (int c = 0; c < model::GRID_COLUMNS; ++c)
      if (covered[r][c] > 1 || (covered[r][c] > 0 && !model::inCompartment(r, c)))
        painter.fillRect(cellRect(r, c), QBrush(QColor(220, 0, 0, 150), Qt::DiagCrossPattern));
  if (chosen_ >= 0) {
    // The chosen piece's outline: each side of its cells that faces no other of them.
    const auto cells = pieceCells(pieces_[chosen_]);
    const auto has = [&](int r, int c) {
      return std::find(cells.begin(), cells.end(), std::pair(r, c)) != cells.end();
    };
    painter.setPen(QPen(QColor(0, 90, 255), 4));
    for (const auto& [r, c] : cells) {
      // Pulled in by 2 pixels so that the 4-pixel pen stays about within the cell and does not run
      // over the neighbouring pieces.
      const QRect q = cellRect(r, c).adjusted(2, 2, -2, -2);
      // Two cells side by side, for instance, leave out the right side of the first and the left
      // side of the second, so 6 of their 8 sides are drawn.
      if (!has(r - 1, c)) painter.drawLine(q.topLeft(), q.topRight());
      if (!has(r + 1, c)) painter.drawLine(q.bottomLeft(), q.bottomRight());
      if (!has(r, c - 1)) painter.drawLine(q.topLeft(), q.bottomLeft());
      if (!has(r, c + 1)) painter.drawLine(q.topRight(), q.bottomRight());
    }
  }
  painter.end();
  board->setPicture(picture);
}

// --- the proof -------------------------------------------------------------------------

void DesignerWindow::checkClicked() {
  const std::optional<records::PuzzleDescription> d = description();
  if (!d || proving()) return;
  // Ids keep counting up over all designer windows and are not reused from proof to proof. The
  // counter needs no lock, as it is touched only on the window's thread.
  static unsigned lastId = 0;
  proof_ = std::make_unique<Proof>();
  proof_->id = ++lastId;
  const unsigned id = proof_->id;
  // The thread gets copies of the pieces and of the search function, so the player can go on
  // editing pieces_ while it runs.
  const model::StartPieces pieces = d->pieces;
  const std::shared_ptr<std::atomic<bool>> cancel = proof_->cancel;
  proof_->thread.reset(QThread::create([this, id, pieces, cancel, search = search_] {
    solver::HintResult result;
    try {
      solver::HintOptions options;
      options.threads = solver::usableCores();
      options.cancel = cancel.get();
      options.timeLimit = kProofSeconds;
      options.progress = [this, id](const solver::HintProgress& p) {
        // Progress is reported from the search, off the window's thread, so it is posted instead
        // of touching the label directly. The values are copied into the call, since p may be gone
        // when it runs.
        QMetaObject::invokeMethod(
            this,
            [this, id, p] {
              // Checked when the call is delivered, not when it is posted: the proof may have been
              // stopped or replaced in between.
              if (proof_ && proof_->id == id) proofProgressed(p);
            },
            Qt::QueuedConnection);
      };
      result = search(pieces, options);
    } catch (const std::exception& e) {
      // An exception must not escape the thread's function, which would end the program. It
      // becomes an Invalid result, whose message proofEnded() shows.
      result.outcome = HintOutcome::Invalid;
      result.message = e.what();
    }
    QMetaObject::invokeMethod(
        this,
        [this, id, result] {
          if (proof_ && proof_->id == id) proofEnded(result);
        },
        Qt::QueuedConnection);
  }));
  proof_->thread->setObjectName(QStringLiteral("designer proof"));
  // Started only after proof_ is filled in, so the answers find their id. showState() then sees
  // proving() and swaps the check button for the stop button and the bar.
  proof_->thread->start();
  resultLabel->setText(tr("調べています…"));
  showState();
}

void DesignerWindow::proofProgressed(const solver::HintProgress& p) {
  const QString seconds = QString::number(p.seconds, 'f', 0);
  resultLabel->setText(
      p.phase == solver::HintPhase::LockCheck
          ? tr("詰みがないか調べています…（%1 秒）").arg(seconds)
          : tr("調べています…：%n 手より短い解はありません（%1 秒）", nullptr, p.bound).arg(seconds));
}

// Runs on the window's thread for the current proof only. proof_ is given up first, so that the
// closing showState() no longer sees a proof under way.
void DesignerWindow::proofEnded(const solver::HintResult& r) {
  endProof();
  switch (r.outcome) {
    case HintOutcome::Solved:
      proven_ = HintOutcome::Solved;
      shortest_ = r.length();
      resultLabel->setText(tr("解けます：最短 %n 手", nullptr, shortest_));
      break;
    case HintOutcome::Locked:
      proven_ = HintOutcome::Locked;
      resultLabel->setText(tr("解けません（詰み）"));
      break;
    case HintOutcome::Cancelled:
      resultLabel->setText(tr("調べるのを中止しました"));
      break;
    // Neither outcome settles anything, so proven_ stays empty: the puzzle can be saved or checked
    // again, but not played. What the search did establish is the lower bound shown here.
    case HintOutcome::GaveUp:
    case HintOutcome::OutOfMemory:
      resultLabel->setText(
          tr("調べきれませんでした：解けるとしても %n 手以上かかります", nullptr, r.atLeast));
      break;
    case HintOutcome::Invalid:
      resultLabel->setText(tr("調べられませんでした：%1").arg(QString::fromStdString(r.message)));
      break;
  }
  showState();
}

// Cancels without waiting, so the window stays responsive. proof_ is empty afterwards, which makes
// proving() false and lets a new proof start while the old thread is still winding down.
void DesignerWindow::endProof() {
  if (!proof_) return;
  *proof_->cancel = true;
  proof_->cancel->notify_all();  // a search that waits on its flag wakes
  // Kept to recognise the proof later: after the move the owner is in stopping_, whose elements
  // may shift as others are erased.
  Proof* p = proof_.get();
  stopping_.push_back(std::move(proof_));
  // Ended soon after its flag: then it is let go.
  connect(p->thread.get(), &QThread::finished, this, [this, p] {
    // Looked up by address because the entry may already be gone: the branch below removes it at
    // once when the thread had finished before the connection was made.
    const auto it = std::find_if(stopping_.begin(), stopping_.end(),
                                 [p](const std::unique_ptr<Proof>& q) { return q.get() == p; });
    // finished() is emitted while the thread is still on its way out, so wait() comes before the
    // erase that destroys the QThread.
    if (it != stopping_.end()) {
      (*it)->thread->wait();
      stopping_.erase(it);
    }
  });
  // If the thread ended before connect(), its signal may have gone unheard and the entry would
  // stay in stopping_. It was pushed just above, so it is the last one.
  if (p->thread->isFinished()) {
    p->thread->wait();
    stopping_.pop_back();
  }
}

void DesignerWindow::stopClicked() {
  // Does nothing without a proof, so a late click does not overwrite the result on show.
  if (!proof_) return;
  endProof();
  resultLabel->setText(tr("調べるのを中止しました"));
  showState();
}

// Closing a dialog hides it without necessarily destroying it, so the search is stopped here and
// not left to the destructor.
void DesignerWindow::closeEvent(QCloseEvent* event) {
  if (proof_) stopClicked();
  QDialog::closeEvent(event);
}

// --- files -----------------------------------------------------------------------------

std::optional<std::string> DesignerWindow::chooseFile(bool save) {
  FileDialogSettings settings;
  settings.save = save;
  settings.title = save ? tr("パズルを保存") : tr("パズルを開く");
  settings.filter = tr("パズルファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");
  settings.defaultExt = QStringLiteral("txt");
  settings.options = HideReadOnly | PathMustExist | EnableSizing | (save ? OverwritePrompt : FileMustExist);
  settings.startFolder = startFolder(save);
  const std::optional<QString> chosen = prompts_.chooseFile(settings, this);
  // A cancelled dialog gives nullopt and leaves the remembered folder alone.
  if (!chosen) return std::nullopt;
  const QString file = withDefaultExt(*chosen, settings.defaultExt);
  rememberFolderOf(file);
  return file.toStdString();
}

void DesignerWindow::saveClicked() {
  if (!description()) return;
  const std::optional<std::string> file = chooseFile(true);
  if (!file) return;
  // A puzzle without a name takes its file's.
  if (nameEdit->text().trimmed().isEmpty())
    nameEdit->setText(QFileInfo(QString::fromStdString(*file)).completeBaseName());
  // Taken again after the dialog, so that it has the name just filled in from the file. A file
  // called my.puzzle.txt gives the name my.puzzle, as only the last suffix is cut off.
  const records::PuzzleDescription d = *description();
  try {
    records::writePuzzleFile(d, *file);
  } catch (const records::RecordError& e) {
    prompts_.showError(recordErrorText(e), this);
    return;
  } catch (const std::exception& e) {
    prompts_.showError(tr("パズルを保存できませんでした：%1").arg(QString::fromStdString(e.what())), this);
    return;
  }
  statusLabel->setText(tr("保存しました: %1").arg(QFileInfo(QString::fromStdString(*file)).fileName()));
}

void DesignerWindow::openClicked() {
  // The question comes only when there are pieces to lose, and before the file dialog. The pieces
  // are replaced at the very end, so cancelling or an unreadable file leaves them as they were.
  if (!pieces_.empty() && !prompts_.confirm(tr("いまの駒を外して、ほかのパズルに置き換えますか？"), this))
    return;
  const std::optional<std::string> file = chooseFile(false);
  if (!file) return;
  records::PuzzleDescription d;
  try {
    d = records::readPuzzleFile(*file);
  } catch (const records::PuzzleFileError& e) {
    prompts_.showError(puzzleFileErrorText(e), this);  // the file, the line and what is wrong there
    return;
  } catch (const records::RecordError& e) {
    prompts_.showError(recordErrorText(e), this);
    return;
  }
  edit(d);
}

void DesignerWindow::builtInClicked() {
  QStringList items;
  for (int p = 1; p <= model::PUZZLE_COUNT; ++p) items << tr("たるぼ %1").arg(p);
  if (!pieces_.empty() && !prompts_.confirm(tr("いまの駒を外して、ほかのパズルに置き換えますか？"), this))
    return;
  const std::optional<int> chosen =
      prompts_.chooseItem(tr("最初の形から"), tr("元にするパズル:"), items, this);
  // The choice counts from 0 and the puzzles from 1: the third item gives 2, which loads built-in
  // puzzle 3.
  if (!chosen || *chosen < 0 || *chosen >= model::PUZZLE_COUNT) return;
  // Its shortest is the built-in puzzle's, but the player is about to change it.
  edit({nameEdit->text().toStdString(), model::builtInStart(*chosen + 1), std::nullopt});
}

void DesignerWindow::playClicked() {
  const std::optional<records::PuzzleDescription> d = description();
  // Tested here as well as by the button's state, since this is a public command that can be
  // called directly. With Solved, the description passed on also carries the shortest.
  if (!d || proven_ != HintOutcome::Solved) return;
  emit playRequested(*d);
}

}  // namespace talvo::ui
