// The real windows of the program, built afresh for every test and driven as a user
// would: real mouse events on the board, button and menu clicks, modal windows closed by
// the test.
//
//   class MyTest : public AppFixture {};
//   TEST_F(MyTest, X) { pickAndStep(3, 0, 3, 5); EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1"); }
//
// Every test starts as the program does: a new game's own state record, the application
// prepared, a new MainWindow and its startUp (which makes the four small windows), and the
// window shown as main() shows it. TearDown deletes the window and with it the others.
// File dialogs, message boxes and the print dialog go through TestPrompts (prompts()).
// A window shown modally is logged by its name (objectName(): "Form3", "Form4",
// "AboutBox") and handed to the modal handler, which closes it at once unless a test sets
// another. The program's settings (the best results) go to a folder of the test's own,
// never the user's; restartProgram ends the program and starts it again on the same folder.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestPrompts.h"
#include "app/AboutBox.h"
#include "app/BoardPrinter.h"
#include "app/BoardWidget.h"
#include "app/HelpWindow.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/PickMarkOverlay.h"
#include "app/PlayAssist.h"
#include "app/PlayStatus.h"
#include "app/PuzzleChoiceWindow.h"
#include "app/RadioGroup.h"
#include "app/RecordFileDialogs.h"
#include "app/RecordFilesWindow.h"
#include "app/ReplayIntervalWindow.h"
#include "model/PuzzleState.h"
#include "records/RecordFile.h"
#include "view/Raster.h"

// The window tests speak of the game's model, view and records as the shell does.
using namespace talvo::model;
using namespace talvo::records;
using namespace talvo::ui;
using namespace talvo::view;

// The whole content of a file, as bytes; empty when it cannot be read.
std::string readFileBytes(const std::string& path);

// Lets the toolkit run (its events, its timers) until done() holds; false if it still does
// not after `seconds`, a bound only a failing test reaches: a search in a sanitizer build on
// a busy machine takes its time.
bool waitUntil(const std::function<bool()>& done, int seconds = 100);

// A text of the shell in a failed check's message, as UTF-8.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

// What a control shows, and a user's click on it.
inline std::string caption(const QAbstractButton* b) { return b->text().toStdString(); }
inline std::string caption(const QLabel* l) { return l->text().toStdString(); }
inline std::string caption(const QAction* a) { return a->isSeparator() ? "-" : a->text().toStdString(); }
inline std::string text(const QLineEdit* e) { return e->text().toStdString(); }
inline std::string title(const QWidget* window) { return window->windowTitle().toStdString(); }
inline std::string name(const QObject* o) { return o->objectName().toStdString(); }
// A control's own setting, also while its window is hidden.
inline bool isShown(const QWidget* w) { return !w->isHidden(); }
inline void click(QAbstractButton* b) { b->click(); }
inline void click(QAction* a) { a->trigger(); }
// The replay timer on or off as the game sets it: a timer that runs keeps its beat.
inline void setTimerOn(QTimer* t, bool on) {
  if (!on)
    t->stop();
  else if (!t->isActive())
    t->start();
}

class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;
  void SetUp() override;
  void TearDown() override;
  // In `language` (the C locale's Japanese unless told), as main() chooses it.
  void restartProgram(UiLanguage language = UiLanguage::Japanese);
  std::string settingsFolder() const;

  MainWindow& mainWindow() { return *main_; }
  PuzzleChoiceWindow& puzzleChoice() { return main_->puzzleChoice(); }
  RecordFilesWindow& recordFiles() { return main_->recordFiles(); }
  ReplayIntervalWindow& replayInterval() { return main_->replayInterval(); }
  AboutBox& aboutBox() { return main_->about(); }
  // The four small windows, in the order start-up makes them.
  std::vector<SmallWindow*> smallWindows() {
    return {&puzzleChoice(), &recordFiles(), &replayInterval(), &aboutBox()};
  }
  // The game's own state record. Tests that need a state no play reaches (a goal area full
  // without a solve, a puzzle number no puzzle has) write it; the program never does.
  PuzzleState& state() { return const_cast<PuzzleState&>(main_->game().state()); }
  TestPrompts& prompts() { return prompts_; }
  // What 名前をつけて保存 writes for the game as it is now, to `path` (the save dialog's answer).
  std::string saveGameAs(const std::string& path);
  // The program has ended: its main window was closed, and with it the last window.
  bool programEnded();

  // Pointer events, sent to the board's widget as the toolkit delivers a user's mouse
  // (x, y in pixels of the board). A double click is press, release, press with a
  // double-click event, release.
  void press(Qt::MouseButton button, int x, int y);
  void release(Qt::MouseButton button, int x, int y);
  void leftClick(int x, int y);
  void rightClick(int x, int y);
  void leftDoubleClick(int x, int y);
  // The pointer moved to (x, y) with `held` pressed (a drag with the left button).
  void moveHeld(Qt::MouseButtons held, int x, int y);
  // The centre pixel of a board cell at the current scale.
  int cellCentreX(int col);
  int cellCentreY(int row);
  // Left click on cell (pickRow, pickCol), right click on cell (row, col).
  void pickAndStep(int pickRow, int pickCol, int row, int col);
  // Left double click on a cell: picks the piece there and turns it.
  void turnAt(int row, int col);
  // Puzzle 1's 4 x 1 piece of row 3 steps right and back, `n` moves in all.
  void playBackAndForth(int n);
  // 新規作成, puzzle `puzzle` chosen, OK (after a reset when the start button is not shown).
  void startPuzzle(int puzzle);
  // One tick of the replay timer, as its timeout runs it.
  void tickReplay();

  // Puts filler pieces on every cell of the goal area (rows 0..7, columns 5..8) of
  // `board`, so that the goal test finds it full. Nothing is drawn.
  void fillGoalArea();

  // The windows shown modally so far in this test, in order, by name.
  const std::vector<std::string>& modalLog() const { return modalLog_; }
  int modalCount(const std::string& windowName) const;
  // Runs for every window shown modally from now on, after it is logged; it must close
  // the window (close(), or a click on a closing button), or the test would hang.
  void setModalHandler(std::function<void(QDialog&)> handler);
  // Texts of the message boxes shown in this test.
  const std::vector<std::string>& messages() const { return prompts_.messages(); }

  // A pixel of the board's surface (0xRRGGBB).
  Rgb surfacePixel(int x, int y);
  // Lets queued toolkit events (paints, timers due) run.
  void processEvents();

 private:
  class ModalWatch;
  void startProgram();
  void endProgram();
  void modalShown(QDialog& dialog);
  TestPrompts prompts_;
  std::unique_ptr<MainWindow> main_;
  UiLanguage language_ = UiLanguage::Japanese;
  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<ModalWatch> watch_;
  std::vector<std::string> modalLog_;
  std::function<void(QDialog&)> modalHandler_;
};
