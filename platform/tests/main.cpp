#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>

namespace {
QtMessageHandler defaultHandler = nullptr;

// The headless platform says so for every window it cannot raise or size-hint.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  defaultHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  // Headless unless a display is asked for explicitly.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  defaultHandler = qInstallMessageHandler(QuietHandler);
  // What the dialogs remember goes to a folder of this run, never to the user's settings.
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
