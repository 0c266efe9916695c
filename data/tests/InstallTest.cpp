// The install as a packager or `make install` makes it: `cmake --install` into a
// temporary DESTDIR, then the files, the icons and the validators on what landed there.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Failure messages show the text, not its UTF-16 units.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The TALVO_ macros expand to string literals, so the compiler joins them with their neighbours
// into one literal. The paths below are relative to the install prefix and have no leading slash,
// because Installation::path() puts one in between.
const QString APPLICATION_ID = QStringLiteral(TALVO_APPLICATION_ID);
const QString METAINFO = QStringLiteral("share/metainfo/" TALVO_APPLICATION_ID ".metainfo.xml");
const QString DESKTOP_ENTRY = QStringLiteral("share/applications/" TALVO_APPLICATION_ID ".desktop");
const QString SAMPLES = QStringLiteral("share/talvo-puzzle/samples");
const QString LICENSE = QStringLiteral("share/doc/talvo-puzzle/LICENSE");
// The order counts: the metainfo test collects the binary elements as they come and compares that
// list with this one.
const QStringList PROGRAMS = {QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-solve")};

// A manual page, under share/man, and the section headings its language uses.
struct ManPage {
  // The file name has to end in a one-digit section such as ".6", since the page tests cut two
  // characters off to get the program's name.
  const char* path;
  // GoogleTest takes only letters, digits and underscores in a parameter's name, hence
  // "talvo_puzzle" with an underscore where the file has a hyphen.
  const char* name;  // the test's name
  // The first heading must be the one above the NAME line: ItsNameLineIsIndexable looks for
  // sections.front() and reads the line after it.
  std::vector<const char*> sections;
};
// Must stay above MAN_PAGES, which copies it during dynamic initialisation. Within one source file
// that runs in the order of definition.
const std::vector<const char*> ENGLISH_SECTIONS = {"NAME",    "SYNOPSIS", "DESCRIPTION",
                                                   "OPTIONS", "FILES",    "SEE ALSO"};
// GamePageTest picks its two pages by index, 0 and 2, so a page added or moved here must keep
// those places or change them there too.
const ManPage MAN_PAGES[] = {
    {"man6/talvo-puzzle.6", "talvo_puzzle", ENGLISH_SECTIONS},
    {"man6/talvo-solve.6", "talvo_solve", ENGLISH_SECTIONS},
    {"ja/man6/talvo-puzzle.6",
     "talvo_puzzle_ja",
     {"名前", "書式", "説明", "オプション", "ファイル", "関連項目"}},
};

struct Result {
  int status = -1;  // -1 when the program did not start or did not exit normally
  QString out, err;
  // The two streams are read separately, so this is all of the output followed by all of the
  // errors, not the order in which the program wrote them.
  QString all() const { return out + err; }
};

// Runs a program and blocks until it is done, its output decoded as UTF-8. A program that cannot
// be started gives status -1 and a reason in err, so a test that prints all() beside its status
// check shows why.
Result run(const QString& program, const QStringList& args,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  Result r;
  if (!p.waitForStarted(10000)) {
    r.err = QStringLiteral("cannot start ") + program;
    return r;
  }
  p.waitForFinished(60000);
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  // An exit code means something only after a normal exit. After a crash the status stays -1,
  // which no test here accepts.
  if (p.exitStatus() == QProcess::NormalExit) r.status = p.exitCode();
  return r;
}

// One install per test process, made when a test first asks for it.
class Installation {
 public:
  // cmake puts DESTDIR in front of the prefix when it copies: with a stage of /tmp/x and a prefix
  // of /usr, the programs land in /tmp/x/usr/bin. Nothing is asserted here. The outcome is kept in
  // result_, and InstallTest::SetUp judges it.
  Installation() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // insert() replaces a DESTDIR inherited from the caller, as a package build may set one, so
    // the files go to the stage and not into the caller's tree.
    env.insert(QStringLiteral("DESTDIR"), stage_.path());
    result_ = run(QStringLiteral(TALVO_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(TALVO_BUILD_DIR), QStringLiteral("--prefix"),
                   QStringLiteral(TALVO_INSTALL_PREFIX)},
                  env);
  }
  const Result& result() const { return result_; }
  // The prefix as it lies in the stage.
  QString root() const { return stage_.path() + QStringLiteral(TALVO_INSTALL_PREFIX); }
  QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
  // The whole stage, not just the prefix, so that a file installed outside the prefix can be found
  // as well.
  QString stage() const { return stage_.path(); }

 private:
  // QTemporaryDir deletes its folder when it is destroyed. The one Installation is a function's
  // static, so the installed tree lasts until the process ends.
  QTemporaryDir stage_;
  Result result_;
};

// The static is built on the first call and kept, so a failed install is not tried again and fails
// every test of the fixture with the same message. All tests share the tree, so a test must not
// change or remove anything in it.
const Installation& installation() {
  static const Installation done;
  return done;
}

// A list such as "16,48" gives {16, 48}. The same sizes feed the expected file list, the desktop
// entry's check and the icon tests, so a new size in the build is covered without a change here.
std::vector<int> iconSizes() {
  std::vector<int> sizes;
  for (const QString& s : QStringLiteral(TALVO_ICON_SIZES).split(QLatin1Char(',')))
    sizes.push_back(s.toInt());
  return sizes;
}

// arg() fills both %1 markers at once: 48 gives share/icons/hicolor/48x48/apps/ followed by the
// application's id and ".png".
QString iconPath(int size) {
  return QStringLiteral("share/icons/hicolor/%1x%1/apps/" TALVO_APPLICATION_ID ".png").arg(size);
}

// A file that cannot be opened reads as an empty string, with no failure of its own. The tests
// notice it through what they expect to find in the text.
QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value of KEY= in the desktop entry's main group.
QString desktopValue(const QString& entry, const QString& key) {
  // With MultilineOption ^ and $ match at every line, so asking for Exec does not find the "Exec="
  // inside "TryExec=". A translated key such as Name[ja]= is not taken for Name either, as the
  // equals sign must follow the key directly. The first match in the text wins.
  const QRegularExpression line(
      QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
      QRegularExpression::MultilineOption);
  // Without a match captured(1) is an empty string, so a missing key fails the comparison with its
  // expected value.
  return line.match(entry).captured(1);
}

// Fails the test, with the tool's words, when it is not installed.
QString tool(const char* name, const char* package) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  // ADD_FAILURE marks the test as failed but does not leave it. The caller gets the empty path and
  // has to return by itself, or it would try to start a program without a name.
  if (found.isEmpty())
    ADD_FAILURE() << name << " not found: install the Debian package " << package
                  << " (scripts/install-deps.sh)";
  return found;
}

class InstallTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test's body from running, so the tests can rely on a
  // finished install. Whichever test comes first in the process waits for the install itself.
  void SetUp() override {
    const Result& r = installation().result();
    ASSERT_EQ(r.status, 0) << "cmake --install failed:\n" << r.all().toStdString();
  }
  static QString path(const QString& relative) { return installation().path(relative); }
};

// Compares two sets of paths in both directions, so that a file forgotten by the install rules and
// a file installed by mistake are both reported by name. Only files are compared: an empty folder
// in the stage goes unmentioned.
TEST_F(InstallTest, PutsExactlyTheExpectedFilesUnderThePrefix) {
  std::set<QString> expected;
  for (const QString& program : PROGRAMS) expected.insert(QStringLiteral("bin/") + program);
  for (const ManPage& page : MAN_PAGES)
    expected.insert(QStringLiteral("share/man/") + QString::fromUtf8(page.path));
  expected.insert(LICENSE);
  for (const int size : iconSizes()) expected.insert(iconPath(size));
  expected.insert(DESKTOP_ENTRY);
  expected.insert(METAINFO);
  // The names come from the source tree, so a renamed sample needs no change here.
  const QStringList samples =
      QDir(QStringLiteral(TALVO_SOURCE_DIR "/samples")).entryList({QStringLiteral("*.txt")}, QDir::Files);
  // Pins the number of samples. It also stops the test if the source folder is not found, where an
  // empty listing would otherwise expect no samples at all.
  ASSERT_EQ(samples.size(), 5);
  for (const QString& sample : samples) expected.insert(SAMPLES + QLatin1Char('/') + sample);

  // Every file in the stage, named from the prefix: one outside it would show as "../".
  std::set<QString> found;
  const QDir prefix(installation().root());
  // QDir::Hidden brings in files whose names begin with a dot, which the iterator leaves out by
  // default.
  QDirIterator it(installation().stage(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) found.insert(prefix.relativeFilePath(it.next()));

  for (const QString& f : expected) EXPECT_TRUE(found.count(f)) << "not installed: " << f.toStdString();
  for (const QString& f : found)
    EXPECT_TRUE(expected.count(f)) << "installed but not expected: " << f.toStdString();
}

TEST_F(InstallTest, ProgramsAreExecutableAndTheSolverRunsFromThere) {
  for (const QString& program : PROGRAMS)
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("bin/") + program)).isExecutable()) << program.toStdString();
  // Starts the solver from the stage, not from the prefix it was configured for, so it has to run
  // wherever the tree lies.
  const Result help = run(path(QStringLiteral("bin/talvo-solve")), {QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0) << help.all().toStdString();
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: talvo-solve"))) << help.out.toStdString();
}

TEST_F(InstallTest, DesktopEntryPassesTheValidatorAndNamesInstalledFiles) {
  const QString validator = tool("desktop-file-validate", "desktop-file-utils");
  // tool() has already recorded the failure, so a plain return is enough to end the test as
  // failed.
  if (validator.isEmpty()) return;
  const Result r = run(validator, {path(DESKTOP_ENTRY)});
  EXPECT_EQ(r.status, 0) << r.all().toStdString();
  // A status of 0 is not enough: the validator must also print nothing, on either stream.
  EXPECT_EQ(r.all(), QString()) << "the validator has remarks";

  const QString entry = readText(path(DESKTOP_ENTRY));
  // The file a file manager opens with the game is passed on to it.
  EXPECT_EQ(desktopValue(entry, QStringLiteral("Exec")), QStringLiteral("talvo-puzzle %f"));
  EXPECT_TRUE(
      QFileInfo(path(QStringLiteral("bin/") + desktopValue(entry, QStringLiteral("TryExec")))).isExecutable())
      << "TryExec=" << desktopValue(entry, QStringLiteral("TryExec")).toStdString();
  // Icon holds a theme name without folder or extension. It has to equal the base name that
  // iconPath() gives the PNG files, or a desktop would not find them in the hicolor theme.
  EXPECT_EQ(desktopValue(entry, QStringLiteral("Icon")), APPLICATION_ID);
  for (const int size : iconSizes()) EXPECT_TRUE(QFileInfo::exists(path(iconPath(size)))) << size;
}

TEST_F(InstallTest, MetainfoPassesTheValidatorOnItsOwnAndWithTheTree) {
  const QString validator = tool("appstreamcli", "appstream");
  if (validator.isEmpty()) return;
  // --no-net keeps the validator from checking web addresses, so the result does not depend on the
  // machine's connection.
  const Result file =
      run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), path(METAINFO)});
  EXPECT_EQ(file.status, 0) << file.all().toStdString();
  // The tree check also finds the desktop entry the metainfo launches.
  const Result tree =
      run(validator, {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), installation().root()});
  EXPECT_EQ(tree.status, 0) << tree.all().toStdString();
}

// Reads the XML in one pass, picking values up at their start elements, and compares them only
// after the loop. readElementText() also consumes the element's end tag, so it suits elements that
// hold text alone. The developer element has children, so it is followed with a flag instead.
TEST_F(InstallTest, MetainfoNamesThisReleaseTheDesktopEntryTheDeveloperAndTheLicence) {
  QFile f(path(METAINFO));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&f);
  QString id, launchable, license, firstRelease, releaseDate, developerId, developerName;
  QStringList binaries;
  bool inDeveloper = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // Clearing the flag at the end tag keeps the component's own name elements, which may stand
    // after the developer, from being taken for the developer's.
    if (token == QXmlStreamReader::EndElement && xml.name() == QStringLiteral("developer"))
      inDeveloper = false;
    if (token != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QStringLiteral("id")) {
      id = xml.readElementText();
    } else if (xml.name() == QStringLiteral("launchable")) {
      launchable = xml.readElementText();
    } else if (xml.name() == QStringLiteral("project_license")) {
      license = xml.readElementText();
    } else if (xml.name() == QStringLiteral("binary")) {
      binaries << xml.readElementText();
    } else if (xml.name() == QStringLiteral("developer")) {
      inDeveloper = true;
      developerId = xml.attributes().value(QStringLiteral("id")).toString();
    } else if (xml.name() == QStringLiteral("name") && inDeveloper) {
      // Reached only between the developer's start and end tags. A name elsewhere fails the
      // condition above and is passed over.
      developerName = xml.readElementText();
    } else if (xml.name() == QStringLiteral("release") && firstRelease.isEmpty()) {
      // Once a version has been stored, the isEmpty() condition turns later releases away, so the
      // first one listed is the one compared with the build's version and date.
      firstRelease = xml.attributes().value(QStringLiteral("version")).toString();
      releaseDate = xml.attributes().value(QStringLiteral("date")).toString();
    }
  }
  // atEnd() is also true after a parse error, so the loop ends on broken XML too. This check tells
  // that from a complete read before the values are judged.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(id, APPLICATION_ID);
  // The launchable is the desktop file's bare name, so the folder is put in front to compare it
  // with the installed path.
  EXPECT_EQ(QStringLiteral("share/applications/") + launchable, DESKTOP_ENTRY);
  EXPECT_EQ(firstRelease, QStringLiteral(TALVO_VERSION)) << "the newest release is listed first";
  EXPECT_EQ(releaseDate, QStringLiteral(TALVO_RELEASE_DATE));
  EXPECT_EQ(binaries, PROGRAMS);
  EXPECT_EQ(license, QStringLiteral("MIT"));
  EXPECT_FALSE(developerId.isEmpty());
  EXPECT_EQ(developerName, QStringLiteral("TALVO PUZZLE project"));
}

// What a software centre lists: the name as it is usually written, and a summary of about 35
// columns in each language (a wide character takes two), which no lister has to cut.
TEST_F(InstallTest, MetainfoNamesTheGameInItsUsualCaseWithAShortSummary) {
  QFile f(path(METAINFO));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&f);
  QString name;
  std::map<QString, QString> summaries;  // by language, "" the untranslated one
  // The number of elements now open: the component is at 1, its own name and summary at 2, and the
  // name inside the developer element at 3.
  int depth = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) --depth;
    if (token != QXmlStreamReader::StartElement) continue;
    ++depth;
    // An element without the attribute gives an empty string, which serves as the map's key for
    // the untranslated text.
    const QString language = xml.attributes().value(QStringLiteral("xml:lang")).toString();
    // The component's own name, not the developer's.
    if (depth == 2 && xml.name() == QStringLiteral("name") && language.isEmpty()) {
      name = xml.readElementText();
      // readElementText() has swallowed the end tag, so the loop will not see it and the count
      // goes down here. Without this, depth would stay at 2 after the name, the next sibling would
      // count as 3, and the summaries would be missed.
      --depth;
    } else if (depth == 2 && xml.name() == QStringLiteral("summary")) {
      summaries[language] = xml.readElementText();
      --depth;
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(name, QStringLiteral("Talvo Puzzle"));
  // Both languages are required before the loop, which would pass over an empty map without
  // checking anything.
  ASSERT_TRUE(summaries.count(QString()));
  ASSERT_TRUE(summaries.count(QStringLiteral("ja")));
  for (const auto& [language, summary] : summaries) {
    int columns = 0;
    // A simple measure on UTF-16 units: 18 Japanese characters make 36 columns and 36 Latin
    // letters make 36 as well. Typographic dashes and quotes lie above 0x1100 too and count as
    // two.
    for (const QChar c : summary) columns += c.unicode() >= 0x1100 ? 2 : 1;
    EXPECT_GE(columns, 20) << language.toStdString() << ": " << summary.toStdString();
    EXPECT_LE(columns, 40) << language.toStdString() << ": " << summary.toStdString();
    EXPECT_FALSE(summary.endsWith(QLatin1Char('.'))) << summary.toStdString();
  }
}

TEST_F(InstallTest, TheLicenceIsTheMitLicenceOfTheProject) {
  const QString installed = readText(path(LICENSE));
  EXPECT_EQ(installed, readText(QStringLiteral(TALVO_SOURCE_DIR "/LICENSE")));
  // This also settles the comparison above, where two unreadable files would both read as empty
  // and be equal.
  EXPECT_TRUE(installed.startsWith(QStringLiteral("MIT License\n\nCopyright (c) TALVO PUZZLE project\n")))
      << installed.left(80).toStdString();
  EXPECT_TRUE(installed.contains(QStringLiteral("Permission is hereby granted, free of charge")));
}

// As a package's build sees it: no display at all.
// C.UTF-8 is on every Debian machine, whatever locales it has.
QProcessEnvironment utf8Environment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // LC_ALL overrides LANG and the other LC_ variables, so setting this one is enough whatever the
  // caller's environment holds.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return env;
}

QProcessEnvironment withoutDisplay() {
  // Everything but the three display variables is kept. QT_QPA_PLATFORM goes as well, because a
  // test run may set it to a platform such as offscreen, and a program that opens its window
  // system too early would then start all the same.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  return env;
}

TEST_F(InstallTest, TheInstalledGamePrintsItsHelpAndVersionWithoutADisplay) {
  const QString game = path(QStringLiteral("bin/talvo-puzzle"));
  // With no display to connect to, the game can only pass if it answers these options before it
  // needs a window.
  const Result help = run(game, {QStringLiteral("--help")}, withoutDisplay());
  EXPECT_EQ(help.status, 0) << help.all().toStdString();
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: talvo-puzzle [options] [FILE]\n")))
      << help.out.toStdString();
  const Result version = run(game, {QStringLiteral("--version")}, withoutDisplay());
  EXPECT_EQ(version.status, 0) << version.all().toStdString();
  // The line break right after the version makes the match exact: a program that prints 1.20 does
  // not pass for 1.2.
  EXPECT_TRUE(version.out.startsWith(QStringLiteral("talvo-puzzle " TALVO_VERSION "\nCopyright ")))
      << version.out.toStdString();
  // The terms the game prints are those installed beside it, for both programs.
  for (const QString& program : PROGRAMS) {
    const Result licence =
        run(path(QStringLiteral("bin/") + program), {QStringLiteral("--license")}, withoutDisplay());
    EXPECT_EQ(licence.status, 0) << licence.all().toStdString();
    // The whole text is compared, down to the last line break, so the licence a program prints and
    // the installed file have to change together.
    EXPECT_EQ(licence.out, readText(path(LICENSE))) << program.toStdString();
  }
}

// The installed programs are the same wherever they were built: no folder of the build
// machine's trees is in them (the samples are found from the program's own folder).
TEST_F(InstallTest, TheInstalledProgramsNameNoFolderOfTheBuild) {
  // GTEST_SKIP returns from the test, so nothing below runs in such a build.
  if (TALVO_SANITIZED)
    GTEST_SKIP() << "a sanitized build keeps its source files' names for its reports; it is never installed";
  const QByteArray build = QByteArrayLiteral(TALVO_BUILD_DIR);
  const QByteArray source = QByteArrayLiteral(TALVO_SOURCE_DIR);
  for (const QString& program : PROGRAMS) {
    QFile f(path(QStringLiteral("bin/") + program));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << program.toStdString();
    const QByteArray bytes = f.readAll();
    // indexOf() gives -1 on empty data too, so the searches below mean something only once a real
    // program's worth of bytes has been read.
    ASSERT_GT(bytes.size(), 100000) << program.toStdString();
    EXPECT_EQ(bytes.indexOf(build), -1)
        << program.toStdString() << " names the build folder " << build.constData();
    EXPECT_EQ(bytes.indexOf(source), -1)
        << program.toStdString() << " names the source folder " << source.constData();
  }
  // grep, as a packager checks it, says the same of the game.
  const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
  if (grep.isEmpty()) return;
  // -F takes the folder as plain text, so a dot in its name matches just a dot, and -c prints a
  // count instead of binary lines.
  const Result found = run(grep, {QStringLiteral("-c"), QStringLiteral("-F"), QString::fromUtf8(build),
                                  path(QStringLiteral("bin/talvo-puzzle"))});
  // grep ends with 1 when nothing matches, 0 when something does and 2 on an error, so expecting 1
  // also shows that the program could be read.
  EXPECT_EQ(found.status, 1) << "grep finds " << build.constData() << ": " << found.out.toStdString();
}

// InstallTest brings the install check in SetUp and path(), and WithParamInterface brings
// GetParam(). The parameter is the icon's size in pixels.
class InstalledIconTest : public InstallTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstalledIconTest, IsASquareOfItsSizeWithTransparentCornersAndOpaqueEdges) {
  const int size = GetParam();
  const QImage icon(path(iconPath(size)));
  ASSERT_FALSE(icon.isNull()) << iconPath(size).toStdString();
  EXPECT_EQ(icon.width(), size);
  EXPECT_EQ(icon.height(), size);
  ASSERT_TRUE(icon.hasAlphaChannel());
  // Pixels count from 0: a 48-pixel icon has its last at 47 and its middle at 24.
  const int last = size - 1, mid = size / 2;
  for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
    EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
  // A rounded square that reaches every edge, not a smaller shape in the middle.
  for (const QPoint edge :
       {QPoint(mid, 0), QPoint(0, mid), QPoint(last, mid), QPoint(mid, last), QPoint(mid, mid)})
    EXPECT_EQ(qAlpha(icon.pixel(edge)), 255) << "edge " << edge.x() << "," << edge.y();
  // The board's colours, not a plain fill.
  std::set<QRgb> colours;
  // The set holds colour and alpha together, so the transparent corners count as one of the eight
  // values asked for below.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) colours.insert(icon.pixel(x, y));
  EXPECT_GE(colours.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(EverySize, InstalledIconTest, ::testing::ValuesIn(iconSizes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The size becomes the end of the test's name. GoogleTest wants these
                           // names to be unique, so a size must not be listed twice.
                           return std::to_string(info.param);
                         });

class InstalledManPageTest : public InstallTest, public ::testing::WithParamInterface<ManPage> {};

TEST_P(InstalledManPageTest, FormatsWithoutWarningsWithItsSectionsAndTheInstalledSamplesFolder) {
  const ManPage& manPage = GetParam();
  const QString page = path(QStringLiteral("share/man/") + QString::fromUtf8(manPage.path));
  const QString source = readText(page);
  const QString file = QFileInfo(page).fileName();
  // Turns the file's name into the title as the page's source writes it: talvo-puzzle.6 loses
  // ".6", becomes TALVO-PUZZLE and then TALVO\-PUZZLE, where \- is roff's way to write a plain
  // minus.
  const QString name = file.chopped(2).toUpper().replace(QLatin1Char('-'), QStringLiteral("\\-"));
  EXPECT_TRUE(source.startsWith(QStringLiteral(".TH ") + name + QStringLiteral(" 6 ")))
      << source.left(80).toStdString();
  // Markers of the form @NAME@ are what CMake replaces when it configures a file. One still there
  // would be shown to the reader as it is.
  EXPECT_FALSE(source.contains(QRegularExpression(QStringLiteral("@[A-Z_]+@")))) << "a placeholder is left";
  // Built from the configured prefix and not with path(): the page has to name the folder where a
  // user will find the samples, not the temporary stage.
  const QString samples = QStringLiteral(TALVO_INSTALL_PREFIX "/") + SAMPLES + QLatin1Char('/');
  EXPECT_TRUE(source.contains(samples)) << "the page should name " << samples.toStdString();

  const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
  // The checks on the source above have been made by now. Only the formatting is skipped, and a
  // failure already recorded still stands.
  if (groff.isEmpty())
    GTEST_SKIP() << "groff not found (Debian package groff-base): the page is not formatted";
  // -k reads the UTF-8 of the Japanese captions, -ww turns on every warning and
  // -P-cbou asks for plain text, without bold or underlining.
  // In a UTF-8 locale, as man sets it up for a UTF-8 reader: the terminal device counts a wide
  // character as two columns only there (a build machine may have no locale at all).
  const QProcessEnvironment utf8 = utf8Environment();
  const Result r = run(groff,
                       {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                        QStringLiteral("-ww"), QStringLiteral("-P-cbou"), page},
                       utf8);
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // groff can warn and still end with 0, so its error stream has to be empty as well.
  EXPECT_EQ(r.err, QString()) << "groff warns";
  // A heading has to stand alone on its line from the first column. It goes into the pattern
  // unescaped, so a heading listed in MAN_PAGES must not contain characters special to regular
  // expressions.
  for (const char* section : manPage.sections)
    EXPECT_TRUE(r.out.contains(
        QRegularExpression(QStringLiteral("^") + QString::fromUtf8(section) + QStringLiteral("$"),
                           QRegularExpression::MultilineOption)))
        << "no section " << section;
  // Every line fits the page's 78 columns (a wide character takes two).
  for (const QString& line : r.out.split(QLatin1Char('\n'))) {
    int columns = 0;
    // The same measure as for the summaries. The hyphens and quotes that groff prints as Unicode
    // punctuation count as two here, so a line of 76 characters with two of them measures 78.
    for (const QChar c : line) columns += c.unicode() >= 0x1100 ? 2 : 1;
    EXPECT_LE(columns, 80) << line.toStdString();
  }
}

// apropos and whatis find a page by its NAME line, which the indexer (lexgrog) reads as it
// stands in the page: no break marks in it nor in its heading.
TEST_P(InstalledManPageTest, ItsNameLineIsIndexable) {
  const ManPage& manPage = GetParam();
  const QString page = path(QStringLiteral("share/man/") + QString::fromUtf8(manPage.path));
  const QStringList lines = readText(page).split(QLatin1Char('\n'));
  // Looks for a line that equals the heading exactly, so a heading in quotes or with a break mark
  // in it is not found.
  const qsizetype heading =
      lines.indexOf(QStringLiteral(".SH ") + QString::fromUtf8(manPage.sections.front()));
  ASSERT_GE(heading, 0) << "no NAME heading as it stands";
  // The NAME line is read by index next, so the heading must not be the last line of the page.
  ASSERT_LT(heading + 1, lines.size());
  const QString program = QFileInfo(page).fileName().chopped(2);
  const QString nameLine = lines[heading + 1];
  EXPECT_TRUE(nameLine.startsWith(QString(program).replace(QLatin1Char('-'), QStringLiteral("\\-")) +
                                  QStringLiteral(" \\- ")))
      << nameLine.toStdString();
  // Roff marks that would stand between the words in the source: \: allows a break, \c joins the
  // next line and \% governs hyphenation.
  for (const char* mark : {"\\:", "\\c", "\\%"})
    EXPECT_FALSE(nameLine.contains(QString::fromLatin1(mark))) << mark << " in " << nameLine.toStdString();

  const QString lexgrog = QStandardPaths::findExecutable(QStringLiteral("lexgrog"));
  if (lexgrog.isEmpty()) GTEST_SKIP() << "lexgrog not found (Debian package man-db): the source is checked";
  // A fresh machine's locale is C, whose lexgrog drops what is not ASCII: the page is UTF-8.
  const Result r = run(lexgrog, {page}, utf8Environment());
  EXPECT_EQ(r.status, 0) << r.all().toStdString();
  // The words start after the first "\- " with its space. In "talvo\-puzzle \- ..." the hyphen
  // inside the name has no space after it, so the separator is what is found, and 3 steps over the
  // backslash, the hyphen and the space.
  const QString words = QString(nameLine).mid(nameLine.indexOf(QStringLiteral("\\- ")) + 3);
  // lexgrog prints the path, then the name and the description in quotes with a plain hyphen
  // between them. Comparing the whole output shows that no word was lost or altered on the way.
  EXPECT_EQ(r.out,
            page + QStringLiteral(": \"") + program + QStringLiteral(" - ") + words + QStringLiteral("\"\n"));
}

INSTANTIATE_TEST_SUITE_P(EveryPage, InstalledManPageTest, ::testing::ValuesIn(MAN_PAGES),
                         [](const ::testing::TestParamInfo<ManPage>& info) {
                           return std::string(info.param.name);
                         });

// An example inside an option's text does not end the option: the words after it stand where
// the option's words stand.
TEST_F(InstallTest, TheSolvePagesTextAfterAnExampleStaysInItsOption) {
  const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
  if (groff.isEmpty()) GTEST_SKIP() << "groff not found (Debian package groff-base)";
  // The LL register sets the line length, here 1000 characters, so that a paragraph is not wrapped
  // and the words looked for stand together at the start of one line.
  const Result r =
      run(groff, {QStringLiteral("-man"), QStringLiteral("-Tutf8"), QStringLiteral("-P-cbou"),
                  QStringLiteral("-rLL=1000n"), path(QStringLiteral("share/man/man6/talvo-solve.6"))});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split(QLatin1Char('\n'));
  // The column at which the first line beginning with these words is set in, or -1 when no line
  // begins with them. Leading blanks are trimmed for the comparison only, and the position is
  // taken from the untrimmed line.
  const auto indentOf = [&](const QString& start) -> qsizetype {
    for (const QString& line : lines)
      if (line.trimmed().startsWith(start)) return line.indexOf(start);
    return -1;
  };
  const qsizetype optionText = indentOf(QStringLiteral("Finds the shortest solution"));
  // Being above 7 rules out the -1 of a text not found, and it gives the checks below a real
  // column to compare with.
  ASSERT_GT(optionText, 7) << r.out.toStdString();
  // Pairs the opening words of an example with those of the text that follows it in the same
  // option.
  struct After {
    const char* example;
    const char* words;
  };
  for (const After& a : {After{"shortest: N moves from here", "where M is"},
                         After{"first: move, at most", "(the first move of a solution line"},
                         After{"move: move", "with the first move of the shortest way"}}) {
    // The example has to stand deeper than the option's text, and the words after it have to come
    // back to exactly that column. Words missing from the page give -1 and fail either check.
    EXPECT_GT(indentOf(QString::fromUtf8(a.example)), optionText) << a.example << " is not set in";
    EXPECT_EQ(indentOf(QString::fromUtf8(a.words)), optionText) << a.words;
  }
}

class GamePageTest : public InstallTest, public ::testing::WithParamInterface<ManPage> {};

// The game's pages describe the program as it is: every menu item, button and key, each as
// the window shows it.
TEST_P(GamePageTest, NamesEveryMenuItemButtonAndKey) {
  const ManPage& manPage = GetParam();
  const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
  if (groff.isEmpty()) GTEST_SKIP() << "groff not found (Debian package groff-base)";
  // The long line matters here too: a caption of several words broken over two lines would not be
  // found by contains().
  const Result r = run(groff, {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
                               QStringLiteral("-P-cbou"), QStringLiteral("-rLL=1000n"),
                               path(QStringLiteral("share/man/") + QString::fromUtf8(manPage.path))});
  for (const char* caption : {"ファイル(F)",
                              "新規作成(N)",
                              "開く(O)...",
                              "上書き保存(S)",
                              "名前をつけて保存(A)...",
                              "パズルを作る(D)...",
                              "印刷(P)...",
                              "ページ設定(R)...",
                              "終了(X)",
                              "編集(E)",
                              "元に戻す(U)",
                              "やり直し(R)",
                              "ヒント(H)",
                              "解答(S)",
                              "解ける局面まで戻す(B)",
                              "ヘルプ",
                              "遊び方(H)",
                              "バージョン情報",
                              "拡大",
                              "縮小",
                              "画面初期",
                              "パズル選択",
                              "再生",
                              "中止",
                              "終了",
                              "時",
                              "回数",
                              "Ctrl+N",
                              "Ctrl+S",
                              "Ctrl+Z",
                              "Ctrl+Y",
                              "Ctrl+Shift+Z",
                              "F1",
                              "Tab",
                              "Shift+Tab",
                              "Enter",
                              "--help",
                              "--help-all",
                              "--version",
                              "--license"})
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(caption))) << caption;
  EXPECT_FALSE(r.out.contains(QStringLiteral("without a word"))) << "a refused move is said so";
  // A caption as the window shows it, its access key in brackets: no markup of the definition.
  EXPECT_FALSE(r.out.contains(QStringLiteral("(&"))) << "a caption keeps its & markup";
}

// Entries 0 and 2 are the game's page in English and in Japanese. Entry 1 describes the
// command-line solver, to which this list of captions does not apply.
INSTANTIATE_TEST_SUITE_P(BothLanguages, GamePageTest, ::testing::Values(MAN_PAGES[0], MAN_PAGES[2]),
                         [](const ::testing::TestParamInfo<ManPage>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
