#include "DialogsProbe.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/DesktopIntegration.h"
#include "app/MainWindow.h"
#include "app/Prompts.h"
#include "app/RecordFilesWindow.h"

using namespace talvo::ui;

namespace {

struct Step {
  const char* name;
  std::function<void()> open;
};

// A window is up once the window system has put it on the screen, not when Qt has shown it.
bool onScreen(const QWidget* w) {
  return w->isVisible() && w->windowHandle() != nullptr && w->windowHandle()->isExposed();
}

std::set<QWidget*> shownWindows() {
  std::set<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.insert(w);
  return shown;
}

void finish(const char* line, int status) {
  std::printf("%s\n", line);
  std::fflush(stdout);
  _exit(status);
}

class Walk {
 public:
  Walk(MainWindow* window, std::vector<Step> steps) : window_(window), steps_(std::move(steps)) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
  }

  void next() {
    if (step_ == steps_.size()) finish("done", 0);
    before_ = shownWindows();
    waited_ = 0;
    opened_ = nullptr;
    closing_ = false;
    poll_.start();
    // Posted: a modal window's exec() runs its own loop, in which the polling goes on.
    QTimer::singleShot(0, window_, steps_[step_].open);
  }

 private:
  void look() {
    // Bounded, so that a window the window system never shows fails the run instead of hanging it.
    if (++waited_ > 750) {
      std::printf("not-shown %s\n", steps_[step_].name);
      finish("", 1);
    }
    if (!closing_ && step_ == 0) {
      // The main window: waited for, and left up.
      if (!onScreen(window_)) return;
      std::printf("shown %s %s\n", steps_[step_].name, window_->windowTitle().toUtf8().constData());
      opened_ = window_;
      closing_ = true;
      return;
    }
    if (!closing_) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (!before_.count(w) && onScreen(w)) opened_ = w;
      if (opened_ == nullptr) return;
      std::printf("shown %s %s\n", steps_[step_].name, opened_->windowTitle().toUtf8().constData());
      std::fflush(stdout);
      closing_ = true;
      if (auto* box = qobject_cast<QMessageBox*>(opened_)) {
        box->done(QMessageBox::Ok);  // its one button
      } else if (auto* dialog = qobject_cast<QDialog*>(opened_)) {
        dialog->reject();
      } else {
        opened_->close();
      }
      return;
    }
    // Closed (a dialog made for the one question is gone with it), and its exec() has returned.
    if ((opened_ && opened_ != window_ && opened_->isVisible()) ||
        QApplication::activeModalWidget() != nullptr)
      return;
    poll_.stop();
    ++step_;
    QTimer::singleShot(0, window_, [this] { next(); });
  }

  MainWindow* window_;
  std::vector<Step> steps_;
  std::size_t step_ = 0;
  std::set<QWidget*> before_;
  QPointer<QWidget> opened_;
  bool closing_ = false;
  int waited_ = 0;
  QTimer poll_;
};

}  // namespace

void walkDialogsAndExit(MainWindow* window) {
  const MainWindow::Widgets& u = window->widgets();
  static DesktopPrompts prompts;
  std::vector<Step> steps = {
      {"main-window", [] {}},
      {"puzzle-choice", [&u] { u.newItem->trigger(); }},
      {"replay-interval", [&u] { u.intervalButton->click(); }},
      {"about", [&u] { u.aboutItem->trigger(); }},
      {"how-to-play", [&u] { u.howToPlayItem->trigger(); }},
      {"record-files", [window] { window->recordFiles().exec(); }},
      {"message-box", [window] { prompts.showNotice(QStringLiteral("notice"), window); }},
      {"open-dialog", [&u] { u.openItem->trigger(); }},
      {"save-dialog", [&u] { u.saveAsItem->trigger(); }},
      {"print-dialog", [&u] { u.printItem->trigger(); }},
      {"page-setup", [&u] { u.pageSetupItem->trigger(); }},
  };
  // The main window is the first window to wait for: nothing else is up before it.
  auto* walk = new Walk(window, std::move(steps));
  afterFirstPaint(window, [walk] { QTimer::singleShot(0, [walk] { walk->next(); }); });
}
