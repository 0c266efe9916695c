// Puzzle files and the games on them: the reader's table of good and damaged files, the
// writers read back, the five puzzles as files, and the record reader refusing such files.
#include "records/PuzzleFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "model/PuzzleCatalogue.h"
#include "model/SilentView.h"
#include "records/RecordFile.h"

using namespace talvo::model;
using namespace talvo::records;
using namespace recordtest;

namespace {

// Puzzle 1's pieces, as a file would list them.
const char* const PIECES_OF_ONE[] = {"piece 1 0 0",  "piece 5 0 2",  "piece 9 2 0",
                                     "piece 11 3 0", "piece 13 4 0", "piece 15 4 2",
                                     "piece 17 5 0", "piece 18 6 2", "piece 22 6 2"};

// The lines of a file: the header, a name, puzzle 1's pieces with piece k replaced by
// `piece` (none when k is -1; dropped when `piece` is empty), then `extra`.
std::vector<std::string> fileLines(int k = -1, const std::string& piece = {},
                                   std::vector<std::string> extra = {}) {
  std::vector<std::string> lines{"TALVO-PUZZLE 1", "name Puzzle one"};
  for (int i = 0; i < PIECES_IN_PLAY; ++i) {
    // With the default k of -1 no index matches, so all the pieces go in unchanged.
    if (i != k)
      lines.push_back(PIECES_OF_ONE[i]);
    else if (!piece.empty())
      lines.push_back(piece);
  }
  lines.insert(lines.end(), extra.begin(), extra.end());
  return lines;
}

TEST(PuzzleFileRead, AGoodFileGivesItsPiecesNameAndShortest) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::optional<int> shortest;
  };
  // In the third case "pieces 10" must be passed over like "colour 3": a line's first word has to
  // match whole, not merely begin with "piece". Blank and unknown lines between pieces must not
  // disturb their order either.
  const Case cases[] = {
      {"no shortest yet", fileLines(), std::nullopt},
      {"its shortest proven", fileLines(-1, {}, {"shortest 80"}), 80},
      {"unknown lines, blank lines and blanks around words",
       {"TALVO-PUZZLE 1", "author someone", "", "  name   Puzzle one  ", PIECES_OF_ONE[0], "\tpiece  5 0\t2",
        PIECES_OF_ONE[2], PIECES_OF_ONE[3], PIECES_OF_ONE[4], PIECES_OF_ONE[5], PIECES_OF_ONE[6],
        PIECES_OF_ONE[7], "colour 3", PIECES_OF_ONE[8], "shortest 80", "pieces 10"},
       80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleDescription puzzle = parsePuzzleLines(c.lines, "one.txt");
    // Name and pieces are the same in all the cases, since the variations in layout must not reach
    // the result; only `shortest` differs, and a missing one must stay nullopt instead of becoming
    // 0.
    EXPECT_EQ(puzzle.name, "Puzzle one");
    EXPECT_EQ(puzzle.pieces, builtInStart(1));
    EXPECT_EQ(puzzle.shortest, c.shortest);
  }
}

struct Damage {
  const char* name;
  std::vector<std::string> lines;
  PuzzleFault fault;
  int line;
  // Both numbers are compared in every case, so a row that leaves them out expects the error to
  // carry 0.
  int number = 0;
  int other = 0;
};

TEST(PuzzleFileRead, ADamagedFileIsRefusedNamingTheFileTheLineAndTheFault) {
  const Damage cases[] = {
      {"no line at all", {}, PuzzleFault::NotAPuzzleFile, 1},
      {"a record file", {"1 3 1 11 0 "}, PuzzleFault::NotAPuzzleFile, 1},
      {"another version", {"TALVO-PUZZLE 2", "name x"}, PuzzleFault::NewerVersion, 1},
      {"a piece on another", fileLines(4, "piece 13 3 0"), PuzzleFault::Overlap, 7, 13, 11},
      {"a tenth piece", fileLines(-1, {}, {"piece 23 0 0"}), PuzzleFault::TenthPiece, 12},
      {"type 0", fileLines(3, "piece 0 3 0"), PuzzleFault::TypeOutOfRange, 6, 0},
      {"type 37", fileLines(3, "piece 37 3 0"), PuzzleFault::TypeOutOfRange, 6, 37},
      {"two of one family", fileLines(8, "piece 3 6 2"), PuzzleFault::SameFamily, 11, 3, 1},
      {"a word for a number", fileLines(2, "piece 9 two 0"), PuzzleFault::BadNumber, 5},
      {"a negative number", fileLines(2, "piece 9 -2 0"), PuzzleFault::BadNumber, 5},
      {"a hex number", fileLines(2, "piece $9 2 0"), PuzzleFault::BadNumber, 5},
      {"a number too long", fileLines(2, "piece 9 2 00000000000"), PuzzleFault::BadNumber, 5},
      {"a shortest of 0", fileLines(-1, {}, {"shortest 0"}), PuzzleFault::BadNumber, 12},
      {"a piece line of three words", fileLines(2, "piece 9 2"), PuzzleFault::BadLine, 5},
      {"a shortest line of three words", fileLines(-1, {}, {"shortest 8 0"}), PuzzleFault::BadLine, 12},
      {"a cell outside the compartment", fileLines(1, "piece 5 0 3"), PuzzleFault::OutsideCompartment, 4, 5},
      {"an origin outside the box", fileLines(6, "piece 17 9 0"), PuzzleFault::OutsideCompartment, 9, 17},
      {"the compartment not filled", fileLines(0, "piece 31 0 0"), PuzzleFault::Gap, 11, 1, 1},
      {"no name", {"TALVO-PUZZLE 1", "piece 1 0 0"}, PuzzleFault::MissingLine, 3},
      {"eight pieces", fileLines(8, ""), PuzzleFault::MissingLine, 11, 8},
      {"two names", fileLines(-1, {}, {"name again"}), PuzzleFault::RepeatedLine, 12},
      {"two shortest lines", fileLines(-1, {}, {"shortest 80", "shortest 81"}), PuzzleFault::RepeatedLine,
       13},
      {"an empty name", {"TALVO-PUZZLE 1", "name  "}, PuzzleFault::BadLine, 2},
      {"a name not UTF-8", {"TALVO-PUZZLE 1", "name caf\xE9"}, PuzzleFault::NotUtf8, 2},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parsePuzzleLines(c.lines, "damaged.txt");
      // Reached only when the parser returns without throwing. It is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "read";
    } catch (const PuzzleFileError& e) {
      // The std::string makes this a comparison of the names' text, and a mismatch prints the
      // names instead of bare enum values.
      EXPECT_EQ(faultName(e.fault()), std::string(faultName(c.fault)));
      EXPECT_EQ(e.fileName(), "damaged.txt");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.other(), c.other);
    }
  }
}

TEST(PuzzleFileRead, TheFileIsReadWithAnyLineEndsAndAByteOrderMark) {
  const ScratchDir dir;
  std::string lf;
  for (const std::string& line : fileLines(-1, {}, {"shortest 80"})) lf += line + "\n";
  // The byte-order mark sits directly before the header, so the header would not match if the mark
  // were left in the text.
  writeBytes(dir.file("lf.txt"), "\xEF\xBB\xBF" + lf);
  const PuzzleDescription puzzle = readPuzzleFile(dir.file("lf.txt"));
  EXPECT_EQ(puzzle.pieces, builtInStart(1));
  EXPECT_EQ(puzzle.shortest, 80);
  // A file that cannot be read is the record reader's refusal.
  try {
    readPuzzleFile(dir.file("none.txt"));
    ADD_FAILURE() << "read";
  } catch (const RecordError& e) {
    EXPECT_EQ(e.code(), RecordErrorCode::CannotOpen);
  }
}

class BuiltInAsFile : public testing::TestWithParam<int> {};

// Written as a file and read back, a built-in puzzle gives the built-in start.
TEST_P(BuiltInAsFile, GivesTheBuiltInStart) {
  const int p = GetParam();
  const ScratchDir dir;
  // The name goes beyond ASCII to take UTF-8 through the round trip, and `shortest` differs for
  // each puzzle (78 for puzzle 1, 79 for puzzle 2).
  PuzzleDescription puzzle{"パズル " + std::to_string(p), builtInStart(p), 77 + p};
  writePuzzleFile(puzzle, dir.file("puzzle.txt"));
  EXPECT_EQ(readBytes(dir.file("puzzle.txt")), puzzleFileText(puzzle));
  const PuzzleDescription read = readPuzzleFile(dir.file("puzzle.txt"));
  EXPECT_EQ(read, puzzle);
  PuzzleState fromFile(0), builtIn(0);
  // Fatal, because comparing the boards means nothing if the pieces read were not loaded.
  ASSERT_TRUE(loadStart(fromFile, read.pieces));
  loadPuzzle(builtIn, p);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLUMNS; ++c) ASSERT_EQ(fromFile.board[r][c], builtIn.board[r][c]);
  EXPECT_EQ(fromFile.position().pieces, builtIn.position().pieces);
}

// testing::Range leaves out its end, hence the + 1 to include the last puzzle.
INSTANTIATE_TEST_SUITE_P(Puzzles, BuiltInAsFile, testing::Range(1, PUZZLE_COUNT + 1));

TEST(PuzzleFileWrite, WritesTheLinesEndedWithCrLfAndRefusesWhatNoReaderReads) {
  PuzzleDescription puzzle{"Puzzle one", builtInStart(1), 80};
  std::string want;
  for (const std::string& line : fileLines(-1, {}, {"shortest 80"})) want += line + "\r\n";
  EXPECT_EQ(puzzleFileText(puzzle), want);
  puzzle.shortest.reset();
  EXPECT_EQ(puzzleFileText(puzzle).find("shortest"), std::string::npos);

  // Each of these names would be lost or refused on reading: an empty one is a bad line, a line
  // break would start a new line, blanks around a name are dropped, and \xE9 alone is not UTF-8.
  // puzzleNameOf must turn each into a name the writer accepts.
  for (const std::string& name :
       {std::string(), std::string("two\nlines"), std::string(" blank"), std::string("caf\xE9")}) {
    puzzle.name = name;
    EXPECT_THROW(puzzleLines(puzzle), std::invalid_argument) << visibleText(name);
    EXPECT_NO_THROW(puzzleLines({puzzleNameOf(name), builtInStart(1), {}})) << visibleText(name);
  }
  StartPieces gap = builtInStart(1);
  // Type 31 in place of type 1 leaves the compartment unfilled, the same start the reader refuses
  // as a Gap.
  gap[0] = {31, 0, 0};
  EXPECT_THROW(puzzleLines({"gap", gap, {}}), std::invalid_argument);
}

// A game on puzzle 1's pieces: its record's first entry 0, then two moves.
PuzzleState gameOnOne() {
  PuzzleState s(0);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
  // PuzzleState cannot do.
  EXPECT_TRUE(loadStart(s, builtInStart(1)));
  s.startRecord();
  // The first entry, then four numbers a move, the last being the turn flag: 1 + 2 * 4 = 9, the
  // count given to setRecord.
  const int entries[] = {NOT_BUILT_IN, 3, 1, 11, 0, 3, 2, 11, 0};
  s.setRecord(entries, 9);
  return s;
}

TEST(PuzzleGameFile, IsThePuzzleThenRecordThenTheRecordLineAsTheRecordWriterWritesIt) {
  const ScratchDir dir;
  const PuzzleDescription puzzle{"Puzzle one", builtInStart(1), 80};
  const PuzzleState s = gameOnOne();
  savePuzzleGame(puzzle, s, dir.file("game.txt"));
  saveRecordLine(recordLine(s), dir.file("record.txt"));
  const std::string bytes = readBytes(dir.file("game.txt"));
  // Byte for byte, so the record line keeps the LF and CR LF that saveRecordLine ends it with.
  EXPECT_EQ(bytes, puzzleFileText(puzzle) + "record\r\n" + readBytes(dir.file("record.txt")));

  const PuzzleGame game = readPuzzleGame(dir.file("game.txt"));
  EXPECT_EQ(game.puzzle, puzzle);
  ASSERT_TRUE(game.hasRecord);
  // The whole record length, not the 9 entries set: recordLine writes the unused entries too.
  EXPECT_EQ(game.count, RECORD_LENGTH);
  // Runs to the array's capacity, past the 606 entries in the file, so the tail the reader did not
  // fill must match the game's as well.
  for (int i = 0; i < MOVE_RECORD_CAPACITY; ++i) ASSERT_EQ(game.entries[i], s.moveRecord[i]) << i;
  EXPECT_FALSE(game.scan.badFlag);
  // Read as a puzzle file, a game file gives its puzzle.
  EXPECT_EQ(readPuzzleFile(dir.file("game.txt")), puzzle);
  // A puzzle file is a game with no record.
  writePuzzleFile(puzzle, dir.file("puzzle.txt"));
  EXPECT_FALSE(readPuzzleGame(dir.file("puzzle.txt")).hasRecord);
  EXPECT_TRUE(looksLikePuzzleText(bytes));
  EXPECT_FALSE(looksLikePuzzleText(readBytes(dir.file("record.txt"))));
}

TEST(PuzzleGameFile, TheRecordReaderRefusesItAndItsRecordLine) {
  const ScratchDir dir;
  const PuzzleState s = gameOnOne();
  savePuzzleGame({"Puzzle one", builtInStart(1), {}}, s, dir.file("game.txt"));
  PuzzleState into(0);
  SilentView view;
  MoveRecord record(into, view);
  // The first line is "TALVO-PUZZLE 1", whose first run is already no integer, so reading stops
  // there with an exception. The record line below does parse, and is refused by the return value
  // instead.
  EXPECT_THROW(loadRecordFile(into, record, dir.file("game.txt")), NotAnIntegerError);
  // Its record line alone, puzzle number 0, is no record the game replays.
  saveRecordLine(recordLine(s), dir.file("record.txt"));
  EXPECT_FALSE(loadRecordFile(into, record, dir.file("record.txt")));
  // Nor does the game file's writer take a built-in puzzle's record.
  PuzzleState builtIn(0);
  loadPuzzle(builtIn, 1);
  builtIn.startRecord();
  EXPECT_THROW(puzzleGameText({"Puzzle one", builtInStart(1), {}}, builtIn), std::invalid_argument);
}

TEST(PuzzleGameFile, ADamagedRecordIsRefusedNamingItsLine) {
  const std::string head = puzzleFileText({"Puzzle one", builtInStart(1), {}});
  // Two moves without the first entry, so that each case can put its own puzzle number before
  // them.
  const std::string moves = "3 1 11 0 3 2 11 0 \n\r\n";
  const struct {
    const char* name;
    std::string text;
    PuzzleFault fault;
    int line;
  } cases[] = {
      {"no record line", head + "record\r\n", PuzzleFault::MissingLine, 13},
      {"a built-in puzzle's record", head + "record\r\n1 " + moves, PuzzleFault::BadRecord, 13},
      {"a turn flag of 2", head + "record\r\n0 3 1 11 2 \n", PuzzleFault::BadRecord, 13},
      {"a word in the record", head + "record\r\n0 3 x 11 0 \n", PuzzleFault::BadRecord, 13},
      {"no number", head + "record\r\n\r\n", PuzzleFault::BadRecord, 13},
      {"a damaged puzzle before it", "TALVO-PUZZLE 1\r\nrecord\r\n0 " + moves, PuzzleFault::MissingLine, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parsePuzzleGame(c.text, "game.txt");
      ADD_FAILURE() << "read";
    } catch (const PuzzleFileError& e) {
      EXPECT_EQ(faultName(e.fault()), std::string(faultName(c.fault)));
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.fileName(), "game.txt");
    }
  }
}

}  // namespace
