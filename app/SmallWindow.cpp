#include "app/SmallWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "app/ProgramIcon.h"
#include "app/WindowDefinition.h"

namespace talvo::ui {

namespace {

// A title, the window menu and a close box; no minimise or maximise.
constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The frame around the window as the window system reports it; none before it has the window.
QMargins frameOf(const QWidget* w) {
  return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

}  // namespace

SmallWindow::SmallWindow(QWidget* mainWindow, const char* name, const QString& caption, int fontPx)
    : QDialog(mainWindow, kDialogFrame), client_(new QWidget(this)) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setFont(windowFont(fontPx));
  setProgramIcon(this);
  resizeClient(320, 240);
}

void SmallWindow::controlsMade() {
  auto* fitter = new TextFitter(this);
  connect(fitter, &TextFitter::fitted, this, &SmallWindow::controlsFitted);
}

// Each control with as much room beyond it as it has before it, up to a few pixels: a
// control the designer put at the edge stays there.
void SmallWindow::controlsFitted() {
  constexpr int kMostEdge = 8;
  QSize held;
  for (const QWidget* c : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isHidden()) continue;
    const QRect g = c->geometry();
    held = held.expandedTo(QSize(g.right() + 1 + std::clamp(g.left(), 0, kMostEdge),
                                 g.bottom() + 1 + std::clamp(g.top(), 0, kMostEdge)));
  }
  if (held == held_) return;
  held_ = held;
  resizeClient(clientWidth_, clientHeight_);
}

// The title in a bold face of the application's font (most window managers draw titles
// bold), and beside it the window icon and three buttons (some managers show all three
// whatever the window asks), each about as wide as the bar is high, and a margin as wide again.
int titleBarWidth(const QWidget* window) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int side = metrics.height() + 8;
  return metrics.horizontalAdvance(window->windowTitle()) + 5 * side;
}

int SmallWindow::titleWidth() const { return titleBarWidth(this); }

// Only a window that is or has been on the screen is measured for its title: the title's
// face is one the windows themselves never use, and loading it costs start-up time.
int SmallWindow::titledWidth() const {
  if (!windowHandle()) return 0;
  const QMargins frame = frameOf(this);
  return titleWidth() - frame.left() - frame.right();
}

void SmallWindow::resizeClient(int width, int height) {
  clientWidth_ = std::max(width, 0);
  clientHeight_ = std::max(height, 0);
  const QSize client = QSize(clientWidth_, clientHeight_).expandedTo(held_);
  client_->setGeometry(0, 0, client.width(), client.height());
  setFixedSize(std::max({client.width(), extent_.width(), titledWidth()}),
               std::max(client.height(), extent_.height()));
}

void SmallWindow::setExtent(QSize extent) {
  extent_ = extent;
  resizeClient(clientWidth_, clientHeight_);
}

void SmallWindow::setClientSize(int width, int height) {
  outerWidth_ = outerHeight_ = -1;
  resizeClient(width, height);
}

void SmallWindow::setBounds(int left, int top, int width, int height) {
  move(left, top);  // a window's position is its frame's
  outerWidth_ = width;
  outerHeight_ = height;
  fitFrame();
}

// Also when the frame becomes known, which changes what the title needs of the window.
void SmallWindow::fitFrame() {
  const QMargins frame = frameOf(this);
  const int width = outerWidth_ >= 0 ? outerWidth_ - frame.left() - frame.right() : clientWidth_;
  const int height = outerHeight_ >= 0 ? outerHeight_ - frame.top() - frame.bottom() : clientHeight_;
  if (width != clientWidth_ || height != clientHeight_ || this->width() < titledWidth())
    resizeClient(width, height);
}

void SmallWindow::setVisible(bool visible) {
  if (visible && centred_) {
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
      const QRect area = s->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::setVisible(visible);
}

// The frame is known once the window system has the window, and may come late (when a
// window manager has framed it): a designed outer size is kept frame included.
bool SmallWindow::event(QEvent* event) {
  const bool done = QDialog::event(event);
  if (event->type() == QEvent::Show || event->type() == QEvent::Move) fitFrame();
  return done;
}

}  // namespace talvo::ui
