/*
 * Sets the application's desktop id, checks whether the fonts can draw a window's texts, and
 * delays work until a window has been painted. undrawableCaptions first gathers each text with the
 * font of its widget, then lays every non-empty one out and looks for missing glyphs;
 * warnWhenCaptionsCannotBeDrawn reports a failure at most once per process. afterFirstPaint stands
 * apart from these: it leaves a watcher on the window that deletes itself after its one call.
 */
#include "app/DesktopIntegration.h"

#include <QTimer>

#include <QEvent>
#include "app/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextLayout>
#include <QWidget>
#include <cstdio>

namespace talvo::ui {

const char* const kApplicationId = TALVO_APPLICATION_ID;

const char* const kNoJapaneseFontMessage =
    "No installed font can draw the Japanese captions of Talvo Puzzle, so they show as empty boxes. "
    "Install a Japanese font, for example the Debian package fonts-ipafont-gothic "
    "(or fonts-noto-cjk), and start the program again.";

void setDesktopIdentity() { QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId)); }

namespace {

// Laid out as it would be drawn, through the font's fallbacks: a glyph 0 is a character that
// no font has, which would be drawn as a box.
bool drawable(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  // The glyph runs exist only after a line has been created between beginLayout and endLayout.
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns())
    for (const quint32 glyph : run.glyphIndexes())
      if (glyph == 0) return false;
  return true;
}

void addMenu(const QMenu* menu, std::vector<std::pair<QString, QFont>>& texts) {
  texts.emplace_back(menu->title(), menu->font());
  // A submenu's title is added by the recursive call, so its action's text is not added a second
  // time here.
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu())
      addMenu(action->menu(), texts);
    else
      texts.emplace_back(action->text(), menu->font());
  }
}

}  // namespace

// findChildren goes down the whole widget tree and takes hidden widgets too, so a caption counts
// even while it is not on screen.
std::vector<std::string> undrawableCaptions(QWidget* window) {
  std::vector<std::pair<QString, QFont>> texts;
  texts.emplace_back(window->windowTitle(), window->font());
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    texts.emplace_back(b->text(), b->font());
  for (const QLabel* l : window->findChildren<QLabel*>()) texts.emplace_back(l->text(), l->font());
  for (const QLineEdit* e : window->findChildren<QLineEdit*>()) texts.emplace_back(e->text(), e->font());
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
    for (const QAction* action : bar->actions())
      if (action->menu()) addMenu(action->menu(), texts);
  std::vector<std::string> undrawable;
  for (const auto& [text, font] : texts)
    if (!text.isEmpty() && !drawable(text, font)) undrawable.push_back(text.toStdString());
  return undrawable;
}

bool warnWhenCaptionsCannotBeDrawn(QWidget* window, talvo::ui::Prompts& prompts) {
  static bool said = false;
  if (said || undrawableCaptions(window).empty()) return false;
  // Set before the notice opens, so a call made while it is up returns false. A window whose
  // captions all draw leaves it unset, and later windows are still checked.
  said = true;
  std::fprintf(stderr, "talvo-puzzle: %s\n", kNoJapaneseFontMessage);
  std::fflush(stderr);
  prompts.showNotice(QString::fromLatin1(kNoJapaneseFontMessage), window);
  return true;
}

namespace {

// Calls back once, after the first paint of the widget it watches, or after its time runs out.
class FirstPaintWatch : public QObject {
  Q_OBJECT

 public:
  // The window is the parent, so the watch dies with it; the timers have the watch as context and
  // then do not fire.
  FirstPaintWatch(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
    window->installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, [this] { fire(); });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // The filter sees the paint event before the widget does. The zero timer puts the call after
    // the painting, and returning false lets the event through.
    if (e->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { fire(); });
    return false;
  }

 private:
  static constexpr int kLatestMs = 1000;
  // Several paints and the time limit may each call this. The first call empties then_, and the
  // later ones return at once. The callback runs from a local copy, after the last use of a
  // member.
  void fire() {
    if (!then_) return;
    const std::function<void()> then = std::move(then_);
    then_ = nullptr;
    deleteLater();
    then();
  }
  std::function<void()> then_;
};

}  // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then) {
  new FirstPaintWatch(window, std::move(then));
}

}  // namespace talvo::ui

#include "DesktopIntegration.moc"
