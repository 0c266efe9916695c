// The interface language: chosen from the locale as gettext chooses a catalogue, Qt's own
// texts and the default locale following the same choice, and an English translation for
// every text of the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Language.h"

namespace {

struct LocaleCase {
  std::map<std::string, std::string> environment;
  UiLanguage language;
};

TEST(InterfaceLanguage, FollowsTheLocaleAsGettextDoes) {
  using L = UiLanguage;
  const LocaleCase cases[] = {
      {{}, L::Japanese},  // no locale at all is the C locale
      {{{"LANG", "C"}}, L::Japanese},
      {{{"LANG", "C.UTF-8"}}, L::Japanese},
      {{{"LANG", "POSIX"}}, L::Japanese},
      {{{"LANG", "ja_JP.UTF-8"}}, L::Japanese},
      {{{"LANG", "ja"}}, L::Japanese},
      {{{"LANG", "en_US.UTF-8"}}, L::English},
      {{{"LANG", "de_DE.UTF-8"}}, L::English},
      {{{"LANG", "jv_ID.UTF-8"}}, L::English},  // Javanese is not Japanese
      {{{"LANGUAGE", "en"}, {"LANG", "en_US.UTF-8"}}, L::English},
      {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}}, L::Japanese},
      // The first entry of LANGUAGE in a language the program has; one it has not is passed
      // over, and with none the locale decides.
      {{{"LANGUAGE", "fr:ja"}, {"LANG", "ja_JP.UTF-8"}}, L::Japanese},
      {{{"LANGUAGE", "fr:ja"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LANGUAGE", "fr_FR:ja_JP"}, {"LANG", "de_DE.UTF-8"}}, L::Japanese},
      {{{"LANGUAGE", "en:ja"}, {"LANG", "ja_JP.UTF-8"}}, L::English},
      {{{"LANGUAGE", "de::en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, L::English},
      {{{"LANGUAGE", "fr"}, {"LANG", "ja_JP.UTF-8"}}, L::Japanese},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, L::English},
      {{{"LANGUAGE", "jv:ja"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},  // Javanese passed over
      {{{"LANGUAGE", "fr:ja"}, {"LANG", "C.UTF-8"}}, L::Japanese},
      // A C locale ignores LANGUAGE, as gettext does.
      {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, L::Japanese},
      // LC_ALL, then LC_MESSAGES, then LANG.
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, L::English},
      {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, L::Japanese},
      {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, L::English},
  };
  for (const LocaleCase& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    const UiLanguage got = languageFor([&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.language) << shown;
  }
}

class LanguageTest : public AppFixture {
 protected:
  void TearDown() override {
    AppFixture::TearDown();
    useLanguage(UiLanguage::Japanese);
  }
};

// Qt's own texts and the default locale go with the program's, so a dialog never shows
// two languages.
TEST_F(LanguageTest, QtsOwnTextsAndTheLocaleFollowTheChoice) {
  ASSERT_TRUE(useLanguage(UiLanguage::English));
  EXPECT_EQ(QLocale().language(), QLocale::English);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), "&Open");
  ASSERT_TRUE(useLanguage(UiLanguage::Japanese));
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), "開く(&O)");
}

// What a user meets first, in each language: the main window's captions and menus, the
// small windows' titles and buttons, the status bar, a message of the records library and
// Qt's own file dialog.
struct Seen {
  UiLanguage language;
  std::vector<std::string> buttons;  // 拡大 画面初期 再生 中止 終了 時
  std::vector<std::string> menus;  // ファイル 新規作成 開く 上書き保存 名前をつけて保存 印刷 ページ設定 終了
                                   // 編集 元に戻す やり直し ヘルプ 遊び方 バージョン情報
  std::string counterLabel, windowTitle, choiceTitle, choiceOk, filesTitle, intervalTitle, aboutTitle;
  std::string movesField, openTitle, openAccept, cannotOpen;  // cannotOpen: its %1 the file
  bool helpHasJapanese, helpHasEnglish;
};

TEST_F(LanguageTest, TheWindowsSpeakTheChosenLanguage) {
  const Seen cases[] = {
      {UiLanguage::Japanese,
       {"拡大", "画面初期", "再生", "中止", "終了", "時"},
       {"ファイル(&F)", "新規作成(&N)", "開く(&O)...", "上書き保存(&S)", "名前をつけて保存(&A)...",
        "印刷(&P)...", "ページ設定(&R)...", "終了(&X)", "編集(&E)", "元に戻す(&U)", "やり直し(&R)", "ヘルプ",
        "遊び方(&H)", "バージョン情報"},
       "回数",
       "タルボパズル",
       "ゲーム選択",
       "OK&&閉じる",
       "Talvo_files",
       "Timer",
       "バージョン情報",
       "手数 0",
       "テキストファイルを開く",
       "開く(&O)",
       "ファイル %1 は開けません",
       true,
       true},
      {UiLanguage::English,
       {"&Zoom In", "&Reset", "Repla&y", "S&top", "&Quit", "Replay\n&Speed…"},
       {"&File", "&New", "&Open...", "&Save", "Save &As...", "&Print...", "Page Set&up...", "&Quit", "&Edit",
        "&Undo", "&Redo", "&Help", "&How to Play", "&About"},
       "Moves",
       "Talvo Puzzle",
       "Choose Puzzle",
       "&OK",
       "Record Files",
       "Replay Interval",
       "About",
       "Moves 0",
       "Open Text File",
       "&Open",
       "Cannot open the file %1",
       false,
       true},
  };
  for (const Seen& c : cases) {
    SCOPED_TRACE(c.language == UiLanguage::English ? "English" : "Japanese");
    restartProgram(c.language);
    const auto& u = mainWindow().widgets();
    const std::vector<std::string> buttons = {caption(u.zoomButton),   caption(u.resetButton),
                                              caption(u.replayButton), caption(u.stopButton),
                                              caption(u.exitButton),   caption(u.intervalButton)};
    EXPECT_EQ(buttons, c.buttons);
    const std::vector<std::string> menus = {caption(u.fileMenu->menuAction()),
                                            caption(u.newItem),
                                            caption(u.openItem),
                                            caption(u.saveItem),
                                            caption(u.saveAsItem),
                                            caption(u.printItem),
                                            caption(u.pageSetupItem),
                                            caption(u.exitItem),
                                            caption(u.editMenu->menuAction()),
                                            caption(u.undoItem),
                                            caption(u.redoItem),
                                            caption(u.helpMenu->menuAction()),
                                            caption(u.howToPlayItem),
                                            caption(u.aboutItem)};
    EXPECT_EQ(menus, c.menus);
    EXPECT_EQ(caption(u.moveCountLabel), c.counterLabel);
    EXPECT_EQ(title(&mainWindow()), c.windowTitle);
    EXPECT_EQ(title(&puzzleChoice()), c.choiceTitle);
    EXPECT_EQ(caption(puzzleChoice().okButton), c.choiceOk);
    EXPECT_EQ(title(&recordFiles()), c.filesTitle);
    EXPECT_EQ(title(&replayInterval()), c.intervalTitle);
    EXPECT_EQ(title(&aboutBox()), c.aboutTitle);

    const QStringList fields = [&] {
      QStringList texts;
      for (const QLabel* l : mainWindow().statusBar()->findChildren<QLabel*>()) texts << l->text();
      return texts;
    }();
    EXPECT_TRUE(fields.contains(QString::fromStdString(c.movesField)))
        << fields.join(QLatin1Char('|')).toStdString();

    // Qt's own file dialog: its title is the program's, its buttons Qt's, in one language.
    std::string shownTitle, accept;
    prompts().queueDialogAction([&](QFileDialog& dialog) {
      shownTitle = dialog.windowTitle().toStdString();
      const auto* box = dialog.findChild<QDialogButtonBox*>();
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b->text().toStdString();
    });
    click(u.openItem);
    EXPECT_EQ(shownTitle, c.openTitle);
    EXPECT_EQ(accept, c.openAccept);

    // A message of the records library: its fixed part translated, the file name kept.
    const std::string missing = settingsFolder() + "/no-such-record.txt";
    prompts().clearMessages();
    prompts().queueAnswer(missing);
    click(u.openItem);
    EXPECT_EQ(messages(),
              std::vector<std::string>{
                  QString::fromStdString(c.cannotOpen).arg(QString::fromStdString(missing)).toStdString()});

    HelpWindow help(&mainWindow());
    const std::string shown = help.plainText();
    EXPECT_EQ(shown.find("目的") != std::string::npos,
              c.helpHasJapanese);  // the Japanese part's first heading
    EXPECT_EQ(shown.find("How to play") != std::string::npos, c.helpHasEnglish);
    // Under English it names the captions as the English window shows them.
    const bool english = c.language == UiLanguage::English;
    EXPECT_EQ(shown.find("Zoom In / Zoom Out:") != std::string::npos, english);
    EXPECT_EQ(shown.find("拡大") != std::string::npos, !english);
  }
}

// English captions of buttons and menu items read as one style: each word capitalised but
// the small ones, a command that opens a window ending in an ellipsis.
bool titleCase(const QString& caption) {
  static const QSet<QString> small{"a",  "an", "and", "as", "at",  "by", "for",
                                   "in", "of", "on",  "or", "the", "to"};
  QString plain = caption;
  plain.remove(QLatin1Char('&')).remove(QStringLiteral("...")).remove(QChar(0x2026));
  const QStringList words = plain.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < words.size(); ++i)
    if (!words[i][0].isUpper() && !(i > 0 && small.contains(words[i]))) return false;
  return !words.isEmpty();
}

TEST_F(LanguageTest, TheEnglishCaptionsOfTheMainWindowReadAsOneStyle) {
  restartProgram(UiLanguage::English);
  const auto& u = mainWindow().widgets();
  struct Row {
    const char* what;
    std::string shown;
    const char* english;
  };
  const Row rows[] = {
      // clang-format off
      {"zoom button",      caption(u.zoomButton),      "&Zoom In"},
      {"reset button",     caption(u.resetButton),     "&Reset"},
      {"start button",     caption(u.startButton),     "Start &Puzzle"},
      {"exit button",      caption(u.exitButton),      "&Quit"},
      {"interval button",  caption(u.intervalButton),  "Replay\n&Speed…"},
      {"exit item",        caption(u.exitItem),        "&Quit"},
      {"resume item",      caption(u.resumeItem),      "&Continue Last Game"},
      {"hint item",        caption(u.hintItem),        "&Hint"},
      {"solution item",    caption(u.solutionItem),    "&Solution"},
      {"solvable item",    caption(u.undoToSolvableItem), "&Back to Solvable"},
      {"lock warning",     caption(u.lockWarningItem), "Lock Warning"},
      {"choice OK",        caption(puzzleChoice().okButton),   "&OK"},
      {"interval OK",      caption(replayInterval().okButton), "&OK"},
      // clang-format on
  };
  for (const Row& row : rows) EXPECT_EQ(row.shown, row.english) << row.what;
  // The zoomed board's button offers the way back.
  click(u.zoomButton);
  EXPECT_EQ(caption(u.zoomButton), "&Zoom Out");

  for (QAction* a : mainWindow().menuBar()->actions()) {
    EXPECT_TRUE(titleCase(a->text())) << a->text();
    for (QAction* item : a->menu()->actions()) {
      if (!item->isSeparator()) {
        EXPECT_TRUE(titleCase(item->text())) << item->text();
      }
    }
  }
  std::vector<QWidget*> windows{&mainWindow()};
  for (SmallWindow* w : smallWindows()) windows.push_back(w);
  for (QWidget* w : windows)
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
      if (b->window() == w) {
        EXPECT_TRUE(titleCase(b->text())) << b->text();
      }
    }
}

// Every text of the translation file has its English, and the file holds every text that
// the sources mark for translation (lupdate run afresh finds no other).
TEST(EnglishTranslation, CoversEveryTextOfTheSources) {
  QFile file(QStringLiteral(TALVO_TS_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TALVO_TS_FILE;
  QDomDocument ts;
  ASSERT_TRUE(ts.setContent(&file));
  const auto sourcesOf = [](const QDomDocument& doc, bool checkTranslations) {
    std::set<std::string> sources;
    const QDomNodeList messages = doc.elementsByTagName(QStringLiteral("message"));
    for (int i = 0; i < messages.size(); ++i) {
      const QDomElement m = messages.at(i).toElement();
      const QString context = m.parentNode().firstChildElement(QStringLiteral("name")).text();
      const QString source = m.firstChildElement(QStringLiteral("source")).text();
      sources.insert((context + "|" + source).toStdString());
      if (!checkTranslations) continue;
      const QDomElement translation = m.firstChildElement(QStringLiteral("translation"));
      EXPECT_FALSE(translation.text().isEmpty() && translation.firstChildElement().isNull())
          << "no English for " << (context + ": " + source).toStdString();
      EXPECT_TRUE(translation.attribute(QStringLiteral("type")).isEmpty())
          << "unfinished or obsolete: " << (context + ": " + source).toStdString();
    }
    return sources;
  };
  const std::set<std::string> committed = sourcesOf(ts, true);

  QTemporaryDir dir;
  const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
  QProcess lupdate;
  lupdate.start(QStringLiteral(TALVO_LUPDATE),
                {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                 // The includes name their folder: the classes' namespaces come from the headers.
                 QStringLiteral("-I"), QStringLiteral(TALVO_SOURCE_ROOT),
                 QStringLiteral(TALVO_TRANSLATED_SOURCES), QStringLiteral("-ts"), fresh});
  ASSERT_TRUE(lupdate.waitForFinished(60000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  QFile freshFile(fresh);
  ASSERT_TRUE(freshFile.open(QIODevice::ReadOnly));
  QDomDocument freshTs;
  ASSERT_TRUE(freshTs.setContent(&freshFile));
  const std::set<std::string> found = sourcesOf(freshTs, false);
  for (const std::string& s : found)
    EXPECT_TRUE(committed.count(s)) << "not in the translation file (run the update_translations target): "
                                    << s;
  for (const std::string& s : committed) EXPECT_TRUE(found.count(s)) << "no longer in the sources: " << s;
}

// A count of moves is a numerus text: its English has the form for one and the form for more
// ("1 move", "2 moves"), never a number put before a fixed "moves".
TEST(EnglishTranslation, CountsOfMovesTakeNumerusForms) {
  QFile file(QStringLiteral(TALVO_TS_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TALVO_TS_FILE;
  QDomDocument ts;
  ASSERT_TRUE(ts.setContent(&file));
  const QRegularExpression fixedCount(QStringLiteral("%\\d+ moves?\\b"));
  const QRegularExpression one(QStringLiteral("%n move\\b")), more(QStringLiteral("%n moves\\b"));
  int counted = 0;
  const QDomNodeList messages = ts.elementsByTagName(QStringLiteral("message"));
  for (int i = 0; i < messages.size(); ++i) {
    const QDomElement m = messages.at(i).toElement();
    const std::string source = m.firstChildElement(QStringLiteral("source")).text().toStdString();
    const QDomElement translation = m.firstChildElement(QStringLiteral("translation"));
    if (m.attribute(QStringLiteral("numerus")) != QStringLiteral("yes")) {
      EXPECT_FALSE(translation.text().contains(fixedCount)) << "a count without its forms: " << source;
      continue;
    }
    ++counted;
    const QDomNodeList forms = translation.elementsByTagName(QStringLiteral("numerusform"));
    ASSERT_EQ(forms.size(), 2) << source;
    EXPECT_TRUE(forms.at(0).toElement().text().contains(one)) << "the form for one: " << source;
    EXPECT_TRUE(forms.at(1).toElement().text().contains(more)) << "the form for more: " << source;
  }
  EXPECT_GT(counted, 0);
}

// In English every button has a mnemonic, none taken twice in its window (the menu bar's
// included); the Japanese menus ヘルプ and バージョン情報, whose captions have none, are
// reached by Alt+H.
TEST_F(LanguageTest, EveryEnglishButtonHasAMnemonicOfItsOwnAndAltHOpensTheHelpMenu) {
  restartProgram(UiLanguage::English);
  const auto mnemonic = [](const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
  };
  std::vector<QWidget*> windows{&mainWindow()};
  for (SmallWindow* w : smallWindows()) windows.push_back(w);
  for (QWidget* w : windows) {
    std::set<QChar> taken;
    if (w == &mainWindow())
      for (QAction* a : mainWindow().menuBar()->actions()) taken.insert(mnemonic(a->text()));
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
      if (b->window() != w || b->text().isEmpty()) continue;
      const QChar m = mnemonic(b->text());
      EXPECT_FALSE(m.isNull()) << "no mnemonic: " << b->text().toStdString() << " in "
                               << w->objectName().toStdString();
      EXPECT_TRUE(taken.insert(m).second) << "taken twice: " << b->text().toStdString();
    }
  }
  restartProgram(UiLanguage::Japanese);
  QTest::keyClick(&mainWindow(), Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(mainWindow().menuBar()->activeAction(), mainWindow().widgets().helpMenu->menuAction());
  mainWindow().widgets().helpMenu->close();
}

}  // namespace
