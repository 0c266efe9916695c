// Saving and loading a full record: 151 moves and the end mark, 606 entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/MoveRecord.h"
#include "model/MoveView.h"
#include "records/RecordFile.h"

using namespace talvo::records;

using namespace talvo::model;

namespace {

class NoView final : public MoveView {
 public:
  void showMove(const talvo::model::MoveChange&) override {}
  void showMoveCount(int) override {}
};

// Fills a record to its last entry with values made from k by remainders, not taken from play.
// Entry 0 is 1, move k takes the four entries ending at 4k, so move 151 fills 601 to 604, and the
// end mark goes to 605.
std::unique_ptr<PuzzleState> fullRecord() {
  auto s = std::make_unique<PuzzleState>(0);
  int entries[RECORD_LENGTH] = {1};
  for (int k = 1; k <= MAX_RECORDED_MOVES; ++k) {
    const int last = ENTRIES_PER_MOVE * k;
    entries[last - 3] = k % BOX_ROWS;
    entries[last - 2] = k % BOX_COLUMNS;
    entries[last - 1] = FIRST_PIECE_TYPE + k % LAST_PIECE_TYPE;
    entries[last] = k % 2;
  }
  entries[RECORD_LENGTH - 1] = END_MARK;
  s->setRecord(entries, RECORD_LENGTH);
  return s;
}

// Both file benchmarks use this one path; each writes the file before reading its size and removes
// it at the end.
std::string scratchFile() {
  return (std::filesystem::temp_directory_path() / "talvo-bench-record.txt").string();
}

void BM_BuildRecordLine(benchmark::State& state) {
  auto s = fullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(recordLine(*s));
}
BENCHMARK(BM_BuildRecordLine);

void BM_SaveFullRecord(benchmark::State& state) {
  auto s = fullRecord();
  const std::string path = scratchFile();
  // The line is built anew in each pass, so the time covers building as well as writing.
  for (auto _ : state) saveRecordLine(recordLine(*s), path);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveFullRecord);

void BM_StoreRecordLine(benchmark::State& state) {
  auto s = fullRecord();
  // Built before the loop, so that only storing it is timed.
  const std::string line = recordLine(*s);
  for (auto _ : state) benchmark::DoNotOptimize(storeRecordLine(*s, line));
}
BENCHMARK(BM_StoreRecordLine);

void BM_LoadFullRecord(benchmark::State& state) {
  auto s = fullRecord();
  const std::string path = scratchFile();
  // The file to load is written once, outside the timed loop.
  saveRecordLine(recordLine(*s), path);
  NoView view;
  MoveRecord record(*s, view);
  for (auto _ : state) benchmark::DoNotOptimize(loadRecordFile(*s, record, path));
  // 605 is the end mark's index, 151 * 4 + 1. Checked after the loop, it tells of the last load.
  if (record.recordEnd != 605) state.SkipWithError("the record did not load");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadFullRecord);

}  // namespace

BENCHMARK_MAIN();
