// Puzzle files and the games played on them. A puzzle file is UTF-8 text:
//   TALVO-PUZZLE 1
//   name NAME
//   piece TYPE ROW COL      (nine lines: a type and the origin of its mask)
//   shortest N              (once proven)
// Any other line after the first is ignored, so that later versions may add some. A game
// on a puzzle file is saved as the puzzle's lines, a line `record`, and the record line as
// recordLine writes it, with NOT_BUILT_IN (0) as its puzzle number: the record reader
// refuses such a file, so it is never taken for a game of a built-in puzzle.
// No toolkit and no sentence: a refusal is a PuzzleFileError, a fault with its arguments.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/MoveRecord.h"
#include "model/PuzzleStart.h"

namespace talvo::records {

// The first line of every puzzle file and of every game on one.
inline constexpr char PUZZLE_FILE_HEADER[] = "TALVO-PUZZLE 1";
// The line that ends a game file's puzzle; the record line follows it.
inline constexpr char RECORD_KEYWORD[] = "record";

struct PuzzleDescription {
  std::string name;
  model::StartPieces pieces{};
  std::optional<int> shortest;  // proven fewest moves, when known
  bool operator==(const PuzzleDescription&) const = default;
};

// What makes a file no puzzle file (or no game on one); the line is counted from 1.
enum class PuzzleFault {
  NotAPuzzleFile,      // line 1 is not TALVO-PUZZLE; text: the line
  NewerVersion,        // line 1 names another version; text: the line
  BadLine,             // a name, piece or shortest line of the wrong form; text: the line
  BadNumber,           // text: the word that is no number in its range
  NotUtf8,             // the name is not UTF-8 text
  RepeatedLine,        // a second name or shortest line; text: its keyword
  TenthPiece,          // a piece line after nine
  TypeOutOfRange,      // number: the type
  SameFamily,          // number: the type; other: the type of the same family before it
  OutsideCompartment,  // number: the type, which leaves the left compartment
  Overlap,             // number: the type; other: the type whose cell it covers
  Gap,                 // number, other: the row and column of the first cell left empty
  MissingLine,         // the file ends without it; text: its keyword (name, piece, record)
  BadRecord,           // the record line: its first number not 0, a turn flag not 0 or 1,
                       // a word no number (text), or more numbers than a record holds
};

const char* faultName(PuzzleFault fault);

class PuzzleFileError : public std::runtime_error {
 public:
  PuzzleFileError(PuzzleFault fault, const std::string& fileName, int line, const std::string& text = {},
                  int number = 0, int other = 0);
  PuzzleFault fault() const { return fault_; }
  const std::string& fileName() const { return fileName_; }
  int line() const { return line_; }
  // The text as it stands in the file (through visibleText to show it).
  const std::string& text() const { return text_; }
  int number() const { return number_; }
  int other() const { return other_; }

 private:
  PuzzleFault fault_;
  std::string fileName_;
  int line_;
  std::string text_;
  int number_;
  int other_;
};

// A puzzle read from these lines (from a file's splitLines, its byte-order mark taken off),
// up to a `record` line or the end; `fileName` names the file in the errors. Throws
// PuzzleFileError.
PuzzleDescription parsePuzzleLines(const std::vector<std::string>& lines, const std::string& fileName);
// The lines that describe the puzzle, without line breaks. Throws std::invalid_argument
// for a puzzle that breaks a rule of checkStart, or a name that is empty, holds a control
// character or is not UTF-8 (no reader could read it back).
std::vector<std::string> puzzleLines(const PuzzleDescription& puzzle);
// A name as a puzzle file can hold it: control characters as blanks, invalid UTF-8 as '?'.
std::string puzzleNameOf(const std::string& text);

// The file's lines each ended with CR LF, like the record file.
std::string puzzleFileText(const PuzzleDescription& puzzle);
// Reads a puzzle file, or the puzzle of a game file. Throws the RecordErrors of
// readRecordFileText (cannot open, not a regular file, too large) or a PuzzleFileError.
PuzzleDescription readPuzzleFile(const std::string& fileName);
// Written whole or not at all (writeTextFile's errors).
void writePuzzleFile(const PuzzleDescription& puzzle, const std::string& fileName);

// Whether the file's text starts as a puzzle file (or a game on one) does, and not as a
// record file: for an open command that takes both.
bool looksLikePuzzleText(const std::string& text);

// A game on a puzzle file: the puzzle, and the record when the file holds one.
struct PuzzleGame {
  PuzzleDescription puzzle;
  bool hasRecord = false;
  int entries[model::MOVE_RECORD_CAPACITY] = {};
  int count = 0;  // numbers on the record line
  model::RecordScan scan{-1, false};
};

// A puzzle file (hasRecord false: a new game from its start) or a game on one, checked as
// the record reader checks a record (entry 0 must be NOT_BUILT_IN, every turn flag 0 or 1).
PuzzleGame parsePuzzleGame(const std::string& text, const std::string& fileName);
PuzzleGame readPuzzleGame(const std::string& fileName);
// The puzzle's lines, `record` and the record line of `s` as saveRecordLine writes it.
// Throws std::invalid_argument when s.moveRecord[0] is not NOT_BUILT_IN, or as puzzleLines.
std::string puzzleGameText(const PuzzleDescription& puzzle, const model::PuzzleState& s);
void savePuzzleGame(const PuzzleDescription& puzzle, const model::PuzzleState& s,
                    const std::string& fileName);

}  // namespace talvo::records
