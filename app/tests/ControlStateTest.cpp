// The main window's control states: for each event, from each state it can arise in,
// the listed controls take the listed states and every other one keeps its own.
#include <array>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"

namespace {

enum Column { kImage1, kButton1, kButton2, kButton3Shown, kButton3, kButton5Shown, kButton6, kTimer1, kColumns };
constexpr const char* kColumnNames[kColumns] = {"Image1 enabled", "Button1 enabled", "Button2 enabled",
                                                "Button3 shown",  "Button3 enabled", "Button5 shown",
                                                "Button6 enabled", "Timer1 enabled"};

using States = std::array<bool, kColumns>;
constexpr int K = -1;  // kept as it was
using Changes = std::array<int, kColumns>;

States read(TForm1& f) {
  return {f.Image1->Enabled(),  f.Button1->Enabled(), f.Button2->Enabled(), f.Button3->Visible(),
          f.Button3->Enabled(), f.Button5->Visible(), f.Button6->Enabled(), f.Timer1->Enabled()};
}

void apply(TForm1& f, const States& s) {
  f.Image1->SetEnabled(s[kImage1]);
  f.Button1->SetEnabled(s[kButton1]);
  f.Button2->SetEnabled(s[kButton2]);
  f.Button3->SetVisible(s[kButton3Shown]);
  f.Button3->SetEnabled(s[kButton3]);
  f.Button5->SetVisible(s[kButton5Shown]);
  f.Button6->SetEnabled(s[kButton6]);
  f.Timer1->SetEnabled(s[kTimer1]);
}

// States the window can be in, as the events of the table leave it. A replay takes the
// board out of play until the next start.
struct Phase {
  const char* name;
  States states;
};
//                                           Image1 B1  B2  B3sh B3en B5sh B6  Timer1
const Phase kStartUp        {"startUp",        {1,   1,  1,  0,   0,   0,   0,  0}};
const Phase kReset          {"reset",          {0,   0,  1,  1,   1,   0,   0,  0}};
const Phase kPlaying        {"playing",        {1,   1,  1,  1,   1,   0,   0,  0}};
const Phase kRecordLoaded   {"recordLoaded",   {1,   1,  1,  1,   0,   1,   0,  0}};
const Phase kLoadedAtStart  {"loadedAtStart",  {1,   1,  1,  0,   0,   1,   0,  0}};
const Phase kReplaying      {"replaying",      {0,   0,  0,  1,   0,   0,   1,  1}};
const Phase kReplayEnded    {"replayEnded",    {0,   0,  1,  1,   0,   1,   0,  0}};
const Phase kReplayStopped  {"replayStopped",  {0,   0,  1,  1,   0,   0,   0,  0}};
const Phase kSavedAtStart   {"savedAtStart",   {1,   1,  1,  0,   0,   1,   1,  0}};
const Phase kResetAfterSave {"resetAfterSave", {0,   0,  1,  1,   1,   0,   1,  0}};
const Phase kResetSolved    {"resetSolved",    {0,   0,  1,  0,   1,   0,   0,  0}};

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
  apply(form1(), c.from.states);
  ASSERT_EQ(read(form1()), c.from.states);
  if (c.row->goalAreaFull) fillGoalArea();
  c.row->run(*this);
  States want = c.from.states;
  for (int i = 0; i < kColumns; ++i)
    if (c.row->changes[i] != K) want[i] = c.row->changes[i] == 1;
  const States got = read(form1());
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
  EXPECT_EQ(read(fresh), designed);
  fresh.FormCreate(&fresh);
  States want = designed;
  for (int i = 0; i < kColumns; ++i)
    if (formCreate[i] != K) want[i] = formCreate[i] == 1;
  const States got = read(fresh);
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(got[i], want[i]) << kColumnNames[i];
}

}  // namespace
