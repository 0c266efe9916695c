// The record file's text: the errors with the messages the game shows, the number reading
// and writing, lines, and the file written whole or not at all. No toolkit.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvo::records {

// Base of every exception the platform raises; Message() is what the user sees.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
  std::string message() const { return what(); }
};

// "ファイル %s は開けません"
class OpenError : public UserError {
 public:
  explicit OpenError(const std::string& fileName);
};
// "ファイル %s を作成できません"
class CreateError : public UserError {
 public:
  explicit CreateError(const std::string& fileName);
};
// "ファイル %s は書き込み禁止です"
class ReadOnlyError : public UserError {
 public:
  explicit ReadOnlyError(const std::string& fileName);
};
// "リストのインデックスが範囲を超えています (%d)"
class IndexError : public UserError {
 public:
  explicit IndexError(int index);
};
// "'%s' は整数ではありません"
class NotAnIntegerError : public UserError {
 public:
  explicit NotAnIntegerError(const std::string& text);
};

// The text with what a message box would hide or cut spelt out: NUL as \0, CR and LF as \r
// and \n, other control characters as \xHH, a byte-order mark as <BOM>. Every message above
// shows its placeholder so.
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
// Every byte of `text` written to `fd`, through interrupted writes; false on an error.
bool writeWhole(int fd, const std::string& text);
// Writes the text to the file, replacing it whole or not at all. Throws ReadOnlyError for a
// file that may not be written, CreateError when the file cannot be created or replaced.
void writeTextFile(const std::string& text, const std::string& fileName);

}  // namespace talvo::records
