// The record-file dialogs' rules beside Qt's dialog: the filter as Qt's name filters, the
// default extension, and the folder they open in (the last one chosen, kept across runs;
// before that the samples for opening and the home folder for saving).
#pragma once
#include <string>
#include <vector>

namespace talvo::ui {

// The installed samples folder; in a build run where it is not installed, the source
// tree's; empty when there is neither.
std::string samplesFolder();
// Adds "." + ext when the file name part of path has no extension (no dot at all).
std::string withDefaultExt(const std::string& path, const std::string& ext);
// The filter as the toolkit's name filters, "name (patterns)", first entry first.
std::vector<std::string> fileDialogNameFilters(const std::string& filter);

// Where a dialog opens now.
std::string startFolder(bool save);
void rememberFolderOf(const std::string& file);
void forgetLastFolder();  // as on the first run

}  // namespace talvo::ui
