// The five windows of the program, created at start-up in this order and owned by the
// application until it ends.
#pragma once

class MainWindow;
class PuzzleChoiceWindow;
class RecordFilesWindow;
class ReplayIntervalWindow;
class AboutBox;

struct ProgramWindows {
  MainWindow* main = nullptr;
  PuzzleChoiceWindow* puzzleChoice = nullptr;
  RecordFilesWindow* recordFiles = nullptr;
  ReplayIntervalWindow* replayInterval = nullptr;
  AboutBox* about = nullptr;
};

extern ProgramWindows windows;
