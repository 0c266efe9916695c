// The record-file dialogs' rules beside Qt's dialog: the filter as Qt's name filters, the
// default extension, and the folder they open in (the last one chosen, kept across runs;
// before that the samples for opening and the home folder for saving).
#pragma once
#include <QString>
#include <QStringList>

namespace talvo::ui {

// The samples folder of the program in `programFolder` (samplesFolder: this program's).
// A run from the build tree says so with the file kBuildTreeMark beside the program, which
// names the source tree's samples; otherwise the install's, found from the program's own
// folder (PREFIX/bin to PREFIX/share/talvo-puzzle/samples) or else at the configured
// prefix. Empty when there is none.
QString samplesFolder();
QString samplesFolderFor(const QString& programFolder);
extern const char* const kBuildTreeMark;
// Adds "." + ext when the file name part of path has no extension (no dot at all).
QString withDefaultExt(const QString& path, const QString& ext);
// The filter as the toolkit's name filters, "name (patterns)", first entry first.
QStringList fileDialogNameFilters(const QString& filter);

// Where a dialog opens now.
QString startFolder(bool save);
void rememberFolderOf(const QString& file);
void forgetLastFolder();  // as on the first run

}  // namespace talvo::ui
