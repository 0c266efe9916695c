/*
 * Checks integer conversion, message texts and line-list files from platform/SysUtils.h against
 * real files and processes. Two value tables drive parameterized tests: one maps text to a number
 * or a refusal, the other maps text to lines. File tests share a fixture that gives each test its
 * own directory, and many of them compare raw bytes so that line endings count. Where a save must
 * survive being killed, or root must lose its rights, a forked child does the work and the parent
 * judges its exit status or what is on disk. Messages are compared in full, so a changed wording
 * fails here.
 */
#include "platform/SysUtils.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StrToIntCase {
  std::string text;
  std::optional<std::int32_t> value;  // nullopt: EConvertError
};

class StrToIntTest : public ::testing::TestWithParam<StrToIntCase> {};

TEST_P(StrToIntTest, ConvertsOrRefuses) {
  const StrToIntCase& c = GetParam();
  // Tests whether a value is present, not the value itself, so the row {"0", 0} comes this way and
  // {"", nullopt} goes to the refusal branch.
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value) << '"' << c.text << '"';
  } else {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << '"' << c.text << "\" was accepted";
    } catch (const EConvertError& e) {
      // The text is expected back unchanged. That suits this table because its only control
      // character in a refused row is a tab, which messages keep; a row with a CR or a NUL would
      // need its spelt-out form here.
      EXPECT_EQ(e.Message(), "'" + c.text + "' は整数ではありません");
    }
  }
}

// The range applies after the sign, in hex as in decimal: $80000000 is 2147483648 and is refused,
// while -$80000000 is exactly INT32_MIN and passes. Length alone refuses nothing, as the row with
// 22 leading zeros shows. The last row is a full-width digit, whose UTF-8 bytes are not ASCII
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTest,
    ::testing::Values(
        StrToIntCase{"0", 0}, StrToIntCase{"7", 7}, StrToIntCase{"127", 127},
        StrToIntCase{"007", 7}, StrToIntCase{"-5", -5}, StrToIntCase{"+5", 5},
        StrToIntCase{"-0", 0}, StrToIntCase{"$1F", 31}, StrToIntCase{"0x1F", 31},
        StrToIntCase{"x1F", 31}, StrToIntCase{"X1F", 31}, StrToIntCase{"0X1F", 31},
        StrToIntCase{"$1f", 31}, StrToIntCase{"-$1F", -31}, StrToIntCase{"+0x1F", 31},
        StrToIntCase{"2147483647", 2147483647}, StrToIntCase{"-2147483648", INT32_MIN},
        StrToIntCase{"00000000000000000000001", 1}, StrToIntCase{"$7FFFFFFF", 2147483647},
        StrToIntCase{"-$80000000", INT32_MIN},
        // Refused.
        StrToIntCase{"2147483648", std::nullopt}, StrToIntCase{"-2147483649", std::nullopt},
        StrToIntCase{"99999999999999999999", std::nullopt},
        StrToIntCase{"$80000000", std::nullopt}, StrToIntCase{"$FFFFFFFF", std::nullopt},
        StrToIntCase{"-$80000001", std::nullopt}, StrToIntCase{"", std::nullopt},
        StrToIntCase{" ", std::nullopt}, StrToIntCase{" 1", std::nullopt},
        StrToIntCase{"1 ", std::nullopt}, StrToIntCase{"1\t", std::nullopt},
        StrToIntCase{"\t1", std::nullopt}, StrToIntCase{"12a", std::nullopt},
        StrToIntCase{"a12", std::nullopt}, StrToIntCase{"-", std::nullopt},
        StrToIntCase{"+", std::nullopt}, StrToIntCase{"--1", std::nullopt},
        StrToIntCase{"+-1", std::nullopt}, StrToIntCase{"$", std::nullopt},
        StrToIntCase{"0x", std::nullopt}, StrToIntCase{"x", std::nullopt},
        StrToIntCase{"$G", std::nullopt}, StrToIntCase{"1F", std::nullopt},
        StrToIntCase{"0x0x1", std::nullopt}, StrToIntCase{"1.0", std::nullopt},
        StrToIntCase{"- 1", std::nullopt}, StrToIntCase{"１", std::nullopt}));

TEST(IntToStr, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(127), "127");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

TEST(IntToStr, RoundTripsThroughStrToInt) {
  // INT32_MIN is the hard case: its magnitude, 2147483648, does not fit a positive 32-bit integer,
  // so it must survive the way back with its sign taken into account.
  for (std::int32_t v : {INT32_MIN, -1000000, -1, 0, 1, 605, 127, INT32_MAX})
    EXPECT_EQ(StrToInt(IntToStr(v)), v);
}

TEST(Exceptions, CarryThePlatformTexts) {
  EXPECT_EQ(EFOpenError("a.txt").Message(), "ファイル a.txt は開けません");
  EXPECT_EQ(EFCreateError("/x/b.txt").Message(), "ファイル /x/b.txt を作成できません");
  EXPECT_EQ(EStringListError(0).Message(), "リストのインデックスが範囲を超えています (0)");
  EXPECT_EQ(EStringListError(-3).Message(), "リストのインデックスが範囲を超えています (-3)");
  EXPECT_EQ(EConvertError("12a").Message(), "'12a' は整数ではありません");
  // A placeholder-like text in the value is left alone.
  EXPECT_EQ(EConvertError("%s").Message(), "'%s' は整数ではありません");
}

// What a message box would cut (a NUL) or not show (control characters, a byte-order mark)
// is spelt out, in every message; a tab and other text stay as they are.
TEST(Exceptions, SpellOutWhatAMessageBoxWouldCutOrHide) {
  struct Case {
    std::string text, shown;
  };
  // The NUL case passes a length, because a plain literal would end at the NUL. The byte-order
  // mark and "1" are separate literals, since "\xBF1" would be read as one longer hex escape. Two
  // of the mark's three bytes are not a mark and stay as they are.
  for (const Case& c : {Case{std::string("0\0", 2), "0\\0"}, Case{"a\rb\nc", "a\\rb\\nc"},
                        Case{"\x01\x1F\x7F", "\\x01\\x1F\\x7F"}, Case{"\xEF\xBB\xBF" "1", "<BOM>1"},
                        Case{"1\xEF\xBB", "1\xEF\xBB"}, Case{"2\t3", "2\t3"}, Case{"記録", "記録"}}) {
    EXPECT_EQ(VisibleText(c.text), c.shown);
    EXPECT_EQ(EConvertError(c.text).Message(), "'" + c.shown + "' は整数ではありません");
  }
  EXPECT_EQ(EFOpenError(std::string("a\0b", 3)).Message(), "ファイル a\\0b は開けません");
  EXPECT_EQ(EFReadOnlyError("r.txt").Message(), "ファイル r.txt は書き込み禁止です");
}

TEST(Exceptions, AreCaughtAsTheBaseClass) {
  try {
    throw EFOpenError("f");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "ファイル f は開けません");
  }
}

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsAtCrLfCrAndLf) {
  TStringList list;
  // Leaves a line in the list so that SetText has to replace and not append; the row with empty
  // text expects no line at all.
  list.Add("old");
  list.SetText(GetParam().text);
  std::vector<std::string> got;
  for (int i = 0; i < list.Count(); ++i) got.push_back(list[i]);
  EXPECT_EQ(got, GetParam().lines);
}

// Only CR directly followed by LF counts as one break. In "a\n\rb" the LF ends "a" and the CR ends
// an empty line, giving three lines; in "a\r\r\nb" the first CR ends "a" and the pair ends the
// empty line. A break at the very end starts no further line, so "a\n\n" gives two lines, not
// three.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
                      SplitCase{"a\n", {"a"}}, SplitCase{"a\r", {"a"}}, SplitCase{"\n", {""}},
                      SplitCase{"\r\n", {""}}, SplitCase{"\r", {""}},
                      SplitCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"a\n\n", {"a", ""}}, SplitCase{"1 0 \n\r\n", {"1 0 ", ""}},
                      SplitCase{"\ta b\t", {"\ta b\t"}},
                      SplitCase{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

// Gives each test an empty directory of its own, so a test may count the entries to prove that
// nothing was left behind.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array and not a pointer to a literal, because mkdtemp puts the chosen name over
    // the X characters.
    char tmpl[] = "/tmp/talvo-platform-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  // Removing a file needs write permission on its directory, not on the file, so the tests that
  // strip a file's permissions need not restore them.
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
  fs::path dir;
};

using StringListFile = TempDir;

TEST_F(StringListFile, SaveEndsEveryLineWithCrLf) {
  TStringList list;
  list.Add("1 0 0 \n");
  list.Add("");
  list.Add("end");
  list.SaveToFile(Path("r.txt"));
  // The LF inside the first item is written as it stands and CR LF follows it, so this three-item
  // list would load back as four lines.
  EXPECT_EQ(ReadBytes(Path("r.txt")), "1 0 0 \n\r\n\r\nend\r\n");
}

TEST_F(StringListFile, SaveOfAnEmptyListWritesAnEmptyFile) {
  WriteBytes(Path("e.txt"), "old contents");
  TStringList().SaveToFile(Path("e.txt"));
  EXPECT_EQ(ReadBytes(Path("e.txt")), "");
}

TEST_F(StringListFile, SaveReplacesALongerFile) {
  WriteBytes(Path("r.txt"), std::string(5000, 'x'));
  TStringList list;
  list.Add("7 ");
  list.SaveToFile(Path("r.txt"));
  // The new text is 4 bytes long; writing over the old file without shortening it would leave 4996
  // of the 5000 x's behind.
  EXPECT_EQ(ReadBytes(Path("r.txt")), "7 \r\n");
}

TEST_F(StringListFile, LoadSplitsAndSaveLoadRoundTrips) {
  WriteBytes(Path("in.txt"), "3 1 2 \n\r\nsecond\rthird\r\n");
  TStringList list;
  list.LoadFromFile(Path("in.txt"));
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], "3 1 2 ");
  EXPECT_EQ(list[1], "");
  EXPECT_EQ(list[2], "second");
  EXPECT_EQ(list[3], "third");
  list.SaveToFile(Path("out.txt"));
  TStringList again;
  again.LoadFromFile(Path("out.txt"));
  // The texts are compared, not the files: in.txt mixes LF, CR LF and CR, while out.txt ends each
  // line with CR LF.
  EXPECT_EQ(again.Text(), list.Text());
}

TEST_F(StringListFile, LoadOfAnEmptyFileGivesNoLineAndIndexZeroThrows) {
  WriteBytes(Path("empty.txt"), "");
  TStringList list;
  list.Add("left over");
  list.LoadFromFile(Path("empty.txt"));
  EXPECT_EQ(list.Count(), 0);
  try {
    (void)list[0];
    ADD_FAILURE() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています (0)");
  }
}

TEST_F(StringListFile, UnicodePathsWork) {
  const std::string path = Path("記録ファイル.txt");
  TStringList list;
  list.Add("たるぼ");
  list.SaveToFile(path);
  TStringList back;
  back.LoadFromFile(path);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back[0], "たるぼ");
}

TEST_F(StringListFile, LoadOfMissingFileOrDirectoryThrowsOpenError) {
  // The directory is a case of its own because POSIX lets a directory be opened for reading; the
  // failure may show only at the first read.
  for (const std::string& path : {Path("missing.txt"), dir.string(), Path("no/such/dir/f.txt")}) {
    TStringList list;
    list.Add("kept");
    try {
      list.LoadFromFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
    }
    ASSERT_EQ(list.Count(), 1) << "a failed load keeps the list";
    EXPECT_EQ(list[0], "kept");
  }
}

// Root reads every file, so as root the load runs in a child that has given up root.
TEST_F(StringListFile, LoadOfUnreadableFileThrowsOpenError) {
  WriteBytes(Path("locked.txt"), "1 \n");
  fs::permissions(Path("locked.txt"), fs::perms::none);
  // mkdtemp creates the directory for its owner alone. Without search permission for others, the
  // child would fail at the directory and the test would pass without ever reaching the locked
  // file.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const auto loadFails = [&] {
    try {
      TStringList().LoadFromFile(Path("locked.txt"));
    } catch (const EFOpenError&) {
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
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    // _exit ends the child at once. A normal return would run the rest of the test program in it,
    // including the TearDown that deletes the directory the parent still uses.
    _exit(loadFails() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was read; 2: root could not be given up";
}

// A file nobody may write is the user's protection: it is refused, even for root, and
// left as it was.
TEST_F(StringListFile, SaveRefusesAWriteProtectedFileAndLeavesIt) {
  WriteBytes(Path("kept.txt"), "precious");
  fs::permissions(Path("kept.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Saving through the link must be refused just as saving to the file itself, and the link must
  // not be replaced by a new file.
  fs::create_symlink(Path("kept.txt"), Path("link.txt"));
  TStringList list;
  list.Add("1 ");
  for (const char* name : {"kept.txt", "link.txt"}) {
    try {
      list.SaveToFile(Path(name));
      ADD_FAILURE() << name << " was written";
    } catch (const EFReadOnlyError& e) {
      EXPECT_EQ(e.Message(), "ファイル " + Path(name) + " は書き込み禁止です");
    }
  }
  EXPECT_EQ(ReadBytes(Path("kept.txt")), "precious");
  struct stat st {};
  ASSERT_EQ(::stat(Path("kept.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  // The two entries are kept.txt and link.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "a temporary was left";
}

// The temporary name is short, so a name near the folder's 255-byte limit still saves.
TEST_F(StringListFile, SaveToANameOfTheLongestLengthWorks) {
  TStringList list;
  list.Add("1 ");
  for (const std::size_t length : {250u, 255u}) {
    // Leaves room for the four characters of ".txt": 251 n's make a name of 255 bytes.
    const std::string name(length - 4, 'n');
    list.SaveToFile(Path(name + ".txt"));
    EXPECT_EQ(ReadBytes(Path(name + ".txt")), "1 \r\n");
  }
}

// A save holds a lock on its temporary file; one that no process holds was left by a save
// that was killed and goes at the next save to that folder. Other files stay.
TEST_F(StringListFile, SaveRemovesTemporariesThatAKilledSaveLeft) {
  const std::vector<std::string> stale = {".talvo-save-a1B2c3", ".talvo-save-XXXXXX"};
  // The first name fits the pattern but is locked below; the second has seven characters after the
  // prefix instead of six; the others lack the prefix.
  const std::vector<std::string> kept = {".talvo-save-held01", ".talvo-save-toolong", "r.txt.a1B2c3", "notes.txt"};
  for (const auto& name : stale) WriteBytes(Path(name), "partial");
  for (const auto& name : kept) WriteBytes(Path(name), "other");
  FILE* held = std::fopen(Path(".talvo-save-held01").c_str(), "r");
  ASSERT_NE(held, nullptr);
  // A flock lock belongs to the open file, not to the process, so a second open of the same file
  // conflicts with it even here, and no other process is needed.
  ASSERT_EQ(flock(fileno(held), LOCK_EX), 0);  // a save under way in another process
  TStringList list;
  list.Add("1 ");
  list.SaveToFile(Path("game.txt"));
  // Closing drops the lock, so it has to wait until the save is over.
  std::fclose(held);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(Path(name))) << name;
  for (const auto& name : kept) EXPECT_EQ(ReadBytes(Path(name)), "other") << name;
  EXPECT_EQ(ReadBytes(Path("game.txt")), "1 \r\n");
}

// Saves killed at random points leave at most their temporaries, and those go at the next
// save; the file is always either the earlier one or the new one, whole.
TEST_F(StringListFile, KilledSavesLeaveNothingAfterTheNextSave) {
  const std::string path = Path("game.txt");
  TStringList earlier, later;
  earlier.Add(std::string(300000, '1'));
  later.Add(std::string(300000, '2'));
  earlier.SaveToFile(path);
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop by itself; the parent's SIGKILL ends it.
      for (;;) later.SaveToFile(path);
    }
    // The delay grows from 200 to 8900 microseconds over the 30 rounds, so the kills land at
    // different stages of a save.
    usleep(static_cast<useconds_t>(200 + 300 * kill));
    ::kill(child, SIGKILL);
    int status = 0;
    // The file is read only once the child is gone; otherwise a save still under way could change
    // it during the check.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string now = ReadBytes(path);
    ASSERT_TRUE(now == earlier.Text() || now == later.Text()) << "a torn file after kill " << kill;
  }
  earlier.SaveToFile(path);
  EXPECT_EQ(ReadBytes(path), earlier.Text());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temporary was left";
}

TEST_F(StringListFile, SaveToBadPathThrowsCreateError) {
  TStringList list;
  list.Add("1 ");
  for (const std::string& path : {Path("no/such/dir/f.txt"), dir.string(), std::string("")}) {
    try {
      list.SaveToFile(path);
      ADD_FAILURE() << path << " was written";
    } catch (const EFCreateError& e) {
      // For the empty path the message simply has nothing between its two blanks.
      EXPECT_EQ(e.Message(), "ファイル " + path + " を作成できません");
    }
  }
}

TEST_F(StringListFile, SaveToFullDeviceThrowsCreateError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TStringList list;
  list.Add(std::string(1 << 16, '0'));
  // Linux's /dev/full reports a full disk on writing, so the error must cover a target that exists
  // but cannot take the text.
  EXPECT_THROW(list.SaveToFile("/dev/full"), EFCreateError);
}

TEST(StringList, IndexOutOfRangeThrowsWithTheIndex) {
  TStringList list;
  list.Add("a");
  EXPECT_EQ(list[0], "a");
  // With one item, 1 is the first index past the end, and -1 must be reported with its sign, not
  // as a large unsigned number.
  for (int index : {1, -1, 5}) {
    try {
      (void)list[index];
      ADD_FAILURE() << index;
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
    }
  }
}

TEST(StringList, ClearAndText) {
  TStringList list;
  list.Add("a");
  list.Add("b");
  EXPECT_EQ(list.Text(), "a\r\nb\r\n");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Text(), "");
}

}  // namespace
