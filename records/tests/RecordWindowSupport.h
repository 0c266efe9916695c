// Helpers of the window tests of the record commands and the replay.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Dialogs.h"
#include "RecordTestSupport.h"
#include "SpriteTable.h"

namespace recordtest {

constexpr TColor FLOOR = 0x0080FF;

// The control states of the main window's state table, in its column order.
enum Column { kImage1, kButton1, kButton2, kButton3Shown, kButton3, kButton5Shown, kButton6, kTimer1, kColumns };
constexpr const char* kColumnNames[kColumns] = {"Image1 enabled", "Button1 enabled", "Button2 enabled",
                                                "Button3 shown",  "Button3 enabled", "Button5 shown",
                                                "Button6 enabled", "Timer1 enabled"};
using States = std::array<bool, kColumns>;
constexpr int K = -1;  // the event leaves the control as it was
using Changes = std::array<int, kColumns>;

inline States readStates(TForm1& f) {
  return {f.Image1->Enabled(),  f.Button1->Enabled(), f.Button2->Enabled(), f.Button3->Visible(),
          f.Button3->Enabled(), f.Button5->Visible(), f.Button6->Enabled(), f.Timer1->Enabled()};
}

inline void applyStates(TForm1& f, const States& s) {
  f.Image1->SetEnabled(s[kImage1]);
  f.Button1->SetEnabled(s[kButton1]);
  f.Button2->SetEnabled(s[kButton2]);
  f.Button3->SetVisible(s[kButton3Shown]);
  f.Button3->SetEnabled(s[kButton3]);
  f.Button5->SetVisible(s[kButton5Shown]);
  f.Button6->SetEnabled(s[kButton6]);
  f.Timer1->SetEnabled(s[kTimer1]);
}

inline States afterChanges(const States& from, const Changes& changes) {
  States want = from;
  for (int i = 0; i < kColumns; ++i)
    if (changes[i] != K) want[i] = changes[i] == 1;
  return want;
}

// A record file of puzzle `puzzle` with these moves, the end mark after them when asked,
// and zeros up to entry 605, as the program writes it.
struct Move { int row, col, type, turnFlag; };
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
inline ::testing::AssertionResult cellShows(const TBitmap& surface, int type, int row, int col) {
  const PuzzleState& s = puzzleState;
  const int x = s.cellX[row][col] + s.cellSize / 2;
  const int y = s.cellY[row][col] + s.cellSize / 2;
  const TColor want = type == 0 ? FLOOR : spriteTable[type].colour;
  const TColor got = surface.Pixel(x, y);
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cell (" << row << ", " << col << ") shows " << std::hex << got
                                       << " instead of " << want << " (type " << std::dec << type << ")";
}

// Every cell of the box shows what `board` says (0 floor, 1..36 that piece's colour).
inline ::testing::AssertionResult pictureShows(const TBitmap& surface, const int (&cells)[8][9]) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 9; ++c) {
      if (c == 4 && r != 3 && r != 4) continue;  // the wall
      auto result = cellShows(surface, cells[r][c], r, c);
      if (!result) return result;
    }
  return ::testing::AssertionSuccess();
}

class RecordWindows : public AppFixture {
 public:
  using AppFixture::form1;
  using AppFixture::form3;
  using AppFixture::form4;

  void TearDown() override {
    AppFixture::TearDown();
    dir.reset();
  }

  // Writes a file for the next file dialog to answer with.
  std::string queueFile(const std::string& bytes, const std::string& name = "record.txt") {
    lastPath = dir->file(name);
    writeBytes(lastPath, bytes);
    TFileDialog::QueueAnswer(lastPath);
    return lastPath;
  }
  std::string queuePath(const std::string& path) {
    lastPath = path;
    TFileDialog::QueueAnswer(path);
    return path;
  }
  void queueCancel() { TFileDialog::QueueAnswer(std::nullopt); }
  void guard(const std::function<void()>& handler) { application().Guard(handler); }

  std::optional<ScratchDir> dir{std::in_place};
  std::string lastPath;
};

}  // namespace recordtest
