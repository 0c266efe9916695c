// 上書き保存: the record file last saved or opened is written again without a dialog, the
// same bytes 名前をつけて保存 writes; with none yet it is 名前をつけて保存.
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppFixture.h"
#include "Dialogs.h"
#include "RecordFile.h"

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

TEST_F(SaveTest, AnOpenedRecordIsTheFileToWriteButARefusedOneIsNot) {
  const std::string sample = std::string(TALVO_SAMPLES_DIR) + "/puzzle5-shortest.txt";
  std::filesystem::copy_file(sample, file("opened.txt"));
  TFileDialog::QueueAnswer(file("opened.txt"));
  mainWindow().widgets().openItem->Click();
  ASSERT_TRUE(mainWindow().widgets().replayButton->Visible());
  std::filesystem::remove(file("opened.txt"));
  saveWithoutAsking();
  EXPECT_EQ(readFileBytes(file("opened.txt")), readFileBytes(sample));
  // A file read but refused (a turn flag of 2) is no record to write over.
  std::ofstream(file("refused.txt"), std::ios::binary) << "1 3 1 11 2 \n";
  TFileDialog::QueueAnswer(file("refused.txt"));
  mainWindow().widgets().openItem->Click();
  ASSERT_FALSE(mainWindow().widgets().replayButton->Visible());
  const std::string refused = readFileBytes(file("refused.txt"));
  std::filesystem::remove(file("opened.txt"));
  saveWithoutAsking();
  EXPECT_TRUE(std::filesystem::exists(file("opened.txt")));
  EXPECT_EQ(readFileBytes(file("refused.txt")), refused);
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
