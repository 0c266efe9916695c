// What keeps records whole and the board sound around opening and saving: an opened
// record freezes the board, every start loads its whole puzzle, a full record is
// announced, a failed save keeps the earlier file, and only small regular files are read.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordWindowSupport.h"
#include "app/RecordWords.h"
#include "model/PuzzleCatalogue.h"
#include "records/RecordFile.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

using namespace recordtest;

namespace {

class RecordSafety : public RecordWindows {
 protected:
  void expectBoardIsStartOf(int puzzle) {
    const PuzzleState& s = state();
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 10; ++c) ASSERT_EQ(s.board[r][c], layoutTable[puzzle][r][c]) << r << "," << c;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.activePieces[i], pieceListTable[puzzle][i]) << i;
  }
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("")))
      names.push_back(e.path().filename().string());
    return names;
  }
};

// Until the next start the board takes no gesture: the picture still shows the game
// before while board holds the record's start.
TEST_F(RecordSafety, AcceptedRecordTakesNoMoveUntilTheNextStart) {
  pickAndStep(3, 0, 3, 8);
  const PixelImage picture = mainWindow().widgets().board->picture();
  queueFile(savedBytes(recordOf(4, {{6, 2, 19, 1}}, true)));
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  EXPECT_FALSE(mainWindow().widgets().board->isEnabled());

  for (int row = 0; row < 8; ++row) pickAndStep(row, 0, row, 8);
  turnAt(6, 2);
  expectBoardIsStartOf(4);
  EXPECT_EQ(mainWindow().game().record().moveCount, 1);
  EXPECT_EQ(mainWindow().game().record().recordEnd, 5);
  EXPECT_TRUE(mainWindow().widgets().board->picture() == picture);

  // The zoom still works and shows the record's puzzle; reset and start make it playable.
  click(mainWindow().widgets().zoomButton);
  click(mainWindow().widgets().zoomButton);
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  EXPECT_TRUE(mainWindow().widgets().board->isEnabled());
  pickAndStep(3, 0, 3, 8);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "1");
  EXPECT_EQ(state().moveRecord[3], 11);
}

// A replayed record of puzzle 3 whose turn changes the pieces in play: the start that
// follows must play its puzzle from its own layout and list, not the turned one.
TEST_F(RecordSafety, StartAfterAReplayWithATurnLoadsTheWholePuzzle) {
  mainWindow().widgets().replayTimer->setInterval(1 << 30);  // only the test's own ticks
  queueFile(savedBytes(recordOf(3, {{3, 3, 15, 0}, {3, 4, 15, 0}, {2, 2, 14, 1}}, true)));
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  click(mainWindow().widgets().replayButton);
  for (int tick = 0; tick < 4; ++tick) tickReplay();
  ASSERT_FALSE(mainWindow().widgets().replayTimer->isActive());
  ASSERT_EQ(state().puzzleNo, 3);
  bool turned = false;
  for (int t : state().activePieces) turned = turned || t == 14;
  ASSERT_TRUE(turned);

  // The open cleared the choice, so the start plays puzzle 1.
  click(mainWindow().widgets().resetButton);
  ASSERT_TRUE(isShown(mainWindow().widgets().startButton) && mainWindow().widgets().startButton->isEnabled());
  click(mainWindow().widgets().startButton);
  EXPECT_EQ(state().puzzleNo, 1);
  expectBoardIsStartOf(1);
  int cells[8][9];
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) cells[r][c] = layoutTable[1][r][c] == WALL ? 0 : layoutTable[1][r][c];
  EXPECT_TRUE(pictureShows(state(), mainWindow().widgets().board->picture(), cells));
}

TEST_F(RecordSafety, SavingAGameLongerThanTheRecordSaysSoAndStillSaves) {
  playBackAndForth(talvo::model::MAX_RECORDED_MOVES);
  queuePath(dir->file("full"));
  click(mainWindow().widgets().saveAsItem);
  EXPECT_TRUE(messages().empty());
  ASSERT_TRUE(std::filesystem::exists(dir->file("full.txt")));

  pickAndStep(3, 1, 3, 0);  // move 152: counted, not recorded
  ASSERT_EQ(text(mainWindow().widgets().moveCounter), "152");
  queuePath(dir->file("longer"));
  click(mainWindow().widgets().saveAsItem);
  ASSERT_EQ(messages(), std::vector<std::string>{recordFullNotice(152).toStdString()});
  EXPECT_NE(messages()[0].find("151"), std::string::npos);
  EXPECT_EQ(readBytes(dir->file("longer.txt")), readBytes(dir->file("full.txt")));

  // The record-files window's save says so too, and a cancelled dialog writes nothing.
  fillGoalArea();
  setModalHandler([&](QDialog& form) {
    queueCancel();
    click(recordFiles().saveButton);
    form.close();
  });
  click(mainWindow().widgets().resetButton);
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_EQ(filesInDir().size(), 2u);
}

// A write that fails half-way (here the file size limit, as a full disk would) leaves the
// earlier file as it was and no temporary file behind.
TEST_F(RecordSafety, FailedWriteKeepsTheEarlierFileWhole) {
  const std::string path = dir->file("game.txt");
  queuePath(path);
  click(mainWindow().widgets().saveAsItem);
  const std::string earlier = readBytes(path);
  ASSERT_EQ(earlier.size(), 1215u);

  playBackAndForth(40);  // a longer line than the limit below allows
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  queuePath(path);
  click(mainWindow().widgets().saveAsItem);
  setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_EQ(messages(), std::vector<std::string>{"ファイル " + path + " を作成できません"});
  EXPECT_EQ(readBytes(path), earlier);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"game.txt"});
}

TEST_F(RecordSafety, SavingOverAFileKeepsItsPermissions) {
  const std::string path = dir->file("shared.txt");
  writeBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  pickAndStep(3, 0, 3, 8);
  queuePath(path);
  click(mainWindow().widgets().saveAsItem);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(readBytes(path).substr(0, 11), "1 3 1 11 0 ");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"shared.txt"});
}

// A FIFO, a device or a file larger than any record is refused with a message, without
// blocking, and nothing of the game changes; a regular file of the largest size is read.
TEST_F(RecordSafety, OpeningOnlyReadsSmallRegularFiles) {
  const std::string fifo = dir->file("pipe.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = dir->file("zero.txt");
  std::filesystem::create_symlink("/dev/zero", device);
  const std::string huge = dir->file("huge.txt");
  writeBytes(huge, std::string(RECORD_FILE_MAX_BYTES + 1, ' '));
  pickAndStep(3, 0, 3, 8);
  const PuzzleState before = state();
  const bool button5 = isShown(mainWindow().widgets().replayButton);

  struct Refused {
    std::string path, message;
  };
  const Refused cases[] = {
      {fifo, "ファイル " + fifo + " は通常のファイルではないため開けません"},
      {device, "ファイル " + device + " は通常のファイルではないため開けません"},
      {huge, "ファイル " + huge + " は大きすぎるため開けません（記録ファイルは 64 KiB まで）"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.path);
    prompts().clearMessages();
    queuePath(c.path);
    click(mainWindow().widgets().openItem);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(std::memcmp(before.board, state().board, sizeof before.board), 0);
    EXPECT_EQ(std::memcmp(before.positions, state().positions, sizeof before.positions), 0);
    EXPECT_EQ(std::memcmp(before.activePieces, state().activePieces, sizeof before.activePieces), 0);
    EXPECT_EQ(std::memcmp(before.moveRecord, state().moveRecord, sizeof before.moveRecord), 0);
    EXPECT_EQ(state().puzzleNo, 1);
    EXPECT_EQ(isShown(mainWindow().widgets().replayButton), button5);
    EXPECT_TRUE(mainWindow().widgets().board->isEnabled());
  }

  // Exactly the limit: a record padded with spaces is read and accepted.
  std::string line = savedBytes(recordOf(2, {{1, 1, 9, 0}}, true));
  line.insert(0, RECORD_FILE_MAX_BYTES - line.size(), ' ');
  prompts().clearMessages();
  queueFile(line, "padded.txt");
  click(mainWindow().widgets().openItem);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(state().puzzleNo, 2);
  EXPECT_TRUE(isShown(mainWindow().widgets().replayButton));
}

}  // namespace

namespace {

// A file nobody may write is never replaced, neither by 名前をつけて保存 (after Qt's own
// question, which the user may answer yes) nor by 上書き保存 after it.
TEST_F(RecordSafety, AWriteProtectedFileIsNeverChanged) {
  const std::string path = dir->file("protected.txt");
  writeBytes(path, "kept as it is\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  pickAndStep(3, 0, 3, 8);
  queuePath(path);
  click(mainWindow().widgets().saveAsItem);
  EXPECT_EQ(messages(), std::vector<std::string>{"ファイル " + path + " は書き込み禁止です"});
  queuePath(path);
  click(mainWindow().widgets().saveItem);  // nothing was saved, so it asks again
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_EQ(readBytes(path), "kept as it is\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"protected.txt"});
}

// A refused open leaves the game that goes on with its whole undo history.
TEST_F(RecordSafety, ARefusedOpenKeepsTheUndoHistory) {
  pickAndStep(3, 0, 3, 8);
  pickAndStep(3, 1, 3, 8);
  const std::string twoMoves = recordLine(state());
  for (const std::string bytes : {"6 1 2 3 \r\n", "1 2 12a 4 ", "\nShopping list\n"}) {
    SCOPED_TRACE(bytes);
    queueFile(bytes);
    click(mainWindow().widgets().openItem);
    ASSERT_TRUE(mainWindow().widgets().undoItem->isEnabled());
  }
  click(mainWindow().widgets().undoItem);
  click(mainWindow().widgets().undoItem);
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0");
  click(mainWindow().widgets().redoItem);
  click(mainWindow().widgets().redoItem);
  EXPECT_EQ(recordLine(state()), twoMoves);
}

}  // namespace
