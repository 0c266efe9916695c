#include "app/RecordFileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace talvo::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// What the program remembers between runs: the folder a file was last chosen in.
const QString kLastFolderKey = QStringLiteral("FileDialogs/LastFolder");

QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }

std::vector<std::string> splitBars(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = s.find('|', start);
    parts.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

}  // namespace

// "name|pattern|name|pattern" becomes Qt's "name (patterns)" entries. Patterns are separated
// by ";" there and by spaces here; "*.*" means every file, also one without a dot. A name
// that already ends with its patterns in parentheses is used as it is.
std::vector<std::string> fileDialogNameFilters(const std::string& filter) {
  std::vector<std::string> out;
  if (filter.empty()) return out;
  const std::vector<std::string> parts = splitBars(filter);
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string& name = parts[i];
    const std::string pattern = i + 1 < parts.size() ? parts[i + 1] : std::string("*");
    QStringList patterns;
    for (const QString& p : q(pattern).split(';', Qt::SkipEmptyParts)) {
      const QString t = p.trimmed();
      patterns << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    const QString joined = patterns.join(' ');
    QString qname = q(name);
    // "Text(*.txt;*.rtf)" names its patterns as the filter does; Qt wants them spaced.
    const QString listed = '(' + q(pattern) + ')';
    if (q(pattern).contains(';') && qname.endsWith(listed))
      qname = qname.left(qname.size() - listed.size()) + '(' + joined + ')';
    if (qname.endsWith('(' + joined + ')'))
      out.push_back(qname.toStdString());
    else
      out.push_back((qname + QStringLiteral(" (") + joined + ')').toStdString());
  }
  return out;
}

const char* const kBuildTreeMark = "talvo-build-tree";

// No folder of the build machine is compiled in: a program moved with its prefix, or staged
// under DESTDIR, still finds its samples, and the source tree is known only from the mark
// the build leaves beside its own programs.
std::string samplesFolderFor(const std::string& programFolder) {
  const QDir program(QString::fromStdString(programFolder));
  QStringList candidates;
  // A build-tree run keeps to its own tree, whatever is installed.
  QFile mark(program.absoluteFilePath(QString::fromLatin1(kBuildTreeMark)));
  if (mark.open(QIODevice::ReadOnly)) {
    const QString line = QString::fromUtf8(mark.readLine()).trimmed();
    if (!line.isEmpty()) candidates << line;
  }
  candidates << program.absoluteFilePath(QStringLiteral(TALVO_SAMPLES_FROM_PROGRAM))
             << QStringLiteral(TALVO_INSTALLED_SAMPLES_DIR);
  for (const QString& folder : candidates)
    if (QFileInfo(folder).isDir()) return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toStdString();
  return {};
}

std::string samplesFolder() { return samplesFolderFor(QCoreApplication::applicationDirPath().toStdString()); }

std::string startFolder(bool save) {
  const QString last = settings().value(kLastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last.toStdString();
  if (!save && !samplesFolder().empty()) return samplesFolder();
  return QDir::homePath().toStdString();
}

void rememberFolderOf(const std::string& file) {
  settings().setValue(kLastFolderKey, QFileInfo(q(file)).absolutePath());
}

void forgetLastFolder() { settings().remove(kLastFolderKey); }

std::string withDefaultExt(const std::string& path, const std::string& ext) {
  std::string e = ext;
  if (!e.empty() && e[0] == '.') e.erase(0, 1);
  if (e.empty()) return path;
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + e;
}

}  // namespace talvo::ui
