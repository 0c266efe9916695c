/*
 * An event filter on the window notices its first paint event and queues a report, which prints
 * one line for the parent process to parse and ends the program.
 */
#include "FirstPaintProbe.h"

#include <time.h>
#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

long residentKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  // The kernel gives VmRSS in kB; -1 remains if the line is not found.
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atol(line + 6);
  std::fclose(f);
  return kib;
}

void report() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  std::printf("first-paint-ns %lld rss-kib %ld\n", ns, residentKiB());
  // _exit does not flush stdio buffers, so without this the line would be lost when stdout is a
  // pipe.
  std::fflush(stdout);
  _exit(0);
}

// The report waits for the end of the paint, when the picture has gone to the server.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The filter runs before the widget paints; a zero timer fires only after control returns to
      // the event loop.
      QTimer::singleShot(0, [] { report(); });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

void reportFirstPaintAndExit(QWidget* window) { window->installEventFilter(new FirstPaint); }
