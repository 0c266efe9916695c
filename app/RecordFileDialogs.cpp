#include "app/RecordFileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace talvo::ui {

namespace {

// What the program remembers between runs: the folder a file was last chosen in.
const QString kLastFolderKey = QStringLiteral("FileDialogs/LastFolder");

QSettings settings() { return QSettings(QStringLiteral("talvo-puzzle"), QStringLiteral("talvo-puzzle")); }

}  // namespace

// "name|pattern|name|pattern" becomes Qt's "name (patterns)" entries. Patterns are separated
// by ";" there and by spaces here; "*.*" means every file, also one without a dot. A name
// that already ends with its patterns in parentheses is used as it is.
QStringList fileDialogNameFilters(const QString& filter) {
  QStringList out;
  if (filter.isEmpty()) return out;
  const QStringList parts = filter.split('|');
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString name = parts[i];
    const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
    QStringList patterns;
    for (const QString& p : pattern.split(';', Qt::SkipEmptyParts)) {
      const QString t = p.trimmed();
      patterns << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    const QString joined = patterns.join(' ');
    // "Text(*.txt;*.rtf)" names its patterns as the filter does; Qt wants them spaced.
    const QString listed = '(' + pattern + ')';
    if (pattern.contains(';') && name.endsWith(listed))
      name = name.left(name.size() - listed.size()) + '(' + joined + ')';
    if (name.endsWith('(' + joined + ')'))
      out << name;
    else
      out << name + QStringLiteral(" (") + joined + ')';
  }
  return out;
}

const char* const kBuildTreeMark = "talvo-build-tree";

// No folder of the build machine is compiled in: a program moved with its prefix, or staged
// under DESTDIR, still finds its samples, and the source tree is known only from the mark
// the build leaves beside its own programs.
QString samplesFolderFor(const QString& programFolder) {
  const QDir program(programFolder);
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
    if (QFileInfo(folder).isDir()) return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  return {};
}

QString samplesFolder() { return samplesFolderFor(QCoreApplication::applicationDirPath()); }

QString startFolder(bool save) {
  const QString last = settings().value(kLastFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  if (!save && !samplesFolder().isEmpty()) return samplesFolder();
  return QDir::homePath();
}

void rememberFolderOf(const QString& file) {
  settings().setValue(kLastFolderKey, QFileInfo(file).absolutePath());
}

void forgetLastFolder() { settings().remove(kLastFolderKey); }

QString withDefaultExt(const QString& path, const QString& ext) {
  const QString e = ext.startsWith('.') ? ext.mid(1) : ext;
  if (e.isEmpty()) return path;
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  if (name.isEmpty() || name.contains('.')) return path;
  return path + '.' + e;
}

}  // namespace talvo::ui
