// The record commands on the real windows: the control-state table rows of opening,
// replaying, stopping and saving, the failure messages, and what a load changes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "RecordWindowSupport.h"
#include "model/PuzzleCatalogue.h"

using namespace talvo::model;

using namespace recordtest;

namespace {

// ---- the control-state table ----

const Phase kPhases[] = {kStartUp,     kReset,         kRecordLoaded, kReplaying,
                         kReplayEnded, kReplayStopped, kSavedAtStart};

using Event = std::function<void(RecordWindows&)>;

// One event of the table. The test puts the windows into a phase, calls run, and expects changes
// applied to that phase's states, so a row says what the event alters and also what it must leave
// as it was.
struct Row {
  const char* event;
  Changes changes;
  Event run;
  std::string message;  // the message box expected, "%s" standing for the file; empty: none
};

// The leading 1 and the 900 zeros (i from 1 to 900) make 901 numbers, one more than fit: the last
// has index 900, the one kIndex900 names.
std::string tooManyNumbers() {
  std::string line = "1 ";
  for (int i = 1; i < 901; ++i) line += "0 ";
  return line + "\r\n";
}

// The dialog's answer has to be queued before this click, because the open command asks for its
// file while the click is being handled.
void clickOpen(RecordWindows& t) { click(t.mainWindow().widgets().openItem); }

const std::string kIndex0 = "リストのインデックスが範囲を超えています (0)";
const std::string kIndex900 = "リストのインデックスが範囲を超えています (900)";
// The path lies in the test's own folder and is known only at run time, so the test puts it in
// place of %s after the event has run.
const std::string kCannotOpen = "ファイル %s は開けません";
const std::string kCannotCreate = "ファイル %s を作成できません";

//                                                       board zoom reset startShown startOn replayShown stop
//                                                       timer
const std::vector<Row> kTable = {
    // clang-format off
    {"open, file accepted",                              {0,    1, K, K,   0,   1,   K, K},
     [](RecordWindows& t) { t.queueFile(savedBytes(recordOf(4, {{3, 5, 11, 0}}, true))); clickOpen(t); }, ""},
    {"open, not accepted: first entry 0",                {K,    1, K, K,   K,   0,   K, K},
     [](RecordWindows& t) { t.queueFile("0 \r\n"); clickOpen(t); }, ""},
    {"open, not accepted: first entry 6",                {K,    1, K, K,   K,   0,   K, K},
     [](RecordWindows& t) { t.queueFile(savedBytes(recordOf(6, {}, true))); clickOpen(t); }, ""},
    {"open, not accepted: turn flag 2 after the end mark", {K, 1, K, K, K,   0,   K, K},
     // clang-format on
     [](RecordWindows& t) {
       auto v = recordOf(1, {{3, 5, 11, 0}}, true);
       // With one move, v[0] is the puzzle, v[1] to v[4] the move and v[5] the end mark. v[8] is
       // the fourth number of the group that the end mark begins, where a move has its turn flag,
       // so the row shows that numbers behind the end are checked too.
       v[8] = 2;
       t.queueFile(savedBytes(v));
       clickOpen(t);
       // clang-format off
     }, ""},
    {"open, dialog cancelled",                           {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queueCancel(); clickOpen(t); }, ""},
    {"open, file cannot be opened",                      {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queuePath(t.dir->file("gone.txt")); clickOpen(t); }, kCannotOpen},
    {"open, empty file",                                 {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queueFile(""); clickOpen(t); }, kIndex0},
    {"open, a run that is not an integer",               {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queueFile("1 12a 0 \r\n"); clickOpen(t); }, "'12a' は整数ではありません"},
    {"open, more than 900 numbers",                      {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queueFile(tooManyNumbers()); clickOpen(t); }, kIndex900},
    {"the replay button",                                {0,    0, 0, K,   K,   0,   1, 1},
     [](RecordWindows& t) { t.guard([&] { t.mainWindow().replayClicked(); }); }, ""},
    {"a replay tick, a move",                            {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) {
       const int move[] = {3, 1, 11, 0};
       // The move goes straight into slots 1 to 4, the place of the first move. Opening a file or
       // pressing the replay button instead would change the controls before the tick that is
       // being tested.
       std::memcpy(&t.state().moveRecord[1], move, sizeof move);
       t.tickReplay();
     }, ""},
    {"a replay tick reaching the end of the record",     {K,    K, 1, K,   K,   1,   0, 0},
     [](RecordWindows& t) { t.state().moveRecord[1] = END_MARK; t.tickReplay(); }, ""},
    {"the stop button",                                  {K,    K, 1, K,   K,   K,   0, 0},
     [](RecordWindows& t) { t.guard([&] { t.mainWindow().stopClicked(); }); }, ""},
    {"the record-files save, saved",                     {K,    K, K, K,   0,   1,   1, K},
     [](RecordWindows& t) { t.queuePath(t.dir->file("saved")); click(t.recordFiles().saveButton); }, ""},
    {"the record-files save, dialog cancelled",          {K,    K, K, K,   0,   1,   1, K},
     [](RecordWindows& t) { t.queueCancel(); click(t.recordFiles().saveButton); }, ""},
    {"the record-files save with moveRecord[0] = 0",     {K,    K, K, K,   K,   0,   K, K},
     // clang-format on
     [](RecordWindows& t) {
       // Compared with the ordinary save above, a first number of 0 must leave the start and stop
       // buttons alone and hide the replay button instead of showing it.
       t.state().moveRecord[0] = 0;
       t.queuePath(t.dir->file("saved"));
       click(t.recordFiles().saveButton);
     },
     ""},
    {"the record-files save, file cannot be created",
     {K, K, K, K, K, K, K, K},
     [](RecordWindows& t) {
       // The folder "none" is not created, so the file cannot be either. The name already has an
       // extension, so the message shows the path exactly as queued.
       t.queuePath(t.dir->file("none") + "/r.rtf");
       click(t.recordFiles().saveButton);
     },
     kCannotCreate},
    // clang-format off
    {"save as",                                          {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queuePath(t.dir->file("saved")); click(t.mainWindow().widgets().saveAsItem); }, ""},
    {"save as, file cannot be created",                  {K,    K, K, K,   K,   K,   K, K},
     [](RecordWindows& t) { t.queuePath(t.dir->file("none") + "/r.rtf"); click(t.mainWindow().widgets().saveAsItem); },
     // clang-format on
     kCannotCreate},
    {"the replay interval chosen",
     {K, K, K, K, K, K, K, K},
     [](RecordWindows& t) { click(t.replayInterval().intervalChoice->item(1)); },
     ""},
};

struct Case {
  // Points into kTable, which is constant and lives until the program ends, so the cases stay
  // valid after allCases has returned.
  const Row* row;
  Phase from;
};

// Without this, a failing case would be printed by GoogleTest as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.row->event << " from " << c.from.name;
}

// RecordWindows is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RecordControlStates : public RecordWindows, public ::testing::WithParamInterface<Case> {};

TEST_P(RecordControlStates, EventSetsItsControlsAndLeavesTheRest) {
  const Case& c = GetParam();
  // 1 << 30 milliseconds is about 12 days. It is set before applyStates because the timer is one
  // of the states, and some phases may start it.
  mainWindow().widgets().replayTimer->setInterval(1 << 30);  // only the test's own ticks
  applyStates(mainWindow(), c.from.states);
  // Columns the row does not change are later compared with the phase, so the phase must really
  // have been reached first.
  ASSERT_EQ(readStates(mainWindow()), c.from.states);

  c.row->run(*this);

  // For "open, file accepted" this gives board 0, zoom 1, startOn 0 and replayShown 1, with the
  // other four columns taken from the phase.
  const States want = afterChanges(c.from.states, c.row->changes);
  const States got = readStates(mainWindow());
  for (int i = 0; i < kColumns; ++i) EXPECT_EQ(got[i], want[i]) << kColumnNames[i];
  std::vector<std::string> wantMessages;
  if (!c.row->message.empty()) {
    std::string m = c.row->message;
    // The 2 is the length of "%s". A message without it, such as kIndex0, is compared as it
    // stands.
    if (auto at = m.find("%s"); at != std::string::npos) m.replace(at, 2, lastPath);
    wantMessages.push_back(m);
  }
  EXPECT_EQ(messages(), wantMessages);
  // An answer left in the queue would mean that the event did not ask for the file it was expected
  // to ask for.
  EXPECT_EQ(prompts().pendingAnswers(), 0);
  // The goal area is not full in these cases, so no event may bring up the window that offers to
  // save the record.
  EXPECT_EQ(modalCount("Form3"), 0);
}

// Each of the 20 rows runs from each of the 7 phases, 140 cases in all, including phases in which
// a user could not reach the control.
std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Row& row : kTable)
    for (const Phase& from : kPhases) cases.push_back({&row, from});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, RecordControlStates, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name =
                               std::string(info.param.row->event) + "_from_" + info.param.from.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique. "save as" becomes "save_as";
                           // two events that differ only in punctuation would collide. The cast is
                           // needed because isalnum is undefined for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---- what a load changes beyond the controls ----

TEST_F(RecordWindows, AcceptedRecordOfPuzzle4LoadsItsStartWithoutDrawing) {
  // A move is played first so that the counter and the picture differ from a fresh start;
  // otherwise the checks at the end could not tell "left alone" from "reset".
  pickAndStep(3, 0, 3, 8);  // one move of puzzle 1: 11 to (3, 1)
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "1");
  const PixelImage picture = mainWindow().widgets().board->picture();
  const auto numbers = recordOf(4, {{6, 2, 19, 1}}, true);
  queueFile(savedBytes(numbers));

  click(mainWindow().widgets().openItem);

  PuzzleState& s = state();
  EXPECT_EQ(s.puzzleNo, 4);
  // -1 means that no puzzle is chosen any more, although puzzleNo is now 4.
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), -1);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 10; ++c) ASSERT_EQ(s.board[r][c], layoutTable[4][r][c]) << r << "," << c;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.activePieces[i], pieceListTable[4][i]);
  for (int t = 0; t < 38; ++t) {
    EXPECT_EQ(s.positions[t][0], startPositionTable[4][t][0]);
    EXPECT_EQ(s.positions[t][1], startPositionTable[4][t][1]);
  }
  for (int i = 0; i < 606; ++i) ASSERT_EQ(s.moveRecord[i], numbers[i]) << i;
  // The end mark's index: 1 for the puzzle number plus 4 for the single move.
  EXPECT_EQ(mainWindow().game().record().recordEnd, 5);
  // The count still belongs to the game before; opening a record does not set it back.
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(mainWindow().game().record().moveCount, 1);
  EXPECT_TRUE(mainWindow().widgets().board->picture() == picture);
}

// A pick of the board before (11 of puzzle 1, which puzzle 4 has no part of) ends with
// the record's board: a right click then moves nothing.
TEST_F(RecordWindows, AcceptedRecordDropsThePickOfTheBoardBefore) {
  // The click helpers take x from the column and y from the row, the reverse of pickAndStep's
  // order. This is the cell in row 3, column 0.
  leftClick(cellCentreX(0), cellCentreY(3));
  ASSERT_EQ(mainWindow().game().gestures().pickedType(), 11);
  queueFile(savedBytes(recordOf(4, {{6, 2, 19, 1}}, true)));
  click(mainWindow().widgets().openItem);
  ASSERT_EQ(state().puzzleNo, 4);
  // The board takes no gestures until the next start; the pick is gone as well.
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());
  EXPECT_EQ(mainWindow().game().gestures().pickedType(), 0);

  for (int row : {0, 3, 7}) rightClick(cellCentreX(8), cellCentreY(row));

  PuzzleState& s = state();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 10; ++c) ASSERT_EQ(s.board[r][c], layoutTable[4][r][c]) << r << "," << c;
  // No move was played before the open, so any count other than 0 would come from the right
  // clicks.
  EXPECT_EQ(mainWindow().game().record().moveCount, 0);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
}

// A refused file leaves nothing of itself in the game: the record a later save writes is
// the game's own.
TEST_F(RecordWindows, RefusedRecordLeavesPuzzleBoardAndRecordAsTheyWere) {
  PuzzleState& s = state();
  // Must have the same dimensions as the board in PuzzleState, since both memcpy and memcmp go by
  // the size of this array. The copy is needed because s refers to the live state.
  int board[11][12];
  std::memcpy(board, s.board, sizeof board);
  const std::vector<int> record(s.moveRecord, s.moveRecord + MOVE_RECORD_CAPACITY);
  // These are all readable integers, so the reading succeeds and it is the puzzle number 6 that
  // gets the file refused, without a message.
  queueFile("6 1 2 3 \r\n");
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(s.puzzleNo, 1);
  EXPECT_EQ(std::memcmp(board, s.board, sizeof board), 0);
  EXPECT_EQ(std::vector<int>(s.moveRecord, s.moveRecord + MOVE_RECORD_CAPACITY), record);
  EXPECT_EQ(puzzleChoice().puzzleChoice->itemIndex(), 0);
}

TEST_F(RecordWindows, ReadErrorLeavesTheRecordAsItWasAndScansNothing) {
  ASSERT_EQ(mainWindow().game().record().recordEnd, 0);
  const std::vector<int> record(state().moveRecord, state().moveRecord + MOVE_RECORD_CAPACITY);
  // Up to the bad entry this is a complete record of puzzle 3 with its end mark at index 5. If the
  // numbers read so far reached the game, recordEnd would become 5 and puzzleNo 3.
  queueFile("3 1 2 5 0 127 0 0 12a \r\n");
  click(mainWindow().widgets().openItem);
  ASSERT_EQ(messages(), std::vector<std::string>{"'12a' は整数ではありません"});
  EXPECT_EQ(std::vector<int>(state().moveRecord, state().moveRecord + MOVE_RECORD_CAPACITY), record);
  EXPECT_EQ(mainWindow().game().record().recordEnd, 0);  // no scan
  EXPECT_EQ(state().puzzleNo, 1);
}

TEST_F(RecordWindows, DialogsComeUpWithTheirTitlesFiltersExtensionsAndOptions) {
  queueCancel();
  click(mainWindow().widgets().saveAsItem);
  ASSERT_TRUE(prompts().lastFileDialog());
  // Copied, because the open dialog further down replaces the settings that were last recorded.
  // Cancelling is enough here: the settings are recorded even when no file is chosen.
  const FileDialogSettings save = *prompts().lastFileDialog();
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.title, "名前を付けて保存");
  EXPECT_EQ(save.defaultExt, "txt");
  EXPECT_EQ(save.filter, "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");
  EXPECT_EQ(save.options, unsigned(OverwritePrompt | HideReadOnly | PathMustExist | EnableSizing));

  queueCancel();
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(prompts().lastFileDialog());
  const FileDialogSettings open = *prompts().lastFileDialog();
  EXPECT_FALSE(open.save);
  EXPECT_EQ(open.title, "テキストファイルを開く");
  EXPECT_EQ(open.defaultExt, "txt");
  EXPECT_EQ(open.filter, "テキストファイル(*.txt;*.rtf)|*.txt;*.rtf|すべてのファイル(*.*)|*.*");
  // Compared as a whole, so an extra flag fails as well. Opening requires an existing file where
  // saving asks before overwriting.
  EXPECT_EQ(open.options, unsigned(HideReadOnly | PathMustExist | FileMustExist | EnableSizing));
}

TEST_F(RecordWindows, MenuSaveRightAfterStartUpWritesTheFixtureWithTheDefaultExtension) {
  queuePath(dir->file("start"));
  click(mainWindow().widgets().saveAsItem);
  // The path the game remembers includes the added extension, not the name as it was entered.
  EXPECT_EQ(mainWindow().game().savedTo(), dir->file("start.txt"));
  EXPECT_EQ(readBytes(dir->file("start.txt")), readBytes(fixture("startup-record.txt")));
  EXPECT_TRUE(messages().empty());
}

TEST_F(RecordWindows, OpeningWhileTheGoalAreaIsFullOffersTheRecordFirst) {
  fillGoalArea();           // 11 now lies at (3, 5)
  pickAndStep(3, 5, 3, 0);  // into the opening: the goal area is no longer full
  pickAndStep(3, 4, 3, 8);  // and back
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "2");
  const std::string savedPath = dir->file("before-open");
  const std::string openPath = dir->file("other.txt");
  writeBytes(openPath, savedBytes(recordOf(2, {{1, 1, 9, 0}}, true)));
  // -1 tells a handler that never ran from one that found no answers waiting.
  int answersWhenShown = -1;
  setModalHandler([&](QDialog& form) {
    answersWhenShown = prompts().pendingAnswers();
    prompts().queueAnswer(savedPath);
    click(recordFiles().saveButton);
    form.close();
    // Queued only after the save has used its own answer, so the open dialog that follows the
    // window gets this path.
    prompts().queueAnswer(openPath);
  });
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(modalLog(), std::vector<std::string>{"Form3"});
  EXPECT_EQ(answersWhenShown, 0);  // the open dialog had not come up yet
  const std::string saved = readBytes(savedPath + ".txt");
  // rfind from position 0 can match only at the start, so this is a prefix test. The numbers are
  // puzzle 1, piece 11 stepping to (3, 4), back to (3, 5), then the end mark 127.
  EXPECT_EQ(saved.rfind("1 3 4 11 0 3 5 11 0 127 0 ", 0), 0u);
  EXPECT_EQ(state().moveRecord[0], 2);
  EXPECT_EQ(state().puzzleNo, 2);
}

TEST_F(RecordWindows, SaveFromTheWindowOfAResetDisablesTheStartButtonButTheResetEnablesItAgain) {
  fillGoalArea();
  // The handler runs inside the click on the reset button, while the window is up. The disabled
  // start button can be seen only there, since the rest of the reset enables it again once the
  // window has closed.
  setModalHandler([&](QDialog& form) {
    prompts().queueAnswer(dir->file("solved"));
    click(recordFiles().saveButton);
    EXPECT_FALSE(mainWindow().widgets().startButton->isEnabled());
    form.close();
  });
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(modalCount("Form3"), 1);
  EXPECT_TRUE(mainWindow().widgets().startButton->isEnabled());
  // The reset does not undo the save's other two changes: the replay button stays shown and the
  // stop button enabled.
  EXPECT_TRUE(isShown(mainWindow().widgets().replayButton));
  EXPECT_TRUE(mainWindow().widgets().stopButton->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(dir->file("solved.txt")));
}

TEST_F(RecordWindows, FailedSaveFromTheWindowKeepsItOpenAndMakesNoControlChange) {
  fillGoalArea();
  bool stillOpen = false;
  setModalHandler([&](QDialog& form) {
    prompts().queueAnswer(dir->file("none") + "/x.rtf");
    click(recordFiles().saveButton);
    // Has to be read before the close below, after which it would be false whatever the failed
    // save had done.
    stillOpen = form.isVisible();
    form.close();
  });
  click(mainWindow().widgets().resetButton);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(messages(),
            std::vector<std::string>{"ファイル " + dir->file("none") + "/x.rtf を作成できません"});
  // A successful save would have shown this button and enabled the stop button.
  EXPECT_FALSE(isShown(mainWindow().widgets().replayButton));
  EXPECT_FALSE(mainWindow().widgets().stopButton->isEnabled());
}

TEST_F(RecordWindows, TheLoadButtonOfTheRecordFilesWindowIsNeverEnabled) {
  EXPECT_FALSE(recordFiles().loadButton->isEnabled());
  // Its handler is the menu's open command, were it ever to run.
  queueFile(savedBytes(recordOf(5, {}, true)));
  // The signal is emitted directly because clicking a disabled button does nothing. The record has
  // no moves and is still accepted, and puzzle 5 is valid where the table's 6 is refused.
  guard([&] { emit recordFiles().loadRequested(); });
  EXPECT_EQ(state().puzzleNo, 5);
  EXPECT_TRUE(isShown(mainWindow().widgets().replayButton));
}

}  // namespace
