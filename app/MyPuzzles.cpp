/*
 * Keeps puzzles as files named by a hash of their pieces, and uses the same key to look up and
 * offer best results. keepMyPuzzle writes or completes a file, and myPuzzles reads the folder back
 * in a stable order. The game functions at the end choose between a game's own puzzle, addressed
 * by key, and a built-in one, addressed by game.puzzle().
 */
#include "app/MyPuzzles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "app/KeptGame.h"
#include "game/Game.h"
#include "solver/PuzzleGenerator.h"

using namespace talvo::records;

namespace talvo::ui {

namespace {

constexpr char kPrefix[] = "puzzle-";
constexpr char kSuffix[] = ".txt";

}  // namespace

std::string myPuzzlesFolder() { return keptGameFolder() + "/puzzles"; }

// FNV-1a of the likeness key: the same on every machine and in every run.
std::string puzzleKey(const PuzzleDescription& puzzle) {
  std::uint64_t h = 14695981039346656037ULL;
  // Bytes are taken unsigned so that values above 127 do not sign-extend into the hash; the
  // multiplication wraps modulo 2^64.
  for (const unsigned char c : talvo::solver::likenessKey(puzzle.pieces)) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  // Sixteen zero-padded hex digits and the terminator, so keys have a fixed length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string keepMyPuzzle(const PuzzleDescription& puzzle) {
  const std::string folder = myPuzzlesFolder();
  // The folder's path itself serves as the error text.
  if (!QDir().mkpath(QString::fromStdString(folder))) return folder;
  const std::string file = folder + "/" + kPrefix + puzzleKey(puzzle) + kSuffix;
  PuzzleDescription kept = puzzle;
  if (QFileInfo::exists(QString::fromStdString(file))) {
    try {
      const PuzzleDescription before = readPuzzleFile(file);
      // Rewritten only when the file lacks a shortest and the new puzzle brings one; otherwise the
      // kept file stays untouched.
      if (before.shortest || !puzzle.shortest) return {};
      kept = before;
      kept.shortest = puzzle.shortest;
    } catch (const std::exception&) {
      // A damaged file is written anew.
    }
  }
  try {
    writePuzzleFile(kept, file);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

std::vector<MyPuzzle> myPuzzles() {
  const QDir dir(QString::fromStdString(myPuzzlesFolder()));
  QFileInfoList files = dir.entryInfoList({QString::fromLatin1(kPrefix) + "*" + kSuffix}, QDir::Files);
  // Falls back to the modification time where the file system records no birth time; the name
  // settles ties.
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return std::pair(a.birthTime().isValid() ? a.birthTime() : a.lastModified(), a.fileName()) <
           std::pair(b.birthTime().isValid() ? b.birthTime() : b.lastModified(), b.fileName());
  });
  std::vector<MyPuzzle> out;
  for (const QFileInfo& f : files) {
    try {
      const std::string file = f.filePath().toStdString();
      PuzzleDescription puzzle = readPuzzleFile(file);
      // Braced initialisers are evaluated left to right, so the key is computed before the puzzle
      // is moved from.
      out.push_back({file, puzzleKey(puzzle), std::move(puzzle)});
    } catch (const std::exception&) {
      // Not listed: it cannot be played.
    }
  }
  return out;
}

int shortestOfGame(const talvo::game::Game& game) {
  // 0 stands for a shortest that is not known.
  if (game.playsOwnPuzzle()) return game.ownPuzzle()->shortest.value_or(0);
  return shortestSolution(game.puzzle());
}

std::optional<int> bestOfGame(const talvo::game::Game& game, bestresults::Help help) {
  if (game.playsOwnPuzzle())
    return bestresults::best(puzzleKey(*game.ownPuzzle()), shortestOfGame(game), help);
  return bestresults::best(game.puzzle(), help);
}

bestresults::Offer offerBestOfGame(const talvo::game::Game& game, int moves, bestresults::Help help) {
  if (game.playsOwnPuzzle())
    return bestresults::offer(puzzleKey(*game.ownPuzzle()), shortestOfGame(game), moves, help);
  return bestresults::offer(game.puzzle(), moves, help);
}

}  // namespace talvo::ui
