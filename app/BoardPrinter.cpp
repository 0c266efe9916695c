/*
 * Prints a part of the board's picture under a heading on one page, and lets the user set the
 * paper beforehand. The print and page set-up paths share one QPrinter, so paper stored by
 * pageSetup() is what a later print() starts from. Printing asks for the printer first, then cuts
 * out the board, starts the painter and measures the font, because the line height the layout
 * needs depends on the printer's resolution.
 */
#include "app/BoardPrinter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/ErrorGuard.h"
#include "app/Prompts.h"
#include "app/WindowDefinition.h"

namespace talvo::ui {

using namespace talvo::view;

namespace {

constexpr double kMarginMm = 15;

// The paper and its orientation, for a printer Qt's page set-up dialog does not serve.
QString printText(const char* text) { return QCoreApplication::translate("BoardPrinter", text); }

// Starts from a page layout and hands the choice back through pageSize() and orientation(). It
// never touches the printer, so cancelling it changes nothing.
class PaperDialog : public QDialog {
  Q_OBJECT

 public:
  PaperDialog(const QPageLayout& layout, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetup"));
    setWindowTitle(printText(QT_TRANSLATE_NOOP("BoardPrinter", "ページ設定")));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5,
                                           QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal})
      paper_.addItem(QPageSize::name(id), static_cast<int>(id));
    paper_.setObjectName(QStringLiteral("paper"));
    // findData gives -1 for a paper outside the list, and the first row, A4, is then selected.
    const int current = paper_.findData(static_cast<int>(layout.pageSize().id()));
    paper_.setCurrentIndex(current >= 0 ? current : 0);
    portrait_.setObjectName(QStringLiteral("portrait"));
    landscape_.setObjectName(QStringLiteral("landscape"));
    (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_).setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(printText(QT_TRANSLATE_NOOP("BoardPrinter", "用紙(&P):")), &paper_);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(&portrait_);
    orientation->addWidget(&landscape_);
    form->addRow(printText(QT_TRANSLATE_NOOP("BoardPrinter", "向き:")), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
  }
  QPageSize pageSize() const {
    return QPageSize(static_cast<QPageSize::PageSizeId>(paper_.currentData().toInt()));
  }
  QPageLayout::Orientation orientation() const {
    return landscape_.isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  }

 private:
  // The layouts make these members children of the dialog. They are destroyed before the QWidget
  // base deletes its children, and leave their parent as they go, so nothing is deleted twice.
  QComboBox paper_;
  QRadioButton portrait_{printText(QT_TRANSLATE_NOOP("BoardPrinter", "縦(&V)"))};
  QRadioButton landscape_{printText(QT_TRANSLATE_NOOP("BoardPrinter", "横(&H)"))};
};

}  // namespace

BoardPrinter::BoardPrinter() = default;

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// must be able to delete it.
BoardPrinter::~BoardPrinter() = default;

QPrinter& BoardPrinter::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set once, when the printer is made, so a later call does not undo margins chosen in the
    // set-up dialog.
    printer_->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
  }
  return *printer_;
}

bool BoardPrinter::print(talvo::ui::Prompts& prompts, const PixelImage& picture, const PixelRect& area,
                         const QString& heading, QWidget* parent) {
  if (!prompts.choosePrinter(printer(), parent)) return false;
  paint(picture, area, heading);
  return true;
}

// Qt's page set-up dialog serves only the print system's own printers (it complains on the
// console for a PDF file); for those the same choices come from a small dialog of our own.
bool BoardPrinter::pageSetup(QWidget* parent) {
  QPrinter& p = printer();
  if (p.outputFormat() == QPrinter::NativeFormat) {
    QPageSetupDialog dialog(&p, parent);
    dialog.setWindowTitle(printText(QT_TRANSLATE_NOOP("BoardPrinter", "ページ設定")));
    return dialog.exec() == QDialog::Accepted;
  }
  PaperDialog dialog(p.pageLayout(), parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  p.setPageSize(dialog.pageSize());
  p.setPageOrientation(dialog.orientation());
  return true;
}

PrintLayout BoardPrinter::layout(const QRect& page, const QSize& board, int lineHeight) {
  const QRect heading(page.left(), page.top(), page.width(), lineHeight);
  const QRect room(page.left(), page.top() + lineHeight * 2, page.width(),
                   std::max(1, page.height() - lineHeight * 2));
  // The division needs a board of at least one pixel each way, which paint() ensures. The smaller
  // ratio wins: a 640 x 400 board in a 4000 x 5800 room gives min(6.25, 14.5) = 6.25.
  const double fit = std::min(static_cast<double>(room.width()) / board.width(),
                              static_cast<double>(room.height()) / board.height());
  // Enlarging rounds down to a whole factor, 6.25 to 6, so that board becomes 3840 x 2400. A
  // factor below 1, such as 0.5, is kept, as rounding it down would give 0.
  const double scale = fit >= 1 ? std::floor(fit) : fit;
  QRect target(QPoint(0, 0),
               QSize(static_cast<int>(board.width() * scale), static_cast<int>(board.height() * scale)));
  target.moveCenter(room.center());
  return {heading, target};
}

void BoardPrinter::paint(const PixelImage& picture, const PixelRect& area, const QString& heading) {
  const PixelRect r{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, picture.Width()),
                    std::min(area.Bottom, picture.Height())};
  // Checked after clipping, so an area wholly outside the picture counts as empty, and before the
  // painter begins, so no print job is started for it.
  if (r.Width() <= 0 || r.Height() <= 0)
    throw ShownError(printText(QT_TRANSLATE_NOOP("BoardPrinter", "印刷する盤がありません")));
  // Wraps the picture's own memory without copying it, so the picture must stay alive while this
  // is in use. Rows are 4 bytes a pixel with no padding.
  const QImage whole(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                     picture.Width() * 4, QImage::Format_RGB32);
  const QImage board = whole.copy(r.Left, r.Top, r.Width(), r.Height());

  QPainter painter;
  if (!painter.begin(&printer()))
    throw ShownError(printText(QT_TRANSLATE_NOOP("BoardPrinter", "印刷を始められません")));
  const QRect page = painter.viewport();
  QFont font(QString::fromUtf8(talvo::ui::kWindowFont));
  // A fortieth of the page's height, 150 pixels on a page of 6000; Qt accepts no pixel size below
  // 1.
  font.setPixelSize(std::max(1, page.height() / 40));
  painter.setFont(font);
  const PrintLayout layout =
      BoardPrinter::layout(QRect(QPoint(0, 0), page.size()), board.size(), painter.fontMetrics().height());
  painter.drawText(layout.heading, Qt::AlignHCenter | Qt::AlignVCenter, heading);
  const QRect target = layout.board;
  painter.drawImage(target, board);
  painter.end();
}

}  // namespace talvo::ui

#include "BoardPrinter.moc"
