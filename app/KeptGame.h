// Unfinished games kept between runs, in the program's data folder: one file a running game
// (unfinished-game.txt, unfinished-game-2.txt, ...), each held by a lock while its game
// runs, so that two games never write over each other's. A file is written whole or not at
// all, only as a regular file of that folder: a link or anything else in a slot's place is
// never followed, read or written through.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLockFile;

namespace talvo::ui {

// The folder games are kept in; empty (the default) for the program's data folder
// (QStandardPaths::AppDataLocation). Tests give one of their own.
void setKeptGameFolder(const std::string& folder);
std::string keptGameFolder();

// A kept game that no running game holds, waiting to be brought back.
struct WaitingGame {
  std::string file;
  std::int64_t modifiedMs = 0;  // when it was last kept, in ms since the epoch
};

// What reading a kept game gave: its text, or why there is none.
struct KeptText {
  std::optional<std::string> text;
  QString problem;  // a system's word on the failure; empty when read
};

// The largest kept game read; the longest a game keeps is far below it.
constexpr std::int64_t kMostKeptBytes = 4 << 20;

class GameKeeper {
 public:
  GameKeeper();
  ~GameKeeper();
  GameKeeper(const GameKeeper&) = delete;
  GameKeeper& operator=(const GameKeeper&) = delete;

  // The kept games of runs that have ended, newest first.
  std::vector<WaitingGame> waiting() const;
  // A kept game's text: only a regular file within the size cap, opened without waiting.
  static KeptText read(const std::string& file);
  // From now on this game is kept in `file`'s place (a game brought back goes on there); the
  // place it held before is let go, its file left for a later run. False when another
  // running game holds it.
  bool takeOver(const std::string& file);
  // Writes `text` to this game's place (the first free one, taken when first needed), or
  // removes its file for nullopt. Empty when that worked, else what failed.
  QString keep(const std::optional<std::string>& text);
  // A kept game that cannot be brought back, renamed aside (unfinished-game.bad-DATE.txt) so
  // that it is not offered again and not lost; the new name, or empty when it could not be.
  std::string setAside(const std::string& file);
  // The place this game held let go, its file left for a later 前回の続きから; the next keep
  // takes a new one.
  void letGo();
  // This game's file; empty before it first kept.
  std::string ownFile() const;

 private:
  std::string folder_;
  int slot_ = 0;  // 0: none taken yet
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace talvo::ui
