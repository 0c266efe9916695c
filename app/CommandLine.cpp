/*
 * Turns the start arguments into a CommandLine value with Qt's parser. The argc/argv overload only
 * copies its strings and hands them to the vector overload, which does the work. A wrong command
 * line ends with exitStatus 2, help and version with 0; otherwise exitStatus stays unset and
 * recordFile holds the file, if one was named. Parse errors are looked at first, then help, then
 * version, and the file count last, so `--help a b` prints the help and succeeds.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace talvo::ui {

namespace {

// Qt's own options for a widget program on Linux, taken by the application object. Known
// here only so that their values are not taken for a record file.
const char* const kQtValueOptions[] = {"platform",        "platformpluginpath",
                                       "platformtheme",   "plugin",
                                       "qwindowgeometry", "geometry",
                                       "qwindowtitle",    "title",
                                       "qwindowicon",     "icon",
                                       "display",         "name",
                                       "session",         "style",
                                       "stylesheet",      "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The last part of the path the program was started by: /usr/bin/xyz gives xyz. An empty argument
// list falls back to a fixed name.
QString programName(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return QStringLiteral("talvo-puzzle");
  return QFileInfo(QFile::decodeName(arguments.front().c_str())).fileName();
}

// Qt's help text, whose first line names no program when there is no application object
// yet: our own usage line instead.
std::string helpText(const QCommandLineParser& parser, const QString& program) {
  const QString qt = parser.helpText();
  const qsizetype firstLineEnd = qt.indexOf(QLatin1Char('\n'));
  QString text = QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [FILE]");
  // The rest is taken from the line break on, so the break also ends our usage line; a text of one
  // line gets its own break.
  text += firstLineEnd < 0 ? QStringLiteral("\n") : qt.mid(firstLineEnd);
  text += QStringLiteral(
      "\nQt's standard options, such as -platform NAME and -style NAME, are understood too.\n");
  return text.toStdString();
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err) {
  const QString program = programName(arguments);
  // By default Qt splits -platform into single letters. Reading it as one word has a price:
  // letters cannot be joined, so -vh is an unknown option and ends with status 2.
  QCommandLineParser parser;
  // Qt's options have one dash (-platform); ours have two, or one letter.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "TALVO PUZZLE: slide nine pieces through the opening until the right compartment is full."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  // The value name makes the parser take the next argument as the option's value: `-platform
  // offscreen a.rec` leaves only a.rec as a file, where a plain flag would leave two.
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  // No value name here, so in `-sync a.rec` the file is still counted as one.
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  // This only describes the argument in the help; the parser does not limit the count, which is
  // checked below.
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("A record file to open at start, as File > Open (開く) opens it."),
      QStringLiteral("[FILE]"));

  QStringList args;
  for (const std::string& a : arguments) args << QFile::decodeName(a.c_str());
  // The parser skips the first entry as the program's name, so the list must never be empty.
  if (args.isEmpty()) args << program;

  CommandLine line;
  const auto wrong = [&](const QString& why) {
    err << program.toStdString() << ": " << why.toStdString() << "\n"
        << "Try '" << program.toStdString() << " --help' for more information.\n";
    line.exitStatus = 2;
    return line;
  };
  // parse() reports a failure and returns, where Qt's process() would end the program itself and
  // need an application object.
  if (!parser.parse(args)) return wrong(parser.errorText());
  if (parser.isSet(help)) {
    out << helpText(parser, program);
    line.exitStatus = 0;
    return line;
  }
  if (parser.isSet(version)) {
    out << program.toStdString() << " " << TALVO_VERSION << "\n";
    line.exitStatus = 0;
    return line;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return wrong(QStringLiteral("one record file at most, %1 given").arg(files.size()));
  if (files.size() == 1) {
    // An empty argument still counts as a file, but an empty recordFile means that none was named,
    // so it is refused.
    if (files.front().isEmpty()) return wrong(QStringLiteral("the record file name is empty"));
    // Resolved against the current directory now, so a later change of directory does not matter:
    // a.rec started from /tmp becomes /tmp/a.rec. Whether the file exists is not looked at here.
    line.recordFile = QFile::encodeName(QFileInfo(files.front()).absoluteFilePath()).toStdString();
  }
  return line;
}

CommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parseCommandLine(arguments, out, err);
}

}  // namespace talvo::ui
