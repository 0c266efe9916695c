// 遊び方 (F1): a window beside the board that explains the goal and every control, in
// Japanese with an English translation below.
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Language.h"

namespace {

// A menu caption as the help text names it: without its accelerator and dots.
std::string plainCaption(std::string caption) {
  // Erasing from "(&" to the end takes any dots after the accelerator too: "X(&O)..." becomes "X".
  // The next step is for captions that have dots but no accelerator in brackets.
  if (const auto amp = caption.find("(&"); amp != std::string::npos) caption.erase(amp);
  if (const auto dots = caption.find("..."); dots != std::string::npos) caption.erase(dots);
  return caption;
}

// Adds nothing to AppFixture; it gives these tests their own suite, apart from the English one
// with its extra teardown.
class HelpWindowTest : public AppFixture {};

TEST_F(HelpWindowTest, F1OpensItBesideTheBoard) {
  EXPECT_EQ(mainWindow().widgets().howToPlayItem->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(mainWindow().helpWindow(), nullptr) << "made when first asked for";
  // Qt delivers a window's shortcut only while that window is active, so without this the F1 key
  // press could go unanswered.
  mainWindow().activateWindow();
  QTest::keyClick(&mainWindow(), Qt::Key_F1);
  processEvents();
  ASSERT_NE(mainWindow().helpWindow(), nullptr);
  // The reference is used again after the close button is clicked, so closing must hide the
  // window, not delete it. The last checks rely on the same object coming back.
  HelpWindow& help = *mainWindow().helpWindow();
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(title(&help), "遊び方");
  EXPECT_TRUE(modalLog().empty()) << "not modal: the board stays in play";
  // A move made while the help is still open: the counter reaches 1 only if the board takes input
  // beside it.
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  click(help.closeButton);
  EXPECT_FALSE(help.isVisible());
  click(mainWindow().widgets().howToPlayItem);
  EXPECT_EQ(mainWindow().helpWindow(), &help);
  EXPECT_TRUE(help.isVisible());
}

TEST_F(HelpWindowTest, ExplainsTheGoalAndEveryControlInJapaneseThenEnglish) {
  click(mainWindow().widgets().howToPlayItem);
  const std::string text = mainWindow().helpWindow()->plainText();
  const auto english = text.find("How to play");
  // Must be an ASSERT: with npos the second substr below would throw std::out_of_range. The text
  // is split at the first "How to play", so the Japanese half must not contain those words.
  ASSERT_NE(english, std::string::npos);
  const std::string japanese = text.substr(0, english);
  const std::string translation = text.substr(english);
  EXPECT_NE(japanese.find("目的"), std::string::npos);
  EXPECT_NE(translation.find("Goal"), std::string::npos);
  MainWindow& f = mainWindow();
  // Captions are read from the live widgets, so renaming a button fails this test until the help
  // text follows. Gestures and keys are written out.
  std::vector<std::string> names = {caption(f.widgets().zoomButton),
                                    "縮小",
                                    caption(f.widgets().resetButton),
                                    caption(f.widgets().startButton),
                                    caption(f.widgets().replayButton),
                                    caption(f.widgets().stopButton),
                                    caption(f.widgets().moveCountLabel),
                                    caption(f.widgets().exitButton),
                                    caption(f.widgets().intervalButton),
                                    "左クリック",
                                    "右クリック",
                                    "ダブルクリック",
                                    "Ctrl+N",
                                    "Ctrl+S",
                                    "F1",
                                    "Ctrl+Z",
                                    "Ctrl+Y",
                                    "矢印キー",
                                    "スペース",
                                    "Tab",
                                    "Esc",
                                    "Enter"};
  // Walks one level of each top-level menu, and menu() is used unchecked, so each entry on the bar
  // must have a menu. Entries captioned "-" name no control.
  for (QAction* menu : f.menuBar()->actions())
    for (QAction* item : menu->menu()->actions())
      if (caption(item) != "-") names.push_back(plainCaption(caption(item)));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // EXPECT, not ASSERT, so one run reports each missing name.
    EXPECT_NE(japanese.find(name), std::string::npos) << "not in the Japanese text";
  }
  // The search is case-sensitive: "Left click" needs its capital, "reset" must appear in lower
  // case.
  for (const char* words :
       {"Left click", "Right click", "double click", "enlarge",     "reset", "start", "replay",
        "stop",       "moves",       "exit",         "interval",    "new",   "open",  "save",
        "save as",    "print",       "page setup",   "how to play", "about", "undo",  "redo",
        "hint",       "solution",    "Arrow keys",   "Space",       "Tab",   "Esc"}) {
    SCOPED_TRACE(words);
    EXPECT_NE(translation.find(words), std::string::npos) << "not in the English text";
  }
}

// Under English the help is English only, and it names every button and menu item by the
// caption the English window shows.
class EnglishHelpWindowTest : public AppFixture {
 protected:
  void TearDown() override {
    AppFixture::TearDown();
    // Puts Japanese back for later tests in the same process, even when the test stopped at a
    // failed ASSERT.
    useLanguage(UiLanguage::Japanese);
  }
};

TEST_F(EnglishHelpWindowTest, NamesEveryControlByItsEnglishCaption) {
  restartProgram(UiLanguage::English);
  click(mainWindow().widgets().howToPlayItem);
  const QString text = QString::fromStdString(mainWindow().helpWindow()->plainText());
  // Starting with the English heading rules out a Japanese part before it.
  EXPECT_TRUE(text.startsWith(QStringLiteral("How to play"))) << text;
  // As the English window shows a caption: no mnemonic, no dots, on one line.
  const auto shown = [](QString caption) {
    // Works on its own copy of the caption. "&Save As..." becomes "Save As"; 0x2026 is the
    // ellipsis written as one character.
    caption.remove(QLatin1Char('&')).remove(QStringLiteral("...")).remove(QChar(0x2026));
    return caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
  };
  // Taken after the restart, so that it refers to the English window's widgets.
  const auto& u = mainWindow().widgets();
  QStringList names;
  for (const QAbstractButton* b : {u.zoomButton, u.resetButton, u.startButton, u.replayButton, u.stopButton,
                                   u.exitButton, u.intervalButton})
    names << shown(b->text());
  names << shown(u.moveCountLabel->text()) << QStringLiteral("Zoom Out");
  for (QAction* menu : mainWindow().menuBar()->actions())
    for (QAction* item : menu->menu()->actions())
      if (!item->isSeparator()) names << shown(item->text());
  // Guards against an empty menu walk: the buttons, label and "Zoom Out" give 9 names, so at least
  // 12 must come from the menus.
  ASSERT_GT(names.size(), 20);
  for (const QString& name : names) EXPECT_TRUE(text.contains(name)) << "not in the English help: " << name;
  // Kana, ideographs, full-width forms.
  const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  // One character in these ranges anywhere fails the test, even a full-width space (0x3000).
  EXPECT_FALSE(text.contains(japanese)) << text;
}

}  // namespace
