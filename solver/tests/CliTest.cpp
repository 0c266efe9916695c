// talvo-solve as a user runs it: options, errors and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "records/PuzzleFile.h"
#include "records/RecordFile.h"
#include "solver/Hint.h"
#include "solver/PuzzleGenerator.h"
#include "solver/RecordPosition.h"
#include "solver/SolutionRecord.h"
#include "solver/SolverPosition.h"
#include "solver/tests/ReviewTestSupport.h"
#include "solver/tests/SolverTestSupport.h"

using namespace talvo::records;

using namespace talvo::model;

namespace {

using namespace talvo::solver;

namespace fs = std::filesystem;

// Reads the bytes as they are, so comparisons see line ends too. A file that cannot be opened
// reads as empty text, so where that matters the tests check for existence separately.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives a test a scratch folder of its own and runs the program there through the shell. The usual
// order is to put input files into dir, call run, then look at its return value, out, err and the
// files left behind. out and err are replaced by the next run, so text needed later has to be
// copied first.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id with the suite and test names keeps apart tests that run at the same time in
    // several processes.
    std::string name =
        "talvo-solve-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    // Names of parameterized tests contain slashes, as in "Numbers/BadPuzzle", which would
    // otherwise be taken for nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / name;
    // Process ids come round again, so a folder left by an ended run may have this name; its files
    // would upset the tests that count the folder's entries.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program in the scratch folder, with these variables set (VAR=value ...) and its
  // standard output to `output` (a file there when empty); its exit code, stdout and stderr.
  int run(const std::string& args, const std::string& environment = "", const std::string& output = "") {
    // The arguments go to the shell unquoted, so that it splits them; an argument with a space
    // needs its own quotes inside the string. The environment stands directly before the program,
    // which also lets a command prefix such as "taskset -c 0" take its place.
    const std::string command = "cd '" + dir.string() + "' && " + environment + " '" +
                                std::string(TALVO_SOLVE) + "' " + args + " >'" +
                                (output.empty() ? (dir / "stdout").string() : output) + "' 2>'" +
                                (dir / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    // With `output` given, the scratch file stdout is not written by this run, so out then tells
    // nothing about it.
    out = readText(dir / "stdout");
    err = readText(dir / "stderr");
    // std::system returns a wait status, from which the exit code may be taken only after a normal
    // exit. The -1 for other endings cannot be mistaken for an exit code, which lies in 0..255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string out, err;
};

// The version, then LICENSE's copyright line and the licence's name (its first line).
TEST_F(Cli, VersionIsTheProjectsWithItsCopyrightAndLicenceAndSucceeds) {
  const std::string licence = readText(TALVO_LICENSE_FILE);
  ASSERT_EQ(licence.rfind("MIT License\n", 0), 0u) << licence;
  const std::size_t copyright = licence.find("\nCopyright") + 1;
  const std::string expected = std::string("talvo-solve ") + TALVO_VERSION + "\n" +
                               licence.substr(copyright, licence.find('\n', copyright) + 1 - copyright) +
                               "MIT License, with no warranty: talvo-solve --license prints its terms.\n";
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(err.empty()) << err;
  // Nothing after it is looked at.
  EXPECT_EQ(run("--version 9"), 0);
  EXPECT_EQ(out, expected);
}

TEST_F(Cli, LicensePrintsTheLicenceWholeAndSucceeds) {
  // The option wins wherever it stands: an argument after it is not looked at, and a puzzle number
  // before it starts no search.
  for (const char* args : {"--license", "--license 9", "3 --license"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(out, readText(TALVO_LICENSE_FILE));
    EXPECT_TRUE(err.empty()) << err;
  }
}

// There are no toolkit options to add: --help-all is --help.
TEST_F(Cli, HelpAllIsTheHelp) {
  ASSERT_EQ(run("--help"), 0);
  // A copy, because the next run overwrites out.
  const std::string help = out;
  EXPECT_NE(help.find("--help-all"), std::string::npos) << help;
  EXPECT_NE(help.find("--license"), std::string::npos) << help;
  EXPECT_EQ(run("--help-all"), 0);
  EXPECT_EQ(out, help);
  EXPECT_TRUE(err.empty()) << err;
}

// The statuses a text lists: "  N  ..." lines of the usage, ".B N" lines of the page's
// EXIT STATUS section.
std::set<int> statusesIn(const std::string& text, const std::regex& line) {
  // The pattern must capture the number as its first group. Matches do not overlap, and the manual
  // page's pattern takes the newline on both sides of a line, so of two ".B N" lines directly
  // after one another it would find just the first; the page needs text between them. The set
  // makes order and repeats irrelevant.
  std::set<int> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    found.insert(std::stoi((*it)[1]));
  return found;
}

TEST_F(Cli, EveryExitStatusIsListedInTheHelpAndTheManualPage) {
  ASSERT_EQ(run("--help"), 0);
  // Cut from the heading on, so that numbers in the option list before it are not taken for
  // statuses.
  const std::size_t listed = out.find("Exit status:\n");
  ASSERT_NE(listed, std::string::npos) << out;
  const std::set<int> help = statusesIn(out.substr(listed), std::regex("\n  ([0-9])  "));
  EXPECT_EQ(help, (std::set<int>{0, 1, 2, 3, 4}));
  const std::string page = readText(TALVO_SOLVE_MANUAL);
  const std::size_t section = page.find(".SH \"EXIT STATUS\"");
  ASSERT_NE(section, std::string::npos);
  // When this is the last section, next is npos; the length is then still beyond the end of the
  // page, and substr stops there.
  const std::size_t next = page.find(".SH", section + 1);
  // Compared with the set from the help, so a status added to one text and not to the other fails
  // here.
  EXPECT_EQ(statusesIn(page.substr(section, next - section), std::regex("\n\\.B ([0-9])\n")), help);
}

TEST_F(Cli, HelpShowsTheUsageAndSucceeds) {
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(out.find("Usage: talvo-solve [--out FILE] [--stats] [--threads N] PUZZLE"), std::string::npos)
      << out;
  EXPECT_NE(out.find("talvo-solve [--out FILE] [--stats] [--threads N] --from RECORD"), std::string::npos)
      << out;
  EXPECT_NE(out.find("--stats"), std::string::npos);
  EXPECT_TRUE(err.empty()) << err;
}

// Both bases are needed: Cli for run and the scratch folder, WithParamInterface for GetParam. The
// parameter is the argument text as the shell will see it.
class BadPuzzle : public Cli, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPuzzle, IsRefusedWithAClearMessage) {
  EXPECT_EQ(run(GetParam()), 2);
  EXPECT_NE(err.find("puzzle number must be 1..5"), std::string::npos) << err;
  EXPECT_TRUE(out.empty()) << out;
  // The two entries are the stdout and stderr files that run itself makes; a record would be a
  // third.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "wrote a record";
}

// 0 and 6 lie just outside the range. 12 and 1.5 begin with a digit that would be a valid puzzle,
// so they catch a parser that stops early. The inner quotes of ' 3' carry the leading space
// through the shell to the program.
INSTANTIATE_TEST_SUITE_P(Numbers, BadPuzzle, ::testing::Values("0", "6", "12", "x", "1.5", "' 3'"));

// Mistakes in the command line end with status 2, while a request that is well formed but cannot
// be carried out ends with 1, as the tests of files below expect.
TEST_F(Cli, MissingPuzzleOrUnknownOptionIsAUsageError) {
  EXPECT_EQ(run(""), 2);
  EXPECT_NE(err.find("which puzzle?"), std::string::npos) << err;
  EXPECT_EQ(run("--fast 1"), 2);
  EXPECT_NE(err.find("unknown option '--fast'"), std::string::npos) << err;
  EXPECT_EQ(run("1 2"), 2);
  EXPECT_EQ(run("--out"), 2);
  EXPECT_NE(err.find("--out needs a value"), std::string::npos) << err;
  // Here 0 is the thread count and 1 the puzzle, so it is the count that is refused.
  EXPECT_EQ(run("--threads 0 1"), 2);
  EXPECT_EQ(run("--from"), 2);
  EXPECT_NE(err.find("--from needs a value"), std::string::npos) << err;
  EXPECT_EQ(run("--from game.txt 3"), 2);
  EXPECT_NE(err.find("not both"), std::string::npos) << err;
}

// Four ways for a path to be unusable: its folder is missing, it is itself a folder, it is a
// folder written with a trailing slash, and its parent is a plain file. The command line is sound
// in all four, hence status 1 and not 2.
TEST_F(Cli, UnwritableOutputIsRefusedBeforeTheSearch) {
  EXPECT_EQ(run("--out no-such-folder/p1.txt 1"), 1);
  EXPECT_NE(err.find("cannot write 'no-such-folder/p1.txt': No such file or directory"), std::string::npos)
      << err;
  fs::create_directories(dir / "folder");
  EXPECT_EQ(run("--out folder 1"), 1);
  EXPECT_NE(err.find("cannot write 'folder': is a directory"), std::string::npos) << err;
  EXPECT_EQ(run("--out folder/ 1"), 1);
  EXPECT_NE(err.find("is a directory"), std::string::npos) << err;
  std::ofstream(dir / "plain") << "x";
  EXPECT_EQ(run("--out plain/p1.txt 1"), 1);
  EXPECT_NE(err.find("not a directory"), std::string::npos) << err;
  EXPECT_TRUE(out.empty()) << out;
}

// A file nobody may write is the user's to keep, even for root, who may write anything:
// refused at once, as the game's save refuses it, not after the search.
TEST_F(Cli, AWriteProtectedOutputIsRefusedBeforeTheSearchEvenAsRoot) {
  const fs::path kept = dir / "kept.txt";
  std::ofstream(kept) << "mine";
  // Takes away the write permission of the owner as well. Root could still open the file for
  // writing, so the refusal has to come from looking at the permissions and not from a failed
  // open.
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(run("--out kept.txt 3", "LANGUAGE= LC_ALL=C"), 1);
  EXPECT_NE(err.find("talvo-solve: cannot write 'kept.txt': The file kept.txt is read-only\n"),
            std::string::npos)
      << err;
  // A search reports its progress on stderr in a line with "bound ", as the run with statistics
  // further down checks. Its absence shows that the refusal came first.
  EXPECT_EQ(err.find("bound "), std::string::npos) << "searched first: " << err;
  EXPECT_EQ(readText(kept), "mine");
  EXPECT_TRUE(out.empty()) << out;
}

// Standard output that cannot be written (a full disk) fails the run, with a word on stderr.
TEST_F(Cli, AFailedWriteToStandardOutputFails) {
  // Writes to /dev/full fail with "no space left on device". The list takes in runs that only
  // print a text, one that proves a solution and writes its record to a good file, and a hint. For
  // the fifth the record can be saved and the run must still fail, because its report was lost.
  for (const char* args : {"--help", "--help-all", "--version", "--license", "--out p3.txt 3", "--hint 3"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(run(args, "", "/dev/full"), 1);
    EXPECT_NE(err.find("talvo-solve: write error on standard output"), std::string::npos) << err;
  }
  // Written to a file the same runs succeed.
  EXPECT_EQ(run("--version"), 0);
}

// A name that begins with a dash is named as it is, after -- or as an option's value.
TEST_F(Cli, ANameWithALeadingDashIsKeptWholeAndDashDashEndsTheOptions) {
  // The status tells how the name was read: 1 means it was taken as the value of --from and the
  // file could not be opened, 2 means it was taken as an option.
  EXPECT_EQ(run("--from -dash.txt", "LANGUAGE= LC_ALL=C"), 1);
  EXPECT_NE(err.find("talvo-solve: -dash.txt: Cannot open the file -dash.txt\n"), std::string::npos) << err;
  EXPECT_EQ(run("-dash.txt"), 2);
  EXPECT_NE(err.find("unknown option '-dash.txt'"), std::string::npos) << err;
  // After -- the name is a plain argument, so it is judged as a puzzle number and no longer as an
  // unknown option.
  EXPECT_EQ(run("-- -dash.txt"), 2);
  EXPECT_NE(err.find("puzzle number must be 1..5, not '-dash.txt'"), std::string::npos) << err;
  // Leaves -dash.txt in the scratch folder, which the last run of this test reads; the order of
  // the runs matters.
  EXPECT_EQ(run("--out -dash.txt -- 3"), 0) << err;
  EXPECT_NE(out.find("record written to -dash.txt\n"), std::string::npos) << out;
  EXPECT_EQ(readText(dir / "-dash.txt"), readText(fs::path(TALVO_SAMPLES_DIR) / "puzzle3-shortest.txt"));
  EXPECT_EQ(run("--out=-eq.txt 3"), 0) << err;
  EXPECT_TRUE(fs::exists(dir / "-eq.txt"));
  // The file now holds a solved game of 77 moves, so there are 0 to go. With no --out the name of
  // the new record comes from the input's, with "-shortest" put before the extension.
  EXPECT_EQ(run("--from -dash.txt"), 0) << err;
  EXPECT_NE(out.find("puzzle 3, from -dash.txt after 77 moves: 0 moves, none shorter; record written to "
                     "-dash-shortest.txt\n"),
            std::string::npos)
      << out;
}

TEST_F(Cli, WritesTheSampleOfAnEasyPuzzleWithStatistics) {
  // Puzzle 3's shortest solution meets the bound at once: a fraction of a second.
  EXPECT_EQ(run("--stats --threads 2 3"), 0) << err;
  const std::string written = readText(dir / "puzzle3-shortest.txt");
  // The record must match the sample byte for byte, line ends included, though two threads did the
  // search.
  EXPECT_EQ(written, readText(fs::path(TALVO_SAMPLES_DIR) / "puzzle3-shortest.txt"));
  EXPECT_NE(out.find("bound at the start: "), std::string::npos) << out;
  EXPECT_NE(out.find("states expanded: "), std::string::npos) << out;
  EXPECT_NE(out.find("time: "), std::string::npos) << out;
  EXPECT_NE(out.find("none shorter; record written to puzzle3-shortest.txt"), std::string::npos) << out;
  // The progress line belongs on stderr, which keeps stdout for the results.
  EXPECT_NE(err.find("bound "), std::string::npos) << "no progress line: " << err;
}

// The moves that lead along positions one move apart.
std::vector<SearchMove> movesAlong(const SolverBoard& board, const std::vector<Position>& walk) {
  // Two neighbouring positions are compared piece by piece; for a piece that differs, the kinds
  // are tried on its old placement until the new one comes out. Neighbours that no single move
  // joins add nothing to the list, so a complete result has one move fewer than the walk has
  // positions, which a caller can check.
  std::vector<SearchMove> moves;
  for (std::size_t k = 1; k < walk.size(); ++k)
    for (int piece = 0; piece < PIECES; ++piece)
      if (walk[k][piece] != walk[k - 1][piece])
        for (const MoveKind kind : MOVE_KINDS_IN_ORDER)
          if (board.placement(piece, walk[k - 1][piece]).after(kind) == walk[k][piece])
            moves.push_back({piece, kind});
  return moves;
}

std::vector<SearchMove> sampleMoves(const SolverBoard& board) {
  // The loader needs a game state to fill and a MoveRecord bound to it. The moves are then decoded
  // from the state's moveRecord, and the state serves for nothing else here.
  auto s = std::make_unique<PuzzleState>(0);
  SilentView view;
  MoveRecord record(*s, view);
  const std::string path =
      std::string(TALVO_SAMPLES_DIR) + "/puzzle" + std::to_string(board.puzzle()) + "-shortest.txt";
  std::vector<SearchMove> moves;
  std::string error;
  // The order of the two calls matters: the second decodes what the first has loaded. ADD_FAILURE
  // is used because the ASSERT macros return without a value and so do not fit a function that
  // returns one; after a failure the caller goes on with whatever moves there are.
  if (!loadRecordFile(*s, record, path) || !movesOfRecord(board, s->moveRecord, RECORD_LENGTH, moves, error))
    ADD_FAILURE() << path << ": " << error;
  return moves;
}

// Saves the game of these moves as the game saves it, without a goal test.
void savePlayed(const SolverBoard& board, const std::vector<SearchMove>& moves, const fs::path& file) {
  // The moves are played on a real game first, so a file made here holds just moves that the game
  // accepts. The ASSERTs leave this helper alone, not the test that called it; there the run of
  // the program then fails for want of the file.
  PlayedGame game(board);
  ASSERT_TRUE(game.playAll(moves)) << game.failure();
  const auto error = saveRecord(game, file.string());
  ASSERT_FALSE(error.has_value()) << error->what();
}

TEST_F(Cli, FromAGameSavedPartWayGoesOnTheShortestWay) {
  const SolverBoard board(3);
  const std::vector<SearchMove> sample = sampleMoves(board);
  ASSERT_EQ(sample.size(), 77u);
  // The rest of the sample is 77 - 30 = 47 moves. What remains of a shortest way is itself
  // shortest, since a shorter end would shorten the whole.
  const std::vector<SearchMove> first(sample.begin(), sample.begin() + 30);
  savePlayed(board, first, dir / "part.txt");

  ASSERT_EQ(run("--stats --threads 2 --from part.txt"), 0) << err;
  // The rest of a shortest solution is a shortest way on.
  EXPECT_NE(out.find("puzzle 3, from part.txt after 30 moves: 47 moves, none shorter; record written to "
                     "part-shortest.txt"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("states expanded: "), std::string::npos) << out;

  // The record written holds the game's 30 moves, then 47 that fill the goal area.
  auto s = std::make_unique<PuzzleState>(0);
  SilentView view;
  MoveRecord record(*s, view);
  ASSERT_TRUE(loadRecordFile(*s, record, (dir / "part-shortest.txt").string()));
  std::vector<SearchMove> moves;
  std::string error;
  ASSERT_TRUE(movesOfRecord(board, s->moveRecord, RECORD_LENGTH, moves, error)) << error;
  ASSERT_EQ(moves.size(), 77u);
  EXPECT_EQ(std::vector<SearchMove>(moves.begin(), moves.begin() + 30), first);
  PlayedGame game(board);
  ASSERT_TRUE(game.playAll(moves)) << game.failure();
  EXPECT_TRUE(game.goalTest());
  // Looked up in the state that the file was loaded into, not in the replayed game, so it is the
  // file that has to carry the mark.
  EXPECT_EQ(s->moveRecord[record.recordEnd], END_MARK);
}

TEST_F(Cli, HintPrintsTheFirstAnswerThenTheProofAndWritesNoRecord) {
  const SolverBoard board(3);
  const std::vector<SearchMove> sample = sampleMoves(board);
  savePlayed(board, std::vector<SearchMove>(sample.begin(), sample.begin() + 30), dir / "part.txt");
  ASSERT_EQ(run("--threads 2 --hint --from part.txt"), 0) << err;
  // Groups are counted by their opening brackets: 1 is the move, 2 the direction inside it, 3 the
  // number of moves of the first answer, 4 its time and 5 the time of the proof. A new pair of
  // brackets before these would shift the indices used below. As the match is of the whole output,
  // an extra line fails too.
  const std::regex said(
      "first: (turn|step (down|up|right|left)) of type [0-9]+ at \\([0-7], [0-8]\\), at most ([0-9]+) moves, "
      "([0-9.]+) s\n"
      "shortest: 47 moves, ([0-9.]+) s\n"
      "move: (turn|step (down|up|right|left)) of type [0-9]+ at \\([0-7], [0-8]\\)\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(out, m, said)) << out;
  // The first answer is an upper bound and may be longer than the shortest, but it cannot be below
  // the proven 47.
  EXPECT_GE(std::stoi(m[3]), 47);
  EXPECT_LE(std::stod(m[4]), std::stod(m[5]));
  EXPECT_FALSE(fs::exists(dir / "part-shortest.txt"));
  // Three entries are expected: stdout, stderr and part.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "wrote a record";
  EXPECT_EQ(run("--hint --out x.txt 3"), 2);
  EXPECT_NE(err.find("no --out with it"), std::string::npos) << err;
}

TEST_F(Cli, FromASolvedGameNeedsNoMove) {
  const SolverBoard board(5);
  savePlayed(board, sampleMoves(board), dir / "done.txt");
  // An explicit --out replaces the name that would be made from done.txt. The record is written
  // even though no move is added.
  ASSERT_EQ(run("--threads 2 --out again.txt --from done.txt"), 0) << err;
  EXPECT_NE(
      out.find("puzzle 5, from done.txt after 79 moves: 0 moves, none shorter; record written to again.txt"),
      std::string::npos)
      << out;
}

TEST_F(Cli, FromALockedGameSaysSoAndFails) {
  const SolverBoard board(1);
  const std::vector<Position> walk = solvertest::lockedWalk(board, 60, 25, 200);
  ASSERT_FALSE(walk.empty());
  const std::vector<SearchMove> moves = movesAlong(board, walk);
  // A walk of n positions has n - 1 moves. The equation fails if some pair of neighbours gave no
  // move, and the saved game would then not be the walk.
  ASSERT_EQ(moves.size() + 1, walk.size());
  savePlayed(board, moves, dir / "stuck.txt");
  // A locked position is a proven answer, yet it ends with status 1, a message on stderr, nothing
  // on stdout and no record, because there is no solution to write.
  EXPECT_EQ(run("--threads 2 --from stuck.txt"), 1);
  EXPECT_NE(err.find("puzzle 1, from stuck.txt after " + std::to_string(moves.size()) +
                     " moves: locked: no sequence of moves from this position fills the goal area"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(dir / "stuck-shortest.txt"));
  EXPECT_TRUE(out.empty()) << out;
}

// One refused file: what it holds and the words expected after the file's name. The name becomes
// part of the test's name, so it must be made of letters and digits.
struct BadRecord {
  const char* name;
  const char* text;  // the file's bytes; null for no file at all
  const char* message;
};

class FromBadRecord : public Cli, public ::testing::WithParamInterface<BadRecord> {};

// In English under every locale, a Japanese one too: the program speaks one language, its
// own, and the record's refusals are in its words.
TEST_P(FromBadRecord, IsRefusedWithTheReasonInOneLanguage) {
  // A null text leaves the file out, so the program meets a missing file; an empty text makes an
  // empty file, which has to be refused in other words.
  if (GetParam().text != nullptr) std::ofstream(dir / "bad.txt", std::ios::binary) << GetParam().text;
  // gettext looks at LANGUAGE before LC_ALL unless the locale is C, so the two are set to agree in
  // some entries and to disagree in others: the last asks for Japanese messages in a German
  // locale.
  for (const char* environment : {"LANGUAGE= LC_ALL=C", "LANGUAGE= LC_ALL=", "LANGUAGE= LC_ALL=en_US.UTF-8",
                                  "LANGUAGE=fr:en LC_ALL=ja_JP.UTF-8", "LANGUAGE= LC_ALL=ja_JP.UTF-8",
                                  "LANGUAGE=ja LC_ALL=de_DE.UTF-8"}) {
    SCOPED_TRACE(environment);
    EXPECT_EQ(run("--from bad.txt", environment), 1);
    EXPECT_NE(err.find(std::string("talvo-solve: bad.txt: ") + GetParam().message), std::string::npos) << err;
    // Japanese text in UTF-8 consists of bytes from 0x80 up. The cast is needed because char may
    // be signed: such a byte would then be negative and pass for one below 0x80.
    EXPECT_TRUE(
        std::all_of(err.begin(), err.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "not all English: " << err;
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_FALSE(fs::exists(dir / "bad-shortest.txt"));
  }
}

// Puzzle 1's start: type 22 at (6, 2), type 11 at (3, 0) on a full row.
INSTANTIATE_TEST_SUITE_P(
    Files, FromBadRecord,
    ::testing::Values(
        BadRecord{"Missing", nullptr, "Cannot open the file bad.txt\n"},
        BadRecord{"NoLine", "", "List index out of bounds (0)\n"},
        BadRecord{"NotANumber", "1 x \r\n", "'x' is not an integer\n"},
        BadRecord{"NoSuchPuzzle", "6 \r\n", "not a record the game replays"},
        BadRecord{"BadTurnFlag", "1 3 4 11 2 \r\n", "not a record the game replays"},
        BadRecord{"StepIntoAPiece", "1 5 2 22 0 \r\n", "move 1 (5, 2) type 22 step: "},
        BadRecord{"StepTooFar", "1 3 2 11 0 \r\n", "move 1 (3, 2) type 11 step: type 11 stands at (3, 0)"},
        BadRecord{"TypeNotInPlay", "1 3 1 12 0 \r\n", "move 1 (3, 1) type 12 step: type 12 is not in play"}),
    [](const auto& info) { return std::string(info.param.name); });

// A game of puzzle 3 that steps one piece there and back 74 times: the start again, after
// 148 moves; its 77 moves on would make 225, more than a record holds.
TEST_F(Cli, FromAGameTooLongForTheShortestWayOnPrintsTheProvenLengthWithAStatusOfItsOwn) {
  const SolverBoard board(3);
  std::vector<SearchMove> there;
  // Looks for the first step from the start that a second step undoes. Once a pair is found, the
  // remaining moves are passed over, so the pair stays the first one. Turns are left out in both
  // directions.
  board.forEachMove(board.start(), [&](int piece, MoveKind kind, const Position& q) {
    if (!there.empty() || kind == MoveKind::Turn) return;
    for (const MoveKind back : MOVE_KINDS_IN_ORDER)
      if (back != MoveKind::Turn && board.placement(piece, q[piece]).after(back) == board.start()[piece])
        there = {{piece, kind}, {piece, back}};
  });
  ASSERT_EQ(there.size(), 2u);
  std::vector<SearchMove> moves;
  // 74 pairs are 148 moves, which still fit the 151 of a record, so the game itself can be saved.
  // With the 77 that follow it would be 225.
  for (int k = 0; k < 74; ++k) moves.insert(moves.end(), there.begin(), there.end());
  savePlayed(board, moves, dir / "long.txt");

  // The search succeeded and only the record is impossible, hence a status apart from the 1 of a
  // failure. The proven length goes to stdout as a result, the reason for writing nothing to
  // stderr.
  EXPECT_EQ(run("--threads 2 --from long.txt"), 4) << err;
  EXPECT_EQ(out, "shortest: 77 moves from here; the record would hold 225\n");
  EXPECT_NE(
      err.find("puzzle 3, from long.txt after 148 moves: not written: a record holds at most 151 moves"),
      std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(dir / "long-shortest.txt"));
}

// A shortest game is no move over; a step there and back puts in one detour of +2 within
// the two moves, two such pairs two; costs from the proven distances, A-B even when A is B.
TEST_F(Cli, ReviewOfASavedGameSaysHowFarOverTheShortestItWentAndWhere) {
  const SolverBoard board(3);
  const std::vector<SearchMove> sample = sampleMoves(board);
  ASSERT_EQ(sample.size(), 77u);
  savePlayed(board, sample, dir / "shortest.txt");
  ASSERT_EQ(run("--threads 2 --review shortest.txt"), 0) << err;
  // The whole of stdout is compared, so a game without detours must not get a detour line either.
  EXPECT_EQ(out, "review: 77 moves, shortest from the start 77, 0 over\n");
  EXPECT_TRUE(err.empty()) << err;

  // The pair goes in after move 10 and becomes moves 11 and 12, which makes 79 moves.
  const std::vector<SearchMove> onePair = reviewtest::withStepAndBack(board, sample, 10);
  savePlayed(board, onePair, dir / "one.txt");
  ASSERT_EQ(run("--threads 2 --review one.txt"), 0) << err;
  // A move costs 1 + distance after - distance before. After move 10 the distance is 67. If the
  // step away leads to 68, move 11 costs 2 and the way back nothing. If it leads to 66, move 11 is
  // free and move 12 costs 2. If it stayed at 67, both would cost 1 and the detour would be 11-12.
  // The pattern admits all three, because which step is inserted is not fixed here.
  const std::regex oneDetour(
      "review: 79 moves, shortest from the start 77, 2 over\n"
      "detour: moves (11-11|11-12|12-12), \\+2\n");
  EXPECT_TRUE(std::regex_match(out, oneDetour)) << out;

  // The second pair after move 40 of the sample, 42 of the game with the first.
  savePlayed(board, reviewtest::withStepAndBack(board, onePair, 42), dir / "two.txt");
  ASSERT_EQ(run("--threads 2 --review=two.txt"), 0) << err;
  // The second pair stands after move 42 of the longer game, so it is moves 43 and 44. The two
  // detours must be told apart, and their costs add up to the 4 in the first line: 81 - 77.
  const std::regex twoDetours(
      "review: 81 moves, shortest from the start 77, 4 over\n"
      "detour: moves (11-11|11-12|12-12), \\+2\n"
      "detour: moves (43-43|43-44|44-44), \\+2\n");
  EXPECT_TRUE(std::regex_match(out, twoDetours)) << out;
}

TEST_F(Cli, ReviewOfAnUnfinishedGameSaysHowFarFromTheGoalItEnded) {
  const SolverBoard board(3);
  const std::vector<SearchMove> sample = sampleMoves(board);
  savePlayed(board, std::vector<SearchMove>(sample.begin(), sample.begin() + 30), dir / "part.txt");
  ASSERT_EQ(run("--threads 2 --review part.txt"), 0) << err;
  // The first 30 moves of a shortest solution cost nothing extra, so the distance is 77 - 30 = 47
  // and no detour is listed.
  EXPECT_EQ(out, "review: 30 moves, not solved, 47 from the goal\n");
  // Its detours so far, with the shortest move that was there to make.
  savePlayed(
      board,
      reviewtest::withStepAndBack(board, std::vector<SearchMove>(sample.begin(), sample.begin() + 30), 10),
      dir / "detour.txt");
  ASSERT_EQ(run("--threads 2 --stats --review detour.txt"), 0) << err;
  // 32 moves have 33 distances, the start's included. The first eleven fall from 77 to 67 over ten
  // moves; then move 11 leads to 66 or 68 and move 12 back to 67, and from there the distance
  // falls by one a move to 47. Whichever of the two moves was the costly one, 11 or 12, is the one
  // the line about the shortest move names.
  const std::regex said(
      "review: 32 moves, not solved, 47 from the goal\n"
      "detour: moves (11-11|11-12|12-12), \\+2\n"
      "review of detour.txt \\(puzzle 3\\)\n"
      "  search threads: 2\n"
      "  distances: 77 76 75 74 73 72 71 70 69 68 67 (66 67|68 67) 66 .* 48 47\n"
      "  before move 1[12] the shortest move was (turn|step (down|up|right|left)) of type [0-9]+ at "
      "\\([0-7], [0-8]\\)\n"
      "  searches: [0-9]+\n"
      "  time: [0-9.]+ s\n");
  EXPECT_TRUE(std::regex_match(out, said)) << out;
}

TEST_F(Cli, ReviewOfALockedGameSaysAfterWhichMoveAndTheDetourIntoIt) {
  const SolverBoard board(1);
  const std::vector<Position> walk = solvertest::lockedWalk(board, 60, 25, 200);
  ASSERT_FALSE(walk.empty());
  const std::vector<SearchMove> moves = movesAlong(board, walk);
  savePlayed(board, moves, dir / "stuck.txt");
  // The last solvable position, as the lock warning finds it.
  std::vector<GamePosition> history;
  // The history holds every position of the walk, the start included, so it is one longer than the
  // list of moves.
  for (const Position& p : walk) history.push_back(gamePositionOf(board, p));
  HintOptions options;
  options.threads = 2;
  const int back = HintEngine(1).movesToUndo(history, options);
  ASSERT_GT(back, 0);
  const int m = static_cast<int>(moves.size());
  // Taking back `back` moves gives the last position that can still be solved, the one after move
  // m - back; the move after it is the one that locks. With 30 moves and 4 to undo, the position
  // after move 26 is solvable and move 27 locks.
  const int lock = m - back + 1;

  ASSERT_EQ(run("--threads 2 --review stuck.txt"), 0) << err;
  // Group 1 is the repeated line of an ordinary detour, of which there may be none; group 2 is the
  // first move of the last detour. That one runs to the end of the game, as no later move leads
  // out of a locked position, and it has no cost in moves.
  const std::regex said("review: " + std::to_string(m) + " moves, not solved, locked after move " +
                        std::to_string(lock) +
                        "\n"
                        "(detour: moves [0-9]+-[0-9]+, \\+[0-9]+\n)*"
                        "detour: moves ([0-9]+)-" +
                        std::to_string(m) + ", locked\n");
  std::smatch found;
  ASSERT_TRUE(std::regex_match(out, found, said)) << out;
  // The detour may begin before the locking move, when moves that cost something led up to it, but
  // not after it.
  EXPECT_LE(std::stoi(found[2]), lock);
}

// The combinations are refused as usage errors, with status 2, although game.txt does not exist:
// the command line is judged before the file is opened. Just the last run is well formed, and it
// gets as far as the missing file, with status 1.
TEST_F(Cli, ReviewIsOfARecordAloneAndWritesNone) {
  EXPECT_EQ(run("--review"), 2);
  EXPECT_NE(err.find("--review needs a value"), std::string::npos) << err;
  EXPECT_EQ(run("--review game.txt 3"), 2);
  EXPECT_NE(err.find("--review takes a record alone"), std::string::npos) << err;
  EXPECT_EQ(run("--review game.txt --from game.txt"), 2);
  EXPECT_NE(err.find("--review takes a record alone"), std::string::npos) << err;
  EXPECT_EQ(run("--hint --review game.txt"), 2);
  EXPECT_NE(err.find("not both"), std::string::npos) << err;
  EXPECT_EQ(run("--out x.txt --review game.txt"), 2);
  EXPECT_NE(err.find("no --out with it"), std::string::npos) << err;
  EXPECT_EQ(run("--review game.txt", "LANGUAGE= LC_ALL=C"), 1);
  EXPECT_NE(err.find("talvo-solve: game.txt: Cannot open the file game.txt\n"), std::string::npos) << err;
  EXPECT_TRUE(out.empty()) << out;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "wrote a record";
}

// The option is in the usage and on the manual page, with its lines.
TEST_F(Cli, ReviewIsInTheHelpAndTheManualPage) {
  ASSERT_EQ(run("--help"), 0);
  EXPECT_NE(out.find("talvo-solve --review RECORD [--stats] [--threads N]"), std::string::npos) << out;
  EXPECT_NE(out.find("  --review RECORD"), std::string::npos) << out;
  const std::string page = readText(TALVO_SOLVE_MANUAL);
  // These are pieces of the page's roff source, not of the page as displayed: hyphens are written
  // \- there and variable parts are set in italics, and C++ doubles the backslashes. A change of
  // markup alone makes this fail.
  for (const char* said :
       {".B talvo\\-solve \\-\\-review", ".BI \\-\\-review \" record\\fR, \" \\-\\-review= record",
        "review: \\fIM\\fP moves, shortest from the start \\fIN\\fP, \\fIK\\fP over",
        "review: \\fIM\\fP moves, not solved, \\fIN\\fP from the goal",
        "review: \\fIM\\fP moves, not solved, locked after move \\fIJ\\fP",
        "detour: moves \\fIA\\fP\\-\\fIB\\fP, +\\fIC\\fP"})
    EXPECT_NE(page.find(said), std::string::npos) << said;
}

// Runs talvo-solve with these arguments in a child whose address space is capped (as
// `ulimit -v` caps it, in KiB); its exit status, or -1 when a signal ended it.
int runWithAddressLimit(const fs::path& dir, long kib, const std::vector<std::string>& args) {
  // Forks by itself instead of going through run, so that the limit is set in the child and leaves
  // the test program alone. A limit set before execv stays in force for the program that replaces
  // the child.
  const pid_t child = fork();
  if (child == 0) {
    // Both the soft and the hard limit are set, so the program cannot raise its own again. 80000
    // KiB are 81920000 bytes.
    const rlimit cap{static_cast<rlim_t>(kib) * 1024, static_cast<rlim_t>(kib) * 1024};
    // _exit and not exit: the child holds copies of the test program's buffers and exit handlers,
    // which exit would flush and run a second time. 125 and 126 lie outside the statuses 0 to 4
    // that the program lists, so a failed preparation cannot pass for one of its answers.
    if (chdir(dir.c_str()) != 0 || setrlimit(RLIMIT_AS, &cap) != 0) _exit(125);
    const int o = open("stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(125);
    // execv wants pointers to non-const characters and a null pointer at the end. The strings
    // belong to args, which outlives the call.
    std::vector<char*> argv{const_cast<char*>(TALVO_SOLVE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TALVO_SOLVE, argv.data());
    _exit(126);
  }
  int status = 0;
  // -2 stands for a child that could not be started or waited for, apart from the -1 of one ended
  // by a signal.
  if (child < 0 || waitpid(child, &status, 0) != child) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Cli, UnderAnAddressSpaceLimitRunsOutOfMemoryWithAMessageAndItsOwnStatus) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under the limit";
#endif
  // Puzzle 2's proof from the start needs more room than 80 MB of address space leave it.
  EXPECT_EQ(runWithAddressLimit(dir, 80000, {"--threads", "2", "2"}), 3);
  const std::string said = readText(dir / "stderr");
  EXPECT_NE(said.find("talvo-solve: puzzle 2: out of memory: "), std::string::npos) << said;
  EXPECT_NE(said.find("proved only that no solution has fewer than "), std::string::npos) << said;
  // The C++ runtime prints "terminate called" when an exception is not caught. Its absence shows
  // that the program ended by its own handling of the shortage.
  EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(dir / "puzzle2-shortest.txt"));
  // Under the same limit an easy proof still fits.
  EXPECT_EQ(runWithAddressLimit(dir, 80000, {"--threads", "2", "3"}), 0) << readText(dir / "stderr");
  EXPECT_EQ(readText(dir / "puzzle3-shortest.txt"),
            readText(fs::path(TALVO_SAMPLES_DIR) / "puzzle3-shortest.txt"));
}

// A proof out of room ends the generation with its own status, instead of passing the start
// over, which would make the puzzles depend on the machine.
TEST_F(Cli, GenerateUnderAnAddressSpaceLimitStopsWithTheOutOfMemoryStatus) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under the limit";
#endif
  // Seed 3's first puzzle is its fourth start, whose proof needs more than 80 MB leave it.
  EXPECT_EQ(
      runWithAddressLimit(dir, 80000, {"--threads", "2", "--generate", "2", "--seed", "3", "--out-dir", "d"}),
      3);
  const std::string said = readText(dir / "stderr");
  EXPECT_NE(said.find("talvo-solve: generating: start "), std::string::npos) << said;
  EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
  // is_empty throws when the folder does not exist, so this asks both that d was made and that no
  // puzzle was left in it.
  EXPECT_TRUE(fs::is_empty(dir / "d"));
}

// The default thread count follows the cores the process may run on, as taskset sets them.
TEST_F(Cli, TheDefaultThreadsAreTheCoresOfTheAffinity) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  // The processors are taken from this process's own mask and not assumed to be 0 and 1, since the
  // tests may themselves be confined to others, which taskset could not then assign.
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
  ASSERT_FALSE(cpus.empty());
  struct Case {
    std::string cpuList;
    int threads;
  };
  std::vector<Case> cases{{std::to_string(cpus[0]), 1}};
  // The case of two threads needs two allowed processors; on a machine with one, just the first
  // case is run.
  if (cpus.size() >= 2) cases.push_back({std::to_string(cpus[0]) + "," + std::to_string(cpus[1]), 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cpuList);
    // The prefix takes the place of the environment in the command, so that taskset sets the
    // affinity and then starts the program.
    ASSERT_EQ(run("--stats --hint 3", "taskset -c " + c.cpuList), 0) << err;
    EXPECT_NE(out.find("search threads: " + std::to_string(c.threads) + "\n"), std::string::npos) << out;
  }
  // Asked for, the count is as asked, whatever the affinity.
  ASSERT_EQ(run("--stats --threads 3 --hint 3", "taskset -c " + std::to_string(cpus[0])), 0) << err;
  EXPECT_NE(out.find("search threads: 3\n"), std::string::npos) << out;
}

// The first puzzle of seed 3, as a puzzle file without its shortest.
struct FilePuzzle {
  // The description is kept without its shortest length, which stands beside it, so that a test
  // can see whether the program works the length out and fills it in.
  PuzzleDescription puzzle;
  int shortest = 0;
  std::vector<SearchMove> solution;
};

FilePuzzle filePuzzle() {
  GeneratorOptions options;
  // The seed with default options fixes the puzzle, so the tests that call this work on the same
  // one, and the test of --generate can compare the program's first file with it.
  PuzzleGenerator generator(3, options);
  const auto found = generator.next();
  EXPECT_TRUE(found) << generator.failure();
  FilePuzzle p;
  p.puzzle = {"Seed three", found->pieces, std::nullopt};
  p.shortest = found->shortest;
  for (const HintMove& m : found->solution) p.solution.push_back({m.piece, m.kind});
  return p;
}

// The game file's record played through the game's model: every move accepted, the goal area
// full after the last, the end mark after it.
void expectSolvedGame(const fs::path& file, int moves) {
  // The ASSERTs come before the first use of board and moves, which are of use only when the file
  // was read without an error. The moves are then played again on a new game over the file's own
  // board, so the full goal area is seen on the board and not taken from the end mark.
  const RecordedGame played = playRecordFile(file.string());
  ASSERT_FALSE(played.puzzleError) << played.puzzleError->what();
  ASSERT_TRUE(played.error.empty()) << played.error;
  EXPECT_EQ(played.puzzle, NOT_BUILT_IN);
  EXPECT_EQ(static_cast<int>(played.moves.size()), moves);
  EXPECT_TRUE(played.endMark);
  PlayedGame again(*played.board);
  ASSERT_TRUE(again.playAll(played.moves)) << again.failure();
  EXPECT_TRUE(again.goalTest());
}

TEST_F(Cli, PuzzleProvesTheShortestAndWritesTheGameFile) {
  const FilePuzzle p = filePuzzle();
  writePuzzleFile(p.puzzle, (dir / "seed3.txt").string());
  ASSERT_EQ(run("--threads 2 --puzzle seed3.txt"), 0) << err;
  EXPECT_NE(out.find("puzzle 'Seed three': " + std::to_string(p.shortest) +
                     " moves, none shorter; record written to seed3-shortest.txt"),
            std::string::npos)
      << out;
  const PuzzleGame game = readPuzzleGame((dir / "seed3-shortest.txt").string());
  EXPECT_EQ(game.puzzle.pieces, p.puzzle.pieces);
  EXPECT_EQ(game.puzzle.name, p.puzzle.name);
  // The input file had no shortest length; the proof has put it in.
  EXPECT_EQ(game.puzzle.shortest, p.shortest);
  ASSERT_TRUE(game.hasRecord);
  EXPECT_EQ(game.entries[0], NOT_BUILT_IN);
  expectSolvedGame(dir / "seed3-shortest.txt", p.shortest);

  ASSERT_EQ(run("--threads 2 --hint --puzzle seed3.txt"), 0) << err;
  EXPECT_NE(out.find("shortest: " + std::to_string(p.shortest) + " moves"), std::string::npos) << out;
  // A puzzle file, a number and a saved game are three sources for one start, so two of them
  // together are a usage error.
  EXPECT_EQ(run("--puzzle seed3.txt 3"), 2);
  EXPECT_EQ(run("--puzzle seed3.txt --from seed3.txt"), 2);
}

TEST_F(Cli, FromAGameOnAPuzzleFileGoesOnTheShortestWay) {
  const FilePuzzle p = filePuzzle();
  const SolverBoard board(p.puzzle.pieces);
  PlayedGame game(board);
  ASSERT_TRUE(game.playAll(std::vector<SearchMove>(p.solution.begin(), p.solution.begin() + 20)));
  // The saved game carries the proven length. The record written from it must keep the whole
  // description, name and length included, which the comparison after the run checks.
  PuzzleDescription proven = p.puzzle;
  proven.shortest = p.shortest;
  // The function returns an error if there is one, so false means that the file was saved.
  ASSERT_FALSE(savePuzzleGameRecord(proven, game, (dir / "part.txt").string()));

  ASSERT_EQ(run("--threads 2 --from part.txt"), 0) << err;
  EXPECT_NE(out.find("puzzle 'Seed three', from part.txt after 20 moves: " + std::to_string(p.shortest - 20) +
                     " moves, none shorter; record written to part-shortest.txt"),
            std::string::npos)
      << out;
  EXPECT_EQ(readPuzzleGame((dir / "part-shortest.txt").string()).puzzle, proven);
  // Counted from the start and not from the saved game: the 20 moves played and the rest together
  // make the shortest length.
  expectSolvedGame(dir / "part-shortest.txt", p.shortest);

  ASSERT_EQ(run("--threads 2 --hint --from part.txt"), 0) << err;
  EXPECT_NE(out.find("shortest: " + std::to_string(p.shortest - 20) + " moves"), std::string::npos) << out;
  // A puzzle file itself is a game with no move yet.
  writePuzzleFile(p.puzzle, (dir / "seed3.txt").string());
  ASSERT_EQ(run("--threads 2 --hint --from seed3.txt"), 0) << err;
  EXPECT_NE(out.find("shortest: " + std::to_string(p.shortest) + " moves"), std::string::npos) << out;
}

// The review works on the pieces of the game's own file: a board of a built-in number would
// refuse the file's puzzle, numbered 0.
TEST_F(Cli, ReviewOfAGameOnAPuzzleFileIsOfItsOwnPieces) {
  const FilePuzzle p = filePuzzle();
  const SolverBoard board(p.puzzle.pieces);
  PlayedGame game(board);
  ASSERT_TRUE(game.playAll(std::vector<SearchMove>(p.solution.begin(), p.solution.begin() + 20)));
  // Saved without a shortest length, so the distance in the review has to come from its own
  // search.
  ASSERT_FALSE(savePuzzleGameRecord(p.puzzle, game, (dir / "part.txt").string()));
  ASSERT_EQ(run("--threads 2 --review part.txt"), 0) << err;
  EXPECT_EQ(out, "review: 20 moves, not solved, " + std::to_string(p.shortest - 20) + " from the goal\n");

  std::string damaged = puzzleFileText(p.puzzle);
  // The six characters of "piece " are replaced by a longer text, which puts 99 before the first
  // piece's numbers and shifts them along: the file still has its piece lines, but this one no
  // longer describes a piece of the puzzle.
  damaged.replace(damaged.find("piece "), 6, "piece 99 ");
  std::ofstream(dir / "bad.txt", std::ios::binary) << damaged;
  EXPECT_EQ(run("--review bad.txt"), 1);
  EXPECT_NE(err.find("bad.txt"), std::string::npos) << err;
}

TEST_F(Cli, ADamagedPuzzleFileIsRefusedNamingTheFileAndTheLine) {
  std::string text = puzzleFileText({"One", builtInStart(1), {}});
  // Moves type 13 from (4, 0) to (3, 0), where type 11 stands at puzzle 1's start. The line keeps
  // its form, so it is the overlap that must be noticed, not a fault of syntax.
  text.replace(text.find("piece 13 4 0"), 12, "piece 13 3 0");
  std::ofstream(dir / "bad.txt", std::ios::binary) << text;
  for (const char* option : {"--puzzle", "--from"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(run(std::string("--threads 2 ") + option + " bad.txt"), 1);
    // The whole of stderr is compared, so the message must be the same for both options and
    // nothing may be written beside it, no progress line either.
    EXPECT_EQ(err, "talvo-solve: bad.txt, line 7: type 13 lies on type 11\n");
    EXPECT_TRUE(out.empty()) << out;
  }
  EXPECT_EQ(run("--puzzle none.txt"), 1);
  EXPECT_NE(err.find("Cannot open the file none.txt"), std::string::npos) << err;
}

TEST_F(Cli, GenerateWritesTheSameFilesForTheSameSeedWithAnyThreads) {
  // The two runs differ in thread count and folder alone. The files are compared byte for byte,
  // because a seed is worth something only if it gives the same puzzles on other machines.
  ASSERT_EQ(run("--generate 2 --seed 3 --threads 1 --out-dir one"), 0) << err;
  EXPECT_NE(out.find("one/puzzle-3-001.txt: shortest "), std::string::npos) << out;
  EXPECT_NE(out.find("2 puzzles written"), std::string::npos) << out;
  ASSERT_EQ(run("--generate 2 --seed 3 --threads 3 --out-dir three"), 0) << err;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "one")) {
    const std::string name = entry.path().filename().string();
    names.insert(name);
    EXPECT_EQ(readText(entry.path()), readText(dir / "three" / name)) << name;
    const PuzzleDescription puzzle = readPuzzleFile(entry.path().string());
    EXPECT_TRUE(puzzle.shortest.has_value());
    EXPECT_TRUE(checkStart(puzzle.pieces).ok());
  }
  // The names are made of the seed and a running number of three digits. Checking the set also
  // keeps the loop above from passing on an empty folder.
  EXPECT_EQ(names, (std::set<std::string>{"puzzle-3-001.txt", "puzzle-3-002.txt"}));
  // The first is the library's first puzzle of the seed, with its proven shortest.
  const FilePuzzle p = filePuzzle();
  const PuzzleDescription first = readPuzzleFile((dir / "one" / "puzzle-3-001.txt").string());
  EXPECT_EQ(first.pieces, p.puzzle.pieces);
  EXPECT_EQ(first.shortest, p.shortest);
}

TEST_F(Cli, GenerateNeedsASeedAFolderAndASoundRange) {
  // The cases go from missing options to bad values and to options that do not belong together.
  // 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit number holds; in
  // the last case 3 is an ordinary puzzle, with which a seed has no meaning.
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--generate 2 --out-dir d", "--generate needs --seed S"},
      {"--generate 2 --seed 1", "--generate needs --out-dir DIR"},
      {"--generate 0 --seed 1 --out-dir d", "bad puzzle count '0'"},
      {"--generate 2 --seed -1 --out-dir d", "bad seed '-1'"},
      {"--generate 2 --seed 18446744073709551616 --out-dir d", "bad seed"},
      {"--generate 2 --seed 1 --min-moves 90 --max-moves 80 --out-dir d", "--min-moves is above --max-moves"},
      {"--generate 2 --seed 1 --max-moves 256 --out-dir d", "bad --max-moves '256'"},
      {"--generate 2 --seed 1 --out-dir d 3", "--generate takes no puzzle"},
      {"--seed 1 3", "go with --generate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(run(c.args), 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // The folder would be made for the puzzles, so its absence shows that the arguments were
    // checked before anything was written.
    EXPECT_FALSE(fs::exists(dir / "d"));
  }
}

}  // namespace
