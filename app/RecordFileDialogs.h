// The record-file dialogs' rules beside Qt's dialog: the filter as Qt's name filters, the
// default extension, and the folder they open in (the last one chosen, kept across runs;
// before that the samples for opening and the home folder for saving).
#pragma once
#include <string>
#include <vector>

namespace talvo::ui {

// The samples folder of the program in `programFolder` (samplesFolder: this program's).
// A run from the build tree says so with the file kBuildTreeMark beside the program, which
// names the source tree's samples; otherwise the install's, found from the program's own
// folder (PREFIX/bin to PREFIX/share/talvo-puzzle/samples) or else at the configured
// prefix. Empty when there is none.
std::string samplesFolder();
std::string samplesFolderFor(const std::string& programFolder);
extern const char* const kBuildTreeMark;
// Adds "." + ext when the file name part of path has no extension (no dot at all).
std::string withDefaultExt(const std::string& path, const std::string& ext);
// The filter as the toolkit's name filters, "name (patterns)", first entry first.
std::vector<std::string> fileDialogNameFilters(const std::string& filter);

// Where a dialog opens now.
std::string startFolder(bool save);
void rememberFolderOf(const std::string& file);
void forgetLastFolder();  // as on the first run

}  // namespace talvo::ui
