#include "ShownProbe.h"

#include "app/DesktopIntegration.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace talvo::ui;

namespace {

void print(const char* key, const QString& value) { std::printf("%s %s\n", key, value.toUtf8().constData()); }

// Runs after start-up's own posted work (posted before it); a message box that work put up
// is reported, closed, and the report tried again.
void report(QWidget* window) {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    print("message-box", box->text());
    box->done(QMessageBox::Ok);
    QTimer::singleShot(0, window, [window] { report(window); });
    return;
  }
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(10, window, [window] { report(window); });
    return;
  }
  print("desktop-file-name", QGuiApplication::desktopFileName());
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible())
      print("button", QString(b->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));  // one line each
  for (const QLineEdit* e : window->findChildren<QLineEdit*>()) print("moves", e->text());
  std::fflush(stdout);
  _exit(0);
}

}  // namespace

// After start-up's own work, which runs once the window is first painted: that work is posted
// from the paint first (the watch set up here sees the paint before the program's), so the
// report is posted once more to come after it.
void reportShownWindowAndExit(QWidget* window) {
  afterFirstPaint(window, [window] { QTimer::singleShot(0, window, [window] { report(window); }); });
}
