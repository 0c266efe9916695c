// 上書き保存: the file this run last saved the game to is written again without a dialog, the
// same bytes 名前をつけて保存 writes; with none yet, after an open or a new start it is
// 名前をつけて保存.
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppFixture.h"
#include "platform/Dialogs.h"
#include "records/RecordFile.h"

using namespace talvo::records;
using namespace talvo::view;

using namespace talvo::model;

namespace {

class SaveTest : public AppFixture {
 protected:
  std::string file(const std::string& name) { return (dir.path() + "/").toStdString() + name; }
  // What 名前をつけて保存 writes for the game as it is now, into a file of its own.
  std::string savedAs(const std::string& name) {
    TFileDialog::QueueAnswer(file(name));
    mainWindow().widgets().saveAsItem->Click();
    EXPECT_EQ(TFileDialog::PendingAnswers(), 0);
    return readFileBytes(file(name));
  }
  // 上書き保存 with an answer queued that only a dialog would take.
  void saveWithoutAsking() {
    TFileDialog::QueueAnswer(file("asked.txt"));
    mainWindow().widgets().saveItem->Click();
    EXPECT_EQ(TFileDialog::PendingAnswers(), 1) << "a dialog was shown";
    TFileDialog::ClearQueues();
    EXPECT_FALSE(std::filesystem::exists(file("asked.txt")));
  }
  // 上書き保存 that must show the dialog; what it wrote to the name answered.
  std::string saveAsking(const std::string& name) {
    TFileDialog::QueueAnswer(file(name));
    mainWindow().widgets().saveItem->Click();
    EXPECT_EQ(TFileDialog::PendingAnswers(), 0) << "no dialog was shown";
    return readFileBytes(file(name));
  }
  QTemporaryDir dir;
};

TEST_F(SaveTest, WithNoFileYetItAsksAsSaveAs) {
  pickAndStep(3, 0, 3, 8);
  TFileDialog::QueueAnswer(file("first"));  // the default extension applies
  mainWindow().widgets().saveItem->Click();
  EXPECT_EQ(TFileDialog::PendingAnswers(), 0);
  const std::string written = readFileBytes(file("first.txt"));
  EXPECT_EQ(written, recordLine(state()) + "\n\r\n");
  EXPECT_EQ(written, savedAs("other.txt"));
}

TEST_F(SaveTest, ACancelledFirstSaveKeepsAsking) {
  TFileDialog::QueueAnswer(std::nullopt);
  mainWindow().widgets().saveItem->Click();
  EXPECT_EQ(TFileDialog::PendingAnswers(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString()));
  TFileDialog::QueueAnswer(file("second.txt"));
  mainWindow().widgets().saveItem->Click();
  EXPECT_EQ(TFileDialog::PendingAnswers(), 0);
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
  TFileDialog::QueueAnswer(file("opened.txt"));
  mainWindow().widgets().openItem->Click();
  ASSERT_TRUE(mainWindow().widgets().replayButton->Visible());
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
  for (const Refused& r : {Refused{"bad-number.txt", "3 1 2 12a 0", true}, Refused{"shopping.txt", shopping, true},
                           Refused{"bad-flag.txt", "1 3 1 11 2 \n", false}}) {
    SCOPED_TRACE(r.name);
    pickAndStep(3, 0, 3, 8);
    const std::string saved = savedAs("game.txt");
    std::ofstream(file(r.name), std::ios::binary) << r.bytes;
    TFileDialog::QueueAnswer(file(r.name));
    const std::size_t shown = messages().size();
    mainWindow().widgets().openItem->Click();
    EXPECT_EQ(messages().size() - shown, r.message ? 1u : 0u);
    EXPECT_FALSE(mainWindow().widgets().replayButton->Visible());
    saveWithoutAsking();
    EXPECT_EQ(readFileBytes(file("game.txt")), saved);
    EXPECT_EQ(readFileBytes(file(r.name)), r.bytes);
    mainWindow().widgets().resetButton->Click();
    mainWindow().widgets().startButton->Click();
  }
}

// A short record replaces the whole record: the save after it holds nothing of the game before.
TEST_F(SaveTest, AShortRecordOpenedOverALongerGameSavesOnlyItsOwnMoves) {
  pickAndStep(3, 0, 3, 8);
  pickAndStep(3, 1, 3, 8);
  std::ofstream(file("short.txt"), std::ios::binary) << "1 3 1 11 0 ";
  TFileDialog::QueueAnswer(file("short.txt"));
  mainWindow().widgets().openItem->Click();
  ASSERT_TRUE(mainWindow().widgets().replayButton->Visible());
  std::string expected = "1 3 1 11 0 ";
  for (int i = 5; i < RECORD_LENGTH; ++i) expected += "0 ";
  EXPECT_EQ(saveAsking("saved.txt"), expected + "\n\r\n");
}

// A new game is not the game the last file holds.
TEST_F(SaveTest, AStartedGameAsksForItsOwnFile) {
  pickAndStep(3, 0, 3, 8);
  const std::string first = savedAs("first.txt");
  mainWindow().widgets().resetButton->Click();
  mainWindow().widgets().startButton->Click();
  pickAndStep(3, 0, 3, 8);
  pickAndStep(3, 1, 3, 8);
  EXPECT_EQ(saveAsking("second.txt"), recordLine(state()) + "\n\r\n");
  EXPECT_EQ(readFileBytes(file("first.txt")), first);
}

TEST_F(SaveTest, CtrlSSaves) {
  EXPECT_EQ(mainWindow().widgets().saveItem->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  savedAs("keyed.txt");
  std::filesystem::remove(file("keyed.txt"));
  mainWindow().Widget()->activateWindow();
  QTest::keyClick(mainWindow().Widget(), Qt::Key_S, Qt::ControlModifier);
  processEvents();
  EXPECT_EQ(readFileBytes(file("keyed.txt")), recordLine(state()) + "\n\r\n");
}

}  // namespace
