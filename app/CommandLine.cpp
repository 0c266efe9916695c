/*
 * Turns the program's arguments into a CommandLine before any application object exists, and tells
 * whether the chosen platform lacks the display it needs. parseCommandLine answers help, version
 * and licence requests on one stream and reports mistakes on the other, setting exitStatus in both
 * cases. Otherwise it leaves exitStatus alone and fills in the platform, whether a display was
 * named, and the record file. missingDisplay works from that result together with the environment,
 * so it comes after parsing.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "talvo/Notice.h"

namespace talvo::ui {

namespace {

// Qt's own options for a widget program on Linux, taken by the application object. Known
// here so that their values are not taken for a record file, and for --help-all (the
// application object that would list them does not exist yet).
struct QtOption {
  const char* name;
  const char* value;  // nullptr for a flag
  const char* what;
};
// Read twice: parseCommandLine registers these as hidden options and helpText prints them for
// --help-all, so a new row reaches both.
const QtOption kQtOptions[] = {
    {"platform", "NAME[:OPTIONS]", "the window system: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "PATH", "a folder of further platform plugins"},
    {"platformtheme", "NAME", "the desktop theme for dialogs, icons and fonts"},
    {"plugin", "NAME", "a further plugin to load"},
    {"qwindowgeometry", "GEOMETRY", "the main window's size and place, as WxH+X+Y"},
    {"geometry", "GEOMETRY", "the same (X11)"},
    {"qwindowtitle", "TITLE", "the main window's title"},
    {"title", "TITLE", "the same (X11)"},
    {"qwindowicon", "FILE", "the windows' icon"},
    {"icon", "FILE", "the same (X11)"},
    {"display", "DISPLAY", "the X display to open (X11)"},
    {"name", "NAME", "the program's name for the X resources (X11)"},
    {"session", "ID", "the desktop session to restore"},
    {"style", "NAME", "the widgets' style, such as Fusion"},
    {"stylesheet", "FILE", "a Qt style sheet for the widgets"},
    {"qmljsdebugger", "OPTIONS", "Qt's QML debugger (the game has no QML)"},
    {"reverse", nullptr, "lays the windows out from right to left"},
    {"widgetcount", nullptr, "prints at the end how many widgets were left"},
    {"nograb", nullptr, "never grabs the mouse or the keyboard (X11)"},
    {"dograb", nullptr, "grabs them even under a debugger (X11)"},
    {"sync", nullptr, "synchronous X calls, for debugging (X11)"},
};

QString programName(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return QStringLiteral("talvo-puzzle");
  return QFileInfo(QFile::decodeName(arguments.front().c_str())).fileName();
}

// Qt's help text, whose first line names no program when there is no application object
// yet: our own usage line instead. With Qt's options, each with one dash, for --help-all.
std::string helpText(const QCommandLineParser& parser, const QString& program, bool withQtOptions) {
  const QString qt = parser.helpText();
  const qsizetype firstLineEnd = qt.indexOf(QLatin1Char('\n'));
  QString text = QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [FILE]");
  // What is kept begins at the line break itself, so the usage line needs none of its own unless
  // Qt's text has no break at all.
  text += firstLineEnd < 0 ? QStringLiteral("\n") : qt.mid(firstLineEnd);
  if (withQtOptions) {
    text += QStringLiteral("\nQt's options:\n");
    for (const QtOption& o : kQtOptions) {
      QString option = QStringLiteral("-") + QString::fromLatin1(o.name);
      if (o.value) option += QLatin1Char(' ') + QString::fromLatin1(o.value);
      // Pads to 26 characters so that the descriptions line up: -platform NAME[:OPTIONS] has 24
      // and gets two spaces more.
      text += QStringLiteral("  ") + option.leftJustified(26) + QLatin1Char(' ') +
              QString::fromLatin1(o.what) + QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
  } else {
    text += QStringLiteral(
        "\nQt's standard options, such as -platform NAME and -style NAME, are understood too\n"
        "(--help-all lists them).\n");
  }
  text += QStringLiteral("A FILE whose name begins with - goes after --.\n");
  return text.toStdString();
}

// The program, its version, and the terms it is given under.
std::string versionText(const std::string& program) {
  return program + " " + TALVO_VERSION + "\n" + talvo::kCopyright + "\n" + talvo::kLicenceName +
         ", with no warranty: " + program + " --license prints its terms.\n";
}

// The argument as it was typed that Qt names without its dashes ("dash.txt" for
// -dash.txt); the name itself when none is found.
QString typedOption(const QStringList& args, const QString& name) {
  // Starts past the program name and stops at --, after which nothing is an option. For the name
  // foo, --foo=3 is cut at the equals sign, compared without its two dashes and returned as --foo.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QStringLiteral("--")) break;
    if (!a.startsWith(QLatin1Char('-'))) continue;
    const QString typed = a.section(QLatin1Char('='), 0, 0);
    const qsizetype dashes = typed.startsWith(QStringLiteral("--")) ? 2 : 1;
    if (typed.mid(dashes) == name) return typed;
  }
  return name;
}

// Whether what is printed reached the stream (a full disk, a closed pipe).
bool written(std::ostream& out) {
  // Output may still sit in the buffer, so a failed write may not show until it is flushed.
  out.flush();
  return out.good();
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err) {
  const QString program = programName(arguments);
  QCommandLineParser parser;
  // Qt's options have one dash (-platform); ours have two, or one letter.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Talvo Puzzle: slide nine pieces through the opening until the right compartment is full."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption helpAll(QStringLiteral("help-all"),
                                   QStringLiteral("Show this help with Qt's own options and exit."));
  const QCommandLineOption version(
      {QStringLiteral("v"), QStringLiteral("version")},
      QStringLiteral("Show the version, the copyright and the licence, and exit."));
  const QCommandLineOption license(QStringLiteral("license"),
                                   QStringLiteral("Show the licence's terms and exit."));
  parser.addOption(help);
  parser.addOption(helpAll);
  parser.addOption(version);
  parser.addOption(license);
  for (const QtOption& o : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(o.name));
    // A value name makes the parser take the next argument as the value: -style Fusion a.rec
    // leaves a.rec as FILE. A flag takes none, so -sync a.rec leaves it too.
    if (o.value) option.setValueName(QString::fromLatin1(o.value));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A record file to open at start, as File > Open opens it."),
                               QStringLiteral("[FILE]"));

  QStringList args;
  for (const std::string& a : arguments) args << QFile::decodeName(a.c_str());
  // The parser takes the first item for the program's name and skips it, so the list must not be
  // empty.
  if (args.isEmpty()) args << program;

  CommandLine line;
  line.program = program.toStdString();
  const auto wrong = [&](const QString& why) {
    err << line.program << ": " << why.toStdString() << "\n"
        << "Try '" << line.program << " --help' for more information.\n";
    line.exitStatus = EXIT_USAGE;
    return line;
  };
  // parse() reports failure by its result, where process() would print and exit by itself. It runs
  // before the help checks, so --help beside an unknown option is still an error.
  if (!parser.parse(args)) {
    // Qt's own text names an unknown option without its dashes.
    const QStringList unknown = parser.unknownOptionNames();
    // Of several unknown options the first is named. Other mistakes, such as a missing value, are
    // told in Qt's words.
    if (!unknown.isEmpty())
      return wrong(QStringLiteral("unknown option '%1'").arg(typedOption(args, unknown.front())));
    return wrong(parser.errorText());
  }
  const auto printed = [&](const std::string& text) {
    out << text;
    if (written(out)) {
      line.exitStatus = 0;
    } else {
      err << line.program << ": write error on standard output\n";
      line.exitStatus = EXIT_WRITE_ERROR;
    }
    return line;
  };
  // The first match wins: --version --help prints the help. These return before the files are
  // counted, so extra names beside them are not an error.
  if (parser.isSet(help)) return printed(helpText(parser, program, false));
  if (parser.isSet(helpAll)) return printed(helpText(parser, program, true));
  if (parser.isSet(version)) return printed(versionText(line.program));
  if (parser.isSet(license)) return printed(talvo::kLicenceText);
  // Empty when not given, which missingDisplay reads as no choice. When the option is repeated,
  // the last value counts.
  line.platform = parser.value(QStringLiteral("platform")).toStdString();
  line.displayNamed = parser.isSet(QStringLiteral("display"));
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return wrong(QStringLiteral("one record file at most, %1 given").arg(files.size()));
  if (files.size() == 1) {
    if (files.front().isEmpty()) return wrong(QStringLiteral("the record file name is empty"));
    // Made absolute against the current folder now, so a.rec given in /tmp becomes /tmp/a.rec and
    // still names the same file if the folder changes later.
    line.recordFile = QFile::encodeName(QFileInfo(files.front()).absoluteFilePath()).toStdString();
  }
  return line;
}

CommandLine parseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parseCommandLine(arguments, out, err);
}

// Returns an empty string as soon as one listed platform has what it needs, else the reason as a
// phrase. With wayland;xcb and just DISPLAY set, wayland is noted as lacking, then xcb ends the
// search; with neither variable set, both are noted.
std::string missingDisplay(const CommandLine& line, const EnvironmentReader& environment) {
  const auto isSet = [&](const char* name) {
    const char* value = environment(name);
    // A variable set to an empty value counts as unset.
    return value != nullptr && *value != '\0';
  };
  const char* fromEnvironment = environment("QT_QPA_PLATFORM");
  // The command line goes before the environment. A null from the reader becomes an empty string,
  // as a std::string cannot be built from null.
  std::string platforms = !line.platform.empty() ? line.platform : fromEnvironment ? fromEnvironment : "";
  // Unset, Qt takes wayland or xcb, as the session is.
  if (platforms.empty()) platforms = "wayland;xcb";
  bool needsDisplay = false, needsWayland = false;
  // A list of platforms to try in turn, each NAME or NAME:ARGUMENTS.
  std::size_t from = 0;
  // For xcb;wayland, 11 characters, end is 3 and then 11, while from goes 0, 4, 12 and so ends the
  // loop. A trailing semicolon gives one empty entry, which is skipped.
  while (from <= platforms.size()) {
    const std::size_t end = std::min(platforms.find(';', from), platforms.size());
    const std::string entry = platforms.substr(from, end - from);
    from = end + 1;
    const std::string name = entry.substr(0, entry.find(':'));
    if (name.empty()) continue;
    if (name == "xcb") {
      if (isSet("DISPLAY") || line.displayNamed) return {};
      needsDisplay = true;
    } else if (name.starts_with("wayland")) {
      if (isSet("WAYLAND_DISPLAY")) return {};
      needsWayland = true;
    } else {
      return {};  // offscreen, minimal, vnc, eglfs, linuxfb: no display server
    }
  }
  // Neither flag is set here when the list holds nothing but empty entries, such as a single
  // semicolon.
  if (!needsDisplay && !needsWayland) return {};
  const std::string unset = needsDisplay && needsWayland ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                            : needsDisplay               ? "DISPLAY is not set"
                                                         : "WAYLAND_DISPLAY is not set";
  return "needs a desktop session: " + unset;
}

}  // namespace talvo::ui
