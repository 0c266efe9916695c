/*
 * Checks the text layer that records are saved and loaded through: numbers to and from text, what
 * errors show, line splitting, and the writing of whole files. Text goes out through linesWithCrLf
 * and writeTextFile and comes back through readRecordLine, or through the fixture's ReadBytes and
 * splitLines. The file tests each work in a folder of their own and count its entries to find
 * temporaries left behind. Some fork children to give up root, be killed or save at the same time;
 * such a child must not return into gtest, so it ends by _exit or by a signal.
 */
#include "records/RecordFile.h"
#include "records/RecordText.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "RecordTestSupport.h"

using namespace talvo::records;

using recordtest::Raised;
using recordtest::raised;
using Code = talvo::records::RecordErrorCode;

namespace fs = std::filesystem;

namespace {

struct StrToIntCase {
  std::string text;
  std::optional<std::int32_t> value;  // nullopt: NotAnIntegerError
};

class StrToIntTest : public ::testing::TestWithParam<StrToIntCase> {};

// No text in the table holds a character that the error would spell out, so the shown text must
// equal the input.
TEST_P(StrToIntTest, ConvertsOrRefuses) {
  const StrToIntCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(parseInteger(c.text), *c.value) << '"' << c.text << '"';
  } else {
    try {
      parseInteger(c.text);
      ADD_FAILURE() << '"' << c.text << "\" was accepted";
    } catch (const NotAnIntegerError& e) {
      EXPECT_EQ(raised(e), (Raised{Code::NotAnInteger, c.text}));
    }
  }
}

// An optional sign comes first, then an optional hex prefix ($, x or 0x in either case), then at
// least one digit: "-$1F" is -(1 * 16 + 15) = -31. The range is checked on the signed value, so
// "$80000000", 2147483648, is refused while "-$80000000" is the lowest value allowed; hex digits
// do not wrap to negative numbers. Leading zeros do not count towards the range. The last text is
// a full-width digit, which is not accepted as a 1.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTest,
    ::testing::Values(
        StrToIntCase{"0", 0}, StrToIntCase{"7", 7}, StrToIntCase{"127", 127}, StrToIntCase{"007", 7},
        StrToIntCase{"-5", -5}, StrToIntCase{"+5", 5}, StrToIntCase{"-0", 0}, StrToIntCase{"$1F", 31},
        StrToIntCase{"0x1F", 31}, StrToIntCase{"x1F", 31}, StrToIntCase{"X1F", 31}, StrToIntCase{"0X1F", 31},
        StrToIntCase{"$1f", 31}, StrToIntCase{"-$1F", -31}, StrToIntCase{"+0x1F", 31},
        StrToIntCase{"2147483647", 2147483647}, StrToIntCase{"-2147483648", INT32_MIN},
        StrToIntCase{"00000000000000000000001", 1}, StrToIntCase{"$7FFFFFFF", 2147483647},
        StrToIntCase{"-$80000000", INT32_MIN},
        // Refused.
        StrToIntCase{"2147483648", std::nullopt}, StrToIntCase{"-2147483649", std::nullopt},
        StrToIntCase{"99999999999999999999", std::nullopt}, StrToIntCase{"$80000000", std::nullopt},
        StrToIntCase{"$FFFFFFFF", std::nullopt}, StrToIntCase{"-$80000001", std::nullopt},
        StrToIntCase{"", std::nullopt}, StrToIntCase{" ", std::nullopt}, StrToIntCase{" 1", std::nullopt},
        StrToIntCase{"1 ", std::nullopt}, StrToIntCase{"1\t", std::nullopt},
        StrToIntCase{"\t1", std::nullopt}, StrToIntCase{"12a", std::nullopt},
        StrToIntCase{"a12", std::nullopt}, StrToIntCase{"-", std::nullopt}, StrToIntCase{"+", std::nullopt},
        StrToIntCase{"--1", std::nullopt}, StrToIntCase{"+-1", std::nullopt}, StrToIntCase{"$", std::nullopt},
        StrToIntCase{"0x", std::nullopt}, StrToIntCase{"x", std::nullopt}, StrToIntCase{"$G", std::nullopt},
        StrToIntCase{"1F", std::nullopt}, StrToIntCase{"0x0x1", std::nullopt},
        StrToIntCase{"1.0", std::nullopt}, StrToIntCase{"- 1", std::nullopt},
        StrToIntCase{"１", std::nullopt}));

TEST(decimalText, WritesPlainDecimal) {
  EXPECT_EQ(decimalText(0), "0");
  EXPECT_EQ(decimalText(127), "127");
  EXPECT_EQ(decimalText(-5), "-5");
  EXPECT_EQ(decimalText(INT32_MIN), "-2147483648");
  EXPECT_EQ(decimalText(INT32_MAX), "2147483647");
}

// INT32_MIN has no positive counterpart in 32 bits, so it would break first if either function
// worked on the value without its sign.
TEST(decimalText, RoundTripsThroughStrToInt) {
  for (std::int32_t v : {INT32_MIN, -1000000, -1, 0, 1, 605, 127, INT32_MAX})
    EXPECT_EQ(parseInteger(decimalText(v)), v);
}

// Each error's code and arguments; its words are the shell's.
TEST(Exceptions, CarryTheirCodeAndArguments) {
  EXPECT_EQ(raised(OpenError("a.txt")), (Raised{Code::CannotOpen, "a.txt"}));
  EXPECT_EQ(raised(CreateError("/x/b.txt")), (Raised{Code::CannotCreate, "/x/b.txt"}));
  EXPECT_EQ(raised(ReadOnlyError("r.txt")), (Raised{Code::ReadOnly, "r.txt"}));
  EXPECT_EQ(raised(IndexError(0)), (Raised{Code::IndexOutOfRange, "", 0}));
  EXPECT_EQ(raised(IndexError(-3)), (Raised{Code::IndexOutOfRange, "", -3}));
  EXPECT_EQ(raised(NotAnIntegerError("12a")), (Raised{Code::NotAnInteger, "12a"}));
  // A placeholder-like text in the value is left alone.
  EXPECT_EQ(raised(NotAnIntegerError("%s")), (Raised{Code::NotAnInteger, "%s"}));
  // what() is a developer's text: the code's name and the arguments, no sentence.
  EXPECT_STREQ(OpenError("a.txt").what(), "CannotOpen: a.txt");
  EXPECT_STREQ(IndexError(900).what(), "IndexOutOfRange (900)");
  EXPECT_STREQ(RecordError(Code::TooLarge, "big", 64).what(), "TooLarge: big (64)");
}

// What a message box would cut (a NUL) or not show (control characters, a byte-order mark)
// is spelt out, in every message; a tab and other text stay as they are.
TEST(Exceptions, SpellOutWhatAMessageBoxWouldCutOrHide) {
  struct Case {
    std::string text, shown;
  };
  // The text with a NUL needs its length, 2, or it would end before the NUL. The byte-order mark
  // is a literal of its own because the 1 after it would be read as part of the hex escape.
  // "1\xEF\xBB" holds only two of the mark's three bytes and so stays as it is.
  for (const Case& c : {Case{std::string("0\0", 2), "0\\0"}, Case{"a\rb\nc", "a\\rb\\nc"},
                        Case{"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
                        Case{"\xEF\xBB\xBF"
                             "1",
                             "<BOM>1"},
                        Case{"1\xEF\xBB", "1\xEF\xBB"}, Case{"2\t3", "2\t3"}, Case{"記録", "記録"}}) {
    EXPECT_EQ(visibleText(c.text), c.shown);
    EXPECT_EQ(NotAnIntegerError(c.text).shownSubject(), c.shown);
    EXPECT_EQ(NotAnIntegerError(c.text).subject(), c.text) << "the argument itself is kept";
  }
  EXPECT_EQ(raised(OpenError(std::string("a\0b", 3))), (Raised{Code::CannotOpen, "a\\0b"}));
  EXPECT_EQ(raised(CreateError("a\nb")), (Raised{Code::CannotCreate, "a\\nb"}));
  EXPECT_EQ(raised(ReadOnlyError("a\rb")), (Raised{Code::ReadOnly, "a\\rb"}));
  // The refusals of a file that is not read at all have always named it as it is.
  for (const Code code : {Code::NotARegularFile, Code::TooLarge, Code::NoNumber})
    EXPECT_EQ(RecordError(code, "a\nb").shownSubject(), "a\nb") << codeName(code);
}

TEST(Exceptions, AreCaughtAsTheBaseClass) {
  try {
    throw OpenError("f");
  } catch (const RecordError& e) {
    EXPECT_EQ(raised(e), (Raised{Code::CannotOpen, "f"}));
  }
}

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsAtCrLfCrAndLf) { EXPECT_EQ(splitLines(GetParam().text), GetParam().lines); }

// A break ends a line and does not separate two, so "a\n" is one line, "\n" is one empty line and
// an empty text has none. Only CR followed by LF counts as one break: "a\n\rb" has two and gives
// an empty line between them. "1 0 \n\r\n" ends the way a saved record does, and so yields the
// numbers and one empty line.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                      SplitCase{"a\n", {"a"}}, SplitCase{"a\r", {"a"}}, SplitCase{"\n", {""}},
                      SplitCase{"\r\n", {""}}, SplitCase{"\r", {""}},
                      SplitCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}}, SplitCase{"a\n\rb", {"a", "", "b"}},
                      SplitCase{"a\r\r\nb", {"a", "", "b"}}, SplitCase{"a\n\n", {"a", ""}},
                      SplitCase{"1 0 \n\r\n", {"1 0 ", ""}}, SplitCase{"\ta b\t", {"\ta b\t"}},
                      SplitCase{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the six X, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/talvo-platform-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  // Last written an hour ago.
  static void MakeOld(const std::string& path) {
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }
  fs::path dir;
};

using TextFile = TempDir;

TEST_F(TextFile, SaveEndsEveryLineWithCrLf) {
  // The first line brings its own LF and still gets CR LF after it, as the line of a saved record
  // does.
  writeTextFile(linesWithCrLf({"1 0 0 \n", "", "end"}), Path("r.txt"));
  EXPECT_EQ(ReadBytes(Path("r.txt")), "1 0 0 \n\r\n\r\nend\r\n");
}

TEST_F(TextFile, SaveOfAnEmptyListWritesAnEmptyFile) {
  // ReadBytes gives an empty string for a missing file too, so the old contents are needed to show
  // that the save did something.
  WriteBytes(Path("e.txt"), "old contents");
  writeTextFile(linesWithCrLf({}), Path("e.txt"));
  EXPECT_EQ(ReadBytes(Path("e.txt")), "");
}

TEST_F(TextFile, SaveReplacesALongerFile) {
  WriteBytes(Path("r.txt"), std::string(5000, 'x'));
  writeTextFile(linesWithCrLf({"7 "}), Path("r.txt"));
  EXPECT_EQ(ReadBytes(Path("r.txt")), "7 \r\n");
}

TEST_F(TextFile, LoadSplitsAndSaveLoadRoundTrips) {
  WriteBytes(Path("in.txt"), "3 1 2 \n\r\nsecond\rthird\r\n");
  // The four lines end in LF, CR LF, CR and CR LF. The file written below has CR LF throughout, so
  // lines are compared there and not bytes.
  const std::vector<std::string> lines = splitLines(ReadBytes(Path("in.txt")));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "3 1 2 ");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "second");
  EXPECT_EQ(lines[3], "third");
  EXPECT_EQ(readRecordLine(Path("in.txt")), "3 1 2 ");
  writeTextFile(linesWithCrLf(lines), Path("out.txt"));
  EXPECT_EQ(splitLines(ReadBytes(Path("out.txt"))), lines);
}

TEST_F(TextFile, LoadOfAnEmptyFileGivesNoLineAndIndexZeroThrows) {
  WriteBytes(Path("empty.txt"), "");
  EXPECT_TRUE(splitLines(ReadBytes(Path("empty.txt"))).empty());
  try {
    (void)readRecordLine(Path("empty.txt"));
    ADD_FAILURE() << "no exception";
  } catch (const IndexError& e) {
    EXPECT_EQ(raised(e), (Raised{Code::IndexOutOfRange, "", 0}));
  }
}

TEST_F(TextFile, UnicodePathsWork) {
  const std::string path = Path("記録ファイル.txt");
  writeTextFile(linesWithCrLf({"たるぼ"}), path);
  EXPECT_EQ(readRecordLine(path), "たるぼ");
}

TEST_F(TextFile, LoadOfMissingFileOrDirectoryThrowsOpenError) {
  // On Linux a directory can be opened for reading and only the read fails, so it is a case apart
  // from the two missing paths and must still end in OpenError.
  for (const std::string& path : {Path("missing.txt"), dir.string(), Path("no/such/dir/f.txt")}) {
    try {
      (void)readRecordLine(path);
      ADD_FAILURE() << path << " was read";
    } catch (const OpenError& e) {
      EXPECT_EQ(raised(e), (Raised{Code::CannotOpen, path}));
    }
  }
}

// Root reads every file, so as root the load runs in a child that has given up root.
TEST_F(TextFile, LoadOfUnreadableFileThrowsOpenError) {
  WriteBytes(Path("locked.txt"), "1 \n");
  fs::permissions(Path("locked.txt"), fs::perms::none);
  // mkdtemp makes a folder that only its owner may enter. The child below is another user and must
  // be able to pass through it, so that the refusal comes from the file's own permissions.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const auto loadFails = [&] {
    try {
      (void)readRecordLine(Path("locked.txt"));
    } catch (const OpenError&) {
      return true;
    }
    return false;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(loadFails());
    return;
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, because after setuid the process has no right left to change it.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    // _exit leaves without running TearDown, which would delete the folder under the parent, and
    // hands the result over as the exit status.
    _exit(loadFails() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was read; 2: root could not be given up";
}

// A file nobody may write is the user's protection: it is refused, even for root, and
// left as it was.
TEST_F(TextFile, SaveRefusesAWriteProtectedFileAndLeavesIt) {
  WriteBytes(Path("kept.txt"), "precious");
  fs::permissions(Path("kept.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The link leads to the same protected file, so a save through it must be refused too, with the
  // link's path in the error.
  fs::create_symlink(Path("kept.txt"), Path("link.txt"));
  const std::string text = linesWithCrLf({"1 "});
  for (const char* name : {"kept.txt", "link.txt"}) {
    try {
      writeTextFile(text, Path(name));
      ADD_FAILURE() << name << " was written";
    } catch (const ReadOnlyError& e) {
      EXPECT_EQ(raised(e), (Raised{Code::ReadOnly, Path(name)}));
    }
  }
  EXPECT_EQ(ReadBytes(Path("kept.txt")), "precious");
  struct stat st {};
  ASSERT_EQ(::stat(Path("kept.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  // The two entries are kept.txt and link.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
      << "a temporary was left";
}

// The temporary name is short, so a name near the folder's 255-byte limit still saves.
TEST_F(TextFile, SaveToANameOfTheLongestLengthWorks) {
  const std::string text = linesWithCrLf({"1 "});
  for (const std::size_t length : {250u, 255u}) {
    const std::string name(length - 4, 'n');
    writeTextFile(text, Path(name + ".txt"));
    EXPECT_EQ(ReadBytes(Path(name + ".txt")), "1 \r\n");
  }
}

// A save holds a lock on its temporary file; an old one that no process holds was left by a
// save that was killed and goes at the next save to that folder. A fresh one may be another
// save's that has not taken its lock yet, and stays, as do other files.
TEST_F(TextFile, SaveRemovesTemporariesThatAKilledSaveLeft) {
  // A temporary's name is the prefix and six more characters. ".talvo-save-toolong" has seven and
  // "r.txt.a1B2c3" lacks the prefix, so both stay however old they are; held01 fits the pattern
  // and is kept only by its lock.
  const std::vector<std::string> stale = {".talvo-save-a1B2c3", ".talvo-save-XXXXXX"};
  const std::vector<std::string> kept = {".talvo-save-held01", ".talvo-save-toolong", "r.txt.a1B2c3",
                                         "notes.txt"};
  const std::string fresh = ".talvo-save-fresh1";
  for (const auto& name : stale) WriteBytes(Path(name), "partial");
  for (const auto& name : kept) WriteBytes(Path(name), "other");
  // Ageing comes after the writing, which would set the time to now again. The kept files are aged
  // as well, so that it is not their age that spares them.
  for (const auto& name : stale) MakeOld(Path(name));
  for (const auto& name : kept) MakeOld(Path(name));
  WriteBytes(Path(fresh), "just made");
  FILE* held = std::fopen(Path(".talvo-save-held01").c_str(), "r");
  ASSERT_NE(held, nullptr);
  // A flock belongs to the open file and not to the process, so the save, which opens the
  // temporary anew, meets this lock as it would one from outside. It must be held until the save
  // has returned; closing the file lets it go.
  ASSERT_EQ(flock(fileno(held), LOCK_EX), 0);  // a save under way in another process
  const std::string text = linesWithCrLf({"1 "});
  writeTextFile(text, Path("game.txt"));
  std::fclose(held);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(Path(name))) << name;
  for (const auto& name : kept) EXPECT_EQ(ReadBytes(Path(name)), "other") << name;
  EXPECT_EQ(ReadBytes(Path(fresh)), "just made");
  EXPECT_EQ(ReadBytes(Path("game.txt")), "1 \r\n");
}

// Saves killed at random points leave at most their temporaries, and those go at a save
// made once they are old; the file is always either the earlier one or the new one, whole.
TEST_F(TextFile, KilledSavesLeaveNothingAfterTheNextSave) {
  const std::string path = Path("game.txt");
  // Each text is one repeated digit, 300,000 long, so that a kill can land in the middle of a save
  // and a mixture or a cut file matches neither text.
  const std::string earlier = linesWithCrLf({std::string(300000, '1')});
  const std::string later = linesWithCrLf({std::string(300000, '2')});
  writeTextFile(earlier, path);
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves without end, so only the signal stops it and it cannot run on into the
      // rest of the test.
      for (;;) writeTextFile(later, path);
    }
    // The wait grows from 200 to 8900 microseconds, which spreads the kills over different stages
    // of a save.
    usleep(static_cast<useconds_t>(200 + 300 * kill));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child's end first means that nothing is still writing when the file is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == earlier || now == later) << "a torn file after kill " << kill;
  }
  // A save leaves fresh temporaries alone, so without this the ones from the last kills would stay
  // and the count below would be too high.
  for (const auto& entry : fs::directory_iterator(dir)) MakeOld(entry.path().string());
  writeTextFile(earlier, path);
  EXPECT_EQ(ReadBytes(path), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "a temporary was left";
}

// Several games saving into one folder at once: none may take another's temporary for a
// killed save's and remove it under it.
TEST_F(TextFile, GamesSavingIntoOneFolderAtOnceAllSucceed) {
  constexpr int kGames = 3, kSaves = 3000;
  // The start pipe is a gate: a read on it returns once no process holds its write end. The report
  // pipe brings each game's number of failed saves back to the parent.
  int start[2], report[2];
  ASSERT_EQ(pipe(start), 0);
  ASSERT_EQ(pipe(report), 0);
  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child first closes its own copy of the gate's write end; with that copy open its read
    // would wait for ever. Later children inherit the end from the parent and close theirs in the
    // same way.
    if (child == 0) {
      ::close(start[1]);
      char go = 0;
      (void)!::read(start[0], &go, 1);  // all start together, when the parent closes the pipe
      const std::string path = Path("game" + std::to_string(game) + ".txt");
      int failed = 0;
      for (int save = 0; save < kSaves; ++save) {
        try {
          writeTextFile(linesWithCrLf({std::to_string(save)}), path);
        } catch (const RecordError&) {
          ++failed;
        }
      }
      (void)!::write(report[1], &failed, sizeof failed);
      _exit(0);
    }
    games.push_back(child);
  }
  ::close(start[0]);
  ::close(start[1]);
  ::close(report[1]);
  for (int game = 0; game < kGames; ++game) {
    int failed = -1;
    // A write this small to a pipe is not split, so the games' reports cannot mix, though they may
    // arrive in any order. As the parent has closed its write end, a game that died without
    // reporting leads to a short read here and not to an endless wait.
    ASSERT_EQ(::read(report[0], &failed, sizeof failed), static_cast<ssize_t>(sizeof failed));
    EXPECT_EQ(failed, 0) << "saves failed in one game";
  }
  ::close(report[0]);
  for (const pid_t child : games) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The saves count from 0, so the last text of each game is 2999.
  for (int game = 0; game < kGames; ++game)
    EXPECT_EQ(ReadBytes(Path("game" + std::to_string(game) + ".txt")), std::to_string(kSaves - 1) + "\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), kGames)
      << "a temporary was left";
}

TEST_F(TextFile, SaveToBadPathThrowsCreateError) {
  const std::string text = linesWithCrLf({"1 "});
  // A missing folder, a directory in place of the file, and no name at all must end in the same
  // error with the path as given.
  for (const std::string& path : {Path("no/such/dir/f.txt"), dir.string(), std::string("")}) {
    try {
      writeTextFile(text, path);
      ADD_FAILURE() << path << " was written";
    } catch (const CreateError& e) {
      EXPECT_EQ(raised(e), (Raised{Code::CannotCreate, path}));
    }
  }
}

TEST_F(TextFile, SaveToFullDeviceThrowsCreateError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Each write to /dev/full fails as if the disk had no space left. The 65,536 characters make
  // sure that there is data to write, and the failure has to reach the caller as CreateError.
  EXPECT_THROW(writeTextFile(linesWithCrLf({std::string(1 << 16, '0')}), "/dev/full"), CreateError);
}

TEST(Lines, IndexOutOfRangeThrowsWithTheIndex) {
  const std::vector<std::string> lines = {"a"};
  EXPECT_EQ(lineAt(lines, 0), "a");
  // 1 is the first index past the end, and -1 must be reported as -1 and not as a large unsigned
  // number.
  for (int index : {1, -1, 5}) {
    try {
      (void)lineAt(lines, index);
      ADD_FAILURE() << index;
    } catch (const IndexError& e) {
      EXPECT_EQ(raised(e), (Raised{Code::IndexOutOfRange, "", index}));
    }
  }
}

TEST(Lines, EveryLineEndsWithCrLf) {
  EXPECT_EQ(linesWithCrLf({"a", "b"}), "a\r\nb\r\n");
  EXPECT_EQ(linesWithCrLf({}), "");
}

}  // namespace
