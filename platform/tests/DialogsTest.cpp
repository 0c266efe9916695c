/*
 * Tests the file dialogs, from the helpers for filters, extensions and the samples folder to full
 * runs of Execute(). No run waits for a person: a test first queues either an answer or an action
 * on the real dialog, then calls Execute() and checks the result, the file name and what the
 * action recorded. The queues and the folder last used belong to the class and not to one dialog,
 * so what is queued goes to whichever dialog runs next, and SetUp() forgets the folder before a
 * test begins.
 */
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "PlatformTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Pairs of description and pattern, all divided by "|".
const char* const kFilter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";

TEST(FileDialogFilter, BecomesQtNameFilters) {
  // Qt wants the patterns in brackets at the end of a description. Where the description already
  // ends in its own pattern, it is not added twice. "*.*" becomes "*", because in Qt it would
  // match just the names that contain a dot.
  EXPECT_EQ(FileDialogNameFilters(kFilter),
            (std::vector<std::string>{"テキストファイル(*.txt)", "すべてのファイル(*.*) (*)"}));
  EXPECT_EQ(FileDialogNameFilters("Text|*.txt"), std::vector<std::string>{"Text (*.txt)"});
  EXPECT_EQ(FileDialogNameFilters("Both|*.txt;*.rtf|Any|*"),
            (std::vector<std::string>{"Both (*.txt *.rtf)", "Any (*)"}));
  // The patterns inside the description are recognised although they are joined by ";", and come
  // out separated by a space as Qt needs them.
  EXPECT_EQ(FileDialogNameFilters("テキストファイル(*.txt;*.rtf)|*.txt;*.rtf"),
            std::vector<std::string>{"テキストファイル(*.txt *.rtf)"});
  // A description without a pattern accepts all files.
  EXPECT_EQ(FileDialogNameFilters("Lonely"), std::vector<std::string>{"Lonely (*)"});
  EXPECT_TRUE(FileDialogNameFilters("").empty());
}

struct ExtCase {
  std::string path, ext, expected;
};

class DefaultExt : public ::testing::TestWithParam<ExtCase> {};

TEST_P(DefaultExt, IsAddedToANameWithoutExtension) {
  EXPECT_EQ(WithDefaultExt(GetParam().path, GetParam().ext), GetParam().expected);
}

// Only a dot in the last part of the path counts, so "/tmp/v1.0/rec" still gets ".txt", while
// "rec.dat" keeps its own extension. A path ending in a slash has no name to extend. The extension
// may be given with or without its dot, and an empty one adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultExt,
    ::testing::Values(ExtCase{"/tmp/rec", "txt", "/tmp/rec.txt"},
                      ExtCase{"/tmp/rec.txt", "txt", "/tmp/rec.txt"},
                      ExtCase{"/tmp/rec.dat", "txt", "/tmp/rec.dat"},
                      ExtCase{"/tmp/rec", "rtf", "/tmp/rec.rtf"},
                      ExtCase{"/tmp/v1.0/rec", "txt", "/tmp/v1.0/rec.txt"},
                      ExtCase{"rec", "txt", "rec.txt"}, ExtCase{"rec", "", "rec"},
                      ExtCase{"rec", ".txt", "rec.txt"}, ExtCase{"/tmp/dir/", "txt", "/tmp/dir/"},
                      ExtCase{"/tmp/記録", "txt", "/tmp/記録.txt"}));

class FileDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // mkdtemp() writes the unique name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/talvo-dialogs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a dialog looks for it.
    std::ofstream(dir / "rec.txt") << "1 \n";
    open.Title = "テキストファイルを開く";
    open.Filter = kFilter;
    open.DefaultExt = "txt";
    open.Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing;
    save.Title = "名前を付けて保存";
    save.Filter = kFilter;
    save.DefaultExt = "rtf";
    save.Options = ofOverwritePrompt | ofHideReadOnly | ofPathMustExist | ofEnableSizing;
    // The folder last used outlives a dialog and even the application object, so without this a
    // test would start where an earlier one ended.
    TFileDialog::ForgetLastFolder();
  }
  void TearDown() override {
    fs::remove_all(dir);
    AppTest::TearDown();
  }
  // A dialog action that types name into the shown dialog and presses its accept button.
  std::function<void(QWidget&)> Type(const std::string& name) {
    // The name is captured by value, since the action runs later, inside Execute(), when the
    // caller's string may be gone.
    return [this, name](QWidget& w) {
      auto* d = qobject_cast<QFileDialog*>(&w);
      ASSERT_NE(d, nullptr);
      // The settings are recorded before the next lines change the dialog, so the test sees what
      // Execute() itself had set.
      seen = Seen{d->isVisible(), d->windowTitle().toStdString(), d->nameFilters(),
                  d->selectedNameFilter(), d->fileMode(), d->acceptMode(), d->options(),
                  d->defaultSuffix()};
      // Makes a plain name such as "rec" refer to the test's own folder.
      d->setDirectory(QString::fromStdString(dir.string()));
      // The object name of the name field in Qt's own dialog; a native dialog would have no such
      // child.
      auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromStdString(name));
      // accept() is protected in QFileDialog, so it is called by name. The direct call returns
      // after the dialog has decided, including any message box it brought up.
      QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    };
  }
  // Answers the message box the dialog brings up next, and records what it said.
  void AnswerNextBox(QMessageBox::StandardButton answer) {
    // A timer of zero fires when an event loop next runs, which is the box's own loop once it is
    // open. This must therefore be called before the dialog is accepted: the accepting call does
    // not return until the box is answered.
    QTimer::singleShot(0, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << "no message box came up";
      boxText = box->text().toStdString();
      for (QAbstractButton* b : box->buttons()) boxButtons.push_back(b->text().toStdString());
      box->button(answer)->click();
    });
  }
  std::string boxText;
  std::vector<std::string> boxButtons;
  // Copies of the dialog's settings, to be examined after Execute() has returned.
  struct Seen {
    bool visible = false;
    std::string title;
    QStringList filters;
    QString selectedFilter;
    QFileDialog::FileMode mode{};
    QFileDialog::AcceptMode accept{};
    QFileDialog::Options options{};
    QString suffix;
  };
  fs::path dir;
  TOpenDialog open{"OpenDialog1"};
  TSaveDialog save{"SaveDialog1"};
  Seen seen;
};

TEST_F(FileDialogTest, QueuedCancelReturnsFalseAndKeepsTheName) {
  open.FileName = "before.txt";
  // An empty answer stands for the user pressing cancel.
  TFileDialog::QueueAnswer(std::nullopt);
  EXPECT_EQ(TFileDialog::PendingAnswers(), 1);
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, "before.txt");
  EXPECT_EQ(TFileDialog::PendingAnswers(), 0);
  EXPECT_EQ(TFileDialog::LastExecuted(), &open);
}

TEST_F(FileDialogTest, QueuedNameGetsTheDefaultExtensionOnlyWhenItHasNone) {
  // Answers are used in the order they were queued, whichever dialog asks: save takes the first
  // and gets its own "rtf", open takes the second and leaves ".dat" alone.
  TFileDialog::QueueAnswer("/tmp/x/rec");
  TFileDialog::QueueAnswer("/tmp/x/rec.dat");
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/tmp/x/rec.rtf");
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/x/rec.dat");
  ASSERT_NE(TFileDialog::LastExecuted(), nullptr);
  EXPECT_EQ(TFileDialog::LastExecuted()->Title, "テキストファイルを開く");
  EXPECT_EQ(TFileDialog::LastExecuted()->DefaultExt, "txt");
}

TEST_F(FileDialogTest, LastExecutedForgetsADestroyedDialog) {
  {
    TOpenDialog temporary("OpenDialog2");
    TFileDialog::QueueAnswer(std::nullopt);
    temporary.Execute();
    EXPECT_EQ(TFileDialog::LastExecuted(), &temporary);
  }
  // The class keeps a plain pointer to the dialog, which would dangle here if the destructor did
  // not clear it.
  EXPECT_EQ(TFileDialog::LastExecuted(), nullptr);
}

TEST_F(FileDialogTest, RealOpenDialogWithTheSettingsAddsTheDefaultExtension) {
  // The folder holds "rec.txt" but no "rec", and this dialog accepts existing files only, so the
  // extension has to be added before the check for existence.
  TFileDialog::QueueDialogAction(Type("rec"));
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(TFileDialog::PendingDialogActions(), 0);
  EXPECT_EQ(open.FileName, (dir / "rec.txt").string());
  EXPECT_TRUE(seen.visible);
  EXPECT_EQ(seen.title, "テキストファイルを開く");
  EXPECT_EQ(seen.filters,
            QStringList({"テキストファイル(*.txt)", "すべてのファイル(*.*) (*)"}));
  EXPECT_EQ(seen.selectedFilter, "テキストファイル(*.txt)");
  EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
  EXPECT_EQ(seen.accept, QFileDialog::AcceptOpen);
  EXPECT_TRUE(seen.options & QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(seen.suffix, "txt");
}

TEST_F(FileDialogTest, RealSaveDialogAsksBeforeOverwritingOnlyWithTheOption) {
  // This name does not exist yet, so no question comes up even with the option on, and no answer
  // has to be prepared.
  TFileDialog::QueueDialogAction(Type("new"));
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, (dir / "new.rtf").string());
  EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
  EXPECT_EQ(seen.mode, QFileDialog::AnyFile);
  EXPECT_FALSE(seen.options & QFileDialog::DontConfirmOverwrite);

  save.Options = ofHideReadOnly;
  TFileDialog::QueueDialogAction(Type("rec.txt"));  // exists: no question without the option
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, (dir / "rec.txt").string());
  EXPECT_TRUE(seen.options & QFileDialog::DontConfirmOverwrite);
}

TEST_F(FileDialogTest, RealDialogLeftOpenByTheActionIsCancelled) {
  open.FileName = "kept";
  bool shown = false;
  // This action neither accepts nor closes the dialog. Execute() must then cancel by itself, or a
  // test with an incomplete action would hang.
  TFileDialog::QueueDialogAction([&](QWidget& w) { shown = w.isVisible(); });
  EXPECT_FALSE(open.Execute());
  EXPECT_TRUE(shown);
  EXPECT_EQ(open.FileName, "kept");
}

TEST_F(FileDialogTest, QueuedAnswerComesBeforeADialogAction) {
  TFileDialog::QueueDialogAction([](QWidget&) {});
  TFileDialog::QueueAnswer("/tmp/a");
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/a.txt");
  // The action was queued first, yet the answer was used and the action is still waiting: the kind
  // of entry decides, not the order between the two queues.
  EXPECT_EQ(TFileDialog::PendingDialogActions(), 1);
}

// Qt's own texts, in Qt's own Japanese.
TEST_F(FileDialogTest, TheDialogsSpeakJapanese) {
  struct Texts {
    std::string accept, cancel, fileName;
  };
  // Only reads, so the dialog is cancelled afterwards. The buttons are told apart by role, because
  // their order depends on the style.
  auto read = [](QWidget& w) {
    auto* box = w.findChild<QDialogButtonBox*>();
    // An ASSERT cannot be used in a lambda that returns a value, so the failure is noted here and
    // empty texts are returned.
    EXPECT_NE(box, nullptr);
    Texts t;
    if (!box) return t;
    for (QAbstractButton* b : box->buttons()) {
      if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) t.accept = b->text().toStdString();
      if (box->buttonRole(b) == QDialogButtonBox::RejectRole) t.cancel = b->text().toStdString();
    }
    if (auto* label = w.findChild<QLabel*>("fileNameLabel")) t.fileName = label->text().toStdString();
    return t;
  };
  Texts opened, saved;
  TFileDialog::QueueDialogAction([&](QWidget& w) { opened = read(w); });
  open.Execute();
  TFileDialog::QueueDialogAction([&](QWidget& w) { saved = read(w); });
  save.Execute();
  EXPECT_EQ(opened.accept, "開く(&O)");
  EXPECT_EQ(saved.accept, "保存(&S)");
  EXPECT_EQ(opened.cancel, "キャンセル");
  EXPECT_EQ(saved.cancel, "キャンセル");
  EXPECT_EQ(opened.fileName, "ファイル名(&N):");
}

TEST_F(FileDialogTest, SaveRefusesAFolderThatDoesNotExistInItsOwnWords) {
  const std::string missing = (dir / "missing").string();
  save.FileName = "kept";
  bool stillOpen = false;
  TFileDialog::QueueDialogAction([&](QWidget& w) {
    // Comes before Type(), whose accept call stays inside the message box until this answer closes
    // it.
    AnswerNextBox(QMessageBox::Ok);
    Type(missing + "/rec")(w);
    // Read inside the action, because Execute() cancels the dialog as soon as the action is done.
    stillOpen = w.isVisible();
  });
  EXPECT_FALSE(save.Execute()) << "the dialog stayed open and was cancelled";
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(save.FileName, "kept");
  EXPECT_EQ(boxText, missing + "\nディレクトリが見つかりません。\n正しいディレクトリ名が入力されているかを確認してください。");
  EXPECT_FALSE(fs::exists(missing));

  // Without the option the path is taken as it is.
  save.Options = ofHideReadOnly;
  TFileDialog::QueueDialogAction(Type(missing + "/rec"));
  ASSERT_TRUE(save.Execute());
  // The default extension does not depend on the path check.
  EXPECT_EQ(save.FileName, missing + "/rec.rtf");
}

TEST_F(FileDialogTest, TheOverwriteQuestionHasJapaneseButtons) {
  save.Options = ofOverwritePrompt | ofPathMustExist;
  TFileDialog::QueueDialogAction([&](QWidget& w) {
    AnswerNextBox(QMessageBox::Yes);
    Type("rec.txt")(w);
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, (dir / "rec.txt").string());
  // The question names the file without its folder.
  EXPECT_EQ(boxText, "rec.txt は既に存在します。\n置き換えますか?");
  EXPECT_EQ(boxButtons, (std::vector<std::string>{"はい(&Y)", "いいえ(&N)"}));
}

// The folder a real dialog shows when it comes up.
std::function<void(QWidget&)> ReadFolder(std::string& folder) {
  // Writes through a reference, so the caller's string must live until Execute() has run. The
  // dialog is not accepted, hence these runs leave the folder last used as it was.
  return [&folder](QWidget& w) {
    folder = qobject_cast<QFileDialog*>(&w)->directory().absolutePath().toStdString();
  };
}

// The test program runs from the build tree, which says so: the source tree's samples,
// whatever is installed.
TEST_F(FileDialogTest, AtFirstTheOpenDialogShowsTheSamplesAndTheSaveDialogTheHomeFolder) {
  const std::string samples = TALVO_SOURCE_SAMPLES_DIR;
  ASSERT_TRUE(fs::is_directory(samples));
  EXPECT_EQ(SamplesFolder(), samples);
  std::string opened, saved;
  TFileDialog::QueueDialogAction(ReadFolder(opened));
  open.Execute();
  TFileDialog::QueueDialogAction(ReadFolder(saved));
  save.Execute();
  // The dialog reports a resolved path, so the samples path is resolved too before they are
  // compared.
  EXPECT_EQ(fs::path(opened), fs::canonical(samples));
  EXPECT_EQ(saved, QDir::homePath().toStdString());
}

TEST_F(FileDialogTest, BothStartInTheFolderLastUsedAlsoInTheNextRun) {
  fs::create_directory(dir / "sub");
  // The folder must exist, but the file need not: the dialog hands back a name and writes nothing.
  TFileDialog::QueueDialogAction(Type("sub/played"));
  ASSERT_TRUE(save.Execute());
  std::string folder;
  TFileDialog::QueueDialogAction(ReadFolder(folder));
  open.Execute();
  EXPECT_EQ(folder, (dir / "sub").string()) << "the open dialog follows the save dialog";

  // The next run: a new application and new dialogs.
  app.reset();
  // Qt allows one application object at a time, so the old one is gone before this one is made.
  // What survives the change must have been stored outside it.
  app = std::make_unique<TApplication>(argc_, argv_);
  app->Initialize();
  TOpenDialog nextOpen("OpenDialog1");
  TSaveDialog nextSave("SaveDialog1");
  EXPECT_EQ(nextOpen.StartFolder(), (dir / "sub").string());
  EXPECT_EQ(nextSave.StartFolder(), (dir / "sub").string());

  // A queued answer counts as a choice too; a folder that is gone is forgotten.
  TFileDialog::QueueAnswer((dir / "gone" / "rec.txt").string());
  ASSERT_TRUE(nextOpen.Execute());
  // The remembered folder does not exist, so both dialogs fall back to their own first choice:
  // home for saving, the samples for opening.
  EXPECT_EQ(nextSave.StartFolder(), QDir::homePath().toStdString());
  EXPECT_EQ(nextOpen.StartFolder(), SamplesFolder());
}

TEST_F(FileDialogTest, TimersKeepFiringWhileTheDialogIsOpen) {
  TTimer timer("Timer1");
  int ticks = 0;
  timer.SetInterval(5);
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetEnabled(true);
  TFileDialog::QueueDialogAction([&](QWidget&) {
    // Waits inside the action, while the dialog is up, so the ticks counted here fired during its
    // modal run.
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
  });
  open.Execute();
  timer.SetEnabled(false);
  // Checked again outside, because the check in the action proves nothing if the action did not
  // run.
  EXPECT_GE(ticks, 3);
}

// Where a program finds the samples, for the layouts it can be run from. No folder of the
// build machine is compiled in: the install is found from the program's own folder.
struct SamplesLayout {
  // Part of the folder name and of the test name, so it has to be plain letters and digits.
  const char* name;
  bool installedBeside;  // PREFIX/share/talvo-puzzle/samples beside PREFIX/bin
  const char* mark;      // the build tree's mark beside the program: nullptr none, "" empty,
                         // "tree" a folder that exists, "gone" one that does not
  const char* expected;  // "installed", "tree", or "prefix" (the configured prefix's, if any)
};

class SamplesFolderTest : public ::testing::TestWithParam<SamplesLayout> {};

TEST_P(SamplesFolderTest, IsFoundFromTheProgramsFolder) {
  const SamplesLayout& layout = GetParam();
  const fs::path root = fs::path(::testing::TempDir()) / ("talvo-samples-" + std::string(layout.name));
  // Clears what an interrupted earlier run may have left.
  fs::remove_all(root);
  const fs::path bin = root / "prefix" / "bin", tree = root / "source" / "samples";
  fs::create_directories(bin);
  fs::create_directories(tree);
  // The path from the program to the samples is relative and the folder may not exist yet, which
  // weakly_canonical() accepts.
  const fs::path installed = fs::weakly_canonical(bin / TALVO_SAMPLES_FROM_PROGRAM);
  if (layout.installedBeside) fs::create_directories(installed);
  // A null pointer means no mark file at all; an empty text still creates one. The stream closes
  // at the end of this block, so the mark is on disk before it is read.
  if (layout.mark) {
    std::ofstream mark(bin / kBuildTreeMark);
    const std::string m = layout.mark;
    if (m == "tree") mark << tree.string() << "\n";
    if (m == "gone") mark << (root / "gone").string() << "\n";
  }
  std::string expected;
  const std::string e = layout.expected;
  if (e == "installed") expected = installed.string();
  if (e == "tree") expected = tree.string();
  // Depends on the machine: where nothing is installed under the configured prefix, the expected
  // result stays empty.
  if (e == "prefix" && fs::is_directory(TALVO_INSTALLED_SAMPLES_DIR)) expected = TALVO_INSTALLED_SAMPLES_DIR;
  EXPECT_EQ(SamplesFolderFor(bin.string()), expected);
  fs::remove_all(root);
}

// A mark that names an existing folder wins even over an install beside the program. A mark that
// is empty or points to a missing folder is passed over, and the install is used.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SamplesFolderTest,
    ::testing::Values(SamplesLayout{"Installed", true, nullptr, "installed"},
                      SamplesLayout{"BuildTree", false, "tree", "tree"},
                      SamplesLayout{"BuildTreeBesideAnInstall", true, "tree", "tree"},
                      SamplesLayout{"MarkOfAGoneTree", true, "gone", "installed"},
                      SamplesLayout{"EmptyMark", true, "", "installed"},
                      SamplesLayout{"Neither", false, nullptr, "prefix"}),
    [](const ::testing::TestParamInfo<SamplesLayout>& info) { return std::string(info.param.name); });

}  // namespace
