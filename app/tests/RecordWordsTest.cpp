// The words of the record file's errors and notices: every code of records/ with its
// arguments gives exactly the Japanese the game has always shown, and its English; an error
// that escapes a command is shown in those words.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ErrorGuard.h"
#include "app/Language.h"
#include "app/RecordWords.h"
#include "records/RecordFile.h"
#include "records/RecordText.h"

namespace {

using Code = talvo::records::RecordErrorCode;

struct Worded {
  RecordError error;
  std::string japanese, english;
};

// The language chosen for one check, and Japanese, the program's own, again afterwards.
class InLanguage {
 public:
  explicit InLanguage(UiLanguage language) { EXPECT_TRUE(useLanguage(language)); }
  ~InLanguage() { useLanguage(UiLanguage::Japanese); }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
};

std::vector<Worded> wordedErrors() {
  // A name that holds a fixed part of another message, or a placeholder, is shown as it is.
  const std::string odd = "a は開けません %2.txt";
  return {
      {OpenError("dir/game.txt"), "ファイル dir/game.txt は開けません", "Cannot open the file dir/game.txt"},
      {OpenError(odd), "ファイル " + odd + " は開けません", "Cannot open the file " + odd},
      {OpenError(std::string("a\0b", 3)), "ファイル a\\0b は開けません", "Cannot open the file a\\0b"},
      {CreateError("-dash.txt"), "ファイル -dash.txt を作成できません", "Cannot create the file -dash.txt"},
      {CreateError("/x/b\r.txt"), "ファイル /x/b\\r.txt を作成できません",
       "Cannot create the file /x/b\\r.txt"},
      {ReadOnlyError("kept.txt"), "ファイル kept.txt は書き込み禁止です", "The file kept.txt is read-only"},
      {IndexError(606), "リストのインデックスが範囲を超えています (606)", "List index out of bounds (606)"},
      {IndexError(-3), "リストのインデックスが範囲を超えています (-3)", "List index out of bounds (-3)"},
      {NotAnIntegerError("1\r2"), "'1\\r2' は整数ではありません", "'1\\r2' is not an integer"},
      {NotAnIntegerError("%s"), "'%s' は整数ではありません", "'%s' is not an integer"},
      {NotAnIntegerError("\xEF\xBB\xBF"
                         "2"),
       "'<BOM>2' は整数ではありません", "'<BOM>2' is not an integer"},
      {RecordFileRefused(Code::NotARegularFile, "fifo"),
       "ファイル fifo は通常のファイルではないため開けません",
       "The file fifo cannot be opened: it is not a regular file"},
      {RecordFileRefused(Code::TooLarge, "big.txt", 64),
       "ファイル big.txt は大きすぎるため開けません（記録ファイルは 64 KiB まで）",
       "The file big.txt is too large to open (a record file has at most 64 KiB)"},
      // Both arguments at once: the name's own %1 and %2 are not filled in.
      {RecordFileRefused(Code::TooLarge, "x%1%2.txt", 64),
       "ファイル x%1%2.txt は大きすぎるため開けません（記録ファイルは 64 KiB まで）",
       "The file x%1%2.txt is too large to open (a record file has at most 64 KiB)"},
      {RecordFileRefused(Code::NoNumber, "e.txt"),
       "ファイル e.txt の最初の行に数がありません（記録ファイルではありません）",
       "The first line of the file e.txt holds no number (it is not a record file)"},
      // The refusals have always named the file as it is.
      {RecordFileRefused(Code::NoNumber, "a\nb"),
       "ファイル a\nb の最初の行に数がありません（記録ファイルではありません）",
       "The first line of the file a\nb holds no number (it is not a record file)"},
  };
}

// The program as it runs, for its translations.
class RecordWords : public AppFixture {};

TEST_F(RecordWords, EveryErrorCodeHasItsJapaneseAndItsEnglish) {
  const std::vector<Worded> cases = wordedErrors();
  for (const Worded& c : cases) {
    EXPECT_EQ(recordErrorText(c.error).toStdString(), c.japanese) << c.error.what();
    const InLanguage english(UiLanguage::English);
    EXPECT_EQ(recordErrorText(c.error).toStdString(), c.english) << c.error.what();
  }
  // Each code is in the table, and none falls back to the developer's text.
  for (int k = 0; k <= static_cast<int>(Code::NoNumber); ++k) {
    const auto code = static_cast<Code>(k);
    bool listed = false;
    for (const Worded& c : cases) listed = listed || c.error.code() == code;
    EXPECT_TRUE(listed) << codeName(code);
    const RecordError error(code, "f", 1);
    EXPECT_NE(recordErrorText(error).toStdString(), error.what()) << codeName(code);
  }
}

TEST_F(RecordWords, TheFullRecordNoticeHasItsJapaneseAndItsEnglish) {
  EXPECT_EQ(recordFullNotice(160).toStdString(),
            "この対局は160手ですが、記録には最初の151手だけが残ります。再生しても完成までは進みません。");
  const InLanguage english(UiLanguage::English);
  EXPECT_EQ(recordFullNotice(152).toStdString(),
            "This game has 152 moves, but the record keeps only the first 151. Its replay does not reach "
            "the solution.");
}

// What escapes a command is shown in the interface's language: a record error in its words,
// the shell's own error as it raised it, anything else by its own text or as unknown.
TEST_F(RecordWords, AnEscapingErrorIsShownInTheInterfacesLanguage) {
  const auto shown = [&](const std::function<void()>& command) {
    prompts().clearMessages();
    guarded(prompts(), &mainWindow(), command);
    return messages();
  };
  using Said = std::vector<std::string>;
  EXPECT_EQ(shown([] { throw ReadOnlyError("r.txt"); }), Said{"ファイル r.txt は書き込み禁止です"});
  EXPECT_EQ(shown([] { throw ShownError(QStringLiteral("言葉")); }), Said{"言葉"});
  EXPECT_EQ(shown([] { throw std::logic_error("a developer's text"); }), Said{"a developer's text"});
  EXPECT_EQ(shown([] { throw 1; }), Said{"Unknown exception"});
  const InLanguage english(UiLanguage::English);
  EXPECT_EQ(shown([] { throw ReadOnlyError("r.txt"); }), Said{"The file r.txt is read-only"});
  EXPECT_EQ(shown([] { throw 1; }), Said{"Unknown error"});
}

}  // namespace
