// The program as a process: --help and --version with no display at all, FILE on the command
// line under the offscreen platform, the desktop id its windows carry, and the one word it
// says when no installed font can draw its captions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "app/DesktopIntegration.h"

using namespace talvo::ui;

namespace {

const QString kSample3 = QStringLiteral(TALVO_SAMPLES_DIR "/puzzle3-shortest.txt");

struct Result {
  int status = -1;  // -1: did not start, crashed or was stopped
  QString out, err;
  QStringList lines(const QString& key) const {
    QStringList found;
    for (const QString& line : out.split(QLatin1Char('\n')))
      if (line.startsWith(key + QLatin1Char(' '))) found << line.mid(key.size() + 1);
    return found;
  }
};

// A run with its own home, settings and runtime folders, so that nothing of the user's is
// read or written, in the C locale.
class ProgramProcess : public ::testing::Test {
 protected:
  QProcessEnvironment environment(bool display) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
      env.remove(QString::fromLatin1(name));
    // The program's own texts, whatever the machine's locale.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    if (display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    return env;
  }
  QString runtime() const {
    QDir().mkpath(home_.path() + QStringLiteral("/run"));
    QFile::setPermissions(home_.path() + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return home_.path() + QStringLiteral("/run");
  }
  static Result run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(10000)) return r;
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished(5000);
    }
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() == QProcess::NormalExit) r.status = p.exitCode();
    return r;
  }
  QString home() const { return home_.path(); }

 private:
  QTemporaryDir home_;
};

TEST_F(ProgramProcess, HelpAndVersionNeedNoDisplay) {
  const QString program = QStringLiteral(TALVO_PROGRAM);
  const Result help = run(program, {QStringLiteral("--help")}, environment(false));
  EXPECT_EQ(help.status, 0) << help.err.toStdString();
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: talvo-puzzle [options] [FILE]\n")))
      << help.out.toStdString();
  const Result version = run(program, {QStringLiteral("--version")}, environment(false));
  EXPECT_EQ(version.status, 0) << version.err.toStdString();
  EXPECT_TRUE(version.out.startsWith(QStringLiteral("talvo-puzzle " TALVO_VERSION "\nCopyright ")))
      << version.out.toStdString();
  const Result wrong = run(program, {QStringLiteral("--bogus")}, environment(false));
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, QString());
  // The same environment cannot show a window: the help above came before any was needed.
  const Result game = run(program, {}, environment(false));
  EXPECT_NE(game.status, 0) << "the game started without a display";
}

// Without a display the game says so in one line and leaves with a status of its own, where
// Qt itself would abort; a platform that needs no display still starts.
TEST_F(ProgramProcess, WithoutADisplayItSaysSoAndLeavesWithItsOwnStatus) {
  const Result r = run(QStringLiteral(TALVO_PROGRAM), {}, environment(false));
  EXPECT_EQ(r.status, 3) << r.err.toStdString();
  EXPECT_EQ(
      r.err,
      QStringLiteral("talvo-puzzle: needs a desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set\n"));
  EXPECT_EQ(r.out, QString());
  QProcessEnvironment xcb = environment(false);
  xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  const Result x = run(QStringLiteral(TALVO_PROGRAM), {QStringLiteral("game.txt")}, xcb);
  EXPECT_EQ(x.status, 3) << x.err.toStdString();
  EXPECT_EQ(x.err, QStringLiteral("talvo-puzzle: needs a desktop session: DISPLAY is not set\n"));
  const Result shown = run(QStringLiteral(TALVO_SHOWN_PROGRAM),
                           {QStringLiteral("-platform"), QStringLiteral("offscreen")}, environment(false));
  EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
}

// --help and --version whose output cannot be written (a full disk) fail, with a word.
TEST_F(ProgramProcess, HelpAndVersionToAFullDiskFail) {
  for (const char* option : {"--help", "--version"}) {
    QProcess p;
    p.setProcessEnvironment(environment(false));
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(TALVO_PROGRAM), {QString::fromLatin1(option)});
    ASSERT_TRUE(p.waitForFinished(60000)) << option;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << option;
    EXPECT_EQ(p.exitCode(), 1) << option;
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              QStringLiteral("talvo-puzzle: write error on standard output\n"))
        << option;
  }
}

TEST_F(ProgramProcess, AFileOnTheCommandLineIsOpenedAtStart) {
  const Result r = run(QStringLiteral(TALVO_SHOWN_PROGRAM), {kSample3}, environment(true));
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.lines(QStringLiteral("message-box")), QStringList());
  EXPECT_TRUE(r.lines(QStringLiteral("button")).contains(QStringLiteral("再生"))) << r.out.toStdString();
  EXPECT_EQ(r.lines(QStringLiteral("desktop-file-name")), QStringList{QString::fromLatin1(kApplicationId)});
}

// Relative to the working folder, as a shell passes it; Qt's options before it are Qt's.
TEST_F(ProgramProcess, ARelativeFileAfterQtsOwnOptions) {
  QProcess p;
  const QString sampleFolder = QStringLiteral(TALVO_SAMPLES_DIR);
  p.setWorkingDirectory(sampleFolder + QStringLiteral("/.."));
  p.setProcessEnvironment(environment(false));
  p.start(QStringLiteral(TALVO_SHOWN_PROGRAM), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                QStringLiteral("samples/puzzle3-shortest.txt")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("\nbutton 再生\n"))) << out.toStdString();
}

// Under an English locale the real program speaks English: its buttons and the records'
// messages; the file name stays as given.
TEST_F(ProgramProcess, UnderAnEnglishLocaleTheProgramIsEnglish) {
  const QString missing = home() + QStringLiteral("/missing.txt");
  QProcessEnvironment env = environment(true);
  env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
  env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
  const Result r = run(QStringLiteral(TALVO_SHOWN_PROGRAM), {missing}, env);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.lines(QStringLiteral("message-box")),
            QStringList{QStringLiteral("Cannot open the file ") + missing});
  const QStringList buttons = r.lines(QStringLiteral("button"));
  for (const char* caption : {"&Zoom In", "&Reset", "&Quit", "Replay &Speed…"})
    EXPECT_TRUE(buttons.contains(QString::fromUtf8(caption))) << caption << ": " << r.out.toStdString();
  EXPECT_FALSE(buttons.contains(QStringLiteral("拡大"))) << r.out.toStdString();
}

TEST_F(ProgramProcess, AnUnreadableFileSaysSoAndShowsNoReplay) {
  const QString missing = home() + QStringLiteral("/missing.txt");
  const Result r = run(QStringLiteral(TALVO_SHOWN_PROGRAM), {missing}, environment(true));
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.lines(QStringLiteral("message-box")),
            QStringList{QStringLiteral("ファイル ") + missing + QStringLiteral(" は開けません")});
  EXPECT_FALSE(r.lines(QStringLiteral("button")).contains(QStringLiteral("再生"))) << r.out.toStdString();
  EXPECT_TRUE(r.lines(QStringLiteral("button")).contains(QStringLiteral("拡大"))) << r.out.toStdString();
}

// ---- Fonts ------------------------------------------------------------------------------

// A fontconfig set-up with Latin fonts only (DejaVu), its cache in the test's folder.
QString fontconfigWithoutCjk(const QString& folder) {
  const QString file = folder + QStringLiteral("/fonts.conf");
  QFile conf(file);
  if (!conf.open(QIODevice::WriteOnly)) return {};
  conf.write(
      QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                     "  <dir>" TALVO_LATIN_FONT_DIR "</dir>\n  <cachedir>%1/fontcache</cachedir>\n"
                     "</fontconfig>\n")
          .arg(folder)
          .toUtf8());
  return file;
}

TEST_F(ProgramProcess, WithoutAJapaneseFontItSaysSoOnceInEnglish) {
  ASSERT_TRUE(QDir(QStringLiteral(TALVO_LATIN_FONT_DIR)).exists())
      << TALVO_LATIN_FONT_DIR << ": install fonts-dejavu-core (scripts/install-deps.sh)";
  QProcessEnvironment env = environment(true);
  env.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfigWithoutCjk(home()));

  // The set-up really has no font for Japanese, and has fonts.
  const QString fcList = QStandardPaths::findExecutable(QStringLiteral("fc-list"));
  if (!fcList.isEmpty()) {
    const Result japanese = run(fcList, {QStringLiteral(":lang=ja")}, env);
    EXPECT_EQ(japanese.out, QString()) << "a Japanese font is left: " << japanese.out.toStdString();
    const Result any = run(fcList, {}, env);
    EXPECT_NE(any.out, QString());
  }

  const Result r = run(QStringLiteral(TALVO_SHOWN_PROGRAM), {kSample3}, env);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QString message = QString::fromLatin1(kNoJapaneseFontMessage);
  EXPECT_EQ(r.lines(QStringLiteral("message-box")), QStringList{message}) << "one box, before the file's";
  EXPECT_EQ(r.err.count(message), 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("talvo-puzzle: ") + message));
  EXPECT_TRUE(message.contains(QStringLiteral("fonts-ipafont-gothic")));
  // The game goes on: the file is still opened.
  EXPECT_TRUE(r.lines(QStringLiteral("button")).contains(QStringLiteral("再生"))) << r.out.toStdString();
}

TEST_F(ProgramProcess, WithTheJapaneseFontItSaysNothingAboutFonts) {
  const Result r = run(QStringLiteral(TALVO_SHOWN_PROGRAM), {}, environment(true));
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.lines(QStringLiteral("message-box")), QStringList());
  EXPECT_FALSE(r.err.contains(QString::fromLatin1(kNoJapaneseFontMessage))) << r.err.toStdString();
}

}  // namespace
