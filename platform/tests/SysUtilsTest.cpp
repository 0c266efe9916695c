#include "SysUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value) << '"' << c.text << '"';
  } else {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << '"' << c.text << "\" was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + c.text + "' は整数ではありません");
    }
  }
}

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
  list.Add("old");
  list.SetText(GetParam().text);
  std::vector<std::string> got;
  for (int i = 0; i < list.Count(); ++i) got.push_back(list[i]);
  EXPECT_EQ(got, GetParam().lines);
}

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

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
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
  fs::path dir;
};

using StringListFile = TempDir;

TEST_F(StringListFile, SaveEndsEveryLineWithCrLf) {
  TStringList list;
  list.Add("1 0 0 \n");
  list.Add("");
  list.Add("end");
  list.SaveToFile(Path("r.txt"));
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

TEST_F(StringListFile, LoadOfUnreadableFileThrowsOpenError) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteBytes(Path("locked.txt"), "1 \n");
  fs::permissions(Path("locked.txt"), fs::perms::none);
  EXPECT_THROW(TStringList().LoadFromFile(Path("locked.txt")), EFOpenError);
}

TEST_F(StringListFile, SaveToBadPathThrowsCreateError) {
  TStringList list;
  list.Add("1 ");
  for (const std::string& path : {Path("no/such/dir/f.txt"), dir.string(), std::string("")}) {
    try {
      list.SaveToFile(path);
      ADD_FAILURE() << path << " was written";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "ファイル " + path + " を作成できません");
    }
  }
}

TEST_F(StringListFile, SaveToFullDeviceThrowsCreateError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TStringList list;
  list.Add(std::string(1 << 16, '0'));
  EXPECT_THROW(list.SaveToFile("/dev/full"), EFCreateError);
}

TEST(StringList, IndexOutOfRangeThrowsWithTheIndex) {
  TStringList list;
  list.Add("a");
  EXPECT_EQ(list[0], "a");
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
