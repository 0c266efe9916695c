// Exceptions with the platform's own message texts, integer conversion, string lists.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Base of every exception the platform raises; Message() is what the user sees.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// "ファイル %s は開けません"
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& fileName);
};
// "ファイル %s を作成できません"
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& fileName);
};
// "ファイル %s は書き込み禁止です"
class EFReadOnlyError : public Exception {
 public:
  explicit EFReadOnlyError(const std::string& fileName);
};
// "リストのインデックスが範囲を超えています (%d)"
class EStringListError : public Exception {
 public:
  explicit EStringListError(int index);
};
// "'%s' は整数ではありません"
class EConvertError : public Exception {
 public:
  explicit EConvertError(const std::string& text);
};

// The text with what a message box would hide or cut spelt out: NUL as \0, CR and LF as \r
// and \n, other control characters as \xHH, a byte-order mark as <BOM>. Every message above
// shows its placeholder so.
std::string VisibleText(const std::string& text);

std::string IntToStr(std::int32_t value);
// Optional sign, then decimal digits or hex marked by $, x, X, 0x, 0X; must fit 32 bits.
// Anything else (empty, blanks, trailing characters) throws EConvertError with the text.
std::int32_t StrToInt(const std::string& text);

// Lines of bytes (UTF-8 or any single-byte text; no conversion is made).
class TStringList {
 public:
  void Add(const std::string& line) { lines_.push_back(line); }
  void Clear() { lines_.clear(); }
  int Count() const { return static_cast<int>(lines_.size()); }
  // Throws EStringListError(index) out of range.
  const std::string& operator[](int index) const;
  // Every line followed by CR LF; throws EFReadOnlyError for a file that may not be written,
  // EFCreateError when the file cannot be created or replaced.
  void SaveToFile(const std::string& fileName) const;
  // Splits at CR LF, lone CR and lone LF; throws EFOpenError when the file cannot be read.
  void LoadFromFile(const std::string& fileName);
  void SetText(const std::string& text);  // the same splitting, from memory
  std::string Text() const;               // every line followed by CR LF

 private:
  std::vector<std::string> lines_;
};
