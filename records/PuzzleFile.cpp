/*
 * Turns puzzle text into a PuzzleDescription or PuzzleGame and back. Both readers go through
 * parseUntilRecord, which checks the puzzle line by line and tells where the `record` line stands;
 * parsePuzzleGame goes on from there to the record's numbers. Both writers start from puzzleLines,
 * which tests the puzzle before any text exists, and end in linesWithCrLf. The parsers refuse with
 * a PuzzleFileError, the writers with std::invalid_argument. Nothing is kept between calls.
 */
#include "records/PuzzleFile.h"

#include <string_view>

#include "records/RecordFile.h"
#include "records/RecordText.h"

namespace talvo::records {

using namespace talvo::model;

namespace {

// The reader compares this word and a literal "1", while the writer puts out PUZZLE_FILE_HEADER
// whole, so a change to one needs the same change to the other.
constexpr std::string_view kHeaderWord = "TALVO-PUZZLE";
constexpr std::string_view kName = "name";
constexpr std::string_view kPiece = "piece";
constexpr std::string_view kShortest = "shortest";
// No count or origin in a puzzle file needs more digits; more would overflow an int.
constexpr std::size_t MAX_DIGITS = 6;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks count as one separator, and blanks at either end give no empty word: " piece  3 0
// 1 " gives four words. A blank line gives an empty vector, so callers test for that before they
// take words[0].
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && isBlank(line[k])) ++k;
    const std::size_t begin = k;
    while (k < line.size() && !isBlank(line[k])) ++k;
    if (k > begin) words.push_back(line.substr(begin, k - begin));
  }
  return words;
}

// Plain decimal digits only: a puzzle file is written by programs, and a sign, a hex mark
// or a blank inside a number means the line is not what it seems.
bool decimalOf(const std::string& word, int& value) {
  // The length is tested before any arithmetic, so the largest result is 999999. Leading zeros
  // pass: "007" gives 7. After a false return `value` may hold a part, as 12 for "12x".
  if (word.empty() || word.size() > MAX_DIGITS) return false;
  value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Decodes each sequence instead of only matching byte patterns, because some well-formed patterns
// stand for no character. `more` is the number of continuation bytes and `least` the smallest code
// that needs that length.
bool isUtf8(const std::string& text) {
  std::size_t k = 0;
  while (k < text.size()) {
    const auto c = static_cast<unsigned char>(text[k]);
    int more = 0;
    unsigned least = 0;
    if (c < 0x80) {
      ++k;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      least = 0x10000;
    } else {
      return false;
    }
    // The last continuation byte would be at k + more, so a sequence cut off by the end of the
    // text is refused before it is read.
    if (k + more >= text.size()) return false;
    // The mask keeps the lead byte's own bits: five for one more byte, four for two, three for
    // three. E2 82 AC starts with 2, then gives 0x82 and 0x20AC.
    unsigned code = c & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
      const auto d = static_cast<unsigned char>(text[k + i]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), codes past the end of Unicode,
    // and the surrogates, which UTF-8 may not encode.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    k += more + 1;
  }
  return true;
}

bool hasControl(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::string trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The puzzle of lines[0..], and the index of its `record` line (lines.size() when none).
PuzzleDescription parseUntilRecord(const std::vector<std::string>& lines, const std::string& fileName,
                                   std::size_t& recordAt) {
  // Always throws, so the code after a call may rely on the condition it tested. Takes an index
  // from 0 and reports a line from 1.
  const auto fail = [&fileName](PuzzleFault fault, std::size_t index, const std::string& text = {},
                                int number = 0, int other = 0) {
    throw PuzzleFileError(fault, fileName, static_cast<int>(index) + 1, text, number, other);
  };
  if (lines.empty()) fail(PuzzleFault::NotAPuzzleFile, 0);
  const std::vector<std::string> header = wordsOf(lines[0]);
  if (header.empty() || header[0] != kHeaderWord) fail(PuzzleFault::NotAPuzzleFile, 0, lines[0]);
  // Any header that is not exactly two words ending in "1" counts as another version, a missing
  // number or an extra word included.
  if (header.size() != 2 || header[1] != "1") fail(PuzzleFault::NewerVersion, 0, lines[0]);

  PuzzleDescription puzzle;
  bool named = false;
  int pieces = 0;
  std::size_t lastPieceAt = 0;
  std::size_t k = 1;
  for (; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    const std::string& keyword = words[0];
    if (keyword == RECORD_KEYWORD) break;
    if (keyword == kName) {
      if (named) fail(PuzzleFault::RepeatedLine, k, keyword);
      // Cut from the raw line, not joined from the words, so that blanks inside the name survive.
      // Only blanks stand before the keyword, so the first match is the keyword itself even when
      // the name contains "name".
      const std::string name = trimmed(line.substr(line.find(kName) + kName.size()));
      if (name.empty()) fail(PuzzleFault::BadLine, k, line);
      if (!isUtf8(name)) fail(PuzzleFault::NotUtf8, k, name);
      puzzle.name = name;
      named = true;
    } else if (keyword == kPiece) {
      // Has to come before the piece is stored: `pieces` is the index written to below.
      if (pieces == PIECES_IN_PLAY) fail(PuzzleFault::TenthPiece, k, line);
      if (words.size() != 4) fail(PuzzleFault::BadLine, k, line);
      int v[3] = {};
      for (int i = 0; i < 3; ++i)
        if (!decimalOf(words[i + 1], v[i])) fail(PuzzleFault::BadNumber, k, words[i + 1]);
      const PieceAt piece{v[0], v[1], v[2]};
      puzzle.pieces[pieces] = piece;
      // Checks the pieces read so far after each new one, so that a fault is reported at the line
      // that brings it in and not at the end of the file.
      const StartCheck check = checkPieces(std::span<const PieceAt>(puzzle.pieces.data(), pieces + 1));
      const int otherType = check.other >= 0 ? puzzle.pieces[check.other].type : 0;
      switch (check.fault) {
        case StartFault::None:
        // A gap is no refusal yet, since later pieces may fill it; the complete start is tested
        // for gaps after the loop.
        case StartFault::Gap:
          break;
        case StartFault::TypeOutOfRange:
          fail(PuzzleFault::TypeOutOfRange, k, line, piece.type);
          break;
        case StartFault::SameFamily:
          fail(PuzzleFault::SameFamily, k, line, piece.type, otherType);
          break;
        case StartFault::OutsideCompartment:
          fail(PuzzleFault::OutsideCompartment, k, line, piece.type);
          break;
        case StartFault::Overlap:
          fail(PuzzleFault::Overlap, k, line, piece.type, otherType);
          break;
      }
      ++pieces;
      lastPieceAt = k;
    } else if (keyword == kShortest) {
      if (puzzle.shortest) fail(PuzzleFault::RepeatedLine, k, keyword);
      if (words.size() != 2) fail(PuzzleFault::BadLine, k, line);
      int n = 0;
      if (!decimalOf(words[1], n) || n < 1) fail(PuzzleFault::BadNumber, k, words[1]);
      puzzle.shortest = n;
    }
  }
  recordAt = k;
  if (!named) fail(PuzzleFault::MissingLine, k, std::string(kName));
  if (pieces < PIECES_IN_PLAY) fail(PuzzleFault::MissingLine, k, std::string(kPiece), pieces);
  // Only now can an empty cell be final. No single line is to blame, so the error points to the
  // last piece line and carries the cell's row and column.
  if (const StartCheck check = checkStart(puzzle.pieces); check.fault == StartFault::Gap)
    fail(PuzzleFault::Gap, lastPieceAt, lines[lastPieceAt], check.row, check.col);
  return puzzle;
}

}  // namespace

const char* faultName(PuzzleFault fault) {
  switch (fault) {
    case PuzzleFault::NotAPuzzleFile:
      return "NotAPuzzleFile";
    case PuzzleFault::NewerVersion:
      return "NewerVersion";
    case PuzzleFault::BadLine:
      return "BadLine";
    case PuzzleFault::BadNumber:
      return "BadNumber";
    case PuzzleFault::NotUtf8:
      return "NotUtf8";
    case PuzzleFault::RepeatedLine:
      return "RepeatedLine";
    case PuzzleFault::TenthPiece:
      return "TenthPiece";
    case PuzzleFault::TypeOutOfRange:
      return "TypeOutOfRange";
    case PuzzleFault::SameFamily:
      return "SameFamily";
    case PuzzleFault::OutsideCompartment:
      return "OutsideCompartment";
    case PuzzleFault::Overlap:
      return "Overlap";
    case PuzzleFault::Gap:
      return "Gap";
    case PuzzleFault::MissingLine:
      return "MissingLine";
    case PuzzleFault::BadRecord:
      return "BadRecord";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new fault is not named here.
  return "?";
}

PuzzleFileError::PuzzleFileError(PuzzleFault fault, const std::string& fileName, int line,
                                 const std::string& text, int number, int other)
    : std::runtime_error(std::string(faultName(fault)) + ": " + visibleText(fileName) + " line " +
                         std::to_string(line) + (text.empty() ? "" : ": " + visibleText(text))),
      fault_(fault),
      fileName_(fileName),
      line_(line),
      text_(text),
      number_(number),
      other_(other) {}

PuzzleDescription parsePuzzleLines(const std::vector<std::string>& lines, const std::string& fileName) {
  std::size_t recordAt = 0;
  return parseUntilRecord(lines, fileName, recordAt);
}

std::string puzzleNameOf(const std::string& text) {
  std::string name;
  // Replacing these bytes first cannot break a valid character, since every byte of a multi-byte
  // sequence is 0x80 or above.
  for (const char c : text) name += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  if (!isUtf8(name)) {
    // Byte by byte: a byte that starts no valid sequence becomes '?'.
    std::string fixed;
    std::size_t k = 0;
    while (k < name.size()) {
      std::size_t len = 1;
      while (len <= 4 && k + len <= name.size() && !isUtf8(name.substr(k, len))) ++len;
      if (len <= 4 && k + len <= name.size()) {
        fixed += name.substr(k, len);
        k += len;
      } else {
        fixed += '?';
        ++k;
      }
    }
    name = fixed;
  }
  name = trimmed(name);
  // A name of blanks or control characters alone becomes "?", because the parser refuses an empty
  // name.
  return name.empty() ? "?" : name;
}

std::vector<std::string> puzzleLines(const PuzzleDescription& puzzle) {
  if (!checkStart(puzzle.pieces).ok()) throw std::invalid_argument("the pieces are no start of a puzzle");
  // Blanks at either end are refused because the reader trims them, and the name would come back
  // changed.
  if (puzzle.name.empty() || trimmed(puzzle.name) != puzzle.name || hasControl(puzzle.name) ||
      !isUtf8(puzzle.name))
    throw std::invalid_argument("a puzzle file cannot hold the name " + visibleText(puzzle.name));
  if (puzzle.shortest && *puzzle.shortest < 1) throw std::invalid_argument("a shortest of no moves");
  std::vector<std::string> lines{PUZZLE_FILE_HEADER, std::string(kName) + " " + puzzle.name};
  for (const PieceAt& p : puzzle.pieces)
    lines.push_back(std::string(kPiece) + " " + decimalText(p.type) + " " + decimalText(p.row) + " " +
                    decimalText(p.col));
  if (puzzle.shortest) lines.push_back(std::string(kShortest) + " " + decimalText(*puzzle.shortest));
  return lines;
}

std::string puzzleFileText(const PuzzleDescription& puzzle) { return linesWithCrLf(puzzleLines(puzzle)); }

PuzzleDescription readPuzzleFile(const std::string& fileName) {
  // A game file is read too, but parsing stops at its `record` line, so a damaged record goes
  // unnoticed here.
  return parsePuzzleLines(splitLines(readRecordFileText(fileName)), fileName);
}

void writePuzzleFile(const PuzzleDescription& puzzle, const std::string& fileName) {
  // The text is built before writeTextFile is called, so a puzzle that puzzleLines refuses never
  // touches the file.
  writeTextFile(puzzleFileText(puzzle), fileName);
}

// Looks at the first word only and ignores the version, so a file of another version still goes to
// the puzzle parser, which names that fault. Empty text gives false.
bool looksLikePuzzleText(const std::string& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::vector<std::string> words = wordsOf(text.substr(0, end));
  return !words.empty() && words[0] == kHeaderWord;
}

PuzzleGame parsePuzzleGame(const std::string& text, const std::string& fileName) {
  const std::vector<std::string> lines = splitLines(text);
  PuzzleGame game;
  std::size_t recordAt = 0;
  game.puzzle = parseUntilRecord(lines, fileName, recordAt);
  if (recordAt == lines.size()) return game;
  const std::size_t at = recordAt + 1;
  const int lineNo = static_cast<int>(at) + 1;
  if (at >= lines.size()) throw PuzzleFileError(PuzzleFault::MissingLine, fileName, lineNo, RECORD_KEYWORD);
  try {
    // storeRecordLine counts a number only when a blank follows it: "0 5 " gives two, "0 5" one.
    game.count = storeRecordLine(game.entries, lines[at]);
  } catch (const RecordError& e) {
    throw PuzzleFileError(PuzzleFault::BadRecord, fileName, lineNo, e.subject());
  }
  game.scan = scanRecordEntries(game.entries);
  // The count is tested as well because `entries` starts as zeros, so a line without numbers would
  // otherwise pass as one that begins with NOT_BUILT_IN.
  if (game.count == 0 || game.entries[0] != NOT_BUILT_IN || game.scan.badFlag)
    throw PuzzleFileError(PuzzleFault::BadRecord, fileName, lineNo, {}, game.entries[0]);
  game.hasRecord = true;
  return game;
}

PuzzleGame readPuzzleGame(const std::string& fileName) {
  return parsePuzzleGame(readRecordFileText(fileName), fileName);
}

std::string puzzleGameText(const PuzzleDescription& puzzle, const PuzzleState& s) {
  // parsePuzzleGame refuses any other first number, so such a file could not be opened again.
  if (s.moveRecord[0] != NOT_BUILT_IN)
    throw std::invalid_argument("the record of a built-in puzzle is saved as a record file");
  std::vector<std::string> lines = puzzleLines(puzzle);
  lines.push_back(RECORD_KEYWORD);
  // The record line exactly as saveRecordLine writes it, its line feed included.
  lines.push_back(recordLine(s) + "\n");
  return linesWithCrLf(lines);
}

void savePuzzleGame(const PuzzleDescription& puzzle, const PuzzleState& s, const std::string& fileName) {
  writeTextFile(puzzleGameText(puzzle, s), fileName);
}

}  // namespace talvo::records
