// The English of the records' messages, shared by the game and talvo-solve: each message as
// records/ makes it, its file name or number kept whole.
#include "records/MessageLanguage.h"

#include <gtest/gtest.h>

#include <string>

#include "records/RecordFile.h"
#include "records/RecordText.h"

using namespace talvo::records;

namespace {

struct Rendered {
  std::string message;  // as records/ words it
  std::string english;
};

TEST(RecordsMessagesInEnglish, EveryMessageKeepsItsParts) {
  // Names that hold a fixed part of another message, or a placeholder, are kept as they are.
  const std::string odd = "a は開けません %2.txt";
  const Rendered cases[] = {
      {OpenError("dir/game.txt").message(), "Cannot open the file dir/game.txt"},
      {OpenError(odd).message(), "Cannot open the file " + odd},
      {CreateError("-dash.txt").message(), "Cannot create the file -dash.txt"},
      {ReadOnlyError("kept.txt").message(), "The file kept.txt is read-only"},
      {IndexError(606).message(), "List index out of bounds (606)"},
      {NotAnIntegerError("1\r2").message(), "'1\\r2' is not an integer"},
      {recordFullNotice(160),
       "This game has 160 moves, but the record keeps only the first 151. Its replay "
       "does not reach the solution."},
      {"ファイル fifo は通常のファイルではないため開けません",
       "The file fifo cannot be opened: it is not a regular file"},
      {"ファイル big.txt は大きすぎるため開けません（記録ファイルは 64 KiB まで）",
       "The file big.txt is too large to open (a record file has at most 64 KiB)"},
      {"ファイル e.txt の最初の行に数がありません（記録ファイルではありません）",
       "The first line of the file e.txt holds no number (it is not a record file)"},
      // Anything else as it is.
      {"not a record the game replays", "not a record the game replays"},
      {"ファイル", "ファイル"},
      {"", ""},
  };
  for (const Rendered& c : cases) EXPECT_EQ(englishMessage(c.message), c.english) << c.message;
}

}  // namespace
