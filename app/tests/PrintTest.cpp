// 印刷 and ページ設定: the board picture with the puzzle number and the move count on one
// page, on the paper the page set-up chose last.
#include <QComboBox>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "AppFixture.h"

namespace {

class PrintTest : public AppFixture {
 protected:
  std::string printToPdf(const std::string& name) {
    const std::string path = (dir.path() + "/").toStdString() + name;
    prompts().queuePdfOutput(path);
    click(mainWindow().widgets().printItem);
    EXPECT_EQ(prompts().pendingPdfOutputs(), 0);
    return readFileBytes(path);
  }
  static int pages(const std::string& pdf) {
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
  }
  // The page's width and height in points, from its MediaBox.
  static QSizeF mediaBox(const std::string& pdf) {
    const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const auto m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
  }
  // Runs inside the next page set-up dialog once it is shown; a dialog still open when the
  // action returns is cancelled.
  void onPageSetup(std::function<void(QDialog&)> action) {
    setModalHandler([this, action](QDialog& d) {
      setModalHandler(nullptr);
      action(d);
      if (d.isVisible()) d.reject();
    });
  }
  QTemporaryDir dir;
};

TEST_F(PrintTest, PrintsTheBoardOnOnePage) {
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(mainWindow().printHeading(), "タルボパズル　パズル 1　手数 1");
  const std::string pdf = printToPdf("board.pdf");
  ASSERT_GE(pdf.size(), 5u);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(pages(pdf), 1);
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos) << "the board picture";
  EXPECT_TRUE(modalLog().empty());
  EXPECT_TRUE(messages().empty());
  // At the larger scale too.
  click(mainWindow().widgets().zoomButton);
  EXPECT_EQ(pages(printToPdf("large.pdf")), 1);
}

TEST_F(PrintTest, TheNextPrintUsesThePageSetUp) {
  const QSizeF portrait = mediaBox(printToPdf("before.pdf"));
  ASSERT_TRUE(portrait.isValid());
  EXPECT_LT(portrait.width(), portrait.height());
  // Cancelled, the set-up changes nothing.
  onPageSetup([](QDialog& d) {
    if (auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
    d.reject();
  });
  click(mainWindow().widgets().pageSetupItem);
  EXPECT_EQ(mediaBox(printToPdf("cancelled.pdf")), portrait);
  bool found = false;
  onPageSetup([&](QDialog& d) {
    auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"));
    found = landscape != nullptr;
    if (landscape) landscape->click();
    d.accept();
  });
  click(mainWindow().widgets().pageSetupItem);
  ASSERT_TRUE(found) << "the page set-up dialog has its landscape choice";
  EXPECT_EQ(mainWindow().printer().printer().pageLayout().orientation(), QPageLayout::Landscape);
  const std::string pdf = printToPdf("after.pdf");
  EXPECT_EQ(pages(pdf), 1);
  EXPECT_EQ(mediaBox(pdf), portrait.transposed());
}

// The board centred in the printable area under the heading line, at a whole number of
// printer pixels per picture pixel, never beyond the area.
TEST(PrintLayout, CentresTheBoardUnderTheHeadingAtAWholeScale) {
  struct Case {
    QRect page;
    QSize board;
    int line;
    int scale;  // printer pixels per picture pixel; 0: smaller than the picture
  };
  const Case cases[] = {
      {QRect(0, 0, 4000, 6000), QSize(221, 201), 100, 18},  // portrait A4 at high resolution
      {QRect(0, 0, 6000, 4000), QSize(441, 401), 100, 9},   // landscape, the larger scale
      {QRect(0, 0, 5000, 5000), QSize(221, 201), 80, 22},
      {QRect(0, 0, 300, 300), QSize(441, 401), 10, 0},  // a page smaller than the board
  };
  for (const Case& c : cases) {
    const PrintLayout l = BoardPrinter::layout(c.page, c.board, c.line);
    SCOPED_TRACE(l.board.width());
    EXPECT_EQ(l.heading, QRect(0, 0, c.page.width(), c.line));
    const QRect room(0, 2 * c.line, c.page.width(), c.page.height() - 2 * c.line);
    EXPECT_TRUE(room.contains(l.board)) << "inside the printable area, below the heading";
    EXPECT_LE(std::abs(l.board.center().x() - room.center().x()), 1);
    EXPECT_LE(std::abs(l.board.center().y() - room.center().y()), 1);
    if (c.scale > 0) {
      EXPECT_EQ(l.board.size(), c.board * c.scale);
    } else {
      EXPECT_TRUE(l.board.width() == room.width() || l.board.height() == room.height())
          << "as large as it fits";
    }
  }
}

// The page set-up of a PDF printer (no print system's printer) is a dialog of its own, whose
// paper choice the next print uses.
TEST_F(PrintTest, PageSetUpOfAPdfPrinterChoosesThePaper) {
  ASSERT_NE(mainWindow().printer().printer().outputFormat(), QPrinter::NativeFormat);
  bool found = false;
  onPageSetup([&](QDialog& d) {
    auto* paper = d.findChild<QComboBox*>(QStringLiteral("paper"));
    found = paper != nullptr;
    if (paper) paper->setCurrentIndex(paper->findData(static_cast<int>(QPageSize::A3)));
    d.accept();
  });
  click(mainWindow().widgets().pageSetupItem);
  ASSERT_TRUE(found);
  const QSizeF a3 = QPageSize(QPageSize::A3).size(QPageSize::Point);
  const QSizeF box = mediaBox(printToPdf("a3.pdf"));
  EXPECT_NEAR(box.width(), a3.width(), 1);
  EXPECT_NEAR(box.height(), a3.height(), 1);
}

}  // namespace
