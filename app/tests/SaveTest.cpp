// 上書き保存: the file this run last saved the game to is written again without a dialog, the
// same bytes 名前をつけて保存 writes; with none yet, after an open or a new start it is
// 名前をつけて保存.
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppFixture.h"
#include "records/RecordFile.h"

namespace {

class SaveTest : public AppFixture {
 protected:
  std::string file(const std::string& name) { return (dir.path() + "/").toStdString() + name; }
  // What 名前をつけて保存 writes for the game as it is now, into a file of its own.
  std::string savedAs(const std::string& name) { return saveGameAs(file(name)); }
  // 上書き保存 with an answer queued that only a dialog would take.
  void saveWithoutAsking() {
    prompts().queueAnswer(file("asked.txt"));
    click(mainWindow().widgets().saveItem);
    EXPECT_EQ(prompts().pendingAnswers(), 1) << "a dialog was shown";
    prompts().clear();
    EXPECT_FALSE(std::filesystem::exists(file("asked.txt")));
  }
  // 上書き保存 that must show the dialog; what it wrote to the name answered.
  std::string saveAsking(const std::string& name) {
    prompts().queueAnswer(file(name));
    click(mainWindow().widgets().saveItem);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "no dialog was shown";
    return readFileBytes(file(name));
  }
  QTemporaryDir dir;
};

TEST_F(SaveTest, WithNoFileYetItAsksAsSaveAs) {
  pickAndStep(3, 0, 3, 8);
  prompts().queueAnswer(file("first"));  // the default extension applies
  click(mainWindow().widgets().saveItem);
  EXPECT_EQ(prompts().pendingAnswers(), 0);
  const std::string written = readFileBytes(file("first.txt"));
  EXPECT_EQ(written, recordLine(state()) + "\n\r\n");
  EXPECT_EQ(written, savedAs("other.txt"));
}

TEST_F(SaveTest, ACancelledFirstSaveKeepsAsking) {
  prompts().queueAnswer(std::nullopt);
  click(mainWindow().widgets().saveItem);
  EXPECT_EQ(prompts().pendingAnswers(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString()));
  prompts().queueAnswer(file("second.txt"));
  click(mainWindow().widgets().saveItem);
  EXPECT_EQ(prompts().pendingAnswers(), 0);
  EXPECT_EQ(readFileBytes(file("second.txt")), recordLine(state()) + "\n\r\n");
}

TEST_F(SaveTest, AfterASaveItWritesTheSameFileAgainWithoutAsking) {
  pickAndStep(3, 0, 3, 8);
  const std::string first = savedAs("game.txt");
  std::filesystem::remove(file("game.txt"));
  saveWithoutAsking();
  EXPECT_EQ(readFileBytes(file("game.txt")), first) << "the same bytes again, to the same file";
  // Two moves later it writes what 名前をつけて保存 would write now.
  pickAndStep(3, 1, 3, 8);
  pickAndStep(3, 2, 3, 8);
  saveWithoutAsking();
  const std::string now = readFileBytes(file("game.txt"));
  EXPECT_NE(now, first);
  EXPECT_EQ(now, savedAs("compare.txt"));
  // That save-as made compare.txt the file to write.
  pickAndStep(3, 3, 3, 8);
  saveWithoutAsking();
  EXPECT_EQ(readFileBytes(file("game.txt")), now);
  EXPECT_EQ(readFileBytes(file("compare.txt")), recordLine(state()) + "\n\r\n");
}

// An opened file is never overwritten unasked, whether it was a record or not.
TEST_F(SaveTest, AfterAnAcceptedOpenItAsksAndTheOpenedFileStaysAsItWas) {
  const std::string sample = std::string(TALVO_SAMPLES_DIR) + "/puzzle5-shortest.txt";
  savedAs("game.txt");
  std::filesystem::copy_file(sample, file("opened.txt"));
  prompts().queueAnswer(file("opened.txt"));
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  const std::string game = readFileBytes(file("game.txt"));
  EXPECT_EQ(saveAsking("asked.txt"), readFileBytes(sample)) << "the opened record, to the file asked for";
  EXPECT_EQ(readFileBytes(file("opened.txt")), readFileBytes(sample));
  EXPECT_EQ(readFileBytes(file("game.txt")), game);
}

// The audit's cases: after a refused open the game goes on, and 上書き保存 writes that game,
// byte for byte what it wrote before, to its own file; the refused file is never touched.
TEST_F(SaveTest, AfterARefusedOpenItWritesTheGameShownToItsOwnFile) {
  const std::string shopping = "\nShopping list\nmilk, eggs\n";
  struct Refused {
    const char* name;
    std::string bytes;
    bool message;
  };
  for (const Refused& r :
       {Refused{"bad-number.txt", "3 1 2 12a 0", true}, Refused{"shopping.txt", shopping, true},
        Refused{"bad-flag.txt", "1 3 1 11 2 \n", false}}) {
    SCOPED_TRACE(r.name);
    pickAndStep(3, 0, 3, 8);
    const std::string saved = savedAs("game.txt");
    std::ofstream(file(r.name), std::ios::binary) << r.bytes;
    prompts().queueAnswer(file(r.name));
    const std::size_t shown = messages().size();
    click(mainWindow().widgets().openItem);
    EXPECT_EQ(messages().size() - shown, r.message ? 1u : 0u);
    EXPECT_FALSE(isShown(mainWindow().widgets().replayButton));
    saveWithoutAsking();
    EXPECT_EQ(readFileBytes(file("game.txt")), saved);
    EXPECT_EQ(readFileBytes(file(r.name)), r.bytes);
    click(mainWindow().widgets().resetButton);
    click(mainWindow().widgets().startButton);
  }
}

// A short record replaces the whole record: the save after it holds nothing of the game before.
TEST_F(SaveTest, AShortRecordOpenedOverALongerGameSavesOnlyItsOwnMoves) {
  pickAndStep(3, 0, 3, 8);
  pickAndStep(3, 1, 3, 8);
  std::ofstream(file("short.txt"), std::ios::binary) << "1 3 1 11 0 ";
  prompts().queueAnswer(file("short.txt"));
  click(mainWindow().widgets().openItem);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  std::string expected = "1 3 1 11 0 ";
  for (int i = 5; i < RECORD_LENGTH; ++i) expected += "0 ";
  EXPECT_EQ(saveAsking("saved.txt"), expected + "\n\r\n");
}

// A new game is not the game the last file holds.
TEST_F(SaveTest, AStartedGameAsksForItsOwnFile) {
  pickAndStep(3, 0, 3, 8);
  const std::string first = savedAs("first.txt");
  click(mainWindow().widgets().resetButton);
  click(mainWindow().widgets().startButton);
  pickAndStep(3, 0, 3, 8);
  pickAndStep(3, 1, 3, 8);
  EXPECT_EQ(saveAsking("second.txt"), recordLine(state()) + "\n\r\n");
  EXPECT_EQ(readFileBytes(file("first.txt")), first);
}

TEST_F(SaveTest, CtrlSSaves) {
  EXPECT_EQ(mainWindow().widgets().saveItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  savedAs("keyed.txt");
  std::filesystem::remove(file("keyed.txt"));
  mainWindow().activateWindow();
  QTest::keyClick(&mainWindow(), Qt::Key_S, Qt::ControlModifier);
  processEvents();
  EXPECT_EQ(readFileBytes(file("keyed.txt")), recordLine(state()) + "\n\r\n");
}

}  // namespace
