// The main window's control states: for each event, from each state it can arise in,
// the listed controls take the listed states and every other one keeps its own.
#include <array>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ControlStates.h"

namespace {

using namespace controltable;

class ControlStateTest;
using Event = std::function<void(ControlStateTest&)>;

struct Row {
  const char* event;
  Changes changes;
  std::vector<Phase> from;
  Event run;
  bool goalAreaFull = false;
};

struct Case {
  const Row* row;
  Phase from;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.row->event << " from " << c.from.name;
}

class ControlStateTest : public AppFixture, public ::testing::WithParamInterface<Case> {
 public:
  using AppFixture::fillGoalArea;
  using AppFixture::mainWindow;
};

// Every row whose event the shell's handlers make; the records and replay rows belong to
// their own tests.
//                                          board zoom reset startShown startOn replayShown stop timer
const std::vector<Row> kTable = {
    {"the reset button, goal area not full",
     {0, 0, K, 1, 1, 0, K, K},
     {kStartUp, kPlaying, kRecordLoaded, kLoadedAtStart, kReplayEnded, kReplayStopped, kSavedAtStart, kReset},
     [](ControlStateTest& t) { click(t.mainWindow().widgets().resetButton); }},
    {"the reset button, goal area full",
     {0, 0, K, K, 1, K, K, K},
     {kStartUp, kPlaying, kRecordLoaded, kLoadedAtStart, kReplayEnded, kReplayStopped, kSavedAtStart},
     [](ControlStateTest& t) { click(t.mainWindow().widgets().resetButton); },
     true},
    {"the start button",
     {1, 1, K, K, K, K, K, K},
     {kReset, kPlaying, kResetAfterSave},
     [](ControlStateTest& t) { click(t.mainWindow().widgets().startButton); }},
    {"the exit button",
     {K, K, K, K, K, K, K, 0},
     {kStartUp, kPlaying, kReplaying, kReplayEnded},
     [](ControlStateTest& t) { click(t.mainWindow().widgets().exitButton); }},
    {"the exit menu item",
     {K, K, K, K, K, K, K, 0},
     {kStartUp, kPlaying, kReplaying, kRecordLoaded},
     [](ControlStateTest& t) { click(t.mainWindow().widgets().exitItem); }},
    {"the close box",
     {K, K, K, K, K, K, K, 0},
     {kStartUp, kPlaying, kReplaying, kReset},
     [](ControlStateTest& t) { t.mainWindow().close(); }},
};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Row& row : kTable)
    for (const Phase& from : row.from) cases.push_back({&row, from});
  return cases;
}

TEST_P(ControlStateTest, EventSetsItsControlsAndLeavesTheRest) {
  const Case& c = GetParam();
  applyStates(mainWindow(), c.from.states);
  ASSERT_EQ(readStates(mainWindow()), c.from.states);
  if (c.row->goalAreaFull) fillGoalArea();
  c.row->run(*this);
  const States want = afterChanges(c.from.states, c.row->changes);
  const States got = readStates(mainWindow());
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(got[i], want[i]) << kColumnNames[i];
  // The record-files window comes up exactly when the goal area is full; here no exit is
  // made with it full.
  EXPECT_EQ(modalCount("Form3"), c.row->goalAreaFull ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlStateTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name =
                               std::string(info.param.row->event) + "_from_" + info.param.from.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The first row: what the design gives and what the window's creation makes of it.
class StartUpStateTest : public AppFixture {};

TEST_F(StartUpStateTest, DesignedValuesThenTheWindowsCreation) {
  //                         board zoom reset startShown startOn replayShown stop timer
  // clang-format off
  const States designed =   {1,     1, 1, 0,   0,   1,   1, 0};
  const Changes created = {K,    K, K, 0,   K,   0,   0, K};
  // clang-format on
  MainWindow fresh(prompts());  // as designed, before its start-up
  EXPECT_EQ(readStates(fresh), designed);
  fresh.startUp();
  const States want = afterChanges(designed, created);
  const States got = readStates(fresh);
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(got[i], want[i]) << kColumnNames[i];
}

}  // namespace
