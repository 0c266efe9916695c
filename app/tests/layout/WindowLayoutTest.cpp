// Every window, in both languages, at the windows' own fonts and at 9 to 14 points: each
// text fits its control, no two controls of one parent overlap, and none reaches outside
// the control or window it stands in. The program runs once for each scale factor
// (QT_SCALE_FACTOR, which must be set before the application starts), as ctest does.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/BestResults.h"
#include "app/DesignerWindow.h"
#include "app/HelpWindow.h"
#include "app/ReviewWindow.h"
#include "app/WindowDefinition.h"

namespace {

struct Setting {
  UiLanguage language;
  std::optional<int> points;  // nullopt: the windows' own fonts, as designed
};

std::string settingName(const ::testing::TestParamInfo<Setting>& info) {
  const std::string language = info.param.language == UiLanguage::Japanese ? "Japanese" : "English";
  return language + (info.param.points ? "_" + std::to_string(*info.param.points) + "pt" : "_OwnFonts");
}

std::string where(const QWidget* w) {
  std::string path;
  for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
    const std::string n = p->objectName().isEmpty() ? p->metaObject()->className() : name(p);
    path = path.empty() ? n : n + "." + path;
  }
  return path;
}

std::string shown(const QRect& r) {
  std::ostringstream s;
  s << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
  return s.str();
}

// Parts of a composite control (a spin box's edit, a text view's scroll bars) are its own.
bool isPartOfAControl(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QStatusBar*>(p) ||
        qobject_cast<const QMenuBar*>(p))
      return true;
  return false;
}

// A control a player reads or presses, or a frame drawn around some; not a plain area that
// only holds controls (a window's client area).
bool isControl(const QWidget* w) {
  if (const auto* f = qobject_cast<const QFrame*>(w))
    return qobject_cast<const QLabel*>(w) || f->frameShape() != QFrame::NoFrame;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const BoardWidget*>(w);
}

// Why the text of `w` does not fit it; empty when it does.
std::string textProblem(const QWidget* w) {
  const QSize size = w->size();
  QSize need;
  if (const auto* b = qobject_cast<const QPushButton*>(w)) {
    // The caption inside the area the style draws it in.
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    if (b->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    const QRect label = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    need = size + text - label.size();
  } else if (const auto* t = qobject_cast<const QToolButton*>(w)) {
    // A button showing its icon only needs the icon inside its frame.
    need = t->toolButtonStyle() == Qt::ToolButtonIconOnly ? t->iconSize() + QSize(2, 2) : t->sizeHint();
  } else if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) {
    need = w->sizeHint();
  } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() && !l->pixmap().isNull())
      need = l->pixmap().deviceIndependentSize().toSize() + (l->size() - l->contentsRect().size());
    else if (l->wordWrap())
      need = QSize(0, l->heightForWidth(l->width()));
    else
      need = l->sizeHint();
  } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    // One line of text and the edit's own margins inside its frame.
    QStyleOptionFrame option;
    option.initFrom(e);
    option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
    const QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    const QFontMetrics fm = e->fontMetrics();
    need = size + QSize(fm.horizontalAdvance(e->text()) + 4, fm.height() + 2) - area.size();
  } else if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)) {
    need = w->sizeHint();
  } else {
    return {};
  }
  if (need.width() <= size.width() && need.height() <= size.height()) return {};
  return "needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
         std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// Every problem of the window as it is shown, one a line.
std::vector<std::string> layoutProblems(const QWidget& window) {
  std::vector<std::string> problems;
  const auto say = [&](const QWidget* w, const std::string& what) {
    const QString text = qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                         : qobject_cast<const QAbstractButton*>(w)
                             ? static_cast<const QAbstractButton*>(w)->text()
                             : QString();
    problems.push_back(where(w) + " \"" + text.toStdString() + "\": " + what);
  };
  std::vector<const QWidget*> controls;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisibleTo(&window) || isPartOfAControl(w) || !isControl(w)) continue;
    controls.push_back(w);
    if (const std::string p = textProblem(w); !p.empty()) say(w, "cut: " + p);
    if (!w->parentWidget()->rect().contains(w->geometry()))
      say(w, "outside " + where(w->parentWidget()) + " " + shown(w->parentWidget()->rect()) + ": " +
                 shown(w->geometry()));
  }
  // In the window's coordinates, so that controls of different areas meet too; a control
  // and one it holds do not count.
  const auto inWindow = [&](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const QWidget *a = controls[i], *b = controls[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a) || !inWindow(a).intersects(inWindow(b))) continue;
      say(a, "overlaps " + where(b) + ": " + shown(inWindow(a)) + " and " + shown(inWindow(b)));
    }
  return problems;
}

class WindowLayout : public AppFixture, public ::testing::WithParamInterface<Setting> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    applicationFont_ = QApplication::font();
  }
  void TearDown() override {
    AppFixture::TearDown();
    QApplication::setFont(applicationFont_);
  }

  // The window's font at the setting's size, as the application's (menus, message boxes) is set.
  void setFonts(QWidget* window) {
    const std::optional<int> points = GetParam().points;
    if (!points) return;
    QFont font = window->font();
    font.setPointSize(*points);
    window->setFont(font);
  }

  void expectFits(QWidget& window, const char* state = "") {
    SCOPED_TRACE(name(&window) + state);
    ASSERT_TRUE(window.isVisible());
    const std::vector<std::string> problems = layoutProblems(window);
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << all;
    ++windowsChecked;
  }

  int windowsChecked = 0;

 private:
  QFont applicationFont_;
};

TEST_P(WindowLayout, EveryWindowsTextsFitAndNoControlsOverlap) {
  // The widest figures the results show, and a game another run left, which the first
  // screen offers.
  for (int puzzle = 1; puzzle <= 5; ++puzzle) {
    bestresults::offer(puzzle, 888);
    bestresults::offer(puzzle, 899, bestresults::Help::Used);
  }
  pickAndStep(3, 0, 3, 5);
  mainWindow().close();
  restartProgram(GetParam().language);
  if (GetParam().points) {
    QFont font = QApplication::font();
    font.setPointSize(*GetParam().points);
    QApplication::setFont(font);
  }
  setFonts(&mainWindow());
  for (SmallWindow* w : smallWindows()) setFonts(w);
  processEvents();
  // The scale this run was started with is the windows'.
  EXPECT_DOUBLE_EQ(mainWindow().devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
  ASSERT_TRUE(mainWindow().widgets().keptGameBar->isVisible());
  expectFits(mainWindow(), " offering the kept game");

  setModalHandler([&](QDialog& d) {
    expectFits(d);
    d.close();
  });
  for (SmallWindow* w : smallWindows()) w->exec();  // the puzzle choice too, which 新規作成 shows
  mainWindow().pageSetupClicked();
  // The page set-up is the program's own dialog, or Qt's where the print system has printers.
  ASSERT_EQ(modalLog().size(), 5u);
  EXPECT_EQ(std::vector<std::string>(modalLog().begin(), modalLog().begin() + 4),
            (std::vector<std::string>{"Form2", "Form3", "Form4", "AboutBox"}));

  mainWindow().howToPlayClicked();
  ASSERT_NE(mainWindow().helpWindow(), nullptr);
  setFonts(mainWindow().helpWindow());
  processEvents();
  expectFits(*mainWindow().helpWindow());

  // パズルを作る, with a start laid and its proof under way.
  click(mainWindow().widgets().designItem);
  DesignerWindow& designer = *mainWindow().designerWindow();
  setFonts(&designer);
  designer.edit({"", builtInStart(3), std::nullopt});
  click(designer.checkButton);
  processEvents();
  expectFits(designer, " proving");
  designer.close();

  // A replay under way, with its steering.
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle3-shortest.txt");
  click(mainWindow().widgets().openItem);
  click(mainWindow().widgets().replayButton);
  tickReplay();
  ASSERT_TRUE(mainWindow().widgets().steering->isVisible());
  expectFits(mainWindow(), " replaying");

  // 振り返り of a saved game, once its review is in.
  prompts().queueAnswer(std::string(TALVO_SAMPLES_DIR) + "/puzzle3-shortest.txt");
  click(mainWindow().widgets().reviewFileItem);
  ReviewWindow* review = mainWindow().reviewWindow();
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !review->busy(); }));
  ASSERT_TRUE(review->result().has_value());
  setFonts(review);
  processEvents();
  expectFits(*review);
  EXPECT_EQ(windowsChecked, 10);
}

std::vector<Setting> settings() {
  std::vector<Setting> out;
  for (UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
    out.push_back({language, std::nullopt});
    for (int points = 9; points <= 14; ++points) out.push_back({language, points});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowLayout, ::testing::ValuesIn(settings()), settingName);

}  // namespace
