// The main window's record file dialogs as the user meets them: Qt's own dialogs with
// Japanese buttons, opening at first on the samples.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "AppFixture.h"

namespace {

// Checks the main window's open and save dialogs by queueing a callback and then clicking the menu
// item, so the callback runs against the live QFileDialog during that click. Callbacks write what
// they see into locals of the test, which are compared after the click returns. The queue has to
// be filled before each click, and one entry serves one dialog.
struct Shown {
  std::string title, accept, folder;
};

// The returned callback keeps a reference to `shown`, so that object must outlive the click that
// runs it. The accept button is found by its role, so a wrong caption shows up as a failed
// comparison.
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
    // Done after the base set-up so that a folder remembered from an earlier dialog can't replace
    // the samples as the starting folder.
    forgetLastFolder();
  }
};

TEST_F(FileDialogsTest, OpenShowsTheSamplesWithAJapaneseOpenButton) {
  Shown shown;
  prompts().queueDialogAction(readInto(shown));
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(shown.title, "テキストファイルを開く");
  EXPECT_EQ(shown.accept, "開く(&O)");
  // An empty path would make QDir mean the current directory, and the next comparison would test
  // the wrong folder.
  ASSERT_FALSE(samplesFolder().isEmpty());
  EXPECT_EQ(shown.folder, QDir(samplesFolder()).canonicalPath().toStdString());
  EXPECT_EQ(text(mainWindow().widgets().moveCounter), "0") << "cancelled: nothing changed";
}

TEST_F(FileDialogsTest, SaveAsHasAJapaneseSaveButtonAndOpenFollowsItsFolder) {
  Shown saved, opened;
  prompts().queueDialogAction(readInto(saved));
  click(mainWindow().widgets().saveAsItem);
  EXPECT_EQ(saved.title, "名前を付けて保存");
  EXPECT_EQ(saved.accept, "保存(&S)");
  const std::string folder = ::testing::TempDir();
  // The first dialog was only read; this one gets a file name, which makes its folder the one the
  // open dialog should start in.
  prompts().queueAnswer(folder + "talvo-dialogs-test");
  click(mainWindow().widgets().saveAsItem);
  prompts().queueDialogAction(readInto(opened));
  click(mainWindow().widgets().openItem);
  // absolutePath drops a trailing slash, so "/tmp/" compares as "/tmp".
  EXPECT_EQ(opened.folder, QDir(QString::fromStdString(folder)).absolutePath().toStdString());
  QFile::remove(QString::fromStdString(folder + "talvo-dialogs-test.rtf"));
}

// Qt's own texts of the dialog in Qt's own Japanese: the cancel button and the file name's label.
TEST_F(FileDialogsTest, TheDialogsCancelAndFileNameAreJapanese) {
  std::string cancel, fileName;
  prompts().queueDialogAction([&](QFileDialog& d) {
    auto* buttons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* b : buttons->buttons())
      if (buttons->buttonRole(b) == QDialogButtonBox::RejectRole) cancel = b->text().toStdString();
    // With no such label `fileName` stays empty and the comparison below fails.
    if (auto* label = d.findChild<QLabel*>(QStringLiteral("fileNameLabel")))
      fileName = label->text().toStdString();
  });
  click(mainWindow().widgets().openItem);
  EXPECT_EQ(cancel, "キャンセル");
  EXPECT_EQ(fileName, "ファイル名(&N):");
}

// While a file dialog is up the program goes on: timers (the replay's among them) keep firing.
TEST_F(FileDialogsTest, TimersKeepFiringWhileTheDialogIsOpen) {
  QTimer ticking;
  int ticks = 0;
  QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
  ticking.start(5);
  bool ticked = false;
  prompts().queueDialogAction([&](QFileDialog&) {
    QElapsedTimer waited;
    waited.start();
    while (ticks < 3 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Taken inside the callback, so ticks that arrive after the dialog closes don't count.
    ticked = ticks >= 3;
  });
  click(mainWindow().widgets().openItem);
  EXPECT_TRUE(ticked) << "timers fire inside the dialog's own loop";
}

// The save dialog asks before it writes over a file: Qt's own question comes up.
TEST_F(FileDialogsTest, SavingOverAFileAsksFirst) {
  // A folder of its own lets the clean-up at the end delete recursively.
  const QString folder = QString::fromStdString(::testing::TempDir()) + QStringLiteral("talvo-overwrite");
  QDir().mkpath(folder);
  const QString existing = folder + QStringLiteral("/there.txt");
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("kept");
  f.close();
  bool asked = false;
  prompts().queueDialogAction([&](QFileDialog& d) {
    d.setDirectory(folder);
    d.selectFile(existing);
    // Scheduled before the accept, which blocks in the question's own event loop; the timer fires
    // inside that loop and dismisses the box.
    QTimer::singleShot(50, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;
        box->reject();
      }
    });
    // Called by name because accept is protected in QFileDialog.
    QMetaObject::invokeMethod(&d, "accept");
  });
  click(mainWindow().widgets().saveAsItem);
  EXPECT_TRUE(asked) << "no question before replacing the file";
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("kept")) << "answered no, the file stays";
  f.close();
  QDir(folder).removeRecursively();
}

}  // namespace
