#include "app/PuzzleChoiceWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>
#include <algorithm>
#include <string>

#include "app/BestResults.h"
#include "app/RadioGroup.h"
#include "app/TextFit.h"
#include "app/WindowDefinition.h"
#include "view/BoardImages.h"
#include "view/ProgramIconArt.h"

namespace talvo::ui {

namespace {

constexpr int kRowTops[5] = {44, 71, 97, 123, 150};  // beside the puzzles' labels
constexpr int kHeadingTop = 25;
constexpr int kResultsLeft = 124;  // right of the radio group
constexpr int kGroupLeft = 70;
constexpr int kResultsGap = kResultsLeft - kGroupLeft - 45;  // from the group's designed right edge
constexpr int kLabelGap = 4;                                 // between a puzzle's label and the group
constexpr int kColumnGap = 14;
constexpr int kNoteLeft = 16, kNoteTop = 248;
constexpr int kMargin = 16;
// A sixth of the board (441 x 401) keeps the pieces' shapes and colours apart.
constexpr int kPictureWidth = 74, kPictureHeight = 67;
constexpr int kFrame = 3;
constexpr int kPictureGap = 8;
// My puzzles' pictures at half of that; the list shows this many rows before it scrolls.
constexpr int kSmallPictureWidth = kPictureWidth / 2, kSmallPictureHeight = kPictureHeight / 2;
constexpr int kMyPuzzleRowsShown = 4;

// The puzzle last started from the choice, in the program's settings file.
QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }
const QString kLastChosen = QStringLiteral("choice/lastPuzzle");

int lastChosenItem() {
  bool ok = false;
  const int item = settings().value(kLastChosen).toInt(&ok) - 1;
  return ok && item >= 0 && item < 5 ? item : -1;
}

QImage toImage(const view::PixelImage& p) {
  return QImage(reinterpret_cast<const uchar*>(p.Bits()), p.Width(), p.Height(), p.Width() * 4,
                QImage::Format_RGB32)
      .copy();
}

}  // namespace

PuzzleChoiceWindow::PuzzleChoiceWindow(QWidget* mainWindow)
    : SmallWindow(mainWindow, "Form2", tr("ゲーム選択"), 12) {
  setBounds(192, 107, 209, 295);
  QWidget* c = client();
  //                                 name       left top  w    h    caption / items
  // clang-format off
  puzzleLabel1 = makeLabel     (c, "Label1",      20,  44,            tr("たるぼ　1　"));
  puzzleLabel2 = makeLabel     (c, "Label2",      20,  71,            tr("たるぼ　2"));
  puzzleLabel3 = makeLabel     (c, "Label3",      20,  97,            tr("たるぼ　3"));
  puzzleLabel4 = makeLabel     (c, "Label4",      20, 123,            tr("たるぼ　4"));
  puzzleLabel5 = makeLabel     (c, "Label5",      20, 150,            tr("たるぼ　5"));
  puzzleChoice = makeRadioGroup(c, "RadioGroup1", 70,  25,  45, 150, {"1", "2", "3", "4", "5"}, 0);
  okButton     = makeButton    (c, "Button1",     16, 208,  75,  25, tr("OK&&閉じる"));
  // A screen reader names each choice after its puzzle, not by its digit.
  const QLabel* puzzleLabels[] = {puzzleLabel1, puzzleLabel2, puzzleLabel3, puzzleLabel4, puzzleLabel5};
  for (int i = 0; i < 5; ++i) puzzleChoice->item(i)->setAccessibleName(puzzleLabels[i]->text().trimmed());
  // The results stand in the window beside the designed area, which keeps its size; their
  // places follow their texts' widths (layOutParts).
  shortestHeading = makeLabel(this, "ShortestHeading", kResultsLeft, kHeadingTop, tr("最短"));
  bestHeading     = makeLabel(this, "BestHeading",     kResultsLeft, kHeadingTop, tr("最高"));
  // clang-format on
  helpedHeading = new QLabel(tr("ヒントあり"), this);
  helpedHeading->setObjectName(QStringLiteral("HelpedHeading"));
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    shortestLabels[i] = makeLabel(this, ("Shortest" + n).c_str(), kResultsLeft, kRowTops[i],
                                  QString::number(shortestSolution(i + 1)));
    bestLabels[i] = makeLabel(this, ("Best" + n).c_str(), kResultsLeft, kRowTops[i], "");
    helpedLabels[i] = new QLabel(this);
    helpedLabels[i]->setObjectName(QString::fromStdString("Helped" + n));
    helpedLabels[i]->setTextFormat(Qt::PlainText);
    pictures[i] = new QLabel(this);
    pictures[i]->setObjectName(QString::fromStdString("Picture" + n));
    pictures[i]->setAccessibleName(puzzleLabels[i]->text().trimmed());
    pictures[i]->installEventFilter(this);
    pictureCaptions[i] = new QLabel(puzzleLabels[i]->text().trimmed(), this);
    pictureCaptions[i]->setObjectName(QString::fromStdString("PictureCaption" + n));
    pictureCaptions[i]->setTextFormat(Qt::PlainText);
    connect(puzzleChoice->item(i), &QRadioButton::toggled, this, [this] { framePictures(); });
    puzzleChoice->item(i)->installEventFilter(this);
  }
  helpedHeading->setTextFormat(Qt::PlainText);
  myPuzzlesHeading = new QLabel(tr("マイパズル"), this);
  myPuzzlesHeading->setObjectName(QStringLiteral("MyPuzzlesHeading"));
  myPuzzlesList = new QTreeWidget(this);
  myPuzzlesList->setObjectName(QStringLiteral("MyPuzzles"));
  myPuzzlesList->setAccessibleName(tr("マイパズル"));
  myPuzzlesList->setRootIsDecorated(false);
  myPuzzlesList->setIconSize(QSize(kSmallPictureWidth, kSmallPictureHeight));
  myPuzzlesList->setHeaderLabels({tr("名前"), tr("最短"), tr("最高"), tr("ヒントあり")});
  myPuzzlesList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The name takes the room the figures leave; the figures stand under their headings.
  myPuzzlesList->header()->setStretchLastSection(false);
  myPuzzlesList->header()->setDefaultAlignment(Qt::AlignCenter);
  myPuzzlesList->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  myPuzzlesHeading->setBuddy(myPuzzlesList);
  myPuzzlesHeading->hide();
  myPuzzlesList->hide();
  // One mark at a time: a row or an item.
  connect(myPuzzlesList, &QTreeWidget::itemClicked, this, [this] {
    if (choosing_) puzzleChoice->setItemIndex(-1);
  });
  connect(myPuzzlesList, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!choosing_) return;
    puzzleChoice->setItemIndex(-1);
    accept();
  });
  resultsNote = makeLabel(this, "ResultsNote", kNoteLeft, kNoteTop,
                          tr("最短: 最少手数の解\n最高: あなたの最少手数（ヒントなし）\n"
                             "ヒントあり: ヒントや解答を使ったときの最少手数"));
  showResults();
  setClientSize(200, 300);

  // While choose() shows the window a click only marks the item; OK takes it.
  connect(puzzleChoice, &RadioGroup::itemClicked, this, [this](int item) {
    myPuzzlesList->clearSelection();
    if (!choosing_) emit itemChosen(item);
  });
  connect(okButton, &QPushButton::clicked, this, &PuzzleChoiceWindow::okClicked);
  okButton->setDefault(true);  // Enter presses it
  controlsMade();
}

// Setting the index emits no itemClicked, so marking from the program never comes back as
// itemChosen.
void PuzzleChoiceWindow::showChoice(int itemIndex) { puzzleChoice->setItemIndex(itemIndex); }

void PuzzleChoiceWindow::okClicked() {
  if (choosing_) {
    // Ends exec() in choose() with Accepted; closing the window any other way leaves the choice
    // untaken.
    accept();
    return;
  }
  // Emitted before close(), so directly connected slots run while the window is still open.
  emit okPressed();
  close();
}

void PuzzleChoiceWindow::showResults() {
  for (int i = 0; i < 5; ++i) {
    const std::optional<int> best = bestresults::best(i + 1);
    const std::optional<int> helped = bestresults::best(i + 1, bestresults::Help::Used);
    bestLabels[i]->setText(best ? QString::number(*best) : tr("－"));
    helpedLabels[i]->setText(helped ? QString::number(*helped) : tr("－"));
  }
  if (laidOut_) layOutParts();
}

// Measured in the window's font when it is shown (a hidden window loads no font): the radio
// group right of the puzzles' labels where they reach it; each column as wide as its heading
// or its widest figure, the texts centred in it, the headings above the first row; the
// pictures in a row under the note; the window as large as all of it.
void PuzzleChoiceWindow::layOutParts() {
  laidOut_ = true;
  const QFontMetrics fm(font());
  const auto place = [&](QLabel* l, int left, int top, int width) {
    const QSize size = fm.size(0, l->text());
    l->setGeometry(left + (width - size.width()) / 2, top, size.width(), size.height());
  };
  int labelsRight = 0;
  for (const QLabel* l : {puzzleLabel1, puzzleLabel2, puzzleLabel3, puzzleLabel4, puzzleLabel5})
    labelsRight = std::max(labelsRight, l->x() + fm.size(0, l->text()).width());
  puzzleChoice->move(std::max(kGroupLeft, labelsRight + kLabelGap), puzzleChoice->y());
  const int groupWidth =
      std::max({puzzleChoice->width(), designedSize(puzzleChoice).width(), textRoom(puzzleChoice).width()});
  struct Column {
    QLabel* heading;
    QLabel* const* figures;
  };
  const Column columns[] = {
      {shortestHeading, shortestLabels}, {bestHeading, bestLabels}, {helpedHeading, helpedLabels}};
  const int headingTop = std::min(kHeadingTop, kRowTops[0] - fm.height());
  int left = puzzleChoice->x() + groupWidth + kResultsGap;
  for (const Column& column : columns) {
    int width = fm.size(0, column.heading->text()).width();
    for (int i = 0; i < 5; ++i) width = std::max(width, fm.size(0, column.figures[i]->text()).width());
    place(column.heading, left, headingTop, width);
    for (int i = 0; i < 5; ++i) place(column.figures[i], left, kRowTops[i], width);
    left += width + kColumnGap;
  }
  int right = left - kColumnGap;
  const QSize note = fm.size(0, resultsNote->text());
  resultsNote->setGeometry(kNoteLeft, kNoteTop, note.width(), note.height());
  right = std::max(right, kNoteLeft + note.width());

  if (starts_[0].isNull()) {
    view::BoardImages images;
    view::useBoardPictures(images);
    for (int i = 0; i < 5; ++i)
      starts_[i] = toImage(view::renderPuzzleStart(images, i + 1, kPictureWidth, kPictureHeight));
  }
  const int pictureTop = std::max(clientHeight(), kNoteTop + note.height() + kMargin / 2);
  const int cellWidth = kPictureWidth + 2 * kFrame;
  int x = kMargin;
  int bottom = 0;
  for (int i = 0; i < 5; ++i) {
    const int width = std::max(cellWidth, fm.size(0, pictureCaptions[i]->text()).width());
    pictures[i]->setGeometry(x + (width - cellWidth) / 2, pictureTop, cellWidth, kPictureHeight + 2 * kFrame);
    place(pictureCaptions[i], x, pictures[i]->geometry().bottom() + 3, width);
    bottom = std::max(bottom, pictureCaptions[i]->geometry().bottom() + 1);
    x += width + kPictureGap;
  }
  right = std::max(right, x - kPictureGap);
  framePictures();
  if (!mine_.empty()) {
    // As wide as the columns need, and at least as the five pictures' row.
    myPuzzlesList->setGeometry(kMargin, 0, std::max(right - kMargin, 0), 0);
    int listWidth = myPuzzlesList->frameWidth() * 2;
    for (int c = 0; c < myPuzzlesList->columnCount(); ++c) {
      myPuzzlesList->resizeColumnToContents(c);
      listWidth += myPuzzlesList->columnWidth(c);
    }
    listWidth = std::max(listWidth + 4, right - kMargin);
    int figures = 0;
    for (int c = 1; c < myPuzzlesList->columnCount(); ++c) figures += myPuzzlesList->columnWidth(c);
    myPuzzlesList->setColumnWidth(0, listWidth - 2 * myPuzzlesList->frameWidth() - figures - 4);
    const QSize heading = fm.size(0, myPuzzlesHeading->text());
    myPuzzlesHeading->setGeometry(kMargin, bottom + kMargin / 2, heading.width(), heading.height());
    const int listTop = myPuzzlesHeading->geometry().bottom() + 3;
    const int rows = std::min<int>(static_cast<int>(mine_.size()), kMyPuzzleRowsShown);
    const int rowHeight = std::max(kSmallPictureHeight + 2, myPuzzlesList->sizeHintForRow(0));
    const int headerHeight = myPuzzlesList->header()->sizeHint().height();
    myPuzzlesList->setGeometry(kMargin, listTop, listWidth,
                               headerHeight + rows * rowHeight + 2 * myPuzzlesList->frameWidth() + 2);
    bottom = myPuzzlesList->geometry().bottom() + 1;
    right = std::max(right, kMargin + listWidth);
  }
  setExtent(QSize(right + kMargin, bottom + kMargin / 2));
}

// The marked puzzle's picture in a frame of the highlight colour, the others in a thin one.
void PuzzleChoiceWindow::framePictures() {
  if (!laidOut_) return;
  for (int i = 0; i < 5; ++i) {
    QPixmap framed(kPictureWidth + 2 * kFrame, kPictureHeight + 2 * kFrame);
    const bool marked = puzzleChoice->item(i)->isChecked();  // told before the group's index
    framed.fill(marked ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window));
    QPainter p(&framed);
    if (!marked) {
      p.setPen(palette().color(QPalette::Mid));
      p.drawRect(kFrame - 1, kFrame - 1, kPictureWidth + 1, kPictureHeight + 1);
    }
    p.drawImage(kFrame, kFrame, starts_[i]);
    p.end();
    pictures[i]->setPixmap(framed);
  }
}

QImage PuzzleChoiceWindow::picture(int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= 5) return {};
  return pictures[itemIndex]->pixmap().toImage();
}

void PuzzleChoiceWindow::setVisible(bool visible) {
  if (visible) layOutParts();
  SmallWindow::setVisible(visible);
}

void PuzzleChoiceWindow::changeEvent(QEvent* event) {
  SmallWindow::changeEvent(event);
  if (laidOut_ && (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange))
    layOutParts();
}

// A picture's click and an item's arrow keys mark a puzzle as a click on its item does; the
// group's buttons only move the focus on the arrows, leaving the mark behind.
bool PuzzleChoiceWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int i = 0; i < 5; ++i)
      if (watched == pictures[i]) puzzleChoice->item(i)->click();
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int step = key == Qt::Key_Up || key == Qt::Key_Left      ? -1
                     : key == Qt::Key_Down || key == Qt::Key_Right ? 1
                                                                   : 0;
    for (int i = 0; i < 5 && step != 0; ++i) {
      if (watched != puzzleChoice->item(i)) continue;
      if (QRadioButton* next = puzzleChoice->item(std::clamp(i + step, 0, 4))) {
        next->setFocus(Qt::TabFocusReason);
        next->click();
      }
      return true;
    }
  }
  return SmallWindow::eventFilter(watched, event);
}

// Read again each time: another game may have kept one since.
void PuzzleChoiceWindow::showMyPuzzles() {
  mine_ = myPuzzles();
  myPuzzlesList->clear();
  view::BoardImages images;
  view::useBoardPictures(images);
  const auto figure = [](const std::optional<int>& moves) {
    return moves && *moves > 0 ? QString::number(*moves) : tr("－");
  };
  for (const MyPuzzle& m : mine_) {
    const int shortest = m.puzzle.shortest.value_or(0);
    auto* row = new QTreeWidgetItem(myPuzzlesList);
    row->setText(0, QString::fromStdString(m.puzzle.name));
    row->setText(1, figure(m.puzzle.shortest));
    row->setText(2, figure(bestresults::best(m.key, shortest)));
    row->setText(3, figure(bestresults::best(m.key, shortest, bestresults::Help::Used)));
    for (int c = 1; c < 4; ++c) row->setTextAlignment(c, Qt::AlignCenter);
    row->setIcon(0, QPixmap::fromImage(toImage(view::renderStartPieces(
                        images, m.puzzle.pieces, kSmallPictureWidth, kSmallPictureHeight))));
  }
  myPuzzlesHeading->setVisible(!mine_.empty());
  myPuzzlesList->setVisible(!mine_.empty());
  if (laidOut_) layOutParts();
}

std::optional<int> PuzzleChoiceWindow::choose(int current) {
  showResults();
  showMyPuzzles();
  chosenMine_.reset();
  choosing_ = true;
  const int last = lastChosenItem();
  showChoice(last >= 0 ? last : current);
  // The arrow keys move the mark from the start.
  if (QRadioButton* marked = puzzleChoice->item(puzzleChoice->itemIndex())) marked->setFocus();
  const int result = exec();
  const int marked = puzzleChoice->itemIndex();
  showChoice(current);  // the mark as the game has it, until OK takes it
  choosing_ = false;
  if (result != QDialog::Accepted) return std::nullopt;
  const QList<QTreeWidgetItem*> rows = myPuzzlesList->selectedItems();
  if (marked < 0 && !rows.isEmpty()) {
    const int row = myPuzzlesList->indexOfTopLevelItem(rows.front());
    if (row >= 0 && row < static_cast<int>(mine_.size())) chosenMine_ = mine_[static_cast<std::size_t>(row)];
    return std::nullopt;
  }
  if (marked >= 0) settings().setValue(kLastChosen, marked + 1);
  return marked;
}

}  // namespace talvo::ui
