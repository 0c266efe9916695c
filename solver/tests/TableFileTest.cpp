// The pair tables kept on disk: what is read is what was built, and a damaged or stale
// file is never trusted but built again and written anew.
#include "solver/TableFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "solver/Hint.h"
#include "solver/LowerBound.h"

namespace {

using namespace talvo::solver;
namespace fs = std::filesystem;

// Writes table files into a temporary folder, through the hint engine or byte by byte, and checks
// what reading them back reports. Most tests let one engine build and store the tables, then have
// a second engine or readTableFile meet that file, as it was or altered. The altered copies come
// from the bytes of a sound file, kept in memory so that each case starts from the same content.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Truncating matters for the shortened copies, which would otherwise keep the old tail. The stream
// is a temporary, so the file is closed before the function returns.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class TableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("talvo-tables-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut off may have left a folder of the same name, and its tables would be read
    // instead of built.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The name comes from the board, so a test must ask for it with the same pieces as the engine it
  // checks.
  fs::path file(int puzzle) const { return tableFileName(dir.string(), SolverBoard(puzzle)); }

  fs::path dir;
};

// The puzzle with the fewest tilings: its tables are built quickest.
constexpr int PUZZLE = 2;

TEST_F(TableFileTest, WhatIsReadIsWhatTheTablesAre) {
  const HintEngine built(PUZZLE);
  EXPECT_EQ(built.prepare(dir.string()), TablesReady::Built);
  ASSERT_TRUE(fs::exists(file(PUZZLE)));
  // A second engine, since only one that has built nothing itself shows that the file was used.
  const HintEngine again(PUZZLE);
  EXPECT_EQ(again.prepare(dir.string()), TablesReady::Read);

  const SolverBoard board(PUZZLE);
  StoredTables tables;
  ASSERT_EQ(readTableFile(file(PUZZLE), board, tables), TableFileRead::Read);
  ASSERT_GT(tables.size(), 36u);
  // Takes an even sample: 4000 tables would give a step of 100 and 40 comparisons.
  for (std::size_t n = 0; n < tables.size(); n += tables.size() / 40) {
    const auto& [key, table] = tables[n];
    // The key packs the pair's index above bit 16 and two placement indices of 8 bits each. Key
    // 0x030a05 is pair 3 with placements 10 and 5.
    const auto& [i, j] = pairPieces[key >> 16];
    EXPECT_EQ(*table, pairDistancesTo(board, i, j, key >> 8 & 0xff, key & 0xff)) << "key " << key;
  }
  // The engine that read them answers as one that built its own.
  HintOptions options;
  options.threads = 2;
  // Only the lengths are compared, so the engines may differ in the moves they choose.
  EXPECT_EQ(again.solve(again.start(), options).length(), built.solve(built.start(), options).length());
}

TEST_F(TableFileTest, ADamagedFileIsNotTrusted) {
  const SolverBoard board(PUZZLE);
  ASSERT_EQ(HintEngine(PUZZLE).prepare(dir.string()), TablesReady::Built);
  const std::string good = readBytes(file(PUZZLE));
  // The cuts below take off 100 bytes or keep 12, which needs a file longer than that.
  ASSERT_GT(good.size(), 1000u);
  struct Case {
    const char* name;
    std::function<std::string(std::string)> damage;
  };
  // Each function changes its own copy and hands it back, so the sound bytes serve every case.
  const Case cases[] = {
      {"a table's byte changed", [](std::string b) { return b[b.size() / 2] ^= 1, b; }},
      {"the checksum changed", [](std::string b) { return b.back() ^= 0x40, b; }},
      {"cut short", [](std::string b) { return b.substr(0, b.size() - 100); }},
      {"cut in the header", [](std::string b) { return b.substr(0, 12); }},
      {"bytes after the end", [](std::string b) { return b + "extra"; }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"another kind of file", [](std::string b) { return b[0] = 'X', b; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(file(PUZZLE), c.damage(good));
    StoredTables tables;
    EXPECT_EQ(readTableFile(file(PUZZLE), board, tables), TableFileRead::Damaged);
    // A refused file must leave no tables behind, not even those ahead of the damage.
    EXPECT_TRUE(tables.empty());
  }
  // The engine builds them again and writes a sound file in its place.
  writeBytes(file(PUZZLE), cases[0].damage(good));
  // Built shows that the damaged file was refused, and the read after it that a sound one replaced
  // it.
  EXPECT_EQ(HintEngine(PUZZLE).prepare(dir.string()), TablesReady::Built);
  StoredTables tables;
  EXPECT_EQ(readTableFile(file(PUZZLE), board, tables), TableFileRead::Read);
}

TEST_F(TableFileTest, AStaleFileIsNotTrusted) {
  const SolverBoard board(PUZZLE);
  ASSERT_EQ(HintEngine(PUZZLE).prepare(dir.string()), TablesReady::Built);
  const std::string good = readBytes(file(PUZZLE));
  StoredTables tables;
  EXPECT_EQ(readTableFile(file(PUZZLE), board, tables), TableFileRead::Read);
  // Header: 8 bytes of kind, the version, the pieces' fingerprint.
  struct Case {
    const char* name;
    std::size_t at;
  };
  // Offset 8 is the first byte after the kind; 12 and 19 both lie in the fingerprint. The stored
  // checksum is left as it was, yet the answer must be Stale and not Damaged.
  for (const Case& c : {Case{"another version", 8}, Case{"other pieces", 12}, Case{"other pieces", 19}}) {
    SCOPED_TRACE(c.name);
    std::string stale = good;
    stale[c.at] ^= 1;
    writeBytes(file(PUZZLE), stale);
    // The sound read above filled the tables, so they are emptied for the check below to mean
    // anything.
    tables.clear();
    EXPECT_EQ(readTableFile(file(PUZZLE), board, tables), TableFileRead::Stale);
    EXPECT_TRUE(tables.empty());
  }
  // Another puzzle's sound file under this puzzle's name.
  writeBytes(file(PUZZLE), good);
  // The bytes are sound here, so only the comparison with the board's pieces can turn them down.
  EXPECT_EQ(readTableFile(file(PUZZLE), SolverBoard(3), tables = {}), TableFileRead::Stale);
  EXPECT_NE(boardFingerprint(SolverBoard(3)), boardFingerprint(board));
  EXPECT_EQ(boardFingerprint(SolverBoard(PUZZLE)), boardFingerprint(board));

  std::string stale = good;
  stale[8] ^= 1;
  writeBytes(file(PUZZLE), stale);
  EXPECT_EQ(HintEngine(PUZZLE).prepare(dir.string()), TablesReady::Built);
  // Byte for byte equality requires that building the same tables twice writes the same file.
  EXPECT_EQ(readBytes(file(PUZZLE)), good) << "not written anew as the tables are";
}

// The tables depend on the pieces alone: a puzzle file with a built-in puzzle's pieces reads
// the tables the built-in puzzle wrote, and a start of other pieces has a file of its own.
TEST_F(TableFileTest, TheFileIsThePiecesNotThePuzzleNumber) {
  const SolverBoard builtIn(PUZZLE);
  // Made from a start instead of a number, so the board does not count as built in although its
  // pieces are the same.
  const SolverBoard samePieces(talvo::model::builtInStart(PUZZLE));
  ASSERT_EQ(samePieces.puzzle(), talvo::model::NOT_BUILT_IN);
  EXPECT_EQ(tableFileName(dir.string(), samePieces), file(PUZZLE).string());
  EXPECT_EQ(boardFingerprint(samePieces), boardFingerprint(builtIn));
  ASSERT_EQ(HintEngine(PUZZLE).prepare(dir.string()), TablesReady::Built);
  // Read is possible only if both the file name and the fingerprint ignore how the board was made.
  EXPECT_EQ(HintEngine(talvo::model::builtInStart(PUZZLE)).prepare(dir.string()), TablesReady::Read);
  StoredTables tables;
  EXPECT_EQ(readTableFile(file(PUZZLE), samePieces, tables), TableFileRead::Read);

  const SolverBoard otherPieces(talvo::model::builtInStart(3));
  EXPECT_NE(tableFileName(dir.string(), otherPieces), file(PUZZLE).string());
  EXPECT_EQ(tableFileName(dir.string(), otherPieces), file(3).string());
}

TEST_F(TableFileTest, AMissingFileIsBuiltAndNoFolderWritesNothing) {
  StoredTables tables;
  EXPECT_EQ(readTableFile(file(PUZZLE), SolverBoard(PUZZLE), tables), TableFileRead::Missing);
  // Without a folder the tables are still built, but nothing is stored.
  EXPECT_EQ(HintEngine(PUZZLE).prepare(""), TablesReady::Built);
  EXPECT_TRUE(fs::is_empty(dir));
  // Set before the call, so the engine has to stop and must not leave a partial file.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(HintEngine(PUZZLE).prepare(dir.string(), &cancel), TablesReady::Stopped);
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
