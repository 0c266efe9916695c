// The command line: --help and --version before any window system, and FILE opened at start
// as 開く opens it, in-process through the entry main uses and as a real process.
#include <sys/stat.h>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStatusBar>
#include <QTemporaryDir>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RecordWindowSupport.h"
#include "app/CommandLine.h"
#include "app/DesktopIntegration.h"

using namespace recordtest;

namespace {

namespace fs = std::filesystem;

const std::string kSample3 = std::string(TALVO_SAMPLES_DIR) + "/puzzle3-shortest.txt";

// ---- The command line as main reads it -------------------------------------------------

struct Parsed {
  CommandLine line;
  std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "/usr/games/talvo-puzzle");
  std::ostringstream out, err;
  Parsed p{parseCommandLine(args, out, err), {}, {}};
  p.out = out.str();
  p.err = err.str();
  return p;
}

struct Leaving {
  std::vector<std::string> args;
  int status;
  const char* outStart;  // what stdout starts with ("" nothing)
  const char* errHas;    // what stderr says ("" nothing)
};

class LeavingCommandLine : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingCommandLine, PrintsAndLeavesWithItsStatus) {
  const Leaving& c = GetParam();
  const Parsed p = parse(c.args);
  ASSERT_TRUE(p.line.exitStatus.has_value());
  EXPECT_EQ(*p.line.exitStatus, c.status);
  EXPECT_TRUE(p.line.recordFile.empty());
  if (*c.outStart) {
    EXPECT_EQ(p.out.rfind(c.outStart, 0), 0u) << p.out;
  } else {
    EXPECT_EQ(p.out, "");
  }
  if (*c.errHas) {
    EXPECT_NE(p.err.find(c.errHas), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("Try 'talvo-puzzle --help'"), std::string::npos) << p.err;
  } else {
    EXPECT_EQ(p.err, "");
  }
}

const std::string kVersionLine = "talvo-puzzle " TALVO_VERSION "\n";

std::string licenceFile() {
  std::ifstream in(TALVO_SOURCE_ROOT "/LICENSE", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The version, then the copyright line of LICENSE, then the licence's name (its first line).
std::string versionText() {
  const std::string licence = licenceFile();
  const std::size_t copyright = licence.find("Copyright");
  return kVersionLine + licence.substr(copyright, licence.find('\n', copyright) + 1 - copyright) +
         licence.substr(0, licence.find('\n')) +
         ", with no warranty: talvo-puzzle --license prints its terms.\n";
}

INSTANTIATE_TEST_SUITE_P(
    Options, LeavingCommandLine,
    ::testing::Values(Leaving{{"--help"}, 0, "Usage: talvo-puzzle [options] [FILE]\n", ""},
                      Leaving{{"-h"}, 0, "Usage: talvo-puzzle [options] [FILE]\n", ""},
                      Leaving{{"x.txt", "--help"}, 0, "Usage: talvo-puzzle", ""},
                      Leaving{{"--version"}, 0, "talvo-puzzle " TALVO_VERSION "\n", ""},
                      Leaving{{"-v"}, 0, "talvo-puzzle " TALVO_VERSION "\n", ""},
                      Leaving{{"--help-all"}, 0, "Usage: talvo-puzzle [options] [FILE]\n", ""},
                      Leaving{{"game.txt", "--help-all"}, 0, "Usage: talvo-puzzle", ""},
                      Leaving{{"--license"}, 0, "MIT License\n", ""},
                      // The option as typed: Qt's own text drops its dashes.
                      Leaving{{"--bogus"}, 2, "", "talvo-puzzle: unknown option '--bogus'\n"},
                      Leaving{{"-dash.txt"}, 2, "", "talvo-puzzle: unknown option '-dash.txt'\n"},
                      Leaving{{"a.txt", "--x=1"}, 2, "", "talvo-puzzle: unknown option '--x'\n"},
                      Leaving{{"a.txt", "b.txt"}, 2, "", "talvo-puzzle: one record file at most, 2 given"},
                      Leaving{{""}, 2, "", "talvo-puzzle: the record file name is empty"},
                      // Qt's own words, in the language of Qt's translations another test may
                      // have loaded in this process: only the option they name is ours.
                      Leaving{{"-platform"}, 2, "", "'-platform'"}));

TEST(CommandLineText, HelpNamesTheOptionsAndTheFileButNoneOfQtsHiddenOnes) {
  const Parsed p = parse({"--help"});
  for (const char* says :
       {"-h, --help", "--help-all", "-v, --version", "--license", "FILE", "File > Open", "-platform NAME"})
    EXPECT_NE(p.out.find(says), std::string::npos) << says << "\n" << p.out;
  for (const char* hidden : {"--platform", "--style", "--reverse", "-platformtheme", "-widgetcount"})
    EXPECT_EQ(p.out.find(hidden), std::string::npos) << hidden << "\n" << p.out;
}

TEST(CommandLineText, VersionNamesTheCopyrightAndTheLicenceWhichLicensePrintsWhole) {
  const std::string licence = licenceFile();
  ASSERT_EQ(licence.rfind("MIT License\n", 0), 0u) << licence;
  EXPECT_EQ(parse({"--version"}).out, versionText());
  EXPECT_EQ(parse({"--license"}).out, licence);
}

// --help-all adds Qt's own options, each as it is typed (one dash), and every one of them is
// let through for Qt: its value is no record file.
TEST(CommandLineText, HelpAllListsQtsOptionsAsTheyAreTyped) {
  const Parsed p = parse({"--help-all"});
  for (const char* says :
       {"-h, --help", "FILE", "-platform NAME", "-style NAME", "-reverse", "-display DISPLAY"})
    EXPECT_NE(p.out.find(says), std::string::npos) << says << "\n" << p.out;
  const std::string heading = "\nQt's options:\n";
  const std::size_t section = p.out.find(heading);
  ASSERT_NE(section, std::string::npos) << p.out;
  std::istringstream lines(p.out.substr(section + heading.size()));
  int listed = 0;
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    SCOPED_TRACE(line);
    ASSERT_EQ(line.rfind("  -", 0), 0u);
    EXPECT_LE(line.size(), 79u);
    std::istringstream words(line);
    std::string option, value;
    words >> option >> value;
    std::vector<std::string> args = {option};
    // A value in capitals (NAME, FILE, ...) follows the option; a flag's description does not.
    if (!value.empty() && std::isupper(static_cast<unsigned char>(value[0]))) args.push_back("x");
    args.push_back("game.txt");
    const Parsed given = parse(args);
    EXPECT_FALSE(given.line.exitStatus.has_value()) << given.err;
    EXPECT_EQ(given.line.recordFile, (fs::current_path() / "game.txt").string());
    ++listed;
  }
  EXPECT_GE(listed, 15);
}

struct Running {
  std::vector<std::string> args;
  const char* file;  // the record file, relative to the working folder ("" none)
};

class RunningCommandLine : public ::testing::TestWithParam<Running> {};

// Qt's own options are left to the application object and their values are no record file;
// the file is made absolute, as the open dialog names files.
TEST_P(RunningCommandLine, StartsTheGameOnTheFileNamed) {
  const Running& c = GetParam();
  const Parsed p = parse(c.args);
  EXPECT_FALSE(p.line.exitStatus.has_value()) << p.err;
  EXPECT_EQ(p.out + p.err, "");
  const std::string want = *c.file ? (fs::current_path() / c.file).string() : std::string();
  EXPECT_EQ(p.line.recordFile, want);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RunningCommandLine,
    ::testing::Values(Running{{}, ""}, Running{{"game.txt"}, "game.txt"},
                      Running{{"samples/puzzle3-shortest.txt"}, "samples/puzzle3-shortest.txt"},
                      Running{{"-platform", "offscreen", "game.txt"}, "game.txt"},
                      Running{{"-style=fusion", "-reverse", "game.txt"}, "game.txt"},
                      Running{{"game.txt", "-style", "fusion"}, "game.txt"},
                      Running{{"-platform", "offscreen"}, ""}, Running{{"--", "-game.txt"}, "-game.txt"}));

struct DisplayCase {
  std::vector<std::string> args;
  std::map<std::string, std::string> environment;
  const char* missing;  // what missingDisplay says ("" nothing)
};

// Qt aborts on a platform whose display server it cannot reach: -platform, else
// QT_QPA_PLATFORM, else the xcb or wayland it picks, each with the variable it needs.
TEST(CommandLineText, AWindowNeedsTheDisplayOfThePlatformQtWillUse) {
  const std::string neither = "needs a desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set";
  const DisplayCase cases[] = {
      {{}, {}, neither.c_str()},
      {{}, {{"QT_QPA_PLATFORM", ""}}, neither.c_str()},
      {{}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, neither.c_str()},
      {{}, {{"DISPLAY", ":0"}}, ""},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, ""},
      {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, ""},
      {{}, {{"QT_QPA_PLATFORM", "minimal"}}, ""},
      {{}, {{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, ""},
      {{}, {{"QT_QPA_PLATFORM", "xcb"}}, "needs a desktop session: DISPLAY is not set"},
      {{},
       {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       "needs a desktop session: DISPLAY is not set"},
      {{},
       {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}},
       "needs a desktop session: WAYLAND_DISPLAY is not set"},
      {{}, {{"QT_QPA_PLATFORM", "wayland-egl"}}, "needs a desktop session: WAYLAND_DISPLAY is not set"},
      {{}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, ""},
      {{}, {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, ""},
      // The command line's -platform comes before the variable.
      {{"-platform", "offscreen"}, {}, ""},
      {{"--platform", "minimal"}, {{"QT_QPA_PLATFORM", "xcb"}}, ""},
      {{"-platform", "xcb"},
       {{"QT_QPA_PLATFORM", "offscreen"}},
       "needs a desktop session: DISPLAY is not set"},
      {{"-platform", "xcb", "-display", ":1"}, {}, ""},
  };
  for (const DisplayCase& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    const Parsed p = parse(c.args);
    ASSERT_FALSE(p.line.exitStatus.has_value()) << shown << p.err;
    EXPECT_EQ(missingDisplay(p.line,
                             [&](const char* name) -> const char* {
                               const auto it = c.environment.find(name);
                               return it == c.environment.end() ? nullptr : it->second.c_str();
                             }),
              c.missing)
        << shown;
  }
}

TEST(CommandLineText, AnAbsoluteFileStaysAsItIs) { EXPECT_EQ(parse({kSample3}).line.recordFile, kSample3); }

// ---- FILE opened in-process, through the entry main uses ----------------------------------

// What a person sees after an open: controls, messages, windows shown, the game, the status.
struct Seen {
  States states{};
  bool replayShown = false;
  std::string replayCaption;
  std::vector<std::string> messages, modal;
  int puzzleNo = 0;
  std::vector<int> moveRecord;
  std::vector<int> board;
  std::string status;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "replay " << s.replayShown << " \"" << s.replayCaption << "\" puzzle " << s.puzzleNo
      << " messages [";
  for (const std::string& m : s.messages) *os << m << ";";
  *os << "] modal [";
  for (const std::string& m : s.modal) *os << m << ";";
  *os << "] status \"" << s.status << "\" states";
  for (const bool b : s.states) *os << " " << b;
}

struct OpenCase {
  const char* name;
  bool solvedFirst;  // the goal area is full before the open: the record-files window first
};

class CommandLineOpen : public RecordWindows, public ::testing::WithParamInterface<OpenCase> {
 protected:
  Seen seen() {
    MainWindow& f = mainWindow();
    Seen s;
    s.states = readStates(f);
    s.replayShown = isShown(f.widgets().replayButton);
    s.replayCaption = caption(f.widgets().replayButton);
    s.messages = messages();
    s.modal.assign(modalLog().begin() + static_cast<std::ptrdiff_t>(modalBefore_), modalLog().end());
    s.puzzleNo = state().puzzleNo;
    s.moveRecord.assign(std::begin(state().moveRecord), std::end(state().moveRecord));
    for (const auto& row : state().board) s.board.insert(s.board.end(), std::begin(row), std::end(row));
    s.status = f.playStatus().puzzleField->text().toStdString() + "|" +
               f.playStatus().movesField->text().toStdString() + "|" +
               f.statusBar()->currentMessage().toStdString();
    return s;
  }
  // A game under way, or one whose goal area is full.
  void prepare() {
    if (GetParam().solvedFirst)
      fillGoalArea();
    else
      pickAndStep(3, 0, 3, 8);
    modalBefore_ = modalLog().size();
  }
  std::size_t modalBefore_ = 0;
  // The file's path for this case, made in the scratch folder where it is not a sample.
  std::string file(const std::string& kind) {
    if (kind == "accepted") return kSample3;
    if (kind == "refused") {
      const std::string path = dir->file("refused.txt");
      writeBytes(path, savedBytes(recordOf(3, {{6, 2, 19, 2}}, true)));  // a turn flag of 2
      return path;
    }
    if (kind == "missing") return dir->file("missing.txt");
    const std::string path = dir->file("fifo.txt");
    if (!fs::exists(path)) ::mkfifo(path.c_str(), 0600);
    return path;
  }
  // 開く from the menu, the dialog answered with `path`.
  Seen openFromMenu(const std::string& path) {
    prepare();
    prompts().queueAnswer(path);
    click(mainWindow().widgets().openItem);
    return seen();
  }
  // As main does with the command line.
  Seen openFromCommandLine(const std::string& path) {
    prepare();
    std::ostringstream out, err;
    const CommandLine line = parseCommandLine({"talvo-puzzle", path}, out, err);
    EXPECT_FALSE(line.exitStatus.has_value());
    mainWindow().openNamedFile(line.recordFile);
    processEvents();
    return seen();
  }
};

TEST_P(CommandLineOpen, AcceptedRefusedAndUnreadableFilesAreAsAfterTheOpenMenu) {
  for (const std::string kind : {"accepted", "refused", "missing", "fifo"}) {
    SCOPED_TRACE(kind);
    const std::string path = file(kind);
    const Seen menu = openFromMenu(path);
    restartProgram();
    const Seen named = openFromCommandLine(path);
    EXPECT_EQ(named, menu);
    restartProgram();

    const bool solved = GetParam().solvedFirst;
    EXPECT_EQ(named.modal, solved ? std::vector<std::string>{"Form3"} : std::vector<std::string>{});
    if (kind == "accepted") {
      EXPECT_TRUE(named.replayShown);
      EXPECT_EQ(named.replayCaption, "再生");
      EXPECT_EQ(named.puzzleNo, 3);
      EXPECT_TRUE(named.messages.empty());
      EXPECT_FALSE(named.states[kBoardOn]) << "the board takes no move until the next start";
    } else {
      EXPECT_FALSE(named.replayShown);
    }
    if (kind == "missing") {
      EXPECT_EQ(named.messages, std::vector<std::string>{"ファイル " + path + " は開けません"});
    }
    if (kind == "fifo") {
      EXPECT_EQ(named.messages,
                std::vector<std::string>{"ファイル " + path + " は通常のファイルではないため開けません"});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, CommandLineOpen,
                         ::testing::Values(OpenCase{"MidGame", false}, OpenCase{"Solved", true}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                           return std::string(info.param.name);
                         });

class CommandLineSave : public RecordWindows {};

// As after 開く, the opened file is not the file the game is saved to: 上書き保存 asks, and
// the file named on the command line is left as it was.
TEST_F(CommandLineSave, SaveAfterTheNamedFileAsksForAFile) {
  const std::string bytes = "    " + readFileBytes(kSample3);  // read as the sample's record
  const std::string path = dir->file("played.txt");
  writeBytes(path, bytes);
  mainWindow().openNamedFile(path);
  ASSERT_TRUE(isShown(mainWindow().widgets().replayButton));
  prompts().queueAnswer(std::nullopt);  // the dialog that comes is cancelled
  click(mainWindow().widgets().saveItem);
  EXPECT_EQ(prompts().pendingAnswers(), 0) << "the save did not ask for a file";
  EXPECT_EQ(readFileBytes(path), bytes);
}

}  // namespace
