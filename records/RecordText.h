// The record file's text: the errors it raises as codes with their arguments, the number
// reading and writing, lines, and the file written whole or not at all. No toolkit, and no
// sentence: the game's shell and talvo-solve word each code in their own language.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talvo::records {

// What went wrong, and which of the error's arguments it has.
enum class RecordErrorCode {
  CannotOpen,       // subject: the file name (it cannot be opened or read)
  CannotCreate,     // subject: the file name (it cannot be created or replaced)
  ReadOnly,         // subject: the file name (nobody may write it, or the process may not)
  IndexOutOfRange,  // number: the index (no such line, or no room for another number)
  NotAnInteger,     // subject: the text
  NotARegularFile,  // subject: the file name (a FIFO, a device, ...: never read)
  TooLarge,         // subject: the file name; number: the KiB a record file has at most
  NoNumber,         // subject: the file name (its first line holds no number)
};

// The code's name, for developers' texts.
const char* codeName(RecordErrorCode code);

// Every error records/ raises: a code and its arguments. what() is a developer's text (the
// code's name and the arguments); the player sees the words the shell gives the code.
class RecordError : public std::runtime_error {
 public:
  RecordError(RecordErrorCode code, const std::string& subject, long long number = 0);
  RecordErrorCode code() const { return code_; }
  // The file name or the text as it was given.
  const std::string& subject() const { return subject_; }
  // The subject as the game's messages show it: through visibleText, except in the
  // refusals of a file that is not read at all (NotARegularFile, TooLarge, NoNumber), which
  // have always named the file as it is.
  std::string shownSubject() const;
  long long number() const { return number_; }

 private:
  RecordErrorCode code_;
  std::string subject_;
  long long number_;
};

class OpenError : public RecordError {
 public:
  explicit OpenError(const std::string& fileName) : RecordError(RecordErrorCode::CannotOpen, fileName) {}
};
class CreateError : public RecordError {
 public:
  explicit CreateError(const std::string& fileName) : RecordError(RecordErrorCode::CannotCreate, fileName) {}
};
class ReadOnlyError : public RecordError {
 public:
  explicit ReadOnlyError(const std::string& fileName) : RecordError(RecordErrorCode::ReadOnly, fileName) {}
};
class IndexError : public RecordError {
 public:
  explicit IndexError(int index) : RecordError(RecordErrorCode::IndexOutOfRange, {}, index) {}
};
class NotAnIntegerError : public RecordError {
 public:
  explicit NotAnIntegerError(const std::string& text) : RecordError(RecordErrorCode::NotAnInteger, text) {}
};

// The text with what a message box would hide or cut spelt out: NUL as \0, CR and LF as \r
// and \n, other control characters as \xHH, a byte-order mark as <BOM>.
std::string visibleText(const std::string& text);

std::string decimalText(std::int32_t value);
// Optional sign, then decimal digits or hex marked by $, x, X, 0x, 0X; must fit 32 bits.
// Anything else (empty, blanks, trailing characters) throws NotAnIntegerError with the text.
std::int32_t parseInteger(const std::string& text);

// Lines of bytes (UTF-8 or any single-byte text; no conversion is made), split at CR LF, a lone
// CR and a lone LF; a line break after the last line does not start another line.
std::vector<std::string> splitLines(const std::string& text);
// Every line followed by CR LF.
std::string linesWithCrLf(const std::vector<std::string>& lines);
// lines[index]; IndexError(index) out of range.
const std::string& lineAt(const std::vector<std::string>& lines, int index);
// Whether a save may replace this existing file: not when nobody may write it (the user
// protected it, and a save leaves it alone even as root) or when the process may not.
// writeTextFile refuses such a file with ReadOnlyError; talvo-solve asks before its search.
bool mayReplace(const std::string& fileName);
// The temporary files `prefix` + six characters (mkstemp's) in `folder` that a write killed
// half-way left: the user's own, written more than a minute ago, held by no lock.
void removeStaleTemporaries(const std::string& folder, std::string_view prefix);
// Every byte of `text` written to `fd`, through interrupted writes; false on an error.
bool writeWhole(int fd, const std::string& text);
// Writes the text to the file, replacing it whole or not at all. Throws ReadOnlyError for a
// file that may not be written, CreateError when the file cannot be created or replaced.
void writeTextFile(const std::string& text, const std::string& fileName);

}  // namespace talvo::records
