// SIGTERM, SIGHUP and SIGINT turned into a call on the interface thread: the handler only
// writes a byte to a pipe, which a socket notifier reads in the event loop.
#pragma once
#include <functional>

class QObject;

namespace talvo::ui {

// From now on each of those signals runs `onSignal` in the event loop, for as long as
// `context` lives. A later call replaces the earlier one.
void onQuitSignals(QObject* context, std::function<void()> onSignal);

}  // namespace talvo::ui
