// The real windows of the program, built afresh for every test and driven as a user
// would: real mouse events on the board image, button and menu clicks, modal windows closed by
// the test.
//
//   class MyTest : public AppFixture {};
//   TEST_F(MyTest, X) { pickAndStep(3, 0, 3, 5); EXPECT_EQ(mainWindow().widgets().moveCounter->Text(), "1"); }
//
// Every test starts as the program does: puzzleState = PuzzleState(0), a new TApplication
// (the global Application; the toolkit underneath lives for the whole process), then
// CreateForm of MainWindow, PuzzleChoiceWindow, RecordFilesWindow, ReplayIntervalWindow and AboutBox in that order (each one's
// OnCreate runs; MainWindow is the main form), and MainWindow is shown as Run would show it.
// TearDown deletes the application and with it the windows, and clears the queues of
// TForm::QueueModalAction and TFileDialog::QueueAnswer.
// Message boxes are never shown; their texts are recorded (messages()).
// A window shown modally is logged by its name (Name(): "Form3", "Form4", "AboutBox")
// and handed to the modal handler, which closes it at once unless a test sets another.
// Use setModalHandler rather than TForm::QueueModalAction: the fixture keeps one action
// of its own queued at all times.
// The program's settings (the best results) go to a folder of the test's own, never the
// user's; restartProgram ends the program and starts it again on the same folder.
#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "model/PuzzleState.h"
#include "app/MainWindow.h"
#include "app/PuzzleChoiceWindow.h"
#include "app/RecordFilesWindow.h"
#include "app/ReplayIntervalWindow.h"
#include "app/AboutBox.h"

// The whole content of a file, as bytes; empty when it cannot be read.
std::string readFileBytes(const std::string& path);

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void restartProgram();
  std::string settingsFolder() const;

  MainWindow& mainWindow() { return *windows.main; }
  PuzzleChoiceWindow& puzzleChoice() { return *windows.puzzleChoice; }
  RecordFilesWindow& recordFiles() { return *windows.recordFiles; }
  ReplayIntervalWindow& replayInterval() { return *windows.replayInterval; }
  AboutBox& aboutBox() { return *windows.about; }
  talvo::model::PuzzleState& state() { return talvo::model::puzzleState; }
  TApplication& application() { return *application_; }

  // Pointer events, sent to the board image's widget as the toolkit delivers a user's mouse
  // (x, y in pixels of the board image). A double click is press, release, press with a
  // double-click event, release.
  void press(TMouseButton button, int x, int y);
  void release(TMouseButton button, int x, int y);
  void leftClick(int x, int y);
  void rightClick(int x, int y);
  void leftDoubleClick(int x, int y);
  // The centre pixel of a board cell at the current scale.
  static int cellCentreX(int col);
  static int cellCentreY(int row);
  // Left click on cell (pickRow, pickCol), right click on cell (row, col).
  void pickAndStep(int pickRow, int pickCol, int row, int col);
  // Left double click on a cell: picks the piece there and turns it.
  void turnAt(int row, int col);
  // Puzzle 1's 4 x 1 piece of row 3 steps right and back, `n` moves in all.
  void playBackAndForth(int n);
  // 新規作成, puzzle `puzzle` chosen, OK (after a reset when the start button is not shown).
  void startPuzzle(int puzzle);

  // Puts filler pieces on every cell of the goal area (rows 0..7, columns 5..8) of
  // `board`, so that the goal test finds it full. Nothing is drawn.
  void fillGoalArea();

  // The windows shown modally so far in this test, in order, by name.
  const std::vector<std::string>& modalLog() const { return modalLog_; }
  int modalCount(const std::string& formName) const;
  // Runs for every window shown modally from now on, after it is logged; it must close
  // the window (form.Close() or a click on a closing button), or the test would hang.
  void setModalHandler(std::function<void(TForm&)> handler);
  // Texts of the message boxes shown in this test.
  const std::vector<std::string>& messages() const;

  // A pixel of the board image's bitmap (0xRRGGBB).
  TColor surfacePixel(int x, int y);
  // Lets queued toolkit events (paints, timers due) run.
  void processEvents();

 private:
  void startProgram();
  void endProgram();
  static void runModalHandler(TForm& form);
  static void modalTrampoline(TForm& form);
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<QTemporaryDir> settings_;
  std::vector<std::string> modalLog_;
  std::function<void(TForm&)> modalHandler_;
  static AppFixture* current_;
};
