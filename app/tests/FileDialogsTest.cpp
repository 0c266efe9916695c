// The main window's record file dialogs as the user meets them: Qt's own dialogs with
// Japanese buttons, opening at first on the samples.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <string>

#include "AppFixture.h"
#include "Dialogs.h"

namespace {

struct Shown {
  std::string title, accept, folder;
};

std::function<void(QWidget&)> readInto(Shown& shown) {
  return [&shown](QWidget& w) {
    auto* dialog = qobject_cast<QFileDialog*>(&w);
    ASSERT_NE(dialog, nullptr);
    shown.title = dialog->windowTitle().toStdString();
    shown.folder = dialog->directory().absolutePath().toStdString();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* b : buttons->buttons())
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) shown.accept = b->text().toStdString();
  };
}

class FileDialogsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    TFileDialog::ForgetLastFolder();
  }
};

TEST_F(FileDialogsTest, OpenShowsTheSamplesWithAJapaneseOpenButton) {
  Shown shown;
  TFileDialog::QueueDialogAction(readInto(shown));
  mainWindow().widgets().openItem->Click();
  EXPECT_EQ(shown.title, "テキストファイルを開く");
  EXPECT_EQ(shown.accept, "開く(&O)");
  ASSERT_FALSE(SamplesFolder().empty());
  EXPECT_EQ(shown.folder, QDir(QString::fromStdString(SamplesFolder())).canonicalPath().toStdString());
  EXPECT_EQ(mainWindow().widgets().moveCounter->Text(), "0") << "cancelled: nothing changed";
}

TEST_F(FileDialogsTest, SaveAsHasAJapaneseSaveButtonAndOpenFollowsItsFolder) {
  Shown saved, opened;
  TFileDialog::QueueDialogAction(readInto(saved));
  mainWindow().widgets().saveAsItem->Click();
  EXPECT_EQ(saved.title, "名前を付けて保存");
  EXPECT_EQ(saved.accept, "保存(&S)");
  const std::string folder = ::testing::TempDir();
  TFileDialog::QueueAnswer(folder + "talvo-dialogs-test");
  mainWindow().widgets().saveAsItem->Click();
  TFileDialog::QueueDialogAction(readInto(opened));
  mainWindow().widgets().openItem->Click();
  EXPECT_EQ(opened.folder, QDir(QString::fromStdString(folder)).absolutePath().toStdString());
  QFile::remove(QString::fromStdString(folder + "talvo-dialogs-test.rtf"));
}

}  // namespace
