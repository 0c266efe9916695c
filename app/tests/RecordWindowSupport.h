// Helpers of the window tests of the record commands and the replay.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "ControlStates.h"
#include "RecordTestSupport.h"
#include "app/ErrorGuard.h"
#include "view/SpriteTable.h"

namespace recordtest {

constexpr Rgb FLOOR = 0x0080FF;

using namespace controltable;

// A record file of puzzle `puzzle` with these moves, the end mark after them when asked,
// and zeros up to entry 605, as the program writes it.
struct Move {
  int row, col, type, turnFlag;
};
inline std::vector<int> recordOf(int puzzle, const std::vector<Move>& moves, bool endMark) {
  std::vector<int> v(606, 0);
  v[0] = puzzle;
  int at = 1;
  for (const Move& m : moves) {
    v[at] = m.row;
    v[at + 1] = m.col;
    v[at + 2] = m.type;
    v[at + 3] = m.turnFlag;
    at += 4;
  }
  if (endMark) v[at] = END_MARK;
  return v;
}

// True when the centre pixel of the cell shows the sprite colour of `type` (or the floor
// for type 0) at the current scale.
inline ::testing::AssertionResult cellShows(const PuzzleState& s, const PixelImage& surface, int type,
                                            int row, int col) {
  const int x = s.cellX[row][col] + s.cellSize / 2;
  const int y = s.cellY[row][col] + s.cellSize / 2;
  const Rgb want = type == 0 ? FLOOR : spriteTable[type].colour;
  const Rgb got = surface.Pixel(x, y);
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cell (" << row << ", " << col << ") shows " << std::hex << got
                                       << " instead of " << want << " (type " << std::dec << type << ")";
}

// Every cell of the box shows what `board` says (0 floor, 1..36 that piece's colour).
inline ::testing::AssertionResult pictureShows(const PuzzleState& s, const PixelImage& surface,
                                               const int (&cells)[8][9]) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) {
      if (c == 4 && r != 3 && r != 4) continue;  // the wall
      auto result = cellShows(s, surface, cells[r][c], r, c);
      if (!result) return result;
    }
  return ::testing::AssertionSuccess();
}

class RecordWindows : public AppFixture {
 public:
  using AppFixture::mainWindow;
  using AppFixture::recordFiles;
  using AppFixture::replayInterval;
  using AppFixture::state;
  using AppFixture::tickReplay;

  void TearDown() override {
    AppFixture::TearDown();
    dir.reset();
  }

  // Writes a file for the next file dialog to answer with.
  std::string queueFile(const std::string& bytes, const std::string& name = "record.txt") {
    lastPath = dir->file(name);
    writeBytes(lastPath, bytes);
    prompts().queueAnswer(lastPath);
    return lastPath;
  }
  std::string queuePath(const std::string& path) {
    lastPath = path;
    prompts().queueAnswer(path);
    return path;
  }
  void queueCancel() { prompts().queueAnswer(std::nullopt); }
  void guard(const std::function<void()>& handler) { guarded(prompts(), &mainWindow(), handler); }

  std::optional<ScratchDir> dir{std::in_place};
  std::string lastPath;
};

}  // namespace recordtest
