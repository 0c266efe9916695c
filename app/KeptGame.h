// An unfinished game kept between runs: one file in the program's data folder, written
// whole or not at all, so that a crash or a signal never leaves half a game.
#pragma once
#include <optional>
#include <string>

namespace talvo::ui {

// The folder the game is kept in; empty (the default) for the program's data folder
// (QStandardPaths::AppDataLocation). Tests give one of their own.
void setKeptGameFolder(const std::string& folder);
std::string keptGameFile();
bool gameIsKept();
// The kept text, or nullopt when there is none or it cannot be read.
std::optional<std::string> keptGame();
// Writes `text` atomically, or removes the file for nullopt; false when that failed.
bool keepGame(const std::optional<std::string>& text);

}  // namespace talvo::ui
