// talvo-solve as a user runs it: options, errors and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, not as an error.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Cli : public ::testing::Test {
 protected:
  // Gives each test its own folder. The process id, suite and test name keep tests run at the same
  // time in separate processes from overwriting each other's files.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "talvo-solve-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    // Parameterized tests have slashes in their names, such as Numbers/BadPuzzle; left in, they
    // would nest folders, and TearDown would remove just the innermost.
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program in the scratch folder; its exit code, stdout and stderr.
  int run(const std::string& args) {
    // The paths are quoted, but args is not, so the shell splits it into words: "1 2" arrives as
    // two arguments. Both redirected files land in the scratch folder, and the next run overwrites
    // them.
    const std::string command = "cd '" + dir.string() + "' && '" + std::string(TALVO_SOLVE) + "' " + args +
                                " >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    out = readText(dir / "stdout");
    err = readText(dir / "stderr");
    // The status from system() is encoded, so the exit code has to be extracted. The -1 for an
    // abnormal end matches no code expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string out, err;
};

TEST_F(Cli, HelpShowsTheUsageAndSucceeds) {
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(out.find("Usage: talvo-solve [--out FILE] [--stats] [--threads N] PUZZLE"), std::string::npos) << out;
  EXPECT_NE(out.find("--stats"), std::string::npos);
  EXPECT_TRUE(err.empty()) << err;
}

class BadPuzzle : public Cli, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPuzzle, IsRefusedWithAClearMessage) {
  EXPECT_EQ(run(GetParam()), 2);
  EXPECT_NE(err.find("puzzle number must be 1..5"), std::string::npos) << err;
  EXPECT_TRUE(out.empty()) << out;
  // The two entries are the stdout and stderr files that run() itself creates; a third would be a
  // record.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "wrote a record";
}

// The inner quotes in the last value survive to the shell, so the program gets one argument with a
// leading space.
INSTANTIATE_TEST_SUITE_P(Numbers, BadPuzzle, ::testing::Values("0", "6", "12", "x", "1.5", "' 3'"));

TEST_F(Cli, MissingPuzzleOrUnknownOptionIsAUsageError) {
  EXPECT_EQ(run(""), 2);
  EXPECT_NE(err.find("which puzzle?"), std::string::npos) << err;
  EXPECT_EQ(run("--fast 1"), 2);
  EXPECT_NE(err.find("unknown option '--fast'"), std::string::npos) << err;
  EXPECT_EQ(run("1 2"), 2);
  EXPECT_EQ(run("--out"), 2);
  EXPECT_NE(err.find("--out needs a value"), std::string::npos) << err;
  EXPECT_EQ(run("--threads 0 1"), 2);
}

TEST_F(Cli, UnwritableOutputIsRefusedBeforeTheSearch) {
  EXPECT_EQ(run("--out no-such-folder/p1.txt 1"), 1);
  EXPECT_NE(err.find("cannot write 'no-such-folder/p1.txt': No such file or directory"), std::string::npos) << err;
  fs::create_directories(dir / "folder");
  EXPECT_EQ(run("--out folder 1"), 1);
  EXPECT_NE(err.find("cannot write 'folder': is a directory"), std::string::npos) << err;
  EXPECT_EQ(run("--out folder/ 1"), 1);
  EXPECT_NE(err.find("is a directory"), std::string::npos) << err;
  // The temporary stream closes at the end of this statement, so the file exists before the run.
  std::ofstream(dir / "plain") << "x";
  EXPECT_EQ(run("--out plain/p1.txt 1"), 1);
  EXPECT_NE(err.find("not a directory"), std::string::npos) << err;
  // This covers the last run alone, since each run() replaces out and err.
  EXPECT_TRUE(out.empty()) << out;
}

TEST_F(Cli, WritesTheSampleOfAnEasyPuzzleWithStatistics) {
  // Puzzle 3's shortest solution meets the bound at once: a fraction of a second.
  EXPECT_EQ(run("--stats --threads 2 3"), 0) << err;
  // The record's relative name resolves in the scratch folder because run() changes into it first.
  const std::string written = readText(dir / "puzzle3-shortest.txt");
  EXPECT_EQ(written, readText(fs::path(TALVO_SAMPLES_DIR) / "puzzle3-shortest.txt"));
  EXPECT_NE(out.find("bound at the start: "), std::string::npos) << out;
  EXPECT_NE(out.find("states expanded: "), std::string::npos) << out;
  EXPECT_NE(out.find("time: "), std::string::npos) << out;
  EXPECT_NE(out.find("none shorter; record written to puzzle3-shortest.txt"), std::string::npos) << out;
  EXPECT_NE(err.find("bound "), std::string::npos) << "no progress line: " << err;
}

}  // namespace
