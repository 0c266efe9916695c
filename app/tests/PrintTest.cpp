// 印刷 and ページ設定: the board picture with the puzzle number and the move count on one
// page, on the paper the page set-up chose last.
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

#include "AppFixture.h"

namespace {

class PrintTest : public AppFixture {
 protected:
  std::string printToPdf(const std::string& name) {
    const std::string path = (dir.path() + "/").toStdString() + name;
    BoardPrinter::QueuePdfOutput(path);
    mainWindow().widgets().printItem->Click();
    EXPECT_EQ(BoardPrinter::PendingPdfOutputs(), 0);
    return readFileBytes(path);
  }
  static int pages(const std::string& pdf) {
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
  }
  // The page's width and height in points, from its MediaBox.
  static QSizeF mediaBox(const std::string& pdf) {
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const auto m = box.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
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
  mainWindow().widgets().zoomButton->Click();
  EXPECT_EQ(pages(printToPdf("large.pdf")), 1);
}

TEST_F(PrintTest, TheNextPrintUsesThePageSetUp) {
  const QSizeF portrait = mediaBox(printToPdf("before.pdf"));
  ASSERT_TRUE(portrait.isValid());
  EXPECT_LT(portrait.width(), portrait.height());
  // Cancelled, the set-up changes nothing.
  BoardPrinter::QueuePageSetupAction([](QDialog& d) {
    if (auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
    d.reject();
  });
  mainWindow().widgets().pageSetupItem->Click();
  EXPECT_EQ(mediaBox(printToPdf("cancelled.pdf")), portrait);
  bool found = false;
  BoardPrinter::QueuePageSetupAction([&](QDialog& d) {
    auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"));
    found = landscape != nullptr;
    if (landscape) landscape->click();
    d.accept();
  });
  mainWindow().widgets().pageSetupItem->Click();
  ASSERT_TRUE(found) << "the page set-up dialog has its landscape choice";
  EXPECT_EQ(mainWindow().printer().printer().pageLayout().orientation(), QPageLayout::Landscape);
  const std::string pdf = printToPdf("after.pdf");
  EXPECT_EQ(pages(pdf), 1);
  EXPECT_EQ(mediaBox(pdf), portrait.transposed());
}

}  // namespace
