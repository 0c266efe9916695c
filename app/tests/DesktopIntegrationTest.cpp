// The desktop id the program gives its windows, and the check that the captions can be drawn.
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include "AppFixture.h"
#include "app/DesktopIntegration.h"

namespace {

class DesktopIntegrationTest : public AppFixture {};

TEST_F(DesktopIntegrationTest, TheDesktopIdIsTheApplicationId) {
  setDesktopIdentity();
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "io.github.talvo.TalvoPuzzle");
  EXPECT_STREQ(kApplicationId, "io.github.talvo.TalvoPuzzle");
}

// The test machine has the Japanese font: every caption of the main window can be drawn.
TEST_F(DesktopIntegrationTest, EveryCaptionOfTheMainWindowCanBeDrawn) {
  EXPECT_EQ(undrawableCaptions(&mainWindow()), std::vector<std::string>{});
}

// A character no font has (the last private-use code point) stands for a caption whose
// font is missing; buttons, labels, the title and menu items are all looked at.
TEST_F(DesktopIntegrationTest, ACaptionNoFontCanDrawIsNamed) {
  const QString missing = QStringLiteral("拡大") + QString::fromUcs4(U"\U0010FFFD");
  QWidget window;
  window.setWindowTitle(QStringLiteral("タルボパズル"));
  auto* fine = new QPushButton(QStringLiteral("画面初期"), &window);
  auto* boxes = new QPushButton(missing, &window);
  auto* label = new QLabel(QStringLiteral("回数") + missing, &window);
  auto* bar = new QMenuBar(&window);
  QMenu* menu = bar->addMenu(QStringLiteral("ファイル(&F)"));
  menu->addAction(QStringLiteral("開く(&O)...") + missing);
  menu->addAction(QStringLiteral("終了(&X)"));
  (void)fine;
  (void)boxes;
  (void)label;
  const std::vector<std::string> found = undrawableCaptions(&window);
  const std::vector<std::string> want = {missing.toStdString(),
                                         (QStringLiteral("回数") + missing).toStdString(),
                                         (QStringLiteral("開く(&O)...") + missing).toStdString()};
  EXPECT_EQ(found, want);
  window.setWindowTitle(missing);
  EXPECT_EQ(undrawableCaptions(&window).size(), 4u);
}

}  // namespace
