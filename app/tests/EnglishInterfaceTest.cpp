// The English interface shows no Japanese: every window, menu, dialog, message and status
// text the game shows under English, read as a user or a screen reader meets them; and its
// counts of moves take the English form for their number ("1 move", "2 moves").
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DesignerWindow.h"
#include "app/Language.h"
#include "app/Prompts.h"
#include "app/ReviewWindow.h"
#include "app/SolvedBanner.h"

namespace {

// Kana, the CJK ideographs and the full-width forms and punctuation that Japanese text is
// written with.
bool isJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool hasJapanese(const QString& text) {
  const QList<uint> points = text.toUcs4();
  return std::any_of(points.begin(), points.end(), [](uint c) { return isJapanese(c); });
}

// Every text a user or a screen reader meets, each with where it was found.
class SeenTexts {
 public:
  void add(const QString& where, const QString& text) {
    if (!text.isEmpty()) texts_.push_back({where, text});
  }
  // The texts of a widget and all its children, shown or not (a hidden one shows later).
  void addWindow(QWidget* window) {
    addWidget(window);
    for (QWidget* w : window->findChildren<QWidget*>()) addWidget(w);
    for (QAction* a : window->findChildren<QAction*>()) addAction(window->objectName(), a);
    addAccessible(window->objectName(), QAccessible::queryAccessibleInterface(window), 0);
  }
  void addAction(const QString& where, QAction* a) {
    const QString at = where + "/" + a->objectName();
    add(at + " text", a->text());
    add(at + " tooltip", a->toolTip());
    add(at + " status tip", a->statusTip());
    add(at + " what's this", a->whatsThis());
    add(at + " icon text", a->iconText());
    if (QMenu* menu = a->menu()) {
      add(at + " menu title", menu->title());
      for (QAction* item : menu->actions()) addAction(at, item);
    }
  }
  // The entries with Japanese in them.
  std::vector<std::string> japanese() const {
    std::vector<std::string> found;
    for (const auto& [where, text] : texts_)
      if (hasJapanese(text)) found.push_back((where + ": " + text).toStdString());
    return found;
  }
  bool contains(const QString& text) const {
    return std::any_of(texts_.begin(), texts_.end(), [&](const auto& t) { return t.second == text; });
  }
  std::size_t size() const { return texts_.size(); }

 private:
  void addWidget(QWidget* w) {
    const QString at =
        w->window()->objectName() + "/" + w->objectName() + " (" + w->metaObject()->className() + ")";
    add(at + " title", w->windowTitle());
    add(at + " tooltip", w->toolTip());
    add(at + " status tip", w->statusTip());
    add(at + " what's this", w->whatsThis());
    add(at + " accessible name", w->accessibleName());
    add(at + " accessible description", w->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(w)) add(at + " text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(at + " text", button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      add(at + " text", edit->text());
      add(at + " placeholder", edit->placeholderText());
    }
    if (auto* edit = qobject_cast<QTextEdit*>(w)) add(at + " text", edit->toPlainText());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) add(at + " text", edit->toPlainText());
    if (auto* box = qobject_cast<QGroupBox*>(w)) add(at + " title", box->title());
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      add(at + " prefix", spin->prefix());
      add(at + " suffix", spin->suffix());
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
      add(at + " prefix", spin->prefix());
      add(at + " suffix", spin->suffix());
      add(at + " text", spin->text());
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) add(at + " item", combo->itemText(i));
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) addModel(at, view->model());
    if (auto* menu = qobject_cast<QMenu*>(w)) add(at + " title", menu->title());
  }
  void addModel(const QString& at, const QAbstractItemModel* model) {
    if (!model) return;
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex i = model->index(row, column);
        add(at + " item", model->data(i, Qt::DisplayRole).toString());
        add(at + " item tooltip", model->data(i, Qt::ToolTipRole).toString());
        add(at + " item accessible", model->data(i, Qt::AccessibleTextRole).toString());
      }
    for (int column = 0; column < model->columnCount(); ++column)
      add(at + " header", model->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < model->rowCount(); ++row)
      add(at + " row header", model->headerData(row, Qt::Vertical).toString());
  }
  // What a screen reader reads: each object's name, description, value and help, the board's
  // pieces included.
  void addAccessible(const QString& where, QAccessibleInterface* object, int depth) {
    if (!object || !object->isValid() || depth > 12) return;
    const QString at = where + " > " + object->text(QAccessible::Name);
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
      add(at + " (accessible)", object->text(kind));
    for (int i = 0; i < object->childCount(); ++i) addAccessible(at, object->child(i), depth + 1);
  }

  std::vector<std::pair<QString, QString>> texts_;
};

class EnglishInterfaceTest : public AppFixture {
 protected:
  void TearDown() override {
    AppFixture::TearDown();
    useLanguage(UiLanguage::Japanese);
  }
  // Every message the status bar shows from now on, in order.
  void watchStatusMessages() {
    QObject::connect(mainWindow().statusBar(), &QStatusBar::messageChanged,
                     [this](const QString& m) { statusMessages_.push_back(m); });
  }
  // Puzzle 3 played to its end by 解答, one move a millisecond.
  void playTheSolution() {
    QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle"))
        .setValue(QStringLiteral("play/solutionMoveMs"), 1);
    startPuzzle(3);
    PlayAssist& assist = mainWindow().assist();
    click(mainWindow().widgets().solutionItem);
    ASSERT_TRUE(waitUntil([&] { return assist.playingSolution(); }));
    ASSERT_TRUE(waitUntil([&] { return !assist.playingSolution(); }));
    ASSERT_TRUE(mainWindow().solvedBanner().bannerShown());
  }
  std::vector<QString> statusMessages_;
};

TEST_F(EnglishInterfaceTest, NoWindowMenuDialogOrMessageShowsJapanese) {
  restartProgram(UiLanguage::English);
  SeenTexts seen;
  MainWindow& w = mainWindow();
  const auto& u = w.widgets();
  watchStatusMessages();

  // The main window as it starts, its menus, and zoomed.
  seen.addWindow(&w);
  for (QAction* menu : w.menuBar()->actions()) seen.addAction(QStringLiteral("menu bar"), menu);
  click(u.zoomButton);
  seen.addWindow(&w);
  click(u.zoomButton);

  // Each secondary window, the help and the page set-up dialog.
  for (SmallWindow* small : smallWindows()) seen.addWindow(small);
  click(u.howToPlayItem);
  ASSERT_NE(w.helpWindow(), nullptr);
  seen.addWindow(w.helpWindow());
  bool pageSetupShown = false;
  setModalHandler([&](QDialog& dialog) {
    pageSetupShown = true;
    seen.addWindow(&dialog);
    dialog.reject();
  });
  click(u.pageSetupItem);
  setModalHandler(nullptr);
  EXPECT_TRUE(pageSetupShown);

  // Qt's own file dialogs, as the open and the save-as commands show them, with their filters.
  const auto fileDialog = [&](QAction* command) {
    prompts().queueDialogAction([&](QFileDialog& dialog) {
      seen.addWindow(&dialog);
      for (const QString& filter : dialog.nameFilters())
        seen.add(QStringLiteral("file dialog filter"), filter);
    });
    click(command);
    ASSERT_TRUE(prompts().lastFileDialog().has_value());
    seen.add(QStringLiteral("file dialog title"), prompts().lastFileDialog()->title);
    for (const QString& filter : fileDialogNameFilters(prompts().lastFileDialog()->filter))
      seen.add(QStringLiteral("file dialog filter"), filter);
  };
  fileDialog(u.openItem);
  pickAndStep(3, 0, 3, 8);
  fileDialog(u.saveAsItem);
  EXPECT_TRUE(seen.contains(QStringLiteral("Text files (*.txt *.rtf)")));
  EXPECT_TRUE(seen.contains(QStringLiteral("All files (*)")));

  // Message boxes: a record that cannot be opened, a game given up for a new one, a game too
  // long for its record.
  prompts().queueAnswer(settingsFolder() + "/no-such-record.txt");
  click(u.openItem);
  startPuzzle(1);
  playBackAndForth(160);
  prompts().queueAnswer(settingsFolder() + "/long-game.txt");
  click(u.saveAsItem);
  seen.add(QStringLiteral("message box title"), messageBoxTitle());

  // A replay, with its steering, and a game solved with hints and the solution.
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle1-shortest.txt");
  click(u.openItem);
  click(u.replayButton);
  tickReplay();
  seen.addWindow(&w);
  click(u.stopButton);
  playTheSolution();
  if (HasFatalFailure()) return;
  seen.add(QStringLiteral("solved banner"), w.solvedBanner().text());
  click(u.undoItem);
  click(u.hintItem);
  ASSERT_TRUE(waitUntil([&] { return w.assist().verdict() == PlayAssist::Verdict::Hinted; }));
  seen.addWindow(&w);

  // The windows of puzzles beyond the five: the difficulty asked for, the designer, a review.
  prompts().queueChoice(std::nullopt);
  click(u.generateItem);
  ASSERT_FALSE(prompts().lists().empty());
  for (const std::string& item : prompts().lists().back())
    seen.add(QStringLiteral("difficulty"), QString::fromStdString(item));
  click(u.designItem);
  ASSERT_NE(w.designerWindow(), nullptr);
  seen.addWindow(w.designerWindow());
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle3-shortest.txt");
  click(u.reviewFileItem);
  ReviewWindow* review = w.reviewWindow();
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !review->busy(); }));
  seen.addWindow(review);
  EXPECT_TRUE(seen.contains(QStringLiteral("Easy (up to 79 moves)")));
  EXPECT_TRUE(seen.contains(QStringLiteral("&Check")));

  for (const std::string& m : messages()) seen.add(QStringLiteral("message box"), QString::fromStdString(m));
  for (const std::string& q : prompts().questions())
    seen.add(QStringLiteral("question"), QString::fromStdString(q));
  EXPECT_GE(messages().size(), 2u) << "the error and the notice";
  EXPECT_GE(prompts().questions().size(), 1u);
  for (const QString& m : statusMessages_) seen.add(QStringLiteral("status bar"), m);

  EXPECT_GT(seen.size(), 200u) << "the walk reached the windows";
  EXPECT_EQ(seen.japanese(), std::vector<std::string>{});
}

// A count of moves says "move" for one and "moves" for more, in every message that counts
// them; under Japanese the texts stay as they are.
TEST_F(EnglishInterfaceTest, CountsOfMovesTakeTheFormOfTheirNumber) {
  struct Case {
    UiLanguage language;
    std::vector<std::string> expected;  // among the status messages
    std::string recordMessage, recordField, replayField;
  };
  const Case cases[] = {
      {UiLanguage::English,
       {"Solution: 2 moves left", "Solution: 1 move left", "Hint: 1 move left (shortest)"},
       "Record: puzzle 1 (1 move), ready to replay",
       "1 move",
       "Replay 1 / 1 move"},
      {UiLanguage::Japanese,
       {"解答: あと 2 手", "解答: あと 1 手", "ヒント: あと 1 手（最短）"},
       "記録: パズル 1（1 手）再生できます",
       "1 手",
       "再生 1 / 1 手"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language == UiLanguage::English ? "English" : "Japanese");
    restartProgram(c.language);
    statusMessages_.clear();
    watchStatusMessages();
    MainWindow& w = mainWindow();
    playTheSolution();
    if (HasFatalFailure()) return;
    click(w.widgets().undoItem);
    click(w.widgets().hintItem);
    ASSERT_TRUE(waitUntil([&] { return w.assist().verdict() == PlayAssist::Verdict::Hinted; }));
    click(w.widgets().hintItem);  // its way: the count alone
    for (const std::string& text : c.expected)
      EXPECT_NE(std::find(statusMessages_.begin(), statusMessages_.end(), QString::fromStdString(text)),
                statusMessages_.end())
          << text;
    for (const QString& m : statusMessages_) EXPECT_FALSE(m.contains(QStringLiteral(" 1 moves"))) << m;

    // A record of one move, opened and replayed.
    startPuzzle(1);
    pickAndStep(3, 0, 3, 8);
    const std::string path = settingsFolder() + "/one-move.txt";
    saveGameAs(path);
    prompts().queueAnswer(path);
    click(w.widgets().openItem);
    EXPECT_EQ(w.playStatus().message().toStdString(), c.recordMessage);
    const auto fields = [&] {
      std::vector<std::string> texts;
      for (const QLabel* l : w.statusBar()->findChildren<QLabel*>()) texts.push_back(l->text().toStdString());
      return texts;
    };
    EXPECT_NE(std::ranges::count(fields(), c.recordField), 0) << c.recordField;
    click(w.widgets().replayButton);
    tickReplay();
    EXPECT_NE(std::ranges::count(fields(), c.replayField), 0) << c.replayField;
  }
}

// In English the program has one name, in its title, its message boxes, its About box and
// its desktop entry; the About box says its version, copyright and licence as English does,
// and the replay interval's heading names no unit its choices do not use.
TEST_F(EnglishInterfaceTest, OneNameAndAnAboutBoxInEnglish) {
  restartProgram(UiLanguage::English);
  const std::string name = "Talvo Puzzle";
  EXPECT_EQ(title(&mainWindow()), name);
  EXPECT_EQ(messageBoxTitle().toStdString(), name);
  AboutBox& about = aboutBox();
  EXPECT_EQ(caption(about.productName), name);
  EXPECT_EQ(about.iconImage->accessibleName().toStdString(), name + " icon");
  EXPECT_EQ(caption(about.version), std::string("Version ") + TALVO_VERSION);
  const QRegularExpression copyright(QStringLiteral("^Copyright © (\\d{4}) the Talvo Puzzle project$"));
  EXPECT_TRUE(copyright.match(about.credit->text()).hasMatch()) << about.credit->text();
  const std::string licence = readFileBytes(std::string(TALVO_SOURCE_ROOT) + "/LICENSE");
  ASSERT_EQ(licence.rfind("MIT License\n", 0), 0u);
  EXPECT_EQ(caption(about.licence), "Licence: the MIT License");
  EXPECT_FALSE(hasJapanese(about.comments->text())) << about.comments->text();
  const std::string desktop =
      readFileBytes(std::string(TALVO_SOURCE_ROOT) + "/data/io.github.talvo.TalvoPuzzle.desktop");
  EXPECT_NE(desktop.find("\nName=" + name + "\n"), std::string::npos) << desktop;

  EXPECT_EQ(caption(replayInterval().titleLabel), "Replay interval");
  EXPECT_EQ(caption(replayInterval().firstUnitLabel), "ms");

  // Under Japanese (and the C locale) the captions stay as they are.
  restartProgram(UiLanguage::Japanese);
  EXPECT_EQ(title(&mainWindow()), "タルボパズル");
  EXPECT_EQ(messageBoxTitle().toStdString(), "TALVO PUZZLE");
  EXPECT_EQ(caption(aboutBox().productName), "TalvoPuzzle");
  EXPECT_EQ(caption(aboutBox().version), " Ver.1.0.3..3");
  EXPECT_EQ(caption(replayInterval().titleLabel), "再生表示間隔（秒）");
}

}  // namespace
