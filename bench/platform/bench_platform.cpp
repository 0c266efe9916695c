// The record file's hot spots: reading a record line's numbers and the file round trip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "records/RecordFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace {

// The runs of a record line: the puzzle number, then moves and zeros.
std::vector<std::string> RecordRuns() {
  std::vector<std::string> runs{"1"};
  // Runs 1 to 199 cycle through 0 to 36 and runs 200 to 605 are "0", which with the leading "1"
  // makes 606.
  for (int i = 1; i < 606; ++i) runs.push_back(i < 200 ? std::to_string(i % 37) : "0");
  return runs;
}

// A space follows the last run too, before the line feed.
std::string RecordLine() {
  std::string line;
  for (const std::string& run : RecordRuns()) line += run + " ";
  return line + "\n";
}

// The runs are made before the loop, so parsing alone is timed. Handing the sum to DoNotOptimize
// keeps the calls from being dropped as unused.
void BM_StrToIntRecordRuns(benchmark::State& state) {
  const std::vector<std::string> runs = RecordRuns();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const std::string& run : runs) sum += parseInteger(run);
    benchmark::DoNotOptimize(sum);
  }
  // One item is one run, so the reported rate is numbers parsed per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(runs.size()));
}
BENCHMARK(BM_StrToIntRecordRuns);

void BM_StrToIntHexAndLimits(benchmark::State& state) {
  // Three ways to mark a hexadecimal number, the two ends of the signed 32-bit range and a leading
  // plus sign.
  const std::vector<std::string> runs{"$7FFFFFFF", "-2147483648", "0x1F", "X1f", "+127"};
  for (auto _ : state)
    for (const std::string& run : runs) benchmark::DoNotOptimize(parseInteger(run));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(runs.size()));
}
BENCHMARK(BM_StrToIntHexAndLimits);

void BM_IntToStrRecordLine(benchmark::State& state) {
  for (auto _ : state) {
    // The string starts empty in each pass, so its growth is part of the measured time.
    std::string line;
    for (int i = 0; i < 606; ++i) {
      line += decimalText(i % 37);
      line += ' ';
    }
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_IntToStrRecordLine);

// The process id in the name keeps two benchmark runs at the same time from writing to one file.
std::string TempFile() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/bench_platform_" + std::to_string(getpid()) + ".txt";
}

void BM_SaveRecord(benchmark::State& state) {
  const std::string path = TempFile();
  // The text is complete before the loop, which then times the write alone, over the same path
  // again and again.
  const std::string text = linesWithCrLf({RecordLine()});
  for (auto _ : state) writeTextFile(text, path);
  unlink(path.c_str());
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
  const std::string path = TempFile();
  // The file must be there before the first timed read.
  writeTextFile(linesWithCrLf({RecordLine()}), path);
  for (auto _ : state) benchmark::DoNotOptimize(readRecordLine(path).size());
  unlink(path.c_str());
}
BENCHMARK(BM_LoadRecord);

void BM_SplitLines(benchmark::State& state) {
  std::string text;
  // The endings rotate: i = 0 gives CR LF, 1 a lone CR and 2 a lone LF. The text "line" after the
  // lone CR keeps it from joining the next LF into one ending.
  for (int i = 0; i < 1000; ++i) text += (i % 3 == 0 ? "line\r\n" : i % 3 == 1 ? "line\r" : "line\n");
  for (auto _ : state) benchmark::DoNotOptimize(splitLines(text).size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SplitLines);

}  // namespace

BENCHMARK_MAIN();
