/*
 * Carries signals into Qt's event loop through a non-blocking socket pair kept for the life of the
 * process. The first successful call makes the pair and installs the handler; later calls replace
 * just the callback and its notifier. Call it on the thread `context` belongs to.
 */
#include "app/QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>

namespace talvo::ui {

namespace {

int pipeEnds[2] = {-1, -1};  // [0] read in the event loop, [1] written by the handler

void handler(int) {
  const char byte = 1;
  // Nothing else is safe here; a full pipe means a call is on its way already.
  [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
}

struct Listener {
  // Becomes null when `context` destroys the notifier, so a later call does not delete it twice.
  QPointer<QSocketNotifier> notifier;
  std::function<void()> onSignal;
};

Listener& listener() {
  static Listener l;
  return l;
}

}  // namespace

void onQuitSignals(QObject* context, std::function<void()> onSignal) {
  if (pipeEnds[0] < 0) {
    // On failure no handler is installed, and the signals keep their previous action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0) return;
    for (int fd : pipeEnds) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
  }
  Listener& l = listener();
  delete l.notifier;
  l.onSignal = std::move(onSignal);
  l.notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, context);
  QObject::connect(l.notifier, &QSocketNotifier::activated, l.notifier, [] {
    char bytes[16];
    // Emptying the socket merges signals that arrived together into one call; being non-blocking,
    // the read ends once nothing is left.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (listener().onSignal) listener().onSignal();
  });
}

}  // namespace talvo::ui
