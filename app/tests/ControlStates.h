// The main window's control-state table: its columns, reading and setting them on the
// real window, and the states the window can be in as the events of the table leave it.
// Shared by the shell's and the record commands' table tests.
#pragma once
#include <array>

#include "app/MainWindow.h"

namespace controltable {

enum Column {
  kBoardOn,
  kZoomOn,
  kResetOn,
  kStartShown,
  kStartOn,
  kReplayShown,
  kStopOn,
  kReplayTimerOn,
  kColumns
};
constexpr const char* kColumnNames[kColumns] = {
    "board enabled",        "zoom button enabled", "reset button enabled", "start button shown",
    "start button enabled", "replay button shown", "stop button enabled",  "replay timer on"};
using States = std::array<bool, kColumns>;
constexpr int K = -1;  // the event leaves the control as it was
using Changes = std::array<int, kColumns>;

inline States readStates(MainWindow& f) {
  return {f.widgets().board->isEnabled(),       f.widgets().zoomButton->isEnabled(),
          f.widgets().resetButton->isEnabled(), isShown(f.widgets().startButton),
          f.widgets().startButton->isEnabled(), isShown(f.widgets().replayButton),
          f.widgets().stopButton->isEnabled(),  f.widgets().replayTimer->isActive()};
}

inline void applyStates(MainWindow& f, const States& s) {
  f.widgets().board->setEnabled(s[kBoardOn]);
  f.widgets().zoomButton->setEnabled(s[kZoomOn]);
  f.widgets().resetButton->setEnabled(s[kResetOn]);
  f.widgets().startButton->setVisible(s[kStartShown]);
  f.widgets().startButton->setEnabled(s[kStartOn]);
  f.widgets().replayButton->setVisible(s[kReplayShown]);
  f.widgets().stopButton->setEnabled(s[kStopOn]);
  setTimerOn(f.widgets().replayTimer, s[kReplayTimerOn]);
}

inline States afterChanges(const States& from, const Changes& changes) {
  States want = from;
  for (int i = 0; i < kColumns; ++i)
    if (changes[i] != K) want[i] = changes[i] == 1;
  return want;
}

// A state the window can be in. A replay takes the board out of play until the next start.
struct Phase {
  const char* name;
  States states;
};
//                                           the board image B1  B2  B3sh B3en B5sh B6  the replay timer
// clang-format off
inline const Phase kStartUp        {"startUp",        {1,   1,  1,  0,   0,   0,   0,  0}};
inline const Phase kReset          {"reset",          {0,   0,  1,  1,   1,   0,   0,  0}};
inline const Phase kPlaying        {"playing",        {1,   1,  1,  1,   1,   0,   0,  0}};
inline const Phase kRecordLoaded   {"recordLoaded",   {1,   1,  1,  1,   0,   1,   0,  0}};
inline const Phase kLoadedAtStart  {"loadedAtStart",  {1,   1,  1,  0,   0,   1,   0,  0}};
inline const Phase kReplaying      {"replaying",      {0,   0,  0,  1,   0,   0,   1,  1}};
inline const Phase kReplayEnded    {"replayEnded",    {0,   0,  1,  1,   0,   1,   0,  0}};
inline const Phase kReplayStopped  {"replayStopped",  {0,   0,  1,  1,   0,   0,   0,  0}};
inline const Phase kSavedAtStart   {"savedAtStart",   {1,   1,  1,  0,   0,   1,   1,  0}};
inline const Phase kResetAfterSave {"resetAfterSave", {0,   0,  1,  1,   1,   0,   1,  0}};
inline const Phase kResetSolved    {"resetSolved",    {0,   0,  1,  0,   1,   0,   0,  0}};
// clang-format on

}  // namespace controltable
