#include "records/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string_view>

#include "records/RecordText.h"

namespace talvo::records {

using namespace talvo::model;

std::string recordLine(const PuzzleState& s) {
  std::string line;
  line.reserve(RECORD_LENGTH * 4);
  for (int i = 0; i < RECORD_LENGTH; ++i) {
    line += decimalText(s.moveRecord[i]);
    line += ' ';
  }
  return line;
}

void saveRecordLine(const std::string& line, const std::string& fileName) {
  writeTextFile(linesWithCrLf({line + "\n"}), fileName);
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Only a regular file of a bounded size is read: a FIFO or a device chosen in the dialog
// would block or never end. O_NONBLOCK keeps the open itself from waiting on a FIFO.
std::string readRecordFileText(const std::string& fileName) {
  const Descriptor file{::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) throw OpenError(fileName);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || S_ISDIR(st.st_mode)) throw OpenError(fileName);
  if (!S_ISREG(st.st_mode)) throw RecordFileRefused(RecordErrorCode::NotARegularFile, fileName);
  const RecordFileRefused tooLarge(RecordErrorCode::TooLarge, fileName, RECORD_FILE_MAX_BYTES / 1024);
  if (st.st_size > static_cast<off_t>(RECORD_FILE_MAX_BYTES)) throw tooLarge;
  // One byte more than allowed tells a file that grew since fstat.
  std::string text(RECORD_FILE_MAX_BYTES + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw OpenError(fileName);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > RECORD_FILE_MAX_BYTES) throw RecordFileRefused(tooLarge);
  text.resize(got);
  // A byte-order mark is the encoding's mark, not part of the first number.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

std::string readRecordLine(const std::string& fileName) {
  return lineAt(splitLines(readRecordFileText(fileName)), 0);
}

int storeRecordLine(int (&entries)[MOVE_RECORD_CAPACITY], const std::string& line) {
  std::string run;
  int stored = 0;
  const std::size_t n = line.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (line[k] == ' ') continue;
    run += line[k];
    if (k + 1 < n && line[k + 1] == ' ') {
      if (stored >= MOVE_RECORD_CAPACITY) throw IndexError(MOVE_RECORD_CAPACITY);
      entries[stored] = parseInteger(run);
      ++stored;
      run.clear();
    }
  }
  return stored;
}

int storeRecordLine(PuzzleState& s, const std::string& line) { return storeRecordLine(s.moveRecord, line); }

namespace {

// The one rule a record must pass to be replayed: a puzzle number first, every turn flag 0 or 1.
bool acceptable(int firstEntry, bool badFlag) { return isPuzzleNo(firstEntry) && !badFlag; }

}  // namespace

bool recordAccepted(const PuzzleState& s, const MoveRecord& record) {
  return acceptable(s.moveRecord[0], record.recordHasBadFlag != 0);
}

// The state record is the one `record` keeps; an accepted record reaches it through the
// move record's own operation.
bool loadRecordFile(PuzzleState& /*state*/, MoveRecord& record, const std::string& fileName) {
  // Read apart from the game, so that a file that is refused half-way or in the end leaves
  // nothing of itself in the record a later save writes.
  int entries[MOVE_RECORD_CAPACITY] = {};
  if (storeRecordLine(entries, readRecordLine(fileName)) == 0)
    throw RecordFileRefused(RecordErrorCode::NoNumber, fileName);
  const RecordScan scan = scanRecordEntries(entries);
  if (!acceptable(entries[0], scan.badFlag)) return false;
  record.takeRecord(entries, scan);
  return true;
}

}  // namespace talvo::records
