// Printing the board picture under a heading (the puzzle number, the move count) through
// Qt's print dialog, on the page Qt's page set-up dialog chose last.
#pragma once
#include <QString>
#include <memory>

#include <QRect>
#include <QSize>

#include "view/Raster.h"

class QDialog;
class QPrinter;
class QWidget;

namespace talvo::ui {

class Prompts;

// Where a page shows what it prints, in the printable area's pixels.
struct PrintLayout {
  QRect heading;  // the first line, the heading centred in it
  QRect board;    // the board, centred in the rest of the area
};

class BoardPrinter {
 public:
  // The heading on the first line of `page`, the board centred in what the next line leaves,
  // as large as it fits with each picture pixel a whole block of printer pixels (sharp
  // edges, no smoothing) where the board is smaller than the page.
  static PrintLayout layout(const QRect& page, const QSize& board, int lineHeight);

  BoardPrinter();
  ~BoardPrinter();

  // Prints `area` of the picture (the board at the current scale) under the heading, one
  // page, on the printer the print dialog of `prompts` chose. False when the dialog was
  // cancelled; a ShownError when there is no board or the printer cannot start.
  bool print(talvo::ui::Prompts& prompts, const talvo::view::PixelImage& picture,
             const talvo::view::PixelRect& area, const QString& heading, QWidget* parent);
  // The page set-up dialog on this printer; false when cancelled.
  bool pageSetup(QWidget* parent);
  // Made on first use: a printer asks the print system about printers, which start-up need not wait for.
  QPrinter& printer();

 private:
  void paint(const talvo::view::PixelImage& picture, const talvo::view::PixelRect& area,
             const QString& heading);
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace talvo::ui
