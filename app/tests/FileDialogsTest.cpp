// The main window's record file dialogs as the user meets them: Qt's own dialogs with
// Japanese buttons, opening at first on the samples.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <string>

#include "AppFixture.h"

namespace {

struct Shown {
  std::string title, accept, folder;
};

std::function<void(QFileDialog&)> readInto(Shown& shown) {
  return [&shown](QFileDialog& w) {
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
    forgetLastFolder();
  }
};

TEST_F(FileDialogsTest, OpenShowsTheSamplesWithAJapaneseOpenButton) {
  Shown shown;
  prompts().queueDialogAction(readInto(shown));
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(shown.title, "テキストファイルを開く");
  EXPECT_EQ(shown.accept, "開く(&O)");
  ASSERT_FALSE(samplesFolder().empty());
  EXPECT_EQ(shown.folder, QDir(QString::fromStdString(samplesFolder())).canonicalPath().toStdString());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0") << "cancelled: nothing changed";
}

TEST_F(FileDialogsTest, SaveAsHasAJapaneseSaveButtonAndOpenFollowsItsFolder) {
  Shown saved, opened;
  prompts().queueDialogAction(readInto(saved));
  click(mainWindow().widgets().saveAsItem);
  EXPECT_EQ(saved.title, "名前を付けて保存");
  EXPECT_EQ(saved.accept, "保存(&S)");
  const std::string folder = ::testing::TempDir();
  prompts().queueAnswer(folder + "talvo-dialogs-test");
  click(mainWindow().widgets().saveAsItem);
  prompts().queueDialogAction(readInto(opened));
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(opened.folder, QDir(QString::fromStdString(folder)).absolutePath().toStdString());
  QFile::remove(QString::fromStdString(folder + "talvo-dialogs-test.rtf"));
}

}  // namespace
