#include "records/RecordText.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <string_view>

namespace talvo::records {

// A NUL would end the text where the message box reads it, and a byte-order mark or a
// control character shows as nothing: each is spelt out. A tab shows as the blank it is.
std::string visibleText(const std::string& text) {
  static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (text.compare(i, 3, kByteOrderMark) == 0) {
      out += "<BOM>";
      i += 2;
    } else if (c == 0) {
      out += "\\0";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool hasNumber(RecordErrorCode code) {
  return code == RecordErrorCode::IndexOutOfRange || code == RecordErrorCode::TooLarge;
}

std::string developerText(RecordErrorCode code, const std::string& subject, long long number) {
  std::string text = codeName(code);
  if (code != RecordErrorCode::IndexOutOfRange) text += ": " + visibleText(subject);
  if (hasNumber(code)) text += " (" + std::to_string(number) + ")";
  return text;
}

}  // namespace

const char* codeName(RecordErrorCode code) {
  switch (code) {
    case RecordErrorCode::CannotOpen:
      return "CannotOpen";
    case RecordErrorCode::CannotCreate:
      return "CannotCreate";
    case RecordErrorCode::ReadOnly:
      return "ReadOnly";
    case RecordErrorCode::IndexOutOfRange:
      return "IndexOutOfRange";
    case RecordErrorCode::NotAnInteger:
      return "NotAnInteger";
    case RecordErrorCode::NotARegularFile:
      return "NotARegularFile";
    case RecordErrorCode::TooLarge:
      return "TooLarge";
    case RecordErrorCode::NoNumber:
      return "NoNumber";
  }
  return "?";
}

RecordError::RecordError(RecordErrorCode code, const std::string& subject, long long number)
    : std::runtime_error(developerText(code, subject, number)),
      code_(code),
      subject_(subject),
      number_(number) {}

std::string RecordError::shownSubject() const {
  switch (code_) {
    case RecordErrorCode::NotARegularFile:
    case RecordErrorCode::TooLarge:
    case RecordErrorCode::NoNumber:
      return subject_;
    case RecordErrorCode::CannotOpen:
    case RecordErrorCode::CannotCreate:
    case RecordErrorCode::ReadOnly:
    case RecordErrorCode::IndexOutOfRange:
    case RecordErrorCode::NotAnInteger:
      break;
  }
  return visibleText(subject_);
}

std::string decimalText(std::int32_t value) { return std::to_string(value); }

// The value, sign applied, must lie in the signed 32-bit range, for hex as for decimal:
// "$7FFFFFFF" and "-$80000000" are accepted, "$FFFFFFFF" is not (it is not read as -1).
std::int32_t parseInteger(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == n) throw NotAnIntegerError(text);

  // The magnitude may reach 2^31 for a negative value.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; i < n; ++i) {
    const int d = base == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) throw NotAnIntegerError(text);
    magnitude = magnitude * base + d;
    if (magnitude > limit) throw NotAnIntegerError(text);
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

const std::string& lineAt(const std::vector<std::string>& lines, int index) {
  if (index < 0 || index >= static_cast<int>(lines.size())) throw IndexError(index);
  return lines[static_cast<std::size_t>(index)];
}

std::string linesWithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// A line break after the last line does not start another line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.push_back(text.substr(start));
  return lines;
}

namespace {

// Temporary files of a save: short, so that a long record name still fits the folder's name
// limit, and of one pattern, so that those of a killed save can be found again.
constexpr char kTemporaryPrefix[] = ".talvo-save-";
constexpr std::size_t kTemporarySuffix = 6;  // mkstemp's XXXXXX

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::time_t kStaleAfterSeconds = 60;

}  // namespace

// A save holds a lock on its temporary file while it writes, so one that no process holds
// was left by a save that was killed; those are removed. The lock comes only after the file
// is made, so a fresh file may be another save's that is not locked yet: only those written
// more than a minute ago go. Only the user's own files are removed.
void removeStaleTemporaries(const std::string& folder, std::string_view prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  const std::time_t staleBefore = std::time(nullptr) - kStaleAfterSeconds;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kTemporarySuffix || !name.starts_with(prefix)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_mtim.tv_sec < staleBefore && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// A file that nobody may write is left alone even where the process could replace it
// (as root, or in a folder it owns): the user protected it.
bool mayReplace(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 &&
         ::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) == 0;
}

bool writeWhole(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The text goes to a temporary file beside the target, is flushed to disk and then
// renamed over it, so a write that fails half-way (disk full, I/O error) leaves the
// earlier file as it was. A replaced file keeps its permissions.
void writeTextFile(const std::string& text, const std::string& fileName) {
  struct stat existing {};
  const bool replacing = ::stat(fileName.c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode)) throw CreateError(fileName);
  // Through a symbolic link the file it names is replaced, not the link.
  std::string target = fileName;
  if (replacing) {
    if (char* real = ::realpath(fileName.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
    if (!mayReplace(target)) throw ReadOnlyError(fileName);
  }

  const std::string folder = folderOf(target);
  removeStaleTemporaries(folder, kTemporaryPrefix);
  std::string temporary = folder + "/" + kTemporaryPrefix + std::string(kTemporarySuffix, 'X');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) throw CreateError(fileName);
  bool ok = ::flock(fd, LOCK_EX) == 0;
  if (replacing) {
    ok = ok && ::fchmod(fd, existing.st_mode & 07777) == 0;
  } else {
    // mkstemp makes the file 0600; a new record gets the usual mode under the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ok = ok && ::fchmod(fd, 0666 & ~mask) == 0;
  }
  ok = ok && writeWhole(fd, text);
  ok = ok && ::fsync(fd) == 0;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  // Closed after the rename, so that the lock covers the file for as long as it has its
  // temporary name; fsync has already reported any error of the write.
  ::close(fd);
  if (!ok) throw CreateError(fileName);
}

}  // namespace talvo::records
