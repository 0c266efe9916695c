// The record-file dialogs' rules: the filter as Qt's name filters, the default extension,
// and where a program finds its samples for every layout it can be run from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RecordFileDialogs.h"

namespace fs = std::filesystem;
using namespace talvo::ui;

namespace {

const char* const kFilter = "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*";

// The name filters of a filter, as UTF-8.
std::vector<std::string> filters(const char* filter) {
  std::vector<std::string> out;
  for (const QString& f : fileDialogNameFilters(QString::fromUtf8(filter))) out.push_back(f.toStdString());
  return out;
}

TEST(FileDialogFilter, BecomesQtNameFilters) {
  EXPECT_EQ(filters(kFilter),
            (std::vector<std::string>{"テキストファイル(*.txt)", "すべてのファイル(*.*) (*)"}));
  EXPECT_EQ(filters("Text|*.txt"), std::vector<std::string>{"Text (*.txt)"});
  EXPECT_EQ(filters("Both|*.txt;*.rtf|Any|*"), (std::vector<std::string>{"Both (*.txt *.rtf)", "Any (*)"}));
  EXPECT_EQ(filters("テキストファイル(*.txt;*.rtf)|*.txt;*.rtf"),
            std::vector<std::string>{"テキストファイル(*.txt *.rtf)"});
  EXPECT_EQ(filters("Lonely"), std::vector<std::string>{"Lonely (*)"});
  EXPECT_TRUE(filters("").empty());
}

struct ExtCase {
  std::string path, ext, expected;
};

class DefaultExt : public ::testing::TestWithParam<ExtCase> {};

TEST_P(DefaultExt, IsAddedToANameWithoutExtension) {
  EXPECT_EQ(withDefaultExt(QString::fromStdString(GetParam().path), QString::fromStdString(GetParam().ext))
                .toStdString(),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultExt,
                         ::testing::Values(ExtCase{"/tmp/rec", "txt", "/tmp/rec.txt"},
                                           ExtCase{"/tmp/rec.txt", "txt", "/tmp/rec.txt"},
                                           ExtCase{"/tmp/rec.dat", "txt", "/tmp/rec.dat"},
                                           ExtCase{"/tmp/rec", "rtf", "/tmp/rec.rtf"},
                                           ExtCase{"/tmp/v1.0/rec", "txt", "/tmp/v1.0/rec.txt"},
                                           ExtCase{"rec", "txt", "rec.txt"}, ExtCase{"rec", "", "rec"},
                                           ExtCase{"rec", ".txt", "rec.txt"},
                                           ExtCase{"/tmp/dir/", "txt", "/tmp/dir/"},
                                           ExtCase{"/tmp/記録", "txt", "/tmp/記録.txt"}));

// Where a program finds the samples, for the layouts it can be run from. No folder of the
// build machine is compiled in: the install is found from the program's own folder.
struct SamplesLayout {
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
  fs::remove_all(root);
  const fs::path bin = root / "prefix" / "bin", tree = root / "source" / "samples";
  fs::create_directories(bin);
  fs::create_directories(tree);
  const fs::path installed = fs::weakly_canonical(bin / TALVO_SAMPLES_FROM_PROGRAM);
  if (layout.installedBeside) fs::create_directories(installed);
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
  if (e == "prefix" && fs::is_directory(TALVO_INSTALLED_SAMPLES_DIR)) expected = TALVO_INSTALLED_SAMPLES_DIR;
  EXPECT_EQ(samplesFolderFor(QString::fromStdString(bin.string())).toStdString(), expected);
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SamplesFolderTest,
                         ::testing::Values(SamplesLayout{"Installed", true, nullptr, "installed"},
                                           SamplesLayout{"BuildTree", false, "tree", "tree"},
                                           SamplesLayout{"BuildTreeBesideAnInstall", true, "tree", "tree"},
                                           SamplesLayout{"MarkOfAGoneTree", true, "gone", "installed"},
                                           SamplesLayout{"EmptyMark", true, "", "installed"},
                                           SamplesLayout{"Neither", false, nullptr, "prefix"}),
                         [](const ::testing::TestParamInfo<SamplesLayout>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
