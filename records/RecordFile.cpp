#include "RecordFile.h"

#include "SysUtils.h"

std::string recordLine(const PuzzleState& s) {
  std::string line;
  line.reserve(RECORD_ENTRIES * 4);
  for (int i = 0; i < RECORD_ENTRIES; ++i) {
    line += IntToStr(s.moveRecord[i]);
    line += ' ';
  }
  return line;
}

void saveRecordLine(const std::string& line, const std::string& fileName) {
  TStringList list;
  list.Add(line + "\n");
  list.SaveToFile(fileName);
}

std::string readRecordLine(const std::string& fileName) {
  TStringList list;
  list.LoadFromFile(fileName);
  return list[0];
}

int storeRecordLine(PuzzleState& s, const std::string& line) {
  std::string run;
  int stored = 0;
  const std::size_t n = line.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (line[k] == ' ') continue;
    run += line[k];
    if (k + 1 < n && line[k + 1] == ' ') {
      if (stored >= RECORD_CAPACITY) throw EStringListError(RECORD_CAPACITY);
      s.moveRecord[stored] = StrToInt(run);
      ++stored;
      run.clear();
    }
  }
  return stored;
}

bool recordAccepted(const PuzzleState& s, const MoveRecord& record) {
  return s.moveRecord[0] >= 1 && s.moveRecord[0] <= 5 && record.recordHasBadFlag == 0;
}

bool loadRecordFile(PuzzleState& s, MoveRecord& record, const std::string& fileName) {
  storeRecordLine(s, readRecordLine(fileName));
  record.scanRecord();
  return recordAccepted(s, record);
}
