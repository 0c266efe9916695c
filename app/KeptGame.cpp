/*
 * Reads, writes or removes a single text file whose path is worked out afresh on each call, so a
 * folder set through setKeptGameFolder applies from the next call on.
 */
#include "app/KeptGame.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace talvo::ui {

namespace {

std::string& folderOverride() {
  static std::string folder;
  return folder;
}

QString folder() {
  if (!folderOverride().empty()) return QString::fromStdString(folderOverride());
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace

void setKeptGameFolder(const std::string& f) { folderOverride() = f; }

std::string keptGameFile() {
  return QDir(folder()).filePath(QStringLiteral("unfinished-game.txt")).toStdString();
}

bool gameIsKept() { return QFile::exists(QString::fromStdString(keptGameFile())); }

std::optional<std::string> keptGame() {
  QFile file(QString::fromStdString(keptGameFile()));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

bool keepGame(const std::optional<std::string>& text) {
  const QString path = QString::fromStdString(keptGameFile());
  // A file that is already absent counts as removed, so clearing twice still gives true.
  if (!text) return !QFile::exists(path) || QFile::remove(path);
  // QSaveFile does not create folders, so on a first run the open below would fail without this.
  if (!QDir().mkpath(folder())) return false;
  QSaveFile file(path);  // a temporary file renamed over the old one
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = QByteArray::fromStdString(*text);
  if (file.write(bytes) != bytes.size()) {
    // After a short write the temporary file is dropped, and the game kept before stays as it was.
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace talvo::ui
