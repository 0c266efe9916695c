// The record file: one line of the RECORD_LENGTH (606) entries of moveRecord, each followed by
// a space.
#pragma once
#include <cstddef>
#include <string>

#include "model/MoveRecord.h"
#include "model/PuzzleState.h"
#include "records/RecordText.h"

namespace talvo::records {

// moveRecord[0..605] as decimal numbers, each followed by one space; no line break.
std::string recordLine(const talvo::model::PuzzleState& s);

// Writes line + LF as the only line of the file, ended with CR LF.
// Throws CreateError when the file cannot be created or replaced.
void saveRecordLine(const std::string& line, const std::string& fileName);

// A record file is one line of at most 606 short numbers; nothing larger is read.
constexpr std::size_t RECORD_FILE_MAX_BYTES = 64 * 1024;

// A file that is not read at all: not a regular file (NotARegularFile), larger than a record
// file can be (TooLarge, with RECORD_FILE_MAX_BYTES in KiB), or with no number on its first
// line (NoNumber).
class RecordFileRefused : public RecordError {
 public:
  RecordFileRefused(RecordErrorCode code, const std::string& fileName, long long number = 0)
      : RecordError(code, fileName, number) {}
};

// The whole text of the file, without a leading UTF-8 byte-order mark, read with the limits
// and refusals of readRecordLine.
std::string readRecordFileText(const std::string& fileName);

// The first line of the file, without its line break and without a leading UTF-8
// byte-order mark. Throws OpenError when the file cannot be read, RecordFileRefused for a
// FIFO, a device or a file over RECORD_FILE_MAX_BYTES, and IndexError(0) when it holds
// no line at all.
std::string readRecordLine(const std::string& fileName);

// Stores the space-separated runs of line into entries[0..] in order and returns how many
// were stored. Only a run followed by a space is stored; entries after the last one keep
// their values. A run that parseInteger refuses throws its NotAnIntegerError, with the runs before it
// stored. A 901st run finds no room: IndexError(900) is thrown before it is converted,
// with the first 900 stored and nothing written past the array.
int storeRecordLine(int (&entries)[talvo::model::MOVE_RECORD_CAPACITY], const std::string& line);
// The same into moveRecord.
int storeRecordLine(talvo::model::PuzzleState& s, const std::string& line);

// The checks a loaded and scanned record must pass before it can be replayed.
bool recordAccepted(const talvo::model::PuzzleState& s, const talvo::model::MoveRecord& record);

// Reads the file into a record of its own, scans it and returns whether it is accepted.
// Only an accepted record reaches the game: it replaces the whole of moveRecord (entries
// after the file's last number are 0) and sets what the scan sets. A refused record, a read
// error (which leaves by its exception) or a first line without a number (RecordFileRefused)
// leaves moveRecord and the record's counters as they were.
bool loadRecordFile(talvo::model::PuzzleState& s, talvo::model::MoveRecord& record,
                    const std::string& fileName);

}  // namespace talvo::records
