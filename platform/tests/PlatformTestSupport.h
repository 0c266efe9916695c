// A fresh application object per test, headless, with message boxes recorded only.
#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "Dialogs.h"
#include "Forms.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<TApplication>(argc_, argv_);
    app->Initialize();
    app->SetTitle("TALVO PUZZLE");
    app->SetAutoDismissMessages(true);
    TForm::ClearModalActions();
    TFileDialog::ClearQueues();
  }
  void TearDown() override {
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

 private:
  static inline int argc_ = 1;
  static inline char name_[] = "platform_tests";
  static inline char* argv_[] = {name_, nullptr};
};
