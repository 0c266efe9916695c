/*
 * Checks how a move record travels between a PuzzleState and its file. The save tests make one
 * line of numbers with recordLine, write it with saveRecordLine and compare the bytes with text
 * built here or with fixtures. The read tests run loadRecordFile over a table of file contents and
 * check its result, the error raised, the state's array and the fields of MoveRecord. Entry 0 of a
 * record is the puzzle; each move then takes four entries: row, column, type and turn flag.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "model/MoveRecord.h"
#include "records/RecordFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

using namespace talvo::model;

using namespace recordtest;

using Code = talvo::records::RecordErrorCode;

namespace {

// The state the save tests start from. Entry 0 gets puzzle 1 only after the clear, because the
// clear works on the same array.
std::unique_ptr<PuzzleState> startUpState() {
  auto s = std::make_unique<PuzzleState>(0);
  s->clearMoveRecord();
  s->moveRecord[0] = 1;
  return s;
}

TEST(RecordSave, RightAfterStartUpWritesThe1215ByteFixture) {
  ScratchDir dir;
  auto s = startUpState();
  saveRecordLine(recordLine(*s), dir.file("start.rtf"));

  // Entry 0 gives "1 " and the other 605 entries "0 ", so 606 * 2 = 1212 bytes. The LF, CR and LF
  // after them bring the file to 1215.
  std::string expected = "1 ";
  for (int i = 0; i < 605; ++i) expected += "0 ";
  expected += "\n\r\n";
  const std::string bytes = readBytes(dir.file("start.rtf"));
  EXPECT_EQ(bytes.size(), 1215u);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes, readBytes(fixture("startup-record.txt")));
}

TEST(RecordSave, LineHasNoBreakAndOneSpaceAfterEveryEntry) {
  auto s = startUpState();
  const std::string line = recordLine(*s);
  // One digit and one space for each of the 606 entries. The line ends seen in the file are added
  // by saveRecordLine.
  EXPECT_EQ(line.size(), 1212u);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(line.back(), ' ');
  EXPECT_EQ(line.find("  "), std::string::npos);
}

TEST(RecordSave, FinishedGameHoldsItsMovesAndTheEndMarkAfterThem) {
  ScratchDir dir;
  auto s = startUpState();
  StampLog view(*s);
  MoveRecord record(*s, view);
  struct Move {
    int row, col, type, turnFlag;
  };
  // appendMove takes the type first, while the record stores row, column, type, flag. Move k,
  // counted from 0, fills entries 1 + 4k to 4 + 4k, so three moves end at entry 12 and the end
  // mark goes to 13.
  for (const Move m : {Move{3, 5, 11, 0}, Move{6, 2, 19, 1}, Move{0, 8, 22, 0}}) {
    record.appendMove({m.type, m.row, m.col}, m.turnFlag);
  }
  // With 16 in rows 0 to 7 of columns 5 to 8, goalTest clears notSolved and writes the end mark,
  // so no real solution has to be played.
  for (int r = 0; r < 8; ++r)
    for (int c = 5; c < 9; ++c) s->board[r][c] = 16;
  record.goalTest();
  ASSERT_EQ(s->notSolved, 0);
  ASSERT_EQ(s->moveRecord[13], END_MARK);

  saveRecordLine(recordLine(*s), dir.file("solved.rtf"));
  const std::string bytes = readBytes(dir.file("solved.rtf"));
  EXPECT_EQ(bytes.rfind("1 3 5 11 0 6 2 19 1 0 8 22 0 127 0 0 ", 0), 0u);
  EXPECT_EQ(bytes, readBytes(fixture("solved-three-moves.txt")));
}

TEST(RecordSave, NegativeAndExtremeValuesAreWrittenAsPlainDecimals) {
  auto s = startUpState();
  s->moveRecord[1] = INT_MIN;
  s->moveRecord[2] = -5;
  s->moveRecord[3] = INT_MAX;
  // 605 is the last entry saved, so the line must end in its 127 and not in the 99 of entry 606.
  s->moveRecord[605] = 127;
  s->moveRecord[606] = 99;  // beyond the record: never saved
  const std::string line = recordLine(*s);
  EXPECT_EQ(line.rfind("1 -2147483648 -5 2147483647 0 ", 0), 0u);
  EXPECT_TRUE(line.ends_with(" 0 127 "));
}

TEST(RecordSave, FileThatCannotBeCreatedThrowsTheCreateMessage) {
  ScratchDir dir;
  const std::string path = dir.file("no-such-folder") + "/record.rtf";
  try {
    saveRecordLine(recordLine(*startUpState()), path);
    FAIL() << "no exception";
  } catch (const CreateError& e) {
    EXPECT_EQ(raised(e), (Raised{Code::CannotCreate, path}));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordSaveLoad, SavingAndLoadingGivesTheSame606Entries) {
  ScratchDir dir;
  auto s = startUpState();
  std::vector<int> written(RECORD_LENGTH);
  written[0] = 4;
  unsigned seed = 12345;
  // The fixed seed gives the same numbers in each run. Every fourth entry is a turn flag and takes
  // the seed's top bit, 0 or 1, or the load would refuse the record. The others lie between -41
  // and 37, as % keeps the sign of its left operand, so none equals the end mark 127 by chance.
  for (int i = 1; i < RECORD_LENGTH; ++i) {
    seed = seed * 1103515245u + 12345u;
    written[i] = (i % 4 == 0) ? static_cast<int>(seed >> 31) : static_cast<int>(seed) % 40 - 2;
  }
  written[1] = INT_MIN;
  written[2] = INT_MAX;
  // 601 is 1 + 4 * 150, the first entry of a move, so the end mark stands where it would after 150
  // moves.
  written[601] = END_MARK;
  for (int i = 0; i < RECORD_LENGTH; ++i) s->moveRecord[i] = written[i];
  saveRecordLine(recordLine(*s), dir.file("r.rtf"));
  EXPECT_EQ(readBytes(dir.file("r.rtf")), savedBytes(written));

  auto loaded = std::make_unique<PuzzleState>(0);
  for (int& v : loaded->moveRecord) v = -9;
  StampLog view(*loaded);
  MoveRecord record(*loaded, view);
  EXPECT_TRUE(loadRecordFile(*loaded, record, dir.file("r.rtf")));
  for (int i = 0; i < RECORD_LENGTH; ++i) ASSERT_EQ(loaded->moveRecord[i], written[i]) << "entry " << i;
  // The file replaces the whole record, the entries it does not hold as well.
  for (int i = RECORD_LENGTH; i < MOVE_RECORD_CAPACITY; ++i) ASSERT_EQ(loaded->moveRecord[i], 0);
  EXPECT_EQ(record.recordEnd, 601);
  EXPECT_EQ(record.recordHasBadFlag, 0);
}

// ---- the reader ----

enum class Outcome { NotScanned, Accepted, Refused };

struct ReadCase {
  const char* name;
  std::optional<std::string> content;  // nullopt: no such file
  std::vector<int> stored;             // moveRecord[0..] of an accepted record, 0 after them
  std::optional<Raised> error;         // nullopt: no error; "%s" stands for the file's path
  // In the table NotScanned goes with an exception, Refused with a plain false from
  // loadRecordFile, and Accepted with true.
  Outcome outcome;
  int recordEnd;  // after the read (the sentinel when left as it was)
};

// Differs from the 0 and 5 that a load sets in these cases, so an untouched field shows. An
// accepted record without an end mark leaves recordEnd at it but still sets recordHasBadFlag to 0.
constexpr int SENTINEL = -3;

// The record in memory before every read: puzzle 2, one move, the end mark, two
// markers beyond the saved entries.
void priorRecord(PuzzleState& s) {
  s.clearMoveRecord();
  const int head[] = {2, 3, 5, 11, 0, END_MARK};
  for (int i = 0; i < 6; ++i) s.moveRecord[i] = head[i];
  s.moveRecord[606] = -7;
  s.moveRecord[899] = 42;
}

// The space after the last number matters, as the reader stores a run only when a space follows
// it.
std::string runsOf(const std::vector<int>& v) {
  std::string line;
  for (int x : v) line += std::to_string(x) + " ";
  return line;
}

std::vector<int> fullRecordWithFlag2AfterEndMark() {
  std::vector<int> v(RECORD_LENGTH, 0);
  v[0] = 1;
  v[1] = 3;
  v[2] = 5;
  v[3] = 11;
  v[4] = 0;
  v[5] = END_MARK;
  // Entry 8 is the second move's flag, behind the end mark in entry 5. The refusal of this record
  // shows that flags are checked past the end mark too.
  v[8] = 2;
  return v;
}

// The count must be at least 6 because of entry 5. With 900 numbers the 9 sits in entry 899, which
// is 4 * 224 + 3 and so not a turn flag, where a 9 would be refused.
std::vector<int> numbers(int count) {
  std::vector<int> v(count, 0);
  v[0] = 3;
  v[5] = END_MARK;
  v[count - 1] = 9;
  return v;
}

const Raised kIndex0{Code::IndexOutOfRange, "", 0};
const Raised kIndex900{Code::IndexOutOfRange, "", 900};
const Raised kNoNumber{Code::NoNumber, "%s"};
Raised notAnInteger(const std::string& shown) { return {Code::NotAnInteger, shown}; }

std::vector<ReadCase> readCases() {
  using O = Outcome;
  // "3 1 2 5 0 127" loses its last run, finds no end mark and leaves recordEnd alone, while "4 6 2
  // 19 1 127 " has 127 in entry 5. A first line without a run to store gives NoNumber. Literals
  // are split after the byte-order mark because a digit there would be read as part of the hex
  // escape, and the text with a NUL needs its length, 7, or it would stop at the NUL.
  return {
      {"single spaces, last run not stored",
       "3 1 2 5 0 127",
       {3, 1, 2, 5, 0},
       std::nullopt,
       O::Accepted,
       SENTINEL},
      {"single spaces, space after the last run",
       "4 6 2 19 1 127 ",
       {4, 6, 2, 19, 1, 127},
       std::nullopt,
       O::Accepted,
       5},
      {"repeated spaces", "5  1    2 5   0  ", {5, 1, 2, 5, 0}, std::nullopt, O::Accepted, SENTINEL},
      {"leading spaces", "    1 0 0 ", {1, 0, 0}, std::nullopt, O::Accepted, SENTINEL},
      {"only spaces", "      ", {}, kNoNumber, O::NotScanned, SENTINEL},
      {"last run without a space", "1 2 3", {1, 2}, std::nullopt, O::Accepted, SENTINEL},
      {"empty first line", "\r\n3 0 0 \r\n", {}, kNoNumber, O::NotScanned, SENTINEL},
      {"a text whose first line is empty",
       "\nShopping list\nmilk, eggs\n",
       {},
       kNoNumber,
       O::NotScanned,
       SENTINEL},
      {"a first line of one number without a space", "1", {}, kNoNumber, O::NotScanned, SENTINEL},
      {"lone LF ends the first line", "3 4\n5 6 ", {3}, std::nullopt, O::Accepted, SENTINEL},
      {"lone CR ends the first line", "3 4 \r5 6 ", {3, 4}, std::nullopt, O::Accepted, SENTINEL},
      {"empty file", "", {}, kIndex0, O::NotScanned, SENTINEL},
      {"a run that is not an integer", "1 2 12a 4 ", {}, notAnInteger("12a"), O::NotScanned, SENTINEL},
      {"hex runs", "$3 0x1 0X2 x5 X0 ", {3, 1, 2, 5, 0}, std::nullopt, O::Accepted, SENTINEL},
      {"signed runs", "+4 -0 -3 ", {4, 0, -3}, std::nullopt, O::Accepted, SENTINEL},
      {"tab inside a run", "1 2\t3 4 ", {}, notAnInteger("2\t3"), O::NotScanned, SENTINEL},
      {"tab before the first run", "\t1 2 ", {}, notAnInteger("\t1"), O::NotScanned, SENTINEL},
      {"a NUL inside a run is shown",
       std::string("1 0\0 0 ", 7),
       {},
       notAnInteger("0\\0"),
       O::NotScanned,
       SENTINEL},
      {"other control characters are shown",
       "1 2\x01\x7F ",
       {},
       notAnInteger("2\\x01\\x7F"),
       O::NotScanned,
       SENTINEL},
      {"a leading byte-order mark is skipped",
       "\xEF\xBB\xBF"
       "1 0 0 ",
       {1, 0, 0},
       std::nullopt,
       O::Accepted,
       SENTINEL},
      {"a byte-order mark inside is shown",
       "1 \xEF\xBB\xBF"
       "2 ",
       {},
       notAnInteger("<BOM>2"),
       O::NotScanned,
       SENTINEL},
      {"run beyond 32 bits", "1 2147483648 ", {}, notAnInteger("2147483648"), O::NotScanned, SENTINEL},
      {"first entry 0", "0 ", {}, std::nullopt, O::Refused, SENTINEL},
      {"first entry 6", "6 ", {}, std::nullopt, O::Refused, SENTINEL},
      {"turn flag 2 after the end mark",
       runsOf(fullRecordWithFlag2AfterEndMark()),
       {},
       std::nullopt,
       O::Refused,
       SENTINEL},
      {"exactly 900 numbers", runsOf(numbers(900)), numbers(900), std::nullopt, O::Accepted, 5},
      {"901 numbers", runsOf(numbers(901)), {}, kIndex900, O::NotScanned, SENTINEL},
      {"2000 numbers", runsOf(numbers(2000)), {}, kIndex900, O::NotScanned, SENTINEL},
      {"901st run not even converted", runsOf(numbers(900)) + "12a ", {}, kIndex900, O::NotScanned, SENTINEL},
      {"file cannot be opened", std::nullopt, {}, (Raised{Code::CannotOpen, "%s"}), O::NotScanned, SENTINEL},
  };
}

class RecordRead : public ::testing::TestWithParam<ReadCase> {};

// An accepted record replaces the whole record; anything else leaves the game's record, end
// and flag exactly as they were, so that a later save writes nothing of the file.
TEST_P(RecordRead, StoresChecksAndAccepts) {
  const ReadCase& c = GetParam();
  ScratchDir dir;
  const std::string path = dir.file("record.txt");
  if (c.content) writeBytes(path, *c.content);

  auto s = std::make_unique<PuzzleState>(0);
  priorRecord(*s);
  std::vector<int> expected(s->moveRecord, s->moveRecord + MOVE_RECORD_CAPACITY);
  if (c.outcome == Outcome::Accepted) {
    expected.assign(MOVE_RECORD_CAPACITY, 0);
    std::copy(c.stored.begin(), c.stored.end(), expected.begin());
  }
  StampLog view(*s);
  MoveRecord record(*s, view);
  record.recordEnd = SENTINEL;
  record.recordHasBadFlag = SENTINEL;

  // Stays empty when loadRecordFile only returns false, which tells a refusal from an error.
  std::optional<Raised> error;
  bool accepted = false;
  try {
    accepted = loadRecordFile(*s, record, path);
  } catch (const RecordError& e) {
    error = raised(e);
  }

  std::optional<Raised> expectedError = c.error;
  if (expectedError && expectedError->shown == "%s") expectedError->shown = path;
  EXPECT_EQ(error, expectedError);
  for (int i = 0; i < MOVE_RECORD_CAPACITY; ++i) ASSERT_EQ(s->moveRecord[i], expected[i]) << "entry " << i;
  EXPECT_EQ(record.recordEnd, c.recordEnd);
  EXPECT_EQ(accepted, c.outcome == Outcome::Accepted);
  EXPECT_EQ(record.recordHasBadFlag, c.outcome == Outcome::Accepted ? 0 : SENTINEL);
}

// gtest wants names of letters, digits and underscores that differ from each other, so two cases
// must differ in more than punctuation. The cast is there because isalnum is undefined for
// negative values other than EOF.
std::string caseName(const ::testing::TestParamInfo<ReadCase>& info) {
  std::string out;
  for (const char* p = info.param.name; *p; ++p)
    out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordRead, ::testing::ValuesIn(readCases()), caseName);

TEST(RecordAcceptance, FirstEntryMustBeAPuzzleAndEveryFlagZeroOrOne) {
  auto s = startUpState();
  StampLog view(*s);
  MoveRecord record(*s, view);
  struct Case {
    int first;
    int badFlag;
    bool accepted;
  };
  // 1 and 5 are the ends of the accepted range. The last case has a good puzzle but a bad flag,
  // set by hand because recordAccepted goes by the field in MoveRecord.
  for (const Case c : {Case{1, 0, true}, Case{5, 0, true}, Case{0, 0, false}, Case{6, 0, false},
                       Case{-1, 0, false}, Case{3, 1, false}}) {
    s->moveRecord[0] = c.first;
    record.recordHasBadFlag = c.badFlag;
    EXPECT_EQ(recordAccepted(*s, record), c.accepted) << c.first << " " << c.badFlag;
  }
}

}  // namespace
