// A fresh application object per test, headless, with message boxes recorded only.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/Dialogs.h"
#include "platform/Forms.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<TApplication>(argc_, argv_);
    app->Initialize();
    app->SetTitle("TALVO PUZZLE");
    app->SetAutoDismissMessages(true);
    TForm::ClearModalActions();
    TFileDialog::ClearQueues();
    // A modal loop that a test fails to end fails the test instead of hanging it.
    watchdog_ = std::make_unique<QTimer>();
    watchdog_->setSingleShot(true);
    QObject::connect(watchdog_.get(), &QTimer::timeout, [this] {
      ADD_FAILURE() << "watchdog: a modal loop did not end";
      while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
      app->Terminate();
    });
    watchdog_->start(20000);
  }
  void TearDown() override {
    watchdog_.reset();
    TForm::ClearModalActions();
    TFileDialog::ClearQueues();
    app.reset();
  }

  // Runs the event loop until done() holds; false when it did not within the time.
  static bool WaitUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > ms) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  std::unique_ptr<TApplication> app;
  static inline int argc_ = 1;

 private:
  std::unique_ptr<QTimer> watchdog_;
  static inline char name_[] = "platform_tests";

 protected:
  static inline char* argv_[] = {name_, nullptr};
};
