#include "BoardPrinter.h"

#include <QFont>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <deque>

#include "SysUtils.h"
#include "WindowDefinition.h"

namespace {

std::deque<std::string>& pdfOutputs() {
  static std::deque<std::string> queue;
  return queue;
}

std::deque<std::function<void(QDialog&)>>& pageSetupActions() {
  static std::deque<std::function<void(QDialog&)>> queue;
  return queue;
}

// Runs a queued test action once the dialog's own loop runs; cancels what it leaves open.
void armAction(QDialog& dialog, std::deque<std::function<void(QDialog&)>>& queue) {
  if (queue.empty()) return;
  auto action = std::move(queue.front());
  queue.pop_front();
  QTimer::singleShot(0, &dialog, [&dialog, action = std::move(action)] {
    action(dialog);
    if (dialog.isVisible()) dialog.reject();
  });
}

}  // namespace

BoardPrinter::BoardPrinter() = default;

BoardPrinter::~BoardPrinter() = default;

QPrinter& BoardPrinter::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool BoardPrinter::print(const TBitmap& picture, const TRect& area, const std::string& heading, QWidget* parent) {
  QPrinter& p = printer();
  if (!pdfOutputs().empty()) {
    // The output the print dialog chose stays for the prints after this one.
    struct Restore {
      QPrinter& p;
      QPrinter::OutputFormat format = p.outputFormat();
      QString fileName = p.outputFileName();
      ~Restore() {
        p.setOutputFormat(format);
        p.setOutputFileName(fileName);
      }
    } restore{p};
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdfOutputs().front()));
    pdfOutputs().pop_front();
    paint(picture, area, heading);
    return true;
  }
  QPrintDialog dialog(&p, parent);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  if (dialog.exec() != QDialog::Accepted) return false;
  paint(picture, area, heading);
  return true;
}

bool BoardPrinter::pageSetup(QWidget* parent) {
  QPageSetupDialog dialog(&printer(), parent);
  dialog.setWindowTitle(QStringLiteral("ページ設定"));
  armAction(dialog, pageSetupActions());
  return dialog.exec() == QDialog::Accepted;
}

// The heading on the first line, the board below it as large as the page allows, each
// picture pixel a block of printer pixels (no smoothing).
void BoardPrinter::paint(const TBitmap& picture, const TRect& area, const std::string& heading) {
  const TRect r{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, picture.Width()),
                std::min(area.Bottom, picture.Height())};
  if (r.Width() <= 0 || r.Height() <= 0) throw Exception("印刷する盤がありません");
  const QImage whole(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                     picture.Width() * 4, QImage::Format_RGB32);
  const QImage board = whole.copy(r.Left, r.Top, r.Width(), r.Height());

  QPainter painter;
  if (!painter.begin(&printer())) throw Exception("印刷を始められません");
  const QRect page = painter.viewport();
  QFont font(QString::fromUtf8(kWindowFont));
  font.setPixelSize(std::max(1, page.height() / 40));
  painter.setFont(font);
  const int line = painter.fontMetrics().height();
  painter.drawText(QRect(0, 0, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(heading));
  const int top = line * 2;
  const double scale = std::min(static_cast<double>(page.width()) / board.width(),
                                static_cast<double>(page.height() - top) / board.height());
  const QRect target(0, top, static_cast<int>(board.width() * scale), static_cast<int>(board.height() * scale));
  painter.drawImage(target, board);
  painter.end();
}

void BoardPrinter::QueuePdfOutput(const std::string& path) { pdfOutputs().push_back(path); }
int BoardPrinter::PendingPdfOutputs() { return static_cast<int>(pdfOutputs().size()); }
void BoardPrinter::QueuePageSetupAction(std::function<void(QDialog&)> action) {
  pageSetupActions().push_back(std::move(action));
}
void BoardPrinter::ClearQueues() {
  pdfOutputs().clear();
  pageSetupActions().clear();
}
