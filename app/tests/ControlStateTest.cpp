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

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.row->event << " from " << c.from.name; }

class ControlStateTest : public AppFixture, public ::testing::WithParamInterface<Case> {
 public:
  using AppFixture::fillGoalArea;
  using AppFixture::form1;
};

// Every row whose event the shell's handlers make; the records and replay rows belong to
// their own tests.
//                                          Image1 B1 B2 B3sh B3en B5sh B6 Timer1
const std::vector<Row> kTable = {
    {"Button2Click, goal area not full",    {0,    0, K, 1,   1,   0,   K, K},
     {kStartUp, kPlaying, kRecordLoaded, kLoadedAtStart, kReplayEnded, kReplayStopped, kSavedAtStart, kReset},
     [](ControlStateTest& t) { t.form1().Button2->Click(); }},
    {"Button2Click, goal area full",        {0,    0, K, K,   1,   K,   K, K},
     {kStartUp, kPlaying, kRecordLoaded, kLoadedAtStart, kReplayEnded, kReplayStopped, kSavedAtStart},
     [](ControlStateTest& t) { t.form1().Button2->Click(); }, true},
    {"Button3Click",                        {1,    1, K, K,   K,   K,   K, K},
     {kReset, kPlaying, kResetAfterSave},
     [](ControlStateTest& t) { t.form1().Button3->Click(); }},
    {"Button4Click",                        {K,    K, K, K,   K,   K,   K, 0},
     {kStartUp, kPlaying, kReplaying, kReplayEnded},
     [](ControlStateTest& t) { t.form1().Button4->Click(); }},
    {"Exit1Click",                          {K,    K, K, K,   K,   K,   K, 0},
     {kStartUp, kPlaying, kReplaying, kRecordLoaded},
     [](ControlStateTest& t) { t.form1().Exit1->Click(); }},
    {"FormClose (close box)",               {K,    K, K, K,   K,   K,   K, 0},
     {kStartUp, kPlaying, kReplaying, kReset},
     [](ControlStateTest& t) { t.form1().ClickCloseBox(); }},
};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Row& row : kTable)
    for (const Phase& from : row.from) cases.push_back({&row, from});
  return cases;
}

TEST_P(ControlStateTest, EventSetsItsControlsAndLeavesTheRest) {
  const Case& c = GetParam();
  applyStates(form1(), c.from.states);
  ASSERT_EQ(readStates(form1()), c.from.states);
  if (c.row->goalAreaFull) fillGoalArea();
  c.row->run(*this);
  const States want = afterChanges(c.from.states, c.row->changes);
  const States got = readStates(form1());
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(got[i], want[i]) << kColumnNames[i];
  // The record-files window comes up exactly when the goal area is full; here no exit is
  // made with it full.
  EXPECT_EQ(modalCount("Form3"), c.row->goalAreaFull ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlStateTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = std::string(info.param.row->event) + "_from_" + info.param.from.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The first row: what the design gives and what FormCreate makes of it.
class FormCreateStateTest : public AppFixture {};

TEST_F(FormCreateStateTest, DesignedValuesThenFormCreate) {
  //                         Image1 B1 B2 B3sh B3en B5sh B6 Timer1
  const States designed =   {1,     1, 1, 0,   0,   1,   1, 0};
  const Changes formCreate = {K,    K, K, 0,   K,   0,   0, K};
  TForm1 fresh;  // as designed, before its OnCreate
  EXPECT_EQ(readStates(fresh), designed);
  fresh.FormCreate(&fresh);
  const States want = afterChanges(designed, formCreate);
  const States got = readStates(fresh);
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(got[i], want[i]) << kColumnNames[i];
}

}  // namespace
